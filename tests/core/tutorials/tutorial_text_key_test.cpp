// A step's words for the device in use: the key's variant for that device when the
// table has one, else the plain key.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/tutorials/tutorial_text_key.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::TutorialDevice;

TEST(TutorialTextKey, EachDeviceTakesItsOwnVariantAndFallsBackToThePlainKey) {
    const std::set<std::string> table{"SELECT", "SELECT_MOUSE", "SELECT_TOUCH", "MOVE", "MOVE_HEADSET"};
    const auto has = [&](const std::string& key) { return table.contains(key); };
    struct Case {
        const char* key;
        TutorialDevice device;
        const char* expected;
    };
    for (const Case& c :
         {Case{"SELECT", TutorialDevice::Mouse, "SELECT_MOUSE"},
          Case{"SELECT", TutorialDevice::Touch, "SELECT_TOUCH"},
          Case{"SELECT", TutorialDevice::Headset, "SELECT"},
          Case{"MOVE", TutorialDevice::Headset, "MOVE_HEADSET"}, Case{"MOVE", TutorialDevice::Mouse, "MOVE"},
          Case{"MISSING", TutorialDevice::Touch, "MISSING"}})
        EXPECT_EQ(core::TutorialTextKeyFor(c.key, c.device, has), c.expected) << c.key;
    EXPECT_EQ(core::TutorialTextKeyFor("SELECT", TutorialDevice::Mouse, nullptr), "SELECT") << "no table";
}

}  // namespace

// The kit: at most three records in the order added, removal by record, and no entry
// past its end.

#include "core/powerups/kit_powerup_controller.h"

#include <gtest/gtest.h>

namespace {

namespace core = varnholt::kestrane::core;

core::PowerupMetadata Record(const std::string& id) {
    core::PowerupMetadata m;
    m.Id = id;
    return m;
}

TEST(KitPowerupController, HoldsAtMostThreeInOrderAndRemovesTheRecordGiven) {
    core::KitPowerupController kit;
    for (const char* id : {"aim", "move", "flare", "rounds"})
        kit.AddPowerup(Record(id));
    ASSERT_EQ(kit.GetPowerupsAll().size(), 3u);
    EXPECT_FALSE(kit.GetPowerup(3)) << "a fourth transfer leaves the kit at three";
    EXPECT_FALSE(kit.GetPowerup(-1));

    kit.RemovePowerup(Record("move"));
    ASSERT_EQ(kit.GetPowerupsAll().size(), 2u);
    EXPECT_EQ(kit.GetPowerup(0)->Id, "aim");
    EXPECT_EQ(kit.GetPowerup(1)->Id, "flare") << "the later entries move up";
    kit.RemovePowerup(Record("move"));
    EXPECT_EQ(kit.GetPowerupsAll().size(), 2u);
    kit.AddPowerup(Record("aim"));
    EXPECT_EQ(kit.GetCount("aim"), 2);
}

}  // namespace

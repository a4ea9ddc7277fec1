#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug/fps_counter_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace {

using varnholt::kestrane::core::FPSCounterController;
using varnholt::kestrane::core::IFPSCounterHelper;

class Display : public base::Trackable, public IFPSCounterHelper {
public:
    void UpdateFPSView(const std::string& fpsString) override { shown.push_back(fpsString); }
    std::vector<std::string> shown;
};

TEST(FPSCounterController, ASteadyRateShowsTheSameAtEveryTimeScale) {
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Display display;
        FPSCounterController counter;
        counter.SetFPSCounterHelper(base::Ref<IFPSCounterHelper>(&display));
        counter.Init();
        // 50 real frames a second: the frame's game time is stretched by the scale.
        float real = 0;
        while (display.shown.empty()) {
            counter.Update(0.02f * scale, scale);
            real += 0.02f;
        }
        EXPECT_EQ(display.shown.front(), "50");
        // The half second of game time passes in half a second of real time over the scale.
        EXPECT_NEAR(real, 0.5f / scale, 0.021f);
    }
}

TEST(FPSCounterController, AFrameTimeOfZeroIsNotCountedAndNeverShowsNaN) {
    Display display;
    FPSCounterController counter;
    counter.SetFPSCounterHelper(base::Ref<IFPSCounterHelper>(&display));
    counter.Init();
    for (int frame = 0; frame < 100; ++frame) {
        counter.Update(0, 1);  // a clock that did not move
        counter.Update(0, 0);  // the game at time scale 0
        counter.Update(0.01f, 1);
    }
    ASSERT_FALSE(display.shown.empty());
    for (const std::string& shown : display.shown)
        EXPECT_EQ(shown, "100");
}

TEST(FPSCounterController, ShowsTheWholePartOfTheMeanRate) {
    Display display;
    FPSCounterController counter;
    counter.SetFPSCounterHelper(base::Ref<IFPSCounterHelper>(&display));
    counter.Init();
    for (int frame = 0; frame < 30; ++frame)
        counter.Update(1.0f / 45.5f, 1);
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0], "45");
}

}  // namespace

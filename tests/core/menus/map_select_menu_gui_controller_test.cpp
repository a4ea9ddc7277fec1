/*
 * Drives the map selection screen's controller with one fake downloader per map type and a
 * recorder in place of the screen. Init starts both transfers, a test ends them by hand with
 * Finish, and the reaction appears as text lines in the recorder. After Release the same events
 * must reach nobody.
 */
#include "core/menus/map_select_menu_gui_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menus/map_selection_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using namespace map_selection_fakes;
using Calls = std::vector<std::string>;

struct Screen {
    Screen() {
        controller.SetMapSelectMenuGUIHelper(screen);
        controller.SetFreeMapPreviewDownloadHelper(base::Ref<core::IAssetBundleDownloadHelper>(free));
        controller.SetPremiumMapPreviewDownloadHelper(base::Ref<core::IAssetBundleDownloadHelper>(premium));
    }
    ScreenRecorder screen;
    FakeDownloader free;
    FakeDownloader premium;
    // Declared last so that it is destroyed before the helpers it was given.
    core::MapSelectMenuGUIController controller;
};

TEST(MapSelectMenuGUIController, StartsBothPreviewDownloadsAtVersionOne) {
    Screen s;
    s.controller.Init();
    EXPECT_EQ(s.free.starts, (std::vector<StartCall>{{"previews/Free", "previews-dir/Free", 1}}));
    EXPECT_EQ(s.premium.starts, (std::vector<StartCall>{{"previews/Premium", "previews-dir/Premium", 1}}));
}

TEST(MapSelectMenuGUIController, LoadsTheRecordsOfABundleAndEndsTheWaitEvenWhenItFailed) {
    Screen s;
    s.controller.Init();
    // A failed bundle has no asset names, so Premium gets its `done` line without a `load` line.
    // Free succeeds, and its assets are loaded before the wait ends.
    s.premium.Finish(false);
    s.free.Finish(true);
    EXPECT_EQ(s.screen.calls, (Calls{"done Premium", "load Free a b", "done Free"}));
}

TEST(MapSelectMenuGUIController, ReleaseStopsListening) {
    Screen s;
    s.controller.Release();
    s.free.Finish(true);
    EXPECT_TRUE(s.screen.calls.empty());
    EXPECT_TRUE(s.free.complete.Empty());
}

}  // namespace

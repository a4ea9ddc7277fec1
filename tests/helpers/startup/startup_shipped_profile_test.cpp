// The start-up in the shipped scenes with the shipped profile store and sign-in: from the
// splash to the main menu on a first run and a later one, signed in, and with a sign-in
// that fails until the player goes on without it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "helpers/user_data/user_data_helper.h"
#include "services/games/games.h"
#include "stage/ui/button.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/refusing_games.h"
#include "support/shipped_stage.h"
#include "support/temp_folder.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;

namespace {

TEST(StartupWithTheShippedProfile, ReachesTheMenuSignedInOrWithoutOnAFirstRunAndLaterOnes) {
    struct Case {
        const char* what;
        bool signInWorks;
        bool firstRun;
    };
    // One folder serves all three cases, so their order matters: only the first finds it without a
    // profile. A case with firstRun true placed later would fail its IsFirstRun check.
    testing_support::TempFolder home;
    for (const Case c : {Case{"first run, signed in", true, true}, Case{"later run, signed in", true, false},
                         Case{"later run, the sign-in fails and the player goes on", false, false}}) {
        SCOPED_TRACE(c.what);
        // Declared outside the block below because the stage's callbacks write to them by
        // reference, and errors is read after the stage is gone, so it also holds what is logged
        // while quitting.
        std::vector<std::string> loads, errors;
        {
            stage::Stage stage({.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)});
            testing_support::KeepPlayerFilesIn(stage, home, errors);
            stage.GetScenes().OnSceneLoaded.Add(
                [&](stage::Scene& scene, stage::LoadMode) { loads.push_back(scene.Name()); });
            // Swapped in before any scene loads, so that the start-up's sign-in already meets the
            // refusing service.
            if (!c.signInWorks)
                stage.Get<services::Games>().SetService(std::make_unique<testing_support::RefusingGames>());
            const auto tick = [&](int frames) {
                for (int i = 0; i < frames; ++i)
                    stage.Tick(1.0f / 60);
            };
            const auto menuLoads = [&] { return std::count(loads.begin(), loads.end(), "main_menu_vr"); };

            stage.GetScenes().LoadNow("splash");
            // 80 frames at 1/60 are about 1.33 seconds: enough for the splash's one second and the
            // loads up to "preload".
            tick(80);
            ASSERT_TRUE(std::count(loads.begin(), loads.end(), "preload") == 1);
            if (!c.signInWorks) {
                // Half a second more without an answer, so that a menu which opened by itself
                // would be counted here.
                tick(30);
                EXPECT_EQ(menuLoads(), 0) << "the start-up waits for the player's answer";
                stage::Object* cancel = stage.Find("Sign In/Panel/Dialog/Sign In Cancel Button");
                ASSERT_NE(cancel, nullptr) << "the sign-in panel shows";
                // The handler is called directly, so the button's place on the screen plays no
                // part.
                cancel->GetComponent<stage::ui::Button>()->OnClick({});
            }
            tick(30);
            // The count catches a menu loaded twice, which IsLoaded alone would not show.
            EXPECT_EQ(menuLoads(), 1);
            EXPECT_TRUE(stage.GetScenes().IsLoaded("main_menu_vr"));
            EXPECT_FALSE(stage.GetScenes().IsLoaded("preload"));
            helpers::UserDataHelper* profile = stage.Instance<helpers::UserDataHelper>();
            ASSERT_NE(profile, nullptr);
            EXPECT_EQ(profile->IsFirstRun(), c.firstRun);
            EXPECT_EQ(stage.Get<services::Games>().IsAuthenticated(), c.signInWorks);
        }
        // Quitting saved the profile: the next run is a later one.
        EXPECT_TRUE(std::filesystem::exists(home / "data" / "kr_user_data.data"));
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace

// The command-points leaderboard follows the profile while the player is signed in, the
// scores manager is bound to the sign-in, and the social menu opens both screens.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/achievements/achievements_helper.h"
#include "helpers/achievements/leaderboards_helper.h"
#include "helpers/achievements/social_menu_view_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "server/games/embedded_games.h"
#include "services/games/games.h"
#include "stage/ui/button.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/memory_user_data_store.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;

class Leaderboards : public testing::Test {
protected:
    Leaderboards() {
        stage.Log().ClearSinks();
        auto service = std::make_unique<server::EmbeddedGames>(":memory:", [] { return 0.0; });
        // Taken before the move below gives the service away; Board() needs it to look into the
        // service's own store.
        embedded = service.get();
        games().SetService(std::move(service));
        stage.CreateObject("Register").AddComponent<helpers::ReferenceRegisterHelper>();
        stage::Object& profile = stage.CreateObject("Profile");
        profile.AddComponent<profile_fakes::MemoryStore>();
        user = &profile.AddComponent<helpers::UserDataHelper>();
    }
    services::Games& games() { return stage.Get<services::Games>(); }
    void Frame() { stage.Tick(1.0f / 60); }
    // Reads what the service has kept, not what was sent, so a lower score that was reported
    // leaves no trace here.
    std::vector<std::int64_t> Board() {
        // The result is held in a variable so that it outlives the loop over its value.
        auto scores = embedded->Store()->LoadScores("command_points", 10);
        std::vector<std::int64_t> values;
        for (const auto& entry : scores.Value())
            values.push_back(entry.value);
        return values;
    }

    stage::Stage stage{{.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}};
    server::EmbeddedGames* embedded = nullptr;
    helpers::UserDataHelper* user = nullptr;
};

TEST_F(Leaderboards, CommandPointsAreReportedAtEachChangeWhileSignedInAndTheBestIsKept) {
    stage.CreateObject("Leaderboards").AddComponent<helpers::GPGSLeaderboardsHelper>();
    user->AddCommandPointsValue(100);  // before the sign-in: dropped
    // Signing in takes effect over the following frames. The empty board after them shows that the
    // 100 points from before are not sent later.
    games().Authenticate({});
    Frame();
    Frame();
    EXPECT_TRUE(Board().empty());
    // The running total is sent, not the change: the board gets 500 although the first 100 were
    // never reported.
    user->AddCommandPointsValue(400);   // 500
    user->AddCommandPointsValue(-200);  // 300: reported too, the service keeps the best
    Frame();
    EXPECT_EQ(Board(), std::vector<std::int64_t>{500});
    user->AddCommandPointsValue(300);  // 600
    Frame();
    EXPECT_EQ(Board(), std::vector<std::int64_t>{600});
}

// Needs a stage of its own, since the fixture's already has a profile. The failure is expected as
// one logged error, not as an exception out of AddComponent.
TEST_F(Leaderboards, WithoutAProfileTheLeaderboardRaises) {
    stage::Stage bare;
    bare.Log().ClearSinks();
    bare.CreateObject("Leaderboards").AddComponent<helpers::GPGSLeaderboardsHelper>();
    ASSERT_EQ(bare.Log().Errors().size(), 1u);
    EXPECT_NE(bare.Log().Errors()[0].find("The User Data Helper was not found in the scene."),
              std::string::npos);
}

TEST_F(Leaderboards, TheSocialMenuNeedsBothComponentsAndOpensEachScreen) {
    stage.GetContent().AddText("scenes/games_leaderboard.json", R"({"objects": [{"name": "Board Screen"}]})");
    stage.GetContent().AddText("scenes/games_achievements.json",
                               R"({"objects": [{"name": "Achievements Screen"}]})");
    // Only the achievements button is wired, by its path in the scene. The field for the other
    // button is left out on purpose, and the last load must accept that.
    const char* menu = R"({"objects": [{"name": "Menu", "components": [
        {"type": "DefaultSocialMenuViewHelper", "fields": {"achievementsButton": "Menu/Achievements"}}],
      "children": [{"name": "Achievements", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}]})";
    stage.GetContent().AddText("scenes/social.json", menu);

    // Both helpers are absent, yet one error is logged: the leaderboards are looked for first, and
    // their absence ends the setup.
    stage.GetScenes().LoadNow("social", stage::LoadMode::Additive);
    ASSERT_EQ(stage.Log().Errors().size(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("The Leaderboards Helper was not found in the scene."),
              std::string::npos);
    // The copy that failed is removed, and a frame run, before the menu is loaded again; otherwise
    // several objects would answer to the same path.
    stage.GetScenes().Unload("social");
    Frame();

    stage.CreateObject("Leaderboards").AddComponent<helpers::GPGSLeaderboardsHelper>();
    stage.GetScenes().LoadNow("social", stage::LoadMode::Additive);
    // Errors add up over the loads, so the second load's message is at index 1.
    ASSERT_EQ(stage.Log().Errors().size(), 2u);
    EXPECT_NE(stage.Log().Errors()[1].find("The Achievements Helper was not found in the scene."),
              std::string::npos);
    stage.GetScenes().Unload("social");
    Frame();

    stage.CreateObject("Achievements").AddComponent<helpers::GPGSAchievementsHelper>();
    stage.GetScenes().LoadNow("social", stage::LoadMode::Additive);
    // Still two, so the third load added none.
    EXPECT_EQ(stage.Log().Errors().size(), 2u) << "the leaderboards button is left out";
    stage.Find("Menu/Achievements")->GetComponent<stage::ui::Button>()->Click();
    Frame();
    Frame();
    EXPECT_TRUE(stage.GetScenes().IsLoaded("games_achievements"));
    EXPECT_FALSE(stage.GetScenes().IsLoaded("games_leaderboard"));
    // With no button wired for it, the leaderboard screen is opened by calling the helper
    // directly. The achievements screen before it came from the button alone.
    stage.FindObjectOfType<helpers::GPGSLeaderboardsHelper>()->ShowLeaderboardsView();
    Frame();
    Frame();
    EXPECT_TRUE(stage.GetScenes().IsLoaded("games_leaderboard"));
}

}  // namespace

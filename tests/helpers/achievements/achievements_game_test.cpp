// Achievements advance from a played game: two AI teams play the shipped arena to its
// end with team 0 as the player's, the achievements follow the game's events and the
// profile's counters into the games service, and its screen lists them.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "../games/shipped_arena.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "game/battle/configured_battle.h"
#include "helpers/achievements/achievements_helper.h"
#include "helpers/achievements/games_screens.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "services/games/games.h"
#include "stage/storage/storage.h"
#include "stage/ui/text.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "support/memory_user_data_store.h"
#include "support/temp_folder.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

class AchievementsFromAGame : public testing::Test {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
        shipped_arena::AddContent(stage);
        // The start-up scene with a profile in memory beside the shipped achievements.
        stage.GetContent().AddText("scenes/achievements_startup.json", R"({"objects": [
          {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]},
          {"name": "Config", "components": [{"type": "GameConfigHelper"}]},
          {"name": "Localization", "components": [
            {"type": "LocalizationAssetBundleDownloadHelper"},
            {"type": "GameLocalizationHelper", "fields": {"version": 1, "nextScene": ""}}]},
          {"name": "Profile", "components": [{"type": "MemoryStore"}, {"type": "UserDataHelper"}]}]})");
    }
    void Tick() { stage.Tick(1.0f / 60); }
    helpers::TurnControllerHelper& Turns() { return *battle.Manager()->GetTurnControllerHelper(); }

    /// The service's stored progress of each achievement, read through the client.
    std::map<std::string, double> Stored() {
        std::map<std::string, double> stored;
        stage.Get<services::Games>().LoadAchievements([&](auto result) {
            ASSERT_TRUE(result.Ok()) << result.Error();
            for (const auto& progress : result.Value())
                stored[progress.id] = progress.progress;
        });
        Tick();
        return stored;
    }

    testing_support::TempFolder home;
    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
};

TEST_F(AchievementsFromAGame, APlayedGameAdvancesThemAndTheScreenListsThem) {
    services::Games& games = stage.Get<services::Games>();
    games.SetPlayerName("Ann");
    games.Authenticate({});
    Tick();
    ASSERT_TRUE(games.IsAuthenticated());

    game::BattleSettings settings;
    settings.startupScene = "achievements_startup";
    settings.arenaScene = shipped_arena::kScene;
    settings.gameMode = core::GameModeId::CaptureTheBase;
    settings.playerTypes = {PlayerTypeId::AI, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None};
    settings.startUnitCount = 2;
    settings.seed = 11;
    battle.Load(settings);
    // The achievements wake after the profile, as "games_services" is loaded after "preload".
    stage.GetScenes().LoadNow("games_services", stage::LoadMode::Additive);
    auto* achievements = helpers::AchievementsHelper::Instance(stage);
    ASSERT_NE(achievements, nullptr);
    ASSERT_EQ(achievements->AllAchievementMaps().size(), 35u);
    battle.Create();
    for (int frame = 0; frame < 900 && !battle.IsRunning(); ++frame)
        Tick();
    ASSERT_TRUE(battle.IsRunning()) << shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage));

    // What the game did for team 0, counted here from the game's own events.
    int captures = 0, mostCapturesAtOnce = 0;
    for (auto* base : stage.FindObjectsOfType<helpers::TeamBaseHelper>())
        base->OnBaseCaptured().Add([&](int, int owner) { captures += owner == 0; });
    int mostRank2 = 0, mostRank3 = 0;
    Turns().OnTurnEnd().Add([&](const core::TurnEventArgs&) {
        mostCapturesAtOnce = std::max(mostCapturesAtOnce, captures);
        int rank2 = 0, rank3 = 0;
        for (const auto& unit : Turns().GetPlayerTeam()->GetTeamUnits())
            if (core::Validator::ValidateUnit(unit)) {
                rank2 += unit->GetCommandHelper()->GetUnitRank() == core::UnitRank::Rank2;
                rank3 += unit->GetCommandHelper()->GetUnitRank() == core::UnitRank::Rank3;
            }
        mostRank2 = std::max(mostRank2, rank2);
        mostRank3 = std::max(mostRank3, rank3);
    });
    for (int frame = 0; frame < 60 * 60 * 40 && battle.IsRunning(); ++frame)
        Tick();
    ASSERT_FALSE(battle.IsRunning()) << "the game did not end";
    for (int i = 0; i < 3; ++i)
        Tick();  // the last reports reach the service
    EXPECT_EQ(shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)), "");

    const auto& profile = *stage.FindObjectOfType<profile_fakes::MemoryStore>();
    std::cout << "[ achievements ] " << profile.shots << " rounds fired, " << captures
              << " captures by team 0, " << mostRank2 << " rank 2 and " << mostRank3 << " rank 3 at most\n";
    const std::map<std::string, double> stored = Stored();
    // The rounds the player's team fired went to the profile and from there to the service.
    ASSERT_GT(profile.shots, 0);
    ASSERT_TRUE(stored.contains("rounds_50"));
    EXPECT_NEAR(stored.at("rounds_50"), profile.shots / 50.0 * 100, 1e-3);
    EXPECT_NEAR(stored.at("rounds_10000"), profile.shots / 10000.0 * 100, 1e-3);
    // Captures in one game: reported once reached, with the highest progress kept.
    for (int flags = 3; flags <= 9; ++flags) {
        const std::string id = "capture_" + std::to_string(flags) + "_flags";
        SCOPED_TRACE(id);
        if (captures >= flags)
            EXPECT_NEAR(stored.at(id), 100.0 * captures / flags, 1e-3);
        else
            EXPECT_FALSE(stored.contains(id));
    }
    EXPECT_EQ(stored.contains("units_1_rank_2"), mostRank2 >= 1);
    EXPECT_EQ(stored.contains("units_3_rank_2"), mostRank2 >= 3);
    EXPECT_EQ(stored.contains("units_1_rank_3"), mostRank3 >= 1);
    // A won match counts only when the player's team (slot 0) is the winner.
    base::Ref<core::ITeamHelper> winner = Turns().GetWinningTeam();
    const bool playerWon = winner && winner.Get() == Turns().GetPlayerTeam().Get();
    EXPECT_EQ(stored.contains("matches_won_5"), playerWon) << "another team's win is not the player's";

    // The screen lists every achievement with the stored progress.
    stage.GetScenes().LoadNow("games_achievements", stage::LoadMode::Additive);
    Tick();
    Tick();
    auto* screen = stage.FindObjectOfType<helpers::GamesAchievementsViewHelper>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Rows().size(), 35u);
    auto text = [](const stage::Object& row, const char* child) {
        return row.FindChild(child)->GetComponent<stage::ui::Text>()->text;
    };
    for (const auto& row : screen->Rows()) {
        SCOPED_TRACE(row->Name());
        const double progress = stored.contains(row->Name()) ? stored.at(row->Name()) : 0;
        EXPECT_EQ(text(*row, "Value"),
                  progress >= 100 ? "Reached" : std::to_string(static_cast<int>(progress)) + " %");
        EXPECT_EQ(row->FindChild("Icon")->ActiveSelf(), progress >= 100);
    }
    EXPECT_EQ(text(*screen->Rows().front(), "Name"), "XP 5");
    screen->Close();
    Tick();
    EXPECT_EQ(stage.FindObjectOfType<helpers::GamesAchievementsViewHelper>(), nullptr);
}

}  // namespace

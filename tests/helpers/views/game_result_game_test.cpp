// The result views in games on the shipped arena: the command points of a victory's
// video reach the profile's file at once, and Replay in an online game leaves the room
// rather than starting a game of one.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/game_config/game_type_id.h"
#include "core/game_config/player_type_id.h"
#include "game/battle/configured_battle.h"
#include "helpers/user_data/binary_user_data_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/game_result_view_helper.h"
#include "helpers/views/game_result_views.h"
#include "services/rooms/network.h"
#include "stage/ui/button.h"
#include "stage/world/scenes.h"
#include "support/relay_room_stages.h"
#include "views_game.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;

// Reads the whole file as raw bytes, so two readings can be compared exactly. A file that can't be
// opened gives an empty string, which the test rules out before comparing.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VictoryView : public views_game::ViewsMatch {};

TEST_F(VictoryView, CommandPointsFromAVideoAreSavedAtOnce) {
    StartMatch(1);
    auto* result = stage.FindObjectOfType<helpers::GameResultViewHelper>(true);
    auto* store = stage.FindObjectOfType<helpers::BinaryUserDataHelper>(true);
    auto* profile = stage.FindObjectOfType<helpers::UserDataHelper>(true);
    ASSERT_TRUE(result && store && profile);
    result->ShowGameResultWinView();
    Tick(3);  // the view pays out when it starts, and saves
    // The cast gives null if the win view is of another type, hence the assertion before its
    // points are read.
    auto* win = dynamic_cast<helpers::DefaultGameWinViewHelper*>(result->winViewHelper.Get());
    ASSERT_NE(win, nullptr);
    // With zero points the balance check below would pass even if nothing were paid.
    ASSERT_GT(win->currentCommandPoints, 0);
    const std::string paid = Contents(store->GetDataFilePath());
    ASSERT_FALSE(paid.empty());
    // Read after the first payout, so the video has to add the same amount again: with 20 points
    // won and a balance now at 120, 140 is expected.
    const auto before = profile->GetCommandPointsValue();

    // Stands for a video watched to its end, with no video played.
    win->HandleCPRewardVideoSuccess();
    EXPECT_EQ(profile->GetCommandPointsValue(), before + win->currentCommandPoints);
    // No frame has passed: the file already holds the doubled points.
    EXPECT_NE(Contents(store->GetDataFilePath()), paid);
}

/// Two people online on the Forest, each on a stage of its own.
class OnlineResult : public testing_support::RelayRoomStages {
protected:
    // Works in three passes over both stages: load, join, create. Each pass finishes for both
    // players before the next starts, so neither game is created while the other player is still
    // outside the room.
    void SetUp() override {
        namespace core = varnholt::kestrane::core;
        for (int i = 0; i < 2; ++i) {
            stage::Stage& s = AddStage(shipped_arena::Options());
            s.Log().ClearSinks();
            shipped_arena::AddContent(s);
            game::BattleSettings settings;
            settings.arenaScene = shipped_arena::kScene;
            settings.gameType = core::GameTypeId::Multiplayer;
            settings.playerTypes = {core::PlayerTypeId::Human, core::PlayerTypeId::Human,
                                    core::PlayerTypeId::None, core::PlayerTypeId::None};
            // The one setting that differs between the stages: the first plays team 0, the second
            // team 1.
            settings.playerTeam = i;
            settings.startUnitCount = 1;
            battles.emplace_back(s).Load(settings);
        }
        for (int i = 0; i < 2; ++i)
            Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 2);
        for (auto& battle : battles)
            battle.Create();
        // Gives up after its frame budget without failing, so the test itself has to check that
        // the battle runs.
        TickUntil([&] { return battles[0].IsRunning() && battles[1].IsRunning(); }, 1500);
    }
    // A deque builds each battle in place and never moves the earlier ones when it grows at the
    // end.
    std::deque<game::ConfiguredBattle> battles;
};

TEST_F(OnlineResult, ReplayLeavesTheRoom) {
    ASSERT_TRUE(battles[1].IsRunning());
    stage::Stage& player = *stages[1];
    // Without this, the final check for having left the room could pass for a player who was never
    // in it.
    ASSERT_TRUE(player.Get<services::Network>().InRoom());
    auto* result = player.FindObjectOfType<helpers::GameResultViewHelper>(true);
    ASSERT_NE(result, nullptr);
    result->ShowGameResultLoseView();
    Tick(2);
    result->loseViewHelper->replayButton->Click();
    // Leaving takes an unknown number of frames, so the wait ends on the main menu's scene, and
    // the scene is checked again below in case the wait ran out.
    TickUntil([&] { return player.GetScenes().IsLoaded(game::ConfiguredBattle::kMainMenuScene); }, 600);
    EXPECT_FALSE(player.Get<services::Network>().InRoom());
    EXPECT_TRUE(player.GetScenes().IsLoaded(game::ConfiguredBattle::kMainMenuScene));
    EXPECT_FALSE(battles[1].IsRunning());
}

}  // namespace

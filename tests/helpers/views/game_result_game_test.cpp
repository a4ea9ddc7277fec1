// The victory view in a match on the shipped arena: the command points of a watched
// video reach the profile's file at once, not at the next save of some later screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "helpers/user_data/binary_user_data_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/game_result_view_helper.h"
#include "helpers/views/game_result_views.h"
#include "views_game.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;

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
    auto* win = dynamic_cast<helpers::DefaultGameWinViewHelper*>(result->winViewHelper.Get());
    ASSERT_NE(win, nullptr);
    ASSERT_GT(win->currentCommandPoints, 0);
    const std::string paid = Contents(store->GetDataFilePath());
    ASSERT_FALSE(paid.empty());
    const auto before = profile->GetCommandPointsValue();

    win->HandleCPRewardVideoSuccess();
    EXPECT_EQ(profile->GetCommandPointsValue(), before + win->currentCommandPoints);
    // No frame has passed: the file already holds the doubled points.
    EXPECT_NE(Contents(store->GetDataFilePath()), paid);
}

}  // namespace

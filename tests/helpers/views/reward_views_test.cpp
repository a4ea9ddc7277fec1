// The first generation of offer views on a canvas of their own: the "Root" they need,
// hidden at the first frame and shown only where a main camera can show it.

#include <gtest/gtest.h>

#include <string>

#include "helpers/views/reward_views.h"
#include "in_game_views.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;

std::string Scene(const std::string& kind, const std::string& children, const std::string& extra = "") {
    return R"({"objects": [)" + extra +
           R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Offer", "components": [{"type": "RectTransform"}, {"type": ")" +
           kind + R"("}], "children": [)" + children + "]}]}]}";
}

TEST(RewardViews, AViewWithoutItsRootIsRefused) {
    ::stage::Stage stage;
    stage.Log().ClearSinks();
    stage.GetScenes().LoadFromText("views", Scene("ResourceRewardHelper", ""));
    ASSERT_FALSE(stage.Log().Errors().empty());
    EXPECT_NE(stage.Log().Errors().front().find("The Root was not found in the Reward Helper."),
              std::string::npos);
}

TEST(RewardViews, TheRootShowsOnlyWhereTheMainCameraCanShowIt) {
    const std::string root = R"({"name": "Root", "components": [{"type": "RectTransform"}]})";
    for (const bool camera : {false, true}) {
        SCOPED_TRACE(camera ? "with a main camera" : "without a camera");
        ::stage::Stage stage;
        const std::string eye =
            R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]}, )";
        stage.GetScenes().LoadFromText("views", Scene("UnitHealthRewardHelper", root, camera ? eye : ""));
        auto* view = stage.FindObjectOfType<helpers::UnitHealthRewardHelper>();
        ASSERT_NE(view, nullptr);
        in_game_views::Tick(stage);
        EXPECT_FALSE(view->adsServerViewRoot->ActiveSelf());
        view->ShowRewardVideoView();
        EXPECT_EQ(view->adsServerViewRoot->ActiveSelf(), camera);
        EXPECT_EQ(view->timer.active, camera);
        view->HideRewardVideoView();
        EXPECT_FALSE(view->adsServerViewRoot->ActiveSelf());
        EXPECT_TRUE(view->Validate());
    }
    // The unit kind is never given a drop aircraft, so it never applies.
    ::stage::Stage stage;
    stage.GetScenes().LoadFromText("views", Scene("UnitRewardHelper", root));
    EXPECT_FALSE(stage.FindObjectOfType<helpers::UnitRewardHelper>()->Validate());
}

}  // namespace

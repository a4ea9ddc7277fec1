/*
 * Checks what the player is shown: obstacles that fade before the combat view, a unit's figure and
 * its ghost, the valid and invalid tints, and the point a unit looks from. A test camera stands in
 * for the real one; it reaches its goal at once and raises the flight events itself, which sets
 * the fades going. The view tests build on the same arena and add a unit with a figure and a ghost
 * beside it. The components look for their partners in the object tree as soon as they are added,
 * so children and views have to be created first.
 */
#include <gtest/gtest.h>

#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "core/kestrane_exception.h"
#include "helpers/obstacles/obstacle_dither.h"
#include "helpers/obstacles/obstacle_helper.h"
#include "helpers/views/input_validator_helper.h"
#include "helpers/views/input_validator_view_helper.h"
#include "helpers/views/targetable_helper.h"
#include "helpers/views/unit_ghost_view_helper.h"
#include "helpers/views/unit_stats.h"
#include "helpers/views/unit_view_helper.h"
#include "obstacle_arena.h"
#include "stage/render/mesh_renderer.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using obstacle_arena::Tick;

/// The game camera as the dither sees it: a position, a combat mode and the flight events.
class TestCamera : public ::stage::Component,
                   public ::varnholt::core::ICameraHelper,
                   public ::varnholt::core::ICameraFlyToHelper {
public:
    // The camera has no fields to load from a scene, so the schema stays empty.
    static void Describe(::stage::Schema<TestCamera>& /*schema*/) {}
    base::Ref<IPlayerCameraInputHelper> GetCameraInputHelper() override { return nullptr; }
    // Read from the object's own transform, so a test can place the camera by moving its object.
    std::array<float, 3> GetPosition() override { return ::stage::ToArray(GetTransform().Position()); }
    void Reset() override {}
    ::varnholt::core::CameraHelperEventHandler& OnResetComplete() override { return reset; }
    bool IsCombatMode() override { return combat; }
    // The flight takes no time, and the rotation, the callback and the flag are ignored. Position
    // and combat mode are set before the event is raised, so a listener that asks the camera in
    // its handler already sees the state on arrival.
    void StartFlyTo(const std::array<float, 3>& to, const std::array<float, 4>&, std::function<void()>,
                    bool) override {
        GetTransform().SetPosition(::stage::ToVec3(to));
        combat = true;
        flyToComplete.Raise();
    }
    // Leaves combat mode first and then raises only the start of the way back. The camera does not
    // move and the completion event never comes, so obstacles that waited for either would stay
    // faded.
    void EndFlyTo(std::function<void()>) override {
        combat = false;
        flyBackStart.Raise();
    }
    void LerpToFOV(float) override {}
    ::varnholt::core::CameraFlyToEventHandler& OnFlyToStart() override { return flyToStart; }
    ::varnholt::core::CameraFlyToEventHandler& OnFlyToComplete() override { return flyToComplete; }
    ::varnholt::core::CameraFlyToEventHandler& OnFlyBackStart() override { return flyBackStart; }
    ::varnholt::core::CameraFlyToEventHandler& OnFlyBackComplete() override { return flyBackComplete; }

    bool combat = false;
    ::varnholt::core::CameraHelperEventHandler reset;
    ::varnholt::core::CameraFlyToEventHandler flyToStart, flyToComplete, flyBackStart, flyBackComplete;
};

// Initialised before the tests run; the constant exists so that the registration call is made.
const bool registered = ::stage::RegisterComponent<TestCamera>("ObstacleTestCamera");

class DitherTest : public testing::Test {
protected:
    DitherTest() {
        // Only the sinks are removed. Errors are still recorded in the log, where the tests count
        // them.
        stage.Log().ClearSinks();
        obstacle_arena::BuildArena(stage);
    }
    ::stage::Object& MakeObstacle(const std::string& name, ::stage::Vec3 at) {
        ::stage::Object& object = stage.CreateObject(name);
        object.SetLayer(stage.LayerIndex("Obstacle"));
        object.GetTransform().SetPosition(at);
        // 2 along each side, so the near face lies 1 in front of the position: an obstacle at z =
        // 20 begins at 19.
        object.AddComponent<::stage::BoxCollider>().SetSize({2, 2, 2});
        // Two renderers, so that one can be destroyed and the other still be seen to fade back.
        for (int i = 0; i < 2; ++i)
            stage.CreateObject("Part", object).AddComponent<::stage::MeshRenderer>();
        // Added last, when the collider and the renderers are there to be found. It also brings
        // the ObstacleDither that the tests fetch from the object.
        object.AddComponent<ObstacleHelper>();
        return object;
    }
    // 1 is fully shown and 0 faded out. Reads the first renderer that is left, so it still works
    // after one has been destroyed but needs at least one.
    static float FadeOf(::stage::Object& obstacle) {
        return obstacle.GetComponentsInChildren<::stage::MeshRenderer>().front()->fade;
    }

    ::stage::Stage stage;
};

TEST_F(DitherTest, ObstaclesNearTheCombatViewFadeOutAndComeBackWhenTheCameraLeaves) {
    ::stage::Object& cameraObject = stage.CreateObject("Game Camera");
    cameraObject.GetTransform().SetPosition({0, 40, -40});
    auto& camera = cameraObject.AddComponent<TestCamera>();
    ::stage::Object& near = MakeObstacle("Near", {0, 0, 20});
    ::stage::Object& far = MakeObstacle("Far", {0, 0, 60});
    ::stage::Object& gone = MakeObstacle("Gone", {2, 0, 22});
    ::stage::Object& wrecked = MakeObstacle("Wrecked", {-2, 0, 22});
    wrecked.SetActive(false);  // put away for its wreck: it hears the camera but fades nothing

    camera.StartFlyTo({0, 2, 0}, {0, 0, 0, 1}, {}, true);  // 19 from the near one's face, 59 from the far one
    // Ten frames are enough for a whole fade, so the exact end values can be compared and not one
    // on the way.
    Tick(stage, 10);
    EXPECT_FLOAT_EQ(FadeOf(near), 0);
    EXPECT_FLOAT_EQ(FadeOf(far), 1);
    EXPECT_TRUE(near.GetComponent<ObstacleDither>()->IsHidden());

    // Destroyed while the obstacle is faded out, so the fade back has to cope with a renderer that
    // no longer exists.
    stage.Destroy(*gone.GetComponentsInChildren<::stage::MeshRenderer>().front());
    Tick(stage);
    camera.EndFlyTo([] {});
    Tick(stage, 10);
    EXPECT_FLOAT_EQ(FadeOf(near), 1);
    EXPECT_FLOAT_EQ(FadeOf(gone), 1) << "its remaining renderer is back";
    // This covers the wrecked obstacle too, which was inactive through both camera events.
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

// The dither has to accept a stage without a camera: the obstacle stays fully shown and does not
// count as hidden.
TEST_F(DitherTest, WithoutAGameCameraNothingFades) {
    ::stage::Object& obstacle = MakeObstacle("Alone", {0, 0, 0});
    Tick(stage, 5);
    EXPECT_FLOAT_EQ(FadeOf(obstacle), 1);
    EXPECT_FALSE(obstacle.GetComponent<ObstacleDither>()->IsHidden());
}

class ViewTest : public DitherTest {
protected:
    /// A unit with its figure and, beside the figure, a ghost with a tinted body.
    UnitViewHelper& MakeUnitWithView() {
        auto& unit = obstacle_arena::MakeUnit(stage, "Rifleman", {0, 0, 0});
        ::stage::Object& ghost = stage.CreateObject("Ghost", unit.Owner());
        ::stage::Object& body = stage.CreateObject("Body", ghost);
        body.AddComponent<::stage::MeshRenderer>().SetSharedMaterial(shared);
        // On the body before the ghost helper is added, because that helper looks for a validator
        // view among its children and logs an error if there is none.
        body.AddComponent<InputValidatorViewHelper>();
        ghostView = &ghost.AddComponent<UnitGhostViewHelper>();
        ::stage::Object& figure = stage.CreateObject("Rifleman", unit.Owner());
        stage.CreateObject("Highlight", figure);
        stage.CreateObject("Mesh LOD", figure).AddComponent<::stage::MeshRenderer>();
        // Away from the unit's own origin, so a ghost that appears at (1, 0, 2) must have taken
        // its place from the figure and not from the unit.
        figure.GetTransform().SetPosition({1, 0, 2});
        // Added last, once the unit above it, the ghost beside it and the highlight below it
        // exist.
        return figure.AddComponent<UnitViewHelper>();
    }
    // Null until MakeUnitWithView has run.
    UnitGhostViewHelper* ghostView = nullptr;
    // Given to the ghost's body and kept here, so a test can see that tinting the ghost leaves
    // this material white.
    std::shared_ptr<::stage::Material> shared = std::make_shared<::stage::Material>();
};

TEST_F(ViewTest, TheGhostTurnsLevelAndTakesTheValidOrInvalidTint) {
    MakeUnitWithView();
    Tick(stage);
    EXPECT_FALSE(ghostView->Owner().ActiveSelf()) << "hidden at its first frame";
    ghostView->Show({3, 0, 4});
    EXPECT_EQ(ghostView->GetPosition(), (Vector3{3, 0, 4}));
    // The direction slopes down at 45 degrees. A pitch of 0 and a forward z of 1 show that its
    // vertical part is dropped and the rest brought back to length 1.
    ghostView->SetDirection({0, -1, 1});  // down and forward
    EXPECT_NEAR(ghostView->GetTransform().EulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(ghostView->GetTransform().Forward().z, 1, 1e-4f);

    auto* body = ghostView->Owner().FindChild("Body")->GetComponent<::stage::MeshRenderer>();
    ghostView->InvalidateMove();
    // A copy of the colour, taken before ValidateMove changes the material. The test only asks
    // that the two tints differ and leaves the colours themselves open.
    const ::stage::Vec4 invalid = body->MaterialAt(0).color;
    ghostView->ValidateMove();
    EXPECT_NE(body->MaterialAt(0).color, invalid);
    EXPECT_EQ(shared->color, ::stage::Vec4(1, 1, 1, 1)) << "its own copy is tinted, not the shared asset";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

TEST_F(ViewTest, TheFigureNamesItsTeamAndShowsItsHighlightOnlyWhenAsked) {
    UnitViewHelper& view = MakeUnitWithView();
    Tick(stage);
    ::stage::Object* highlight = view.Owner().FindChild("Highlight");
    EXPECT_FALSE(highlight->ActiveSelf());
    view.ShowHighlight();
    EXPECT_TRUE(highlight->ActiveSelf());
    // The team is appended to the name of the figure's object, not of the unit's.
    view.UpdateUnitName(2);
    EXPECT_EQ(view.Owner().Name(), "Rifleman : Team(2)");
    EXPECT_EQ(view.GetNetworkId(), -1);

    // Choosing a move shows the ghost where the figure stands, and only the ghost.
    view.ActvivateGhost();
    EXPECT_FALSE(view.Owner().ActiveSelf());
    EXPECT_TRUE(ghostView->Owner().ActiveSelf());
    EXPECT_EQ(view.GetGhostView()->GetPosition(), (Vector3{1, 0, 2}));
    // Swaps the two back: while a move is chosen only the ghost is active, afterwards only the
    // figure.
    view.DeactivateGhost();
    EXPECT_TRUE(view.Owner().ActiveSelf());
    EXPECT_FALSE(ghostView->Owner().ActiveSelf());
    EXPECT_TRUE(view.IsMine());
}

TEST_F(ViewTest, PartsInTheWrongPlaceAreSceneFaultsWithTheirOwnMessages) {
    ::stage::Object& loose = stage.CreateObject("Loose");
    loose.AddComponent<UnitViewHelper>();
    ::stage::Object& ghost = stage.CreateObject("Bare Ghost");
    ghost.AddComponent<UnitGhostViewHelper>();
    ::stage::Object& validator = stage.CreateObject("Validator");
    validator.AddComponent<InputValidatorHelper>();
    // Read without a tick, since each part is checked as it is added. The messages therefore come
    // in the order in which the three were created.
    const std::vector<std::string> errors = stage.Log().Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("A Unit View Helper must be a child of a Unit Helper."), std::string::npos);
    EXPECT_NE(errors[1].find("The Input Validator View Helper was not found in children."),
              std::string::npos);
    // The search is letter for letter, so this text has to follow the logged message exactly.
    EXPECT_NE(
        errors[2].find("An Input Valdiator Helper must have an Input Validator View Helper componenet."),
        std::string::npos);
}

TEST_F(ViewTest, TheInputValidatorTintsItsOwnView) {
    ::stage::Object& object = stage.CreateObject("Preview");
    auto* renderer = &object.AddComponent<::stage::MeshRenderer>();
    // The renderer gets a material of its own whose colour is the default white, so any tint shows
    // as a difference from (1, 1, 1, 1).
    renderer->SetSharedMaterial(std::make_shared<::stage::Material>());
    object.AddComponent<InputValidatorViewHelper>();
    // Follows the view on the same object, as a validator without one logs an error.
    auto& validator = object.AddComponent<InputValidatorHelper>();
    Tick(stage);
    const ::stage::Vec4 valid = renderer->MaterialAt(0).color;
    EXPECT_NE(valid, ::stage::Vec4(1, 1, 1, 1)) << "valid from its first frame";
    validator.InvalidateInput();
    EXPECT_NE(renderer->MaterialAt(0).color, valid);
    validator.ValidateInput();
    // Validating again gives exactly the first colour, so tints replace each other and do not add
    // up.
    EXPECT_EQ(renderer->MaterialAt(0).color, valid);
}

TEST_F(ViewTest, AUnitLooksFromItsMuzzle) {
    auto& unit = obstacle_arena::MakeUnit(stage, "Spotter", {2, 0, 3});
    auto& stats = unit.Owner().AddComponent<UnitStats>();
    // The unit stands at (2, 0, 3) and looks from 1 above that, not from the ground at its feet.
    EXPECT_EQ(stats.GetLookFromPosition(), ::stage::Vec3(2, 1, 3));
    EXPECT_FLOAT_EQ(stats.GetLookDistance(), 50);
}

// Questions put to the placeholder throw a logic error and do not return a default that a caller
// could take for a real answer.
TEST_F(ViewTest, ThePlaceholderTargetAnswersNothing) {
    auto& placeholder = stage.CreateObject("Placeholder").AddComponent<TargetableHelper>();
    EXPECT_THROW(placeholder.IsActive(), std::logic_error);
    EXPECT_THROW(placeholder.GetTargetPointXYZ(), std::logic_error);
    EXPECT_THROW(placeholder.Validate(), std::logic_error);
    // The event is the exception: handlers can be added and removed as on a real target without a
    // throw.
    const base::HandlerId id = placeholder.OnDestruct.Add([](base::Ref<IDestructibleHelper>) {});
    placeholder.OnDestruct.Remove(id);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers

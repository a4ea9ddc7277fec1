// The Move and Combat modes' range views, from the game's own templates: shown at the
// unit and sized to its range, hidden at the origin, and what they do with a unit that
// has no range of the kind or is gone.

#include <gtest/gtest.h>

#include <filesystem>

#include "../combat/combat_arena.h"
#include "../unit/unit_arena.h"
#include "helpers/input/combat_input_view_helper.h"
#include "helpers/input/move_input_view_helper.h"
#include "stage/physics/physics.h"
#include "stage/render/mesh_renderer.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using testing_support::ErrorsText;
using testing_support::kFrame;

::stage::StageOptions SourceContent() {
    return {.contentRoot = std::filesystem::path(KESTRANE_SOURCE_DIR) / "content"};
}

void ExpectVec(::stage::Vec3 actual, ::stage::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class InputViewTest : public testing::Test {
protected:
    InputViewTest() {
        stage.Log().ClearSinks();
        testing_support::BuildCombatArena(stage);
        stage.DefineLayer("move area");
        moveView = stage.Instantiate("input/Move Input View").GetComponent<MoveInputViewHelper>();
        combatView = stage.Instantiate("input/Combat Input View").GetComponent<CombatInputViewHelper>();
        rifleman = Place("units/Rifleman", {5, 0, 3});  // walks 12, no weapon
        gunner = Place("units/Gunner", {6, 0, -5});     // shoots 20, does not move
        stage.Tick(kFrame);
    }

    UnitHelper* Place(const char* name, ::stage::Vec3 at) {
        auto* unit = stage.Instantiate(name).GetComponent<UnitHelper>();
        unit->GetTransform().SetPosition(at);
        return unit;
    }
    static base::Ref<IUnitHelper> Ref(UnitHelper* unit) {
        return base::Ref<IUnitHelper>(static_cast<IUnitHelper*>(unit));
    }
    ::stage::Object& Projector() { return *moveView->Owner().FindChild("Projector"); }
    ::stage::Object& TouchArea() { return *moveView->Owner().FindChild("Touch Area"); }
    ::stage::MeshRenderer& Quad() {
        return *combatView->Owner().GetComponentInChildren<::stage::MeshRenderer>(true);
    }
    /// Whether a ray straight down at (x, z) meets the touch area.
    bool InTouchArea(float x, float z) {
        return stage.Get<::stage::Physics>()
            .Raycast({x, 20, z}, {0, -1, 0}, 40, 1u << stage.LayerIndex("move area"))
            .has_value();
    }

    ::stage::Stage stage{SourceContent()};
    MoveInputViewHelper* moveView = nullptr;
    CombatInputViewHelper* combatView = nullptr;
    UnitHelper* rifleman = nullptr;
    UnitHelper* gunner = nullptr;
};

TEST_F(InputViewTest, TheMoveViewShowsTheMoveRangeAtTheUnitAndHidesAtTheOrigin) {
    EXPECT_FALSE(moveView->Owner().ActiveSelf());  // hidden at its first frame

    moveView->Show(Ref(rifleman));
    EXPECT_TRUE(moveView->Owner().ActiveSelf());
    EXPECT_TRUE(Projector().ActiveSelf());
    EXPECT_TRUE(TouchArea().ActiveSelf());
    ExpectVec(moveView->GetTransform().Position(), {5, 1, 3});
    ExpectVec(Projector().GetTransform().LocalScale(), {24, 24, 24});
    ExpectVec(TouchArea().GetTransform().LocalScale(), {20.4f, 0.85f, 20.4f});
    // The ring and the touch area lie at the unit's feet, not at the view's height.
    EXPECT_NEAR(Projector().GetTransform().Position().y, 0.1f, 1e-4f);

    // A move may end within 0.85 of the range, not beyond it.
    for (int i = 0; i < 3; ++i)
        stage.Tick(kFrame);
    EXPECT_TRUE(InTouchArea(5 + 10, 3));
    EXPECT_FALSE(InTouchArea(5 + 10.6f, 3));

    moveView->ApplyRangeModifier(18);
    ExpectVec(Projector().GetTransform().LocalScale(), {36, 36, 36});
    ExpectVec(TouchArea().GetTransform().LocalScale(), {30.6f, 0.85f, 30.6f});
    moveView->ResetRangeProjectorView(12);
    ExpectVec(Projector().GetTransform().LocalScale(), {24, 24, 24});
    ExpectVec(TouchArea().GetTransform().LocalScale(), {20.4f, 0.85f, 20.4f});

    moveView->Hide();
    EXPECT_FALSE(moveView->Owner().ActiveSelf());
    EXPECT_FALSE(Projector().ActiveSelf());
    EXPECT_FALSE(TouchArea().ActiveSelf());
    ExpectVec(moveView->GetTransform().Position(), {0, 0, 0});
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << ErrorsText(stage);
}

TEST_F(InputViewTest, TheCombatViewLiesOnTheGroundOrObstacleBelowTheUnitSizedToItsAttackRange) {
    struct Case {
        ::stage::Vec3 unitAt;
        float discHeight;
    };
    // Open ground, and the top of the wall across the arena's middle.
    for (const Case& c : {Case{{6, 0, -5}, 0.1f}, Case{{2, 0, 0}, 2.1f}}) {
        gunner->GetTransform().SetPosition(c.unitAt);
        stage.Tick(kFrame);
        combatView->Show(Ref(gunner));
        EXPECT_TRUE(combatView->Owner().ActiveSelf());
        EXPECT_TRUE(Quad().Enabled());
        ExpectVec(Quad().GetTransform().Position(), {c.unitAt.x, c.discHeight, c.unitAt.z});
        ExpectVec(Quad().GetTransform().LocalScale(), {40, 40, 40});
        combatView->Hide();
        EXPECT_FALSE(combatView->Owner().ActiveSelf());
        EXPECT_FALSE(Quad().Enabled());
        ExpectVec(combatView->GetTransform().Position(), {0, 0, 0});
    }
    combatView->ApplyRangeModifier(30);
    ExpectVec(Quad().GetTransform().LocalScale(), {60, 60, 60});
    combatView->ResetRangeProjectorView(20);
    ExpectVec(Quad().GetTransform().LocalScale(), {40, 40, 40});
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << ErrorsText(stage);
}

TEST_F(InputViewTest, AUnitWithoutTheRangeOrGoneShowsNothingAndOnlyAMissingPartIsAnError) {
    moveView->Show(Ref(gunner));  // cannot move
    EXPECT_FALSE(moveView->Owner().ActiveSelf());
    combatView->Show(Ref(rifleman));  // has no weapon
    EXPECT_FALSE(combatView->Owner().ActiveSelf());
    ASSERT_EQ(stage.Log().ErrorCount(), 2u) << ErrorsText(stage);
    EXPECT_NE(stage.Log().Errors()[0].find("Gunner has no movement"), std::string::npos);
    EXPECT_NE(stage.Log().Errors()[1].find("Rifleman has no weapon"), std::string::npos);

    // A unit without health left is no longer shown in Combat, and that is no fault.
    gunner->GetDestructHelper()->ApplyDamage(1000);
    combatView->Show(Ref(gunner));
    EXPECT_FALSE(combatView->Owner().ActiveSelf());
    EXPECT_EQ(stage.Log().ErrorCount(), 2u) << ErrorsText(stage);

    // A unit that is gone: logged by the move view, passed over by the combat view.
    base::Ref<IUnitHelper> gone = Ref(rifleman);
    stage.Destroy(rifleman->Owner());
    stage.Tick(kFrame);
    ASSERT_FALSE(gone);
    moveView->Show(gone);
    combatView->Show(gone);
    EXPECT_FALSE(moveView->Owner().ActiveSelf());
    EXPECT_FALSE(combatView->Owner().ActiveSelf());
    EXPECT_EQ(stage.Log().ErrorCount(), 3u) << ErrorsText(stage);
}

TEST_F(InputViewTest, AViewShownBeforeItsFirstFrameStaysShown) {
    auto* late = stage.Instantiate("input/Move Input View").GetComponent<MoveInputViewHelper>();
    late->Show(Ref(rifleman));
    stage.Tick(kFrame);
    EXPECT_TRUE(late->Owner().ActiveSelf());
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers

// The powerup components on a unit: each boost sets its own bonus to the record's
// value and takes it back to 0, the table's type names find them, and a scene without
// player input is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/input/i_player_input_helper.h"
#include "core/powerups/powerups_database_controller.h"
#include "helpers/combat/combat_arena.h"
#include "helpers/input/combat_input_view_helper.h"
#include "helpers/input/move_input_view_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/powerups/flare_helper.h"
#include "helpers/powerups/powerup_helper.h"
#include "helpers/unit/unit_arena.h"
#include "helpers/unit/unit_move_helper.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

// Stands in for the scene's player input, which a powerup looks for when it wakes; the last scene
// test shows the refusal without it. The mocks have no expectations, so a void call does nothing
// and a mode or Ref getter hands back a default value. gmock has no default for the event
// accessors' reference returns, so a test that reaches one has to set an action first.
class TestPlayerInput : public ::stage::Component, public IPlayerInputHelper {
public:
    static void Describe(::stage::Schema<TestPlayerInput>&) {}
    MOCK_METHOD(void, Freeze, (), (override));
    MOCK_METHOD(void, Unfreeze, (), (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetTouchedUnit, (), (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetActiveUnit, (), (override));
    MOCK_METHOD(base::Ref<ITeamHelper>, GetActiveTeam, (), (override));
    MOCK_METHOD(void, SetInputMode, (PlayerInputModeId), (override));
    MOCK_METHOD(PlayerInputModeId, GetActiveInputModeId, (), (override));
    MOCK_METHOD(base::Ref<IInputModeHelper>, GetPlayerInputMode, (PlayerInputModeId), (override));
    MOCK_METHOD(void, HandleInputBegin, (), (override));
    MOCK_METHOD(void, HandleInputEnd, (), (override));
    MOCK_METHOD(void, HandlePlayerInputChanged, (PlayerInputModeId), (override));
    MOCK_METHOD(void, CancelInputMode, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, UpdateInputMode, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, ConfirmInputMode, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, HandleCancelInput, (), (override));
    MOCK_METHOD(void, HandleConfirmInput, (), (override));
    MOCK_METHOD(void, ShowPlayerInputView, (base::Ref<IUnitHelper>), (override));
    MOCK_METHOD(void, HidePlayerInputView, (), (override));
    MOCK_METHOD(PlayerSelectedUnitEventHandler&, OnPlayerSelectedUnit, (), (override));
    MOCK_METHOD(PlayerSelectedTeamUnitEventHandler&, OnPlayerSelectedTeamUnit, (), (override));
    MOCK_METHOD(PlayerInputChangedEventHandler&, OnPlayerInputChanged, (), (override));
    MOCK_METHOD(PlayerInputChangedEventHandler&, OnPlayerInputCancel, (), (override));
    MOCK_METHOD(PlayerInputBeginEventHandler&, OnPlayerInputBegin, (), (override));
    MOCK_METHOD(PlayerInputEndEventHandler&, OnPlayerInputEnd, (), (override));
};

/// The unit's weapon bonuses, as they were last set.
class RecordedBonuses : public ::stage::Component, public IUnitBonusHelper {
public:
    static void Describe(::stage::Schema<RecordedBonuses>&) {}
    void ApplyAccuracyBonus(float v) override { values["accuracy"] = v; }
    void ApplyAttackDamageBonus(float v) override { values["damage"] = v; }
    void ApplyAttackRangeBonus(float v) override { values["range"] = v; }
    void ApplyAttackCountBonus(float v) override { values["rounds"] = v; }
    void ApplyMoveRangeBonus(float v) override { values["weapon move"] = v; }
    // Assignment keeps the last value per bonus and does not add up. A missing key means that the
    // setter was not called since the last clear, while a key at 0 means that the bonus was set
    // back, so the tests can tell the two apart.
    std::map<std::string, float> values;
};

// Initialising these constants registers both types before a test runs, under names that belong to
// this test.
const bool inputRegistered = ::stage::RegisterComponent<TestPlayerInput>("PowerupTestPlayerInput");
const bool bonusesRegistered = ::stage::RegisterComponent<RecordedBonuses>("PowerupTestBonuses");

class PowerupHelperTest : public testing::Test {
protected:
    PowerupHelperTest() {
        // Removes the log's outputs to keep the run quiet. Errors are still recorded, and the
        // scene tests below count them after the same call.
        stage.Log().ClearSinks();
        testing_support::BuildArena(stage);
        // Has to be in the stage before a test makes a powerup, or the powerup's wake is refused.
        stage.CreateObject("Input").AddComponent<TestPlayerInput>();
        ::stage::Object& object = stage.Instantiate("units/Rifleman");
        unit = object.GetComponent<UnitHelper>();
        // Added to the rifleman's own object, so that what a boost sets on this unit ends up in
        // the recorder.
        bonuses = &object.AddComponent<RecordedBonuses>();
        move = object.GetComponent<UnitMoveHelper>();
    }

    // Makes a new object per call, so two boosts of one type can exist side by side and be applied
    // to the same unit. The stage owns the result; the reference holds as long as the stage keeps
    // the object.
    template <class T>
    T& MakePowerup(float value) {
        T& powerup = stage.CreateObject("Powerup").AddComponent<T>();
        PowerupMetadata record;
        record.Id = "boost";
        record.ModifierValue = value;
        // A category that GetInputCategory can parse; the bad category test swaps it for one that
        // it can't.
        record.Category = "Combat";
        powerup.SetMetadata(record);
        return powerup;
    }
    // The cast picks the unit's IUnitHelper base, so the Ref is built from the interface that
    // ApplyBonus and RemoveBonus take.
    base::Ref<IUnitHelper> Unit() { return base::Ref<IUnitHelper>(static_cast<IUnitHelper*>(unit)); }

    ::stage::Stage stage;
    // These three point into the rifleman's object, which the stage owns. The constructor sets
    // them and nothing here deletes them.
    UnitHelper* unit = nullptr;
    RecordedBonuses* bonuses = nullptr;
    UnitMoveHelper* move = nullptr;
};

// Boosts of one type share one slot on the unit: 0.5 followed by 0.2 leaves 0.2, not 0.7, and
// removal writes 0 and does not bring the earlier 0.5 back.
TEST_F(PowerupHelperTest, EachCombatBoostSetsOnlyItsOwnBonusReplacingTheLastAndTakesItBack) {
    struct Case {
        // MakePowerup needs its type at compile time, so a lambda per type hides it behind
        // PowerupHelper& and one loop can run the four cases.
        std::function<PowerupHelper&(float)> make;
        const char* bonus;
    };
    const std::vector<Case> cases = {
        {[this](float v) -> PowerupHelper& { return MakePowerup<CombatAccuracyBoostHelper>(v); }, "accuracy"},
        {[this](float v) -> PowerupHelper& { return MakePowerup<CombatDamageBoostHelper>(v); }, "damage"},
        {[this](float v) -> PowerupHelper& { return MakePowerup<CombatRangeBoostHelper>(v); }, "range"},
        {[this](float v) -> PowerupHelper& { return MakePowerup<CombatRoundsBoostHelper>(v); }, "rounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        // The recorder is shared by the cases. Without the clear, the "accuracy" entry left at 0
        // by the first case would make the whole-map comparison fail in the "damage" case.
        bonuses->values.clear();
        PowerupHelper& first = c.make(0.5f);
        PowerupHelper& second = c.make(0.2f);
        first.ApplyBonus(Unit());
        second.ApplyBonus(Unit());
        // Comparing the whole map also proves that no other weapon bonus was touched, even with a
        // value of 0.
        EXPECT_EQ(bonuses->values, (std::map<std::string, float>{{c.bonus, 0.2f}}));
        // The first boost is still applied at this point, yet the slot goes to 0.
        second.RemoveBonus(Unit());
        EXPECT_EQ(bonuses->values, (std::map<std::string, float>{{c.bonus, 0.0f}}));
        // The unit's own movement bonus lives outside the recorder, so it needs its own check.
        EXPECT_EQ(move->GetMoveRangeBonus(), 0.0f);
    }
}

// This boost writes to UnitMoveHelper. The recorder's "weapon move" entry is a different bonus and
// has to stay unset, which the empty map shows.
TEST_F(PowerupHelperTest, TheMoveBoostSetsTheMoveRangeBonusAndTakesItBack) {
    auto& boost = MakePowerup<MoveRangeBoostHelper>(0.5f);
    boost.ApplyBonus(Unit());
    EXPECT_EQ(move->GetMoveRangeBonus(), 0.5f);
    EXPECT_TRUE(bonuses->values.empty());
    boost.RemoveBonus(Unit());
    EXPECT_EQ(move->GetMoveRangeBonus(), 0.0f);
}

// Type names in the table are plain strings, so each has to match a registered component and pass
// GetPowerupType, which asks the given predicate whether a name is known and returns the name
// unchanged.
TEST_F(PowerupHelperTest, TheTablesTypeNamesFindTheComponentsAndABadCategoryIsAnError) {
    for (const char* type : {"CombatAccuracyBoostHelper", "CombatDamageBoostHelper", "CombatRangeBoostHelper",
                             "CombatRoundsBoostHelper", "MoveRangeBoostHelper", "FlareBoostHelper"}) {
        EXPECT_NE(::stage::FindComponentType(type), nullptr) << type;
        EXPECT_EQ(
            PowerupsDatabaseController::GetPowerupType(
                type, [](const std::string& name) { return ::stage::FindComponentType(name) != nullptr; }),
            type);
    }
    auto& boost = MakePowerup<CombatDamageBoostHelper>(0.5f);
    EXPECT_EQ(boost.GetInputCategory(), PlayerInputModeId::Combat);
    // The record is copied, edited and set again. SetMetadata accepts the bad category without
    // complaint; the error comes when GetInputCategory reads it.
    PowerupMetadata record = boost.GetMetadata();
    record.Category = "Attack";
    boost.SetMetadata(record);
    EXPECT_THROW(boost.GetInputCategory(), KestraneException);
}

// Follows one flare through its unlit climb and its end. The kit is built from a template given as
// text, whose inactive child "Flare" is the object that flareTemplate names.
TEST_F(PowerupHelperTest, AFlareFliesDarkThroughItsFirstSecondThenLightsAndGoesAtItsFirstTouch) {
    stage.GetContent().AddText("templates/powerups/FlareKit.json", R"({"object": {"name": "Flare Kit",
        "components": [{"type": "FlareBoostHelper", "fields": {"flareTemplate": "Flare",
                                                               "baseLaunchImpulse": [0, 6, 0]}}],
        "children": [{"name": "Flare", "active": false, "components": [
            {"type": "Rigidbody", "fields": {"mass": 1}}, {"type": "SphereCollider", "fields": {"radius": 0.1}},
            {"type": "FlareHelper"}]}]}})");
    // The unit stands at height 0, so the flare's starting height of 2 below is measured from its
    // feet.
    unit->GetTransform().SetPosition({15, 0, 15});
    auto* kit = stage.Instantiate("powerups/FlareKit").GetComponent<FlareBoostHelper>();
    PowerupMetadata record;
    record.ModifierValue = 1;
    kit->SetMetadata(record);
    kit->ApplyBonus(Unit());
    FlareHelper* flare = kit->LastFlare();
    ASSERT_NE(flare, nullptr);
    EXPECT_NEAR(flare->GetTransform().Position().y, 2.0f, 1e-4f);
    // The Ref turns false once the stage destroys the object, whereas the raw flare pointer would
    // then point at nothing valid. It has to be taken while the flare is alive.
    base::Ref<::stage::Object> object = flare->Owner();
    for (int i = 0; i < 30; ++i)
        stage.Tick(testing_support::kFrame);
    ASSERT_TRUE(object);
    EXPECT_FALSE(flare->IsPrimed());
    EXPECT_GT(flare->GetTransform().Position().y, 2.0f);  // on its way up
    // Stops at the first frame in which the object is gone, and gives up after 180 frames so that
    // a flare that stays alive fails the check below and does not hang the test.
    for (int i = 0; i < 180 && object; ++i)
        stage.Tick(testing_support::kFrame);
    EXPECT_FALSE(object);  // primed after a second, it met the ground and went
}

// Uses a real weapon in place of the recorder, to show that the bonus reaches the damage the
// weapon reports.
TEST(PowerupHelperScene, ADamageBoostOnARealWeaponRaisesItsDamageUntilRemoved) {
    ::stage::Stage stage;
    stage.Log().ClearSinks();
    testing_support::BuildCombatArena(stage);
    stage.CreateObject("Input").AddComponent<TestPlayerInput>();
    auto* gunner = stage.Instantiate("units/Gunner").GetComponent<UnitHelper>();
    auto& boost = stage.CreateObject("Powerup").AddComponent<CombatDamageBoostHelper>();
    PowerupMetadata record;
    record.ModifierValue = 0.5f;
    boost.SetMetadata(record);
    stage.Tick(1 / 60.f);
    auto combat = gunner->GetCombatHelper();
    ASSERT_TRUE(combat);
    // Read before the boost is applied, so the test doesn't depend on the weapon's own number.
    const float base = combat->GetDamage();
    boost.ApplyBonus(base::Ref<IUnitHelper>(static_cast<IUnitHelper*>(gunner)));
    // The modifier is a share added on top: 0.5 turns a damage of 10 into 15. Removal has to give
    // the exact base again.
    EXPECT_FLOAT_EQ(combat->GetDamage(), base * 1.5f);
    boost.RemoveBonus(base::Ref<IUnitHelper>(static_cast<IUnitHelper*>(gunner)));
    EXPECT_FLOAT_EQ(combat->GetDamage(), base);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

// The failed wake doesn't throw out of the tick; it shows up as one logged error. The assert on
// the count comes first because the next check indexes into the error list.
TEST(PowerupHelperScene, APowerupInASceneWithoutPlayerInputIsRefused) {
    ::stage::Stage stage;
    stage.Log().ClearSinks();
    stage.CreateObject("Powerup").AddComponent<CombatDamageBoostHelper>();
    stage.Tick(1 / 60.f);
    // The stage logs a failed wake with the object's path.
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    // Searches for the message inside the entry, since the entry also carries the object's path.
    EXPECT_NE(stage.Log().Errors()[0].find("A team with a Player Input Helper is missing from the scene."),
              std::string::npos);
}

/// The range boosts' previews on the game's own input views: the kit puts the bonus on
/// before it shows the preview and takes it off before it hides it.
class PowerupPreviewTest : public testing::Test {
protected:
    PowerupPreviewTest() {
        stage.Log().ClearSinks();
        testing_support::BuildCombatArena(stage);
        // Defined before AddViews brings the input views into the stage.
        stage.DefineLayer("move area");
        stage.CreateObject("Input").AddComponent<TestPlayerInput>();
        rifleman = stage.Instantiate("units/Rifleman").GetComponent<UnitHelper>();  // walks 12
        gunner = stage.Instantiate("units/Gunner").GetComponent<UnitHelper>();      // shoots 20
    }
    // Tests call this before they use moveView, combatView or the scale readers, which are null or
    // would read through null until then. The frame at its end runs before a view is shown.
    void AddViews() {
        moveView = stage.Instantiate("input/Move Input View").GetComponent<MoveInputViewHelper>();
        combatView = stage.Instantiate("input/Combat Input View").GetComponent<CombatInputViewHelper>();
        stage.Tick(testing_support::kFrame);
    }
    template <class T>
    T& MakeBoost(float value) {
        T& powerup = stage.CreateObject("Powerup").AddComponent<T>();
        PowerupMetadata record;
        record.ModifierValue = value;
        powerup.SetMetadata(record);
        return powerup;
    }
    static base::Ref<IUnitHelper> Ref(UnitHelper* unit) {
        return base::Ref<IUnitHelper>(static_cast<IUnitHelper*>(unit));
    }
    // The ring's scale is its diameter, twice the move range: 24 for the rifleman's 12.
    float RingScale() { return moveView->Owner().FindChild("Projector")->GetTransform().LocalScale().x; }
    ::stage::Vec3 TouchAreaScale() {
        // The touch area spreads over x and z while y stays fixed, so the tests look at the axes
        // separately.
        return moveView->Owner().FindChild("Touch Area")->GetTransform().LocalScale();
    }
    // The disc's scale is a diameter as well: 40 for the gunner's range of 20.
    float DiscScale() {
        return combatView->Owner()
            .GetComponentInChildren<::stage::MeshRenderer>(true)
            ->GetTransform()
            .LocalScale()
            .x;
    }
    /// Counts the range changes of the rifleman's movement.
    int* CountRangeChanges() {
        // Counts from this call on, and the returned pointer stays valid for the whole test
        // because the counter is a fixture member. A second call would add a second handler and
        // count each change twice.
        rifleman->GetMoveHelper()->OnRangeChanged().Add([this] { ++rangeChanges; });
        return &rangeChanges;
    }

    ::stage::Stage stage{
        ::stage::StageOptions{.contentRoot = std::filesystem::path(KESTRANE_SOURCE_DIR) / "content"}};
    UnitHelper* rifleman = nullptr;
    UnitHelper* gunner = nullptr;
    // Both views stay null until AddViews has run.
    MoveInputViewHelper* moveView = nullptr;
    CombatInputViewHelper* combatView = nullptr;
    int rangeChanges = 0;
};

TEST_F(PowerupPreviewTest, TheMoveBoostPreviewsTheBoostedRingAndTouchAreaAndTheHideGoesBack) {
    AddViews();
    const int* changes = CountRangeChanges();
    // Shown with the plain range first, so the preview has to change a ring that is already drawn.
    moveView->Show(Ref(rifleman));
    auto& boost = MakeBoost<MoveRangeBoostHelper>(0.5f);
    boost.ApplyBonus(Ref(rifleman));
    boost.ShowPreview(Ref(rifleman));
    // The boosted range is 12 * 1.5 = 18, so the ring is 36 across and the touch area 0.85 * 36 =
    // 30.6, with its height still 0.85.
    EXPECT_FLOAT_EQ(RingScale(), 2 * 12 * 1.5f);
    EXPECT_FLOAT_EQ(TouchAreaScale().x, 0.85f * 2 * (12 * 1.5f));
    EXPECT_FLOAT_EQ(TouchAreaScale().y, 0.85f);
    // Applying and previewing together announce one change. The announcement belongs to the
    // preview, as the missing view test below gets one from ShowPreview without a bonus.
    EXPECT_EQ(*changes, 1);

    // With the bonus already off, the hide goes back to the plain range: a ring of 24 and a touch
    // area of 20.4.
    boost.RemoveBonus(Ref(rifleman));
    boost.HidePreview(Ref(rifleman));
    EXPECT_FLOAT_EQ(RingScale(), 2 * 12);
    EXPECT_FLOAT_EQ(TouchAreaScale().z, 0.85f * 2 * 12);
    EXPECT_EQ(*changes, 2);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

TEST_F(PowerupPreviewTest, TheAttackRangeBoostPreviewsTheBoostedDiscAndTheHideGoesBack) {
    AddViews();
    combatView->Show(Ref(gunner));
    auto& boost = MakeBoost<CombatRangeBoostHelper>(0.5f);
    boost.ApplyBonus(Ref(gunner));
    boost.ShowPreview(Ref(gunner));
    // A range of 20 * 1.5 = 30 gives a disc 60 across; after the removal and the hide it is 40
    // again.
    EXPECT_FLOAT_EQ(DiscScale(), 2 * 20 * 1.5f);
    boost.RemoveBonus(Ref(gunner));
    boost.HidePreview(Ref(gunner));
    EXPECT_FLOAT_EQ(DiscScale(), 2 * 20);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

TEST_F(PowerupPreviewTest, AUnitWithoutTheRangeIsPassedOverAndAMissingViewIsAnError) {
    AddViews();
    // The bonus itself reports a unit without movement; its preview adds nothing.
    auto& move = MakeBoost<MoveRangeBoostHelper>(0.5f);
    // The single error counted below comes from this call, because the gunner has no movement to
    // give a bonus to.
    move.ApplyBonus(Ref(gunner));
    move.ShowPreview(Ref(gunner));
    move.HidePreview(Ref(gunner));
    auto& range = MakeBoost<CombatRangeBoostHelper>(0.5f);
    // The mirrored case: the rifleman gives the attack range preview nothing to show, which is no
    // error.
    range.ShowPreview(Ref(rifleman));
    range.HidePreview(Ref(rifleman));
    // A null unit is accepted by both previews and logs nothing.
    move.ShowPreview(nullptr);
    range.ShowPreview(nullptr);
    EXPECT_EQ(stage.Log().ErrorCount(), 1u) << testing_support::ErrorsText(stage);

    // Without views the move boost still tells the unit that its range changed.
    stage.Destroy(moveView->Owner());
    stage.Destroy(combatView->Owner());
    // Runs a frame so that the views are gone before the previews look for them. moveView and
    // combatView must not be used from here on.
    stage.Tick(testing_support::kFrame);
    const int* changes = CountRangeChanges();
    move.ShowPreview(Ref(rifleman));
    range.ShowPreview(Ref(gunner));
    EXPECT_EQ(*changes, 1);
    // One error from the gunner's move bonus plus one for each missing view. The assert protects
    // the indexing below, where entry 0 is the older error and entries 1 and 2 follow the order of
    // the two ShowPreview calls.
    ASSERT_EQ(stage.Log().ErrorCount(), 3u) << testing_support::ErrorsText(stage);
    EXPECT_NE(stage.Log().Errors()[1].find("no MoveInputViewHelper in the scene"), std::string::npos);
    EXPECT_NE(stage.Log().Errors()[2].find("no CombatInputViewHelper in the scene"), std::string::npos);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers

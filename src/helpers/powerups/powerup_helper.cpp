/*
 * Applies powerups to a unit and shows their effect on range. A boost sends its record's value, or
 * 0 on removal, through one shared Set, which finds the part of the unit that takes that kind of
 * bonus. The range boosts also resize an input view by reading the unit's current range, so a
 * preview reflects whatever bonus is in force at that moment. The flare boost instead copies a
 * template object, places it above the unit and hands the impulse to its FlareHelper.
 */
#include "helpers/powerups/powerup_helper.h"

#include <cmath>

#include "core/combat/i_unit_combat_helper.h"
#include "core/input/i_player_input_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "helpers/combat/unit_combat_helper.h"
#include "helpers/input/combat_input_view_helper.h"
#include "helpers/input/move_input_view_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/powerups/flare_helper.h"
#include "helpers/unit/unit_move_helper.h"
#include "stage/render/image.h"
#include "stage/world/content.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

/// The weapon's own bonuses, for a unit whose weapon offers no bonus interface of its own.
class WeaponBonuses : public base::Trackable, public IUnitBonusHelper {
public:
    // Keeps only a reference to the weapon, so the adapter must not outlive it.
    explicit WeaponBonuses(UnitCombatHelper& combat) : combat_(combat) {}
    void ApplyAccuracyBonus(float value) override { combat_.ApplyAccuracyBonus(value); }
    void ApplyAttackDamageBonus(float value) override { combat_.ApplyAttackDamageBonus(value); }
    void ApplyAttackRangeBonus(float value) override { combat_.ApplyAttackRangeBonus(value); }
    void ApplyAttackCountBonus(float value) override { combat_.ApplyAttackCountBonus(value); }
    // Does nothing because BoostPowerupHelper::Set sends move range to the unit's movement and
    // returns before this adapter is made.
    void ApplyMoveRangeBonus(float) override {}

private:
    UnitCombatHelper& combat_;
};

}  // namespace

void PowerupHelper::Awake() {
    playerTeamHelper_ = GetStage().FindObjectOfType<IPlayerInputHelper>(true);
    if (!playerTeamHelper_) {
        throw KestraneException("A team with a Player Input Helper is missing from the scene.");
    }
}

// Reads the file on each call and keeps nothing, so callers that need the pixels repeatedly should
// hold on to the result. A template without an image name gives an empty vector.
std::vector<std::uint8_t> PowerupHelper::GetImageBytes() {
    if (powerupImageTexture_.empty()) {
        return {};
    }
    const auto file = GetStage().GetContent().Root() / powerupImageTexture_;
    return stage::ReadImage(file, powerupImageTexture_).rgba;
}

// The category is parsed on demand, so a bad one in the record surfaces here and not when
// SetMetadata stores it.
PlayerInputModeId PowerupHelper::GetInputCategory() {
    const auto mode = ParsePlayerInputModeId(powerupMetadata_.Category);
    if (!mode) {
        throw KestraneException("Powerup \"" + powerupMetadata_.Id + "\" has the category \"" +
                                powerupMetadata_.Category + "\", which is not Move, Combat or Tool.");
    }
    return *mode;
}

void BoostPowerupHelper::ApplyBonus(base::Ref<IUnitHelper> unit) {
    Set(unit, powerupMetadata_.ModifierValue);
}

// Removal sets the bonus to 0 and does not bring back an earlier one: after boosts of 3 and then
// 5, the unit is left with none.
void BoostPowerupHelper::RemoveBonus(base::Ref<IUnitHelper> unit) {
    Set(unit, 0);
}

void BoostPowerupHelper::Set(base::Ref<IUnitHelper> unit, float value) {
    // The unit arrives as an interface, and its stage component is needed to search its children.
    // An empty reference, or a unit that is not a component, ends the call silently.
    auto* component = dynamic_cast<stage::Component*>(unit.Get());
    if (!component) {
        return;
    }
    // Move range belongs to the unit's movement, not its weapon, so it is handled first and never
    // reaches the controller.
    if (kind_ == BoostKind::MoveRange) {
        auto* move = component->GetComponentInChildren<UnitMoveHelper>(true);
        if (!move) {
            Log().Errorf("{}: {} has no movement to boost", Owner().Path(), component->Owner().Path());
            return;
        }
        move->ApplyMoveRangeBonus(value);
        return;
    }
    // A bonus interface on the unit takes precedence; the weapon's own methods are used only when
    // there is none, so a bonus is never applied through both.
    if (auto* bonuses = component->GetComponentInChildren<IUnitBonusHelper>(true)) {
        controller_.ApplyBonus(kind_, value, base::Ref<IUnitBonusHelper>(bonuses));
        return;
    }
    if (auto* combat = component->GetComponentInChildren<UnitCombatHelper>(true)) {
        // The adapter lives on the stack for this one call, so the reference given to the
        // controller must not be used after ApplyBonus returns.
        WeaponBonuses weapon(*combat);
        controller_.ApplyBonus(kind_, value,
                               base::Ref<IUnitBonusHelper>(static_cast<IUnitBonusHelper*>(&weapon)));
        return;
    }
    Log().Errorf("{}: {} has no weapon bonuses to boost", Owner().Path(), component->Owner().Path());
}

void CombatRangeBoostHelper::ShowPreview(base::Ref<IUnitHelper> selectedUnit) {
    Preview(selectedUnit, [](CombatInputViewHelper& view, float range) { view.ApplyRangeModifier(range); });
}

void CombatRangeBoostHelper::HidePreview(base::Ref<IUnitHelper> selectedUnit) {
    Preview(selectedUnit,
            [](CombatInputViewHelper& view, float range) { view.ResetRangeProjectorView(range); });
}

// The resize step is a plain function pointer, so the lambdas passed in can't capture anything;
// the view and the range reach them as arguments. The range is read on each call, not remembered
// from the previous preview.
void CombatRangeBoostHelper::Preview(const base::Ref<IUnitHelper>& unit,
                                     void (*size)(CombatInputViewHelper& view, float range)) {
    // A unit without a weapon was already reported when the bonus was put on it.
    if (!unit || !unit->GetCombatHelper()) {
        return;
    }
    auto* view = GetStage().FindObjectOfType<CombatInputViewHelper>(true);
    if (!view) {
        Log().Errorf("{}: no CombatInputViewHelper in the scene to preview the attack range on",
                     Owner().Path());
        return;
    }
    size(*view, unit->GetCombatHelper()->GetRange());
}

void MoveRangeBoostHelper::ShowPreview(base::Ref<IUnitHelper> selectedUnit) {
    Preview(selectedUnit, [](MoveInputViewHelper& view, float range) {
        view.SetRangeView(range);
        // The touch area gets twice the value given to the ring: a range of 6 sets the ring to 6
        // and the touch area to 12.
        view.ScalePlayerTouchArea(2 * range);
    });
}

void MoveRangeBoostHelper::HidePreview(base::Ref<IUnitHelper> selectedUnit) {
    Preview(selectedUnit,
            [](MoveInputViewHelper& view, float range) { view.ResetRangeProjectorView(range); });
}

void MoveRangeBoostHelper::Preview(const base::Ref<IUnitHelper>& unit,
                                   void (*size)(MoveInputViewHelper& view, float range)) {
    // A unit without movement was already reported when the bonus was put on it.
    base::Ref<IUnitMoveHelper> move = unit ? unit->GetMoveHelper() : nullptr;
    if (!move) {
        return;
    }
    // A missing view is only logged here, without returning as the combat preview does, because
    // the movement must still be told that its range changed.
    if (auto* view = GetStage().FindObjectOfType<MoveInputViewHelper>(true)) {
        size(*view, move->GetRange());
    } else {
        Log().Errorf("{}: no MoveInputViewHelper in the scene to preview the move range on", Owner().Path());
    }
    // The Move mode checks the ghost against the new range, shown or not.
    move->HandleMoveRangeChanged();
}

void FlareBoostHelper::Describe(stage::Schema<FlareBoostHelper>& schema) {
    DescribePowerup(schema);
    schema.Field("flareTemplate", &FlareBoostHelper::flareTemplate_)
        .Field("baseLaunchImpulse", &FlareBoostHelper::baseLaunchImpulse_)
        .Field("launchAngleOffset", &FlareBoostHelper::launchAngleOffset_);
}

Vector3 FlareBoostHelper::GetImpulseWithBonus(const Vector3& direction) {
    // Only the length of the base impulse counts, not its direction. The default {0, 10, 0} has
    // length 10, so a modifier of 1.5 gives a strength of 15; a modifier of 0 gives no push.
    const float strength =
        transformationHelper_.GetDistanceFromDiff(baseLaunchImpulse_) * powerupMetadata_.ModifierValue;
    return transformationHelper_.ScaleVector3D(direction, strength);
}

void FlareBoostHelper::ApplyBonus(base::Ref<IUnitHelper> unit) {
    auto* component = dynamic_cast<stage::Component*>(unit.Get());
    // A missing unit component or an unset template means no launch, and lastFlare_ keeps
    // referring to the earlier flare.
    if (!component || !flareTemplate_) {
        return;
    }
    const stage::Transform& transform = component->GetTransform();
    // Turning the up vector keeps its length at 1, so the strength alone sets the size of the
    // impulse. For a right axis of (1, 0, 0) and an offset of 20, the direction is about (0, 0.94,
    // 0.34).
    const stage::Vec3 direction =
        stage::FromEuler(transform.Right() * launchAngleOffset_) * stage::Vec3{0, 1, 0};
    stage::Object& flare = GetStage().Instantiate(*flareTemplate_);
    flare.SetActive(true);
    // Starts the flare 2 units above the unit's position along the world's y axis, however the
    // unit is turned.
    flare.GetTransform().SetPosition(transform.Position() + stage::Vec3{0, 2, 0});
    flare.GetTransform().SetRotation(stage::Quat(1, 0, 0, 0));
    lastFlare_ = base::Ref<stage::Object>(flare);
    // FlareHelper looks up its rigid body in Awake and skips the push without one, so its Awake
    // has to have run before this impulse. A template without a FlareHelper still gives a flare,
    // but one that is not launched.
    if (auto* helper = flare.GetComponent<FlareHelper>()) {
        const Vector3 impulse = GetImpulseWithBonus({direction.x, direction.y, direction.z});
        helper->ApplyImpulse({impulse[0], impulse[1], impulse[2]});
    }
}

FlareHelper* FlareBoostHelper::LastFlare() const {
    // A primed flare destroys its own object when it collides, so the reference is tested before
    // use and callers must expect null.
    return lastFlare_ ? lastFlare_->GetComponent<FlareHelper>() : nullptr;
}

// These constants exist for their initializers, which register each component under its name as
// the program's static objects are set up.
const bool registeredAccuracy =
    ::stage::RegisterComponent<CombatAccuracyBoostHelper>("CombatAccuracyBoostHelper");
const bool registeredDamage = ::stage::RegisterComponent<CombatDamageBoostHelper>("CombatDamageBoostHelper");
const bool registeredRange = ::stage::RegisterComponent<CombatRangeBoostHelper>("CombatRangeBoostHelper");
const bool registeredRounds = ::stage::RegisterComponent<CombatRoundsBoostHelper>("CombatRoundsBoostHelper");
const bool registeredMove = ::stage::RegisterComponent<MoveRangeBoostHelper>("MoveRangeBoostHelper");
const bool registeredFlare = ::stage::RegisterComponent<FlareBoostHelper>("FlareBoostHelper");

}  // namespace varnholt::kestrane::core::stage_helpers

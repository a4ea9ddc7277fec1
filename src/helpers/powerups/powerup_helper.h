#pragma once
/// The powerups a player puts on the selected unit for one order. Each is a template
/// object with one of these components; the powerup table gives it its record. The
/// boosts set one bonus of the unit to the record's modifier value (never adding, so a
/// second boost of a kind replaces the first) and take it back to 0; the flare launches
/// a glowing flare from the unit. The kit buttons of the battle view call them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/maths/transformation_helper.h"
#include "core/powerups/i_powerup_helper.h"
#include "core/powerups/i_unit_bonus_helper.h"
#include "core/powerups/powerup_boost_controller.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IPlayerInputHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class CombatInputViewHelper;
class FlareHelper;
class MoveInputViewHelper;

class PowerupHelper : public stage::Component, public IPowerupHelper {
public:
    template <class T>
    static void DescribePowerup(stage::Schema<T>& schema) {
        schema.Field("powerupImageTexture", &PowerupHelper::powerupImageTexture_);
    }

    void ShowPreview(base::Ref<IUnitHelper>) override {}
    void HidePreview(base::Ref<IUnitHelper>) override {}
    PowerupMetadata GetMetadata() override { return powerupMetadata_; }
    /// The image named by `powerupImageTexture` (a content path), as RGBA rows.
    std::vector<std::uint8_t> GetImageBytes() override;
    /// Throws a KestraneException naming the text when the category is no input mode.
    PlayerInputModeId GetInputCategory() override;

    void SetMetadata(const PowerupMetadata& metadata) { powerupMetadata_ = metadata; }
    const std::string& GetId() const { return powerupMetadata_.Id; }
    const std::string& GetName() const { return powerupMetadata_.Name; }
    const std::string& GetPowerupImageTexture() const { return powerupImageTexture_; }

    /// Throws a KestraneException when the scene has no player input.
    void Awake() override;

protected:
    PowerupMetadata powerupMetadata_;
    std::string powerupImageTexture_;
    base::Ref<IPlayerInputHelper> playerTeamHelper_;
};

/// A boost: which of the unit's bonuses the record's modifier value replaces.
class BoostPowerupHelper : public PowerupHelper {
public:
    explicit BoostPowerupHelper(BoostKind kind) : kind_(kind) {}
    void ApplyBonus(base::Ref<IUnitHelper> unit) override;
    void RemoveBonus(base::Ref<IUnitHelper> unit) override;

private:
    /// Sends the bonus to the unit's combat bonuses and, for move range, to its movement.
    void Set(base::Ref<IUnitHelper> unit, float value);

    BoostKind kind_;
    PowerupBoostController controller_;
};

class CombatAccuracyBoostHelper : public BoostPowerupHelper {
public:
    CombatAccuracyBoostHelper() : BoostPowerupHelper(BoostKind::Accuracy) {}
    static void Describe(stage::Schema<CombatAccuracyBoostHelper>& schema) { DescribePowerup(schema); }
};
class CombatDamageBoostHelper : public BoostPowerupHelper {
public:
    CombatDamageBoostHelper() : BoostPowerupHelper(BoostKind::Damage) {}
    static void Describe(stage::Schema<CombatDamageBoostHelper>& schema) { DescribePowerup(schema); }
};
/// Previews the boosted attack range on the scene's combat input view; the kit applies
/// the bonus before it shows the preview and takes it off before it hides it.
class CombatRangeBoostHelper : public BoostPowerupHelper {
public:
    CombatRangeBoostHelper() : BoostPowerupHelper(BoostKind::AttackRange) {}
    static void Describe(stage::Schema<CombatRangeBoostHelper>& schema) { DescribePowerup(schema); }
    /// The disc sized to the unit's attack range as it stands (with the bonus).
    void ShowPreview(base::Ref<IUnitHelper> selectedUnit) override;
    /// The disc sized to the unit's attack range as it stands (without it, once removed).
    void HidePreview(base::Ref<IUnitHelper> selectedUnit) override;

private:
    /// Sizes the view to the unit's attack range through `size`.
    void Preview(const base::Ref<IUnitHelper>& unit, void (*size)(CombatInputViewHelper& view, float range));
};
class CombatRoundsBoostHelper : public BoostPowerupHelper {
public:
    CombatRoundsBoostHelper() : BoostPowerupHelper(BoostKind::Rounds) {}
    static void Describe(stage::Schema<CombatRoundsBoostHelper>& schema) { DescribePowerup(schema); }
};
/// Previews the boosted move range on the scene's move input view, and tells the unit's
/// movement that its range changed so that the Move mode checks the ghost again.
class MoveRangeBoostHelper : public BoostPowerupHelper {
public:
    MoveRangeBoostHelper() : BoostPowerupHelper(BoostKind::MoveRange) {}
    static void Describe(stage::Schema<MoveRangeBoostHelper>& schema) { DescribePowerup(schema); }
    /// Ring and touch area sized to the unit's move range as it stands (with the bonus).
    void ShowPreview(base::Ref<IUnitHelper> selectedUnit) override;
    /// Ring and touch area sized to the unit's move range as it stands (without it, once removed).
    void HidePreview(base::Ref<IUnitHelper> selectedUnit) override;

private:
    /// Sizes the view to the unit's range through `size`, then raises the range change.
    void Preview(const base::Ref<IUnitHelper>& unit, void (*size)(MoveInputViewHelper& view, float range));
};

/// Launches a flare from the unit: up, tilted by `launchAngleOffset` degrees about the
/// unit's right axis, with the length of `baseLaunchImpulse` times the modifier value.
class FlareBoostHelper : public PowerupHelper {
public:
    static void Describe(stage::Schema<FlareBoostHelper>& schema);

    void ApplyBonus(base::Ref<IUnitHelper> unit) override;
    void RemoveBonus(base::Ref<IUnitHelper>) override {}
    /// The direction scaled by the length of `baseLaunchImpulse` and the modifier value.
    Vector3 GetImpulseWithBonus(const Vector3& direction);
    /// The flare made by the last launch, if it still exists.
    FlareHelper* LastFlare() const;

private:
    base::Ref<stage::Object> flareTemplate_;
    Vector3 baseLaunchImpulse_{0, 10, 0};
    float launchAngleOffset_ = 20;
    base::Ref<stage::Object> lastFlare_;
    TransformationHelper transformationHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

#pragma once
/// The player's powerup kit on the stage: the first one made is kept across scene loads
/// and is the stage's instance; a later one removes its own object. The in-game kit
/// panel reads it when the game starts and removes it when the panel goes, so every
/// game starts from a freshly packed kit.

#include "core/powerups/i_kit_powerup_selector_helper.h"
#include "core/powerups/kit_powerup_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class KitPowerupSelectorHelper : public ::stage::Component, public IKitPowerupSelectorHelper {
public:
    static void Describe(::stage::Schema<KitPowerupSelectorHelper>& schema);
    static KitPowerupSelectorHelper* Instance(::stage::Stage& stage);

    void Awake() override;

    void AddPowerup(const PowerupMetadata& powerup) override {
        kitPowerupSelectionController_.AddPowerup(powerup);
    }
    void RemovePowerup(const PowerupMetadata& powerup) override {
        kitPowerupSelectionController_.RemovePowerup(powerup);
    }
    std::vector<PowerupMetadata> GetPowerupsAll() override {
        return kitPowerupSelectionController_.GetPowerupsAll();
    }
    std::optional<PowerupMetadata> GetPowerup(int powerupIndex) override {
        return kitPowerupSelectionController_.GetPowerup(powerupIndex);
    }
    /// Removes its object.
    void Destroy();

private:
    KitPowerupController kitPowerupSelectionController_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

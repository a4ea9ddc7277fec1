#pragma once
/// The player's experience on the stage: finds the profile, the game state, the turn
/// order and the player input when it wakes, lets its controller award points during
/// the game, and raises `OnValueChanged` for the experience bar (also at its first
/// frame). The tutorial adds its completion points here too.

#include <cstdint>

#include "core/experience/i_player_experience_helper.h"
#include "core/experience/player_experience_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IPlayerInputHelper;
class IUserDataHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class TurnControllerHelper;

class PlayerExperienceHelper : public ::stage::Component, public IPlayerExperienceHelper {
public:
    static void Describe(::stage::Schema<PlayerExperienceHelper>& schema);

    /// Raises "The User Data Helper was not found in the scene.", "The Game Controller
    /// Helper was not found in the scene.", "The Turn Controller Helper was not found in
    /// the scene." or "The Player Input Helper was not found in the scene." for the
    /// first one missing.
    void Awake() override;
    void OnEnable() override;
    void Start() override { HandleValueChanged(); }
    void OnDestroy() override { controller_.Release(); }

    void AddExperiencePoints(std::int64_t delta) override { controller_.AddExperiencePoints(delta); }
    float GetExperienceProgress() override { return controller_.GetExperienceProgress(); }
    int GetExperienceTier() override { return controller_.GetExperienceTier(); }
    int GetExperiencePointsTier() { return controller_.GetExperienceTier(); }
    void HandleValueChanged() override { valueChanged_.Raise(); }
    ValueChangedHandler& OnValueChanged() override { return valueChanged_; }

private:
    PlayerExperienceController controller_;
    base::Ref<IUserDataHelper> userDataHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<IPlayerInputHelper> playerTeamHelper_;
    ValueChangedHandler valueChanged_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

#pragma once
/// The register through which components of different scenes find each other. One
/// is kept across scene loads; a later copy destroys its own object. Components store
/// themselves here when they wake; the register creates nothing, checks nothing and
/// never clears a slot: a slot whose component is destroyed reads as absent.

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::core::stage {
class CameraHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class MapConfigHelper;
class GameManagerHelper;
class GameBuilderHelper;
class TurnControllerHelper;
class GameControllerHelper;
class DeploymentManagerHelper;
class CombatManagerHelper;
class AuthenticationHelper;
class UserDataHelper;
class CoreAnalyticsHelper;
class AchievementsHelper;

class ReferenceRegisterHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ReferenceRegisterHelper>& schema);

    /// The kept register of a stage, or null before one has woken.
    static ReferenceRegisterHelper* Instance(::stage::Stage& stage);

    void Awake() override;

    // The thirteen slots, each read and written as a property. A slot reads as
    // absent until filled and after its component is destroyed.
    GameConfigHelper* GetGameConfigHelper() const { return gameConfigHelper_.Get(); }
    void SetGameConfigHelper(base::Ref<GameConfigHelper> value) { gameConfigHelper_ = std::move(value); }
    MapConfigHelper* GetMapConfigHelper() const { return mapConfigHelper_.Get(); }
    void SetMapConfigHelper(base::Ref<MapConfigHelper> value) { mapConfigHelper_ = std::move(value); }
    GameManagerHelper* GetGameManagerHelper() const { return gameManagerHelper_.Get(); }
    void SetGameManagerHelper(base::Ref<GameManagerHelper> value) { gameManagerHelper_ = std::move(value); }
    GameBuilderHelper* GetGameBuilderHelper() const { return gameBuilderHelper_.Get(); }
    void SetGameBuilderHelper(base::Ref<GameBuilderHelper> value) { gameBuilderHelper_ = std::move(value); }
    TurnControllerHelper* GetTurnControllerHelper() const { return turnControllerHelper_.Get(); }
    void SetTurnControllerHelper(base::Ref<TurnControllerHelper> value) {
        turnControllerHelper_ = std::move(value);
    }
    GameControllerHelper* GetGameControllerHelper() const { return gameControllerHelper_.Get(); }
    void SetGameControllerHelper(base::Ref<GameControllerHelper> value) {
        gameControllerHelper_ = std::move(value);
    }
    DeploymentManagerHelper* GetDeploymentManagerHelper() const { return deploymentManagerHelper_.Get(); }
    void SetDeploymentManagerHelper(base::Ref<DeploymentManagerHelper> value) {
        deploymentManagerHelper_ = std::move(value);
    }
    CombatManagerHelper* GetCombatManagerHelper() const { return combatManagerHelper_.Get(); }
    void SetCombatManagerHelper(base::Ref<CombatManagerHelper> value) {
        combatManagerHelper_ = std::move(value);
    }
    varnholt::core::stage::CameraHelper* GetGameCameraHelper() const { return gameCameraHelper_.Get(); }
    void SetGameCameraHelper(base::Ref<varnholt::core::stage::CameraHelper> value) {
        gameCameraHelper_ = std::move(value);
    }
    AuthenticationHelper* GetAuthenticationHelper() const { return authenticationHelper_.Get(); }
    void SetAuthenticationHelper(base::Ref<AuthenticationHelper> value) {
        authenticationHelper_ = std::move(value);
    }
    UserDataHelper* GetUserDataHelper() const { return userDataHelper_.Get(); }
    void SetUserDataHelper(base::Ref<UserDataHelper> value) { userDataHelper_ = std::move(value); }
    CoreAnalyticsHelper* GetCoreAnalyticsHelper() const { return coreAnalyticsHelper_.Get(); }
    void SetCoreAnalyticsHelper(base::Ref<CoreAnalyticsHelper> value) {
        coreAnalyticsHelper_ = std::move(value);
    }
    AchievementsHelper* GetAchievementsHelper() const { return achievementsHelper_.Get(); }
    void SetAchievementsHelper(base::Ref<AchievementsHelper> value) {
        achievementsHelper_ = std::move(value);
    }

private:
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::Ref<MapConfigHelper> mapConfigHelper_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::Ref<GameBuilderHelper> gameBuilderHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<DeploymentManagerHelper> deploymentManagerHelper_;
    base::Ref<CombatManagerHelper> combatManagerHelper_;
    base::Ref<varnholt::core::stage::CameraHelper> gameCameraHelper_;
    base::Ref<AuthenticationHelper> authenticationHelper_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<CoreAnalyticsHelper> coreAnalyticsHelper_;
    base::Ref<AchievementsHelper> achievementsHelper_;
};

/// Level-of-detail tuning of the scene; it applies nothing when it wakes.
class QualitySettingsHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<QualitySettingsHelper>& schema);
    float lodBias = 1.0f;
};

}  // namespace varnholt::kestrane::core::stage_helpers

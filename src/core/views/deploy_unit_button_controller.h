#pragma once
/// The rules of one deploy button: when it may be pressed (the unit kind is allowed,
/// the team whose turn it is can pay for it and is below its unit cap, no unit order
/// is open) and the drag from the button onto the map that ends in a deployment.
///
/// The team a button deploys for is the team of the running turn (team slot 0 once the
/// game is built). In an online game the buttons serve only the local player's team:
/// another player's turn greys them out and a drag begins nothing. A drag still held
/// when its turn completes is dropped there and then (pointer away, input and camera
/// gestures back); it deploys nothing, and nothing more happens until the pointer has
/// been let go. In the scenario editor the buttons are always live, a drop anywhere on
/// the map deploys and nothing is paid.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/input/player_input_mode_id.h"
#include "core/maths/transformation_helper.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core {

class IDeployUnitButtonHelper;
class IGameConfigHelper;
class IPlayerInputHelper;
class IPointer3DHelper;
class IResourceCostHelper;
class IResourceHelper;
class ITeamHelper;
class ITeamsHelper;
class ITurnControllerHelper;
class IUserDataHelper;

class DeployUnitButtonController : public base::Trackable {
public:
    /// Units a team may have for each base on the arena, owned or neutral.
    static constexpr int kUnitsPerBase = 3;
    static constexpr const char* kOilResource = "oil";
    static constexpr const char* kProvisionsResource = "provisions";

    ~DeployUnitButtonController() override;

    /// The team of slot 0 becomes the one the button deploys for (the game is built).
    void Initialise();
    /// One frame of the drag: whether the button is held, the pointer's screen position
    /// and the running game's camera (may be empty).
    void Update(bool pressed, const Vector3& pressXYZ,
                base::Ref<::varnholt::core::ICameraHelper> cameraHelper);
    /// Makes the button pressable, or greys it out, from the rules above.
    void TryActivate();
    /// The active team has every cost. Throws `KestraneException` for a cost whose
    /// resource the team lacks.
    bool HaveResources(const std::vector<base::Ref<IResourceCostHelper>>& costs);
    base::Ref<IResourceHelper> FindTeamResource(const std::string& name);
    /// The units of the running turn's team that are still alive.
    int GetActiveTeamUnitCount();
    void Validate(const Vector3& mapXYZ);
    void Invalidate(const Vector3& touchPosition);
    void DestroyPointer();
    /// Input unfrozen, camera gestures on, invalid mark hidden.
    void Reset(base::Ref<::varnholt::core::ICameraHelper> cameraHelper);
    void Freeze();
    void Unfreeze();

    /// Outside the scenario editor this greys the button out.
    void SetDeployUnitButtonHelper(base::Ref<IDeployUnitButtonHelper> helper);
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper_ = teams; }
    /// Listens to its turn begins and completions.
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turnController);
    /// Listens to its input mode changes; may be empty.
    void SetPlayerInputHelper(base::Ref<IPlayerInputHelper> playerInput);
    void SetUserDataHelper(base::Ref<IUserDataHelper> userData) { userDataHelper_ = userData; }
    void SetGameConfigHelper(base::Ref<IGameConfigHelper> gameConfig) { gameConfigHelper_ = gameConfig; }

    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void HandlePlayerInputChanged(PlayerInputModeId mode);
    /// Any team's deployment.
    void HandleUnitDeployed() { TryActivate(); }
    /// Stops listening to the player input and the turn controller.
    void CleanUp();

    base::Ref<ITeamHelper> GetActiveTeam() const { return activeTeam_; }
    bool IsDragging() const { return active_; }

private:
    bool IsScenarioEditor() const;
    /// The turn's team is a person's, in an online game the local player's.
    bool ServesActiveTeam() const;
    /// In an online game, whether the team is the local player's.
    bool IsLocalTeam(ITeamHelper& team) const;

    base::Ref<IDeployUnitButtonHelper> deployUnitButtonHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<IPlayerInputHelper> playerInputHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
    base::Ref<IGameConfigHelper> gameConfigHelper_;
    base::Ref<ITeamHelper> activeTeam_;
    base::Ref<IPointer3DHelper> pointer3DHelper_;
    bool waitForInput_ = false;
    bool active_ = false;
    bool freeze_ = false;
    /// The button was held in the last frame.
    bool held_ = false;
    /// A drag was dropped by its turn's completion; cleared when the pointer is let go.
    bool dropped_ = false;
    /// The camera of the last frame, for a drag that its turn drops.
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper_;
};

}  // namespace varnholt::kestrane::core

/*
 * Works one deploy button from two sides: turn, input and deployment events decide through
 * TryActivate whether it can be pressed, while Update carries the drag frame by frame. A drag
 * takes a 3D pointer and freezes the other input; Reset gives the input back, either on release or
 * when HandleTurnComplete drops the drag. waitForInput_ lets drags run only within a turn, active_
 * marks a drag even while its pointer is away, and dropped_ swallows the rest of a press whose
 * turn has ended. The button's view has to be set before Update runs a drag, since it is used
 * there unchecked.
 */
#include "core/views/deploy_unit_button_controller.h"

#include "camera/i_camera_helper.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/i_player_input_helper.h"
#include "core/input/i_pointer_3d_helper.h"
#include "core/kestrane_exception.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/views/i_deploy_unit_button_helper.h"

namespace varnholt::kestrane::core {

DeployUnitButtonController::~DeployUnitButtonController() {
    CleanUp();
}

void DeployUnitButtonController::Initialise() {
    // Only the team is set here. waitForInput_ stays false, so outside the editor no drag starts
    // before the first turn begin.
    if (teamsHelper_)
        activeTeam_ = teamsHelper_->GetTeam(0);
}

bool DeployUnitButtonController::IsScenarioEditor() const {
    return gameConfigHelper_ && gameConfigHelper_->GetGameType() == GameTypeId::ScenarioEditor;
}

bool DeployUnitButtonController::ServesActiveTeam() const {
    return activeTeam_ && activeTeam_->GetPlayerType() == PlayerTypeId::Human && IsLocalTeam(*activeTeam_);
}

bool DeployUnitButtonController::IsLocalTeam(ITeamHelper& team) const {
    // Without a game config the game counts as offline, where every team is local.
    if (!gameConfigHelper_ || !gameConfigHelper_->GetIsMultiplayer())
        return true;
    base::Ref<ITeamHelper> local = teamsHelper_ ? teamsHelper_->GetPlayerTeam() : nullptr;
    return local && local->GetTeamId() == team.GetTeamId();
}

void DeployUnitButtonController::TryActivate() {
    if (!deployUnitButtonHelper_)
        return;
    if (IsScenarioEditor()) {
        deployUnitButtonHelper_->Activate();
        return;
    }
    // A computer team's turn returns without touching the button, because HandleTurnBegin has
    // greyed it just before calling here.
    if (!activeTeam_ || activeTeam_->GetPlayerType() != PlayerTypeId::Human)
        return;
    // The turn controller is tested in this chain, which is why the cap below can use it without
    // another check.
    const bool ok =
        gameConfigHelper_ && gameConfigHelper_->UnitIsAllowed(deployUnitButtonHelper_->GetUnitName()) &&
        turnControllerHelper_ && activeTeam_->GetTeamId() == turnControllerHelper_->GetActiveTeamId() &&
        IsLocalTeam(*activeTeam_);
    if (!ok) {
        deployUnitButtonHelper_->Deactivate();
        return;
    }
    // With 4 bases the cap is 12: 11 living units pass, while 12 grey the button and tell the view
    // that the count is the reason. Without bases the cap is 0 and nothing can be deployed.
    const int cap = kUnitsPerBase * static_cast<int>(turnControllerHelper_->GetBasesAll().size());
    if (GetActiveTeamUnitCount() >= cap) {
        deployUnitButtonHelper_->Deactivate();
        deployUnitButtonHelper_->HandleUnitCountMax(true);
        return;
    }
    std::optional<std::vector<base::Ref<IResourceCostHelper>>> costs =
        deployUnitButtonHelper_->GetUnitResourceCosts();
    // A missing cost list counts as unpayable, but an empty one is free, since HaveResources finds
    // nothing lacking in it.
    if (costs && HaveResources(*costs)) {
        // While frozen the button stays as Freeze() left it; Unfreeze() runs all these checks
        // again.
        if (!freeze_)
            deployUnitButtonHelper_->Activate();
        return;
    }
    deployUnitButtonHelper_->Deactivate();
}

bool DeployUnitButtonController::HaveResources(const std::vector<base::Ref<IResourceCostHelper>>& costs) {
    for (const base::Ref<IResourceCostHelper>& cost : costs) {
        if (!cost)
            continue;
        // A stock equal to the cost is enough: 5 pays for 5 but not for 6. The lookup throws
        // rather than returning an empty reference, so its result is used directly.
        if (FindTeamResource(cost->GetResourceName())->GetValue() < cost->GetValue())
            return false;
    }
    return true;
}

base::Ref<IResourceHelper> DeployUnitButtonController::FindTeamResource(const std::string& name) {
    if (activeTeam_)
        for (const base::Ref<IResourceHelper>& resource : activeTeam_->GetResourcesAll())
            if (resource && resource->GetResourceName() == name)
                return resource;
    // A call without an active team ends here too.
    throw KestraneException("Team Resource Helper not found for resource: " + name);
}

int DeployUnitButtonController::GetActiveTeamUnitCount() {
    if (!teamsHelper_ || !turnControllerHelper_)
        return 0;
    int count = 0;
    // Counts for the turn controller's team, not activeTeam_; TryActivate has already made sure
    // that both have the same id. Units that no longer validate may still be listed and are
    // skipped.
    for (const base::Ref<IUnitHelper>& unit :
         teamsHelper_->GetTeamUnits(turnControllerHelper_->GetActiveTeamId()))
        if (unit && unit->Validate())
            ++count;
    return count;
}

void DeployUnitButtonController::Update(bool pressed, const Vector3& pressXYZ,
                                        base::Ref<::varnholt::core::ICameraHelper> cameraHelper) {
    // Both are stored ahead of every early return, so HandleTurnComplete finds the state of the
    // latest frame even if Update did nothing else.
    cameraHelper_ = cameraHelper;
    held_ = pressed;
    if (dropped_) {
        // The turn that this drag began in is over: the rest of the press is nobody's.
        if (!pressed)
            dropped_ = false;
        return;
    }
    const bool editor = IsScenarioEditor();
    if (!editor && !waitForInput_)
        return;
    if (pressed) {
        if (!editor && !ServesActiveTeam())
            return;
        // No pointer means that the drag is just starting or that Invalidate() put the pointer
        // away in an earlier frame. Both cases freeze the input and ask for a pointer, so Freeze()
        // can run many times in one drag against a single Unfreeze() in Reset().
        if (!pointer3DHelper_) {
            if (cameraHelper)
                if (base::Ref<IPlayerCameraInputHelper> gestures = cameraHelper->GetCameraInputHelper())
                    gestures->DisablePlayerInput();
            if (playerInputHelper_)
                playerInputHelper_->Freeze();
            pointer3DHelper_ = deployUnitButtonHelper_->ShowPointer3D();
            if (!pointer3DHelper_)
                return;
        }
        // Stays set while the pointer is away over bad ground; without it a release there would
        // never reach Reset() and the input would stay frozen.
        active_ = true;
        std::optional<Vector3> mapXYZ = deployUnitButtonHelper_->IsPressedOverMap(pressXYZ);
        const bool valid =
            mapXYZ && (editor || (activeTeam_ && deployUnitButtonHelper_->IsPressedOverDeployArea(
                                                     *mapXYZ, activeTeam_->GetTeamId())));
        if (valid)
            Validate(*mapXYZ);
        else
            Invalidate(pressXYZ);
        return;
    }
    if (pointer3DHelper_) {
        // The position is read first because DestroyPointer() lets go of the pointer.
        const Vector3 spawnXYZ = pointer3DHelper_->GetPosition();
        // The drag is wound up before deploying. held_ is already false by now, so a turn
        // completion arriving inside DeployUnit does not take this drop for a drag still held.
        DestroyPointer();
        Reset(cameraHelper);
        // The deployment uses the team's turn, whose completion is heard within this call.
        deployUnitButtonHelper_->DeployUnit(activeTeam_, deployUnitButtonHelper_->GetUnitTemplate(), spawnXYZ,
                                            deployUnitButtonHelper_->GetTemplateName());
    } else if (active_) {
        // Reached after a release over bad ground, and also one frame after a deployment that left
        // active_ set; Reset() then simply runs a second time.
        active_ = false;
        Reset(cameraHelper);
    }
}

void DeployUnitButtonController::Validate(const Vector3& mapXYZ) {
    // Needs a pointer, which Update() has obtained by the time it calls this.
    pointer3DHelper_->Show();
    pointer3DHelper_->SetPosition(mapXYZ);
    deployUnitButtonHelper_->HideInvalidDeploymentView();
}

void DeployUnitButtonController::Invalidate(const Vector3& touchPosition) {
    DestroyPointer();
    // The mark goes to the pointer's screen position, since there may be no map point under it.
    deployUnitButtonHelper_->ShowInvalidDeploymentView(touchPosition);
}

void DeployUnitButtonController::DestroyPointer() {
    if (deployUnitButtonHelper_)
        deployUnitButtonHelper_->HidePointer3D();
    pointer3DHelper_ = nullptr;
}

void DeployUnitButtonController::Reset(base::Ref<::varnholt::core::ICameraHelper> cameraHelper) {
    if (playerInputHelper_)
        playerInputHelper_->Unfreeze();
    if (cameraHelper)
        if (base::Ref<IPlayerCameraInputHelper> gestures = cameraHelper->GetCameraInputHelper())
            gestures->EnablePlayerInput();
    if (deployUnitButtonHelper_)
        deployUnitButtonHelper_->HideInvalidDeploymentView();
}

void DeployUnitButtonController::Freeze() {
    freeze_ = true;
    if (deployUnitButtonHelper_)
        deployUnitButtonHelper_->Deactivate();
}

void DeployUnitButtonController::Unfreeze() {
    // A flag, not a count: one Unfreeze() ends any number of Freeze() calls. It is cleared first
    // because TryActivate() will not activate while it is set.
    freeze_ = false;
    TryActivate();
}

void DeployUnitButtonController::SetDeployUnitButtonHelper(base::Ref<IDeployUnitButtonHelper> helper) {
    deployUnitButtonHelper_ = helper;
    // Without a game config the editor is not recognised and the button is greyed, so the config
    // has to be set before the view.
    if (deployUnitButtonHelper_ && !IsScenarioEditor())
        deployUnitButtonHelper_->Deactivate();
}

void DeployUnitButtonController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turnController) {
    if (turnControllerHelper_) {
        turnControllerHelper_->OnTurnBegin().Remove(this, &DeployUnitButtonController::HandleTurnBegin);
        turnControllerHelper_->OnTurnComplete().Remove(this, &DeployUnitButtonController::HandleTurnComplete);
    }
    turnControllerHelper_ = turnController;
    if (turnControllerHelper_) {
        turnControllerHelper_->OnTurnBegin().Add(this, &DeployUnitButtonController::HandleTurnBegin);
        turnControllerHelper_->OnTurnComplete().Add(this, &DeployUnitButtonController::HandleTurnComplete);
    }
}

void DeployUnitButtonController::SetPlayerInputHelper(base::Ref<IPlayerInputHelper> playerInput) {
    if (playerInputHelper_)
        playerInputHelper_->OnPlayerInputChanged().Remove(
            this, &DeployUnitButtonController::HandlePlayerInputChanged);
    playerInputHelper_ = playerInput;
    if (playerInputHelper_)
        playerInputHelper_->OnPlayerInputChanged().Add(this,
                                                       &DeployUnitButtonController::HandlePlayerInputChanged);
}

void DeployUnitButtonController::CleanUp() {
    SetPlayerInputHelper(nullptr);
    SetTurnControllerHelper(nullptr);
}

void DeployUnitButtonController::HandleTurnBegin(const TurnEventArgs& args) {
    // An id of -1 leaves the button and the current team as they were.
    if (args.ActiveTeamId == -1 || !deployUnitButtonHelper_)
        return;
    deployUnitButtonHelper_->HandleUnitCountMax(false);
    deployUnitButtonHelper_->Deactivate();
    activeTeam_ = teamsHelper_ ? teamsHelper_->GetTeam(args.ActiveTeamId) : nullptr;
    if (activeTeam_) {
        // Set for computer teams as well; ServesActiveTeam() is what keeps a drag from starting in
        // their turns.
        waitForInput_ = true;
        TryActivate();
    }
}

void DeployUnitButtonController::HandleTurnComplete(const TurnEventArgs& /*args*/) {
    // Either sign of a drag will do, because over bad ground there is no pointer and only active_
    // tells of it.
    if (held_ && (pointer3DHelper_ || active_)) {
        DestroyPointer();
        dropped_ = true;
        Reset(cameraHelper_);
    }
    active_ = false;
    activeTeam_ = nullptr;
    waitForInput_ = false;
    if (deployUnitButtonHelper_) {
        deployUnitButtonHelper_->HandleUnitCountMax(false);
        deployUnitButtonHelper_->Deactivate();
    }
}

void DeployUnitButtonController::HandlePlayerInputChanged(PlayerInputModeId mode) {
    if (!activeTeam_ || !deployUnitButtonHelper_)
        return;
    // Closing an order does not simply light the button: the order may have changed units or
    // resources, so every rule is checked again.
    if (mode == PlayerInputModeId::None)
        TryActivate();
    else
        deployUnitButtonHelper_->Deactivate();
}

}  // namespace varnholt::kestrane::core

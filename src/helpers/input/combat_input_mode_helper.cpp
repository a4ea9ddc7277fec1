/*
 * Turns pointer presses into Combat mode targets and hands the mode's controller the objects it
 * works with. Awake and OnEnable supply those objects, and InitInputMode looks the views and
 * obstacles up again before it starts the controller. While the controller waits for input, Update
 * raises the selection event for a press with whatever TargetUnderPointer finds. Confirming,
 * cancelling and setting a target in code go straight to the controller.
 */
#include "helpers/input/combat_input_mode_helper.h"

#include "core/input/i_targetables_view_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/combat_input_view_helper.h"
#include "helpers/input/default_ui_utils.h"
#include "helpers/obstacles/obstacle_helper.h"
#include "helpers/obstacles/obstacle_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/input/input.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/render/camera.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Reach of the picking ray; a collider farther along it than this is not hit.
constexpr float kRayLength = 1000.0f;
const bool registered = ::stage::RegisterComponent<CombatInputModeHelper>("CombatInputModeHelper");
}  // namespace

void CombatInputModeHelper::Describe(::stage::Schema<CombatInputModeHelper>& schema) {
    DescribeMode(schema);
    schema.Field("targetableLayerMasks", &CombatInputModeHelper::targetableLayerMasks_);
}

void CombatInputModeHelper::Awake() {
    // The base Awake throws when the turn controller, player input or panel is missing, so it runs
    // before anything relies on them.
    InputModeHelper::Awake();
    FindPeers();
}

// The turn controller is handed over twice, since it also serves as the teams helper. It and the
// panel are the references the base Awake checks.
void CombatInputModeHelper::OnEnable() {
    auto& controller = combatInputModeController_;
    controller.SetCombatInputModeHelper(this);
    controller.SetTurnControllerHelper(turnControllerHelper_);
    controller.SetTeamsHelper(turnControllerHelper_);
    controller.SetPlayerInputViewHelper(playerInputViewHelper_);
}

void CombatInputModeHelper::FindPeers() {
    auto& controller = combatInputModeController_;
    controller.SetCombatInputViewHelper(GetStage().FindObjectOfType<CombatInputViewHelper>(true));
    controller.SetTargetablesViewHelper(GetStage().FindObjectOfType<ITargetablesViewHelper>(true));
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    // Without a game manager or a config the controller gets null, so it does not keep the
    // obstacles of an earlier lookup.
    controller.SetObstacleManagerHelper(
        manager && config ? manager->GetObstacleManager(config->GetMissionId()) : nullptr);
}

void CombatInputModeHelper::InitInputMode(base::Ref<IUnitHelper> activeUnit) {
    // The lookup comes first, so that Initialise works with the views and obstacles of now and not
    // with those found in Awake.
    FindPeers();
    combatInputModeController_.Initialise(std::move(activeUnit));
}

void CombatInputModeHelper::CancelInputMode(base::Ref<IUnitHelper> activeUnit) {
    combatInputModeController_.Cancel(std::move(activeUnit));
}

void CombatInputModeHelper::ConfirmInputMode(base::Ref<IUnitHelper> activeUnit) {
    combatInputModeController_.Commit(std::move(activeUnit));
}

void CombatInputModeHelper::HandleAttackBegin(base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> target) {
    onAttackBegin_.Raise(std::move(unit), std::move(target));
}

void CombatInputModeHelper::SetTarget(base::Ref<IUnitHelper> target) {
    // A null unit is passed on as a null targetable.
    combatInputModeController_.SetTarget(target ? target->GetTargetable() : nullptr);
}

void CombatInputModeHelper::Update() {
    // Targets are only picked while this is the mode of the unit under input: a press
    // in the Move mode places the ghost and must not arm an attack.
    if (!combatInputModeController_.WaitForInput() || freeze_ ||
        playerInputHelper_->GetActiveInputModeId() != PlayerInputModeId::Combat)
        return;
    const ::stage::Input& input = GetStage().Get<::stage::Input>();
    if (DefaultUIUtils::PointerIsOverGUIObject(GetStage()) || !input.GetPointer().Pressed())
        return;
    ::stage::Object* main = GetStage().FindWithTag("MainCamera");
    // TargetUnderPointer uses the main camera without a test, so this check has to stay ahead of
    // that call.
    if (!main || !main->GetComponent<::stage::Camera>())
        return;
    // A press that finds no target still raises the event, with null, so handlers must accept
    // null.
    onTargetSelected_.Raise(TargetUnderPointer());
}

base::Ref<ITargetableHelper> CombatInputModeHelper::TargetUnderPointer() {
    ::stage::Camera* camera = GetStage().FindWithTag("MainCamera")->GetComponent<::stage::Camera>();
    const auto screen = GetStage().Get<::stage::Input>().GetPointer().Position();
    const ::stage::Ray ray = camera->ScreenPointToRay(::stage::Vec3(screen[0], screen[1], 0));
    // One bit per layer: names at indices 8 and 9 give 256 + 512 = 768. A name without a layer
    // yields a negative index and is skipped, as shifting by it would be undefined.
    std::uint32_t mask = 0;
    for (const std::string& name : targetableLayerMasks_)
        if (const int index = GetStage().LayerIndex(name); index >= 0)
            mask |= 1u << index;
    auto hit = GetStage().Get<::stage::Physics>().Raycast(ray.origin, ray.direction, kRayLength, mask);
    if (!hit || !hit->collider)
        return nullptr;
    ::stage::Object& object = hit->collider->Owner();
    // The collider may sit on a child, so unit and obstacle are looked for up the parents. With no
    // active team no unit qualifies, while an obstacle needs no team.
    base::Ref<ITargetableHelper> candidate;
    base::Ref<ITeamHelper> team = combatInputModeController_.GetActiveTeam();
    if (UnitHelper* unit = object.GetComponentInParent<UnitHelper>();
        unit && team && unit->GetTeamId() != team->GetTeamId())
        candidate = unit->GetTargetable();
    // Tested last, so an obstacle replaces a unit found on the same object. The cast gives null
    // for an obstacle that is not targetable, and that null replaces the unit too.
    if (ObstacleHelper* obstacle = object.GetComponentInParent<ObstacleHelper>())
        candidate = dynamic_cast<ITargetableHelper*>(obstacle);
    return candidate;
}

}  // namespace varnholt::kestrane::core::stage_helpers

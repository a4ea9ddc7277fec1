/*
 * Alternates, in the DoAction routine, between counting down and steering a bomber formation. On
 * the peer that owns the action, StartFlyOver makes the bombers, picks a target and launches the
 * lead; arrival callbacks then lead through FlyToTargetComplete and FlyToExitComplete to
 * EndFlyOver, which clears the flight's state and restarts the countdown. The other peers get
 * their lead and wingmen through the Rpc methods and steer them locally. The routine and the
 * callbacks meet in flyOverRunning_: the flight loop lasts until EndFlyOver clears it.
 */
#include "helpers/non_player_actions/bomber_fly_over_action.h"

#include <algorithm>

#include "base/log.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/squad.h"
#include "core/ai/v_formation_controller.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/non_player_actions/fly_over_route.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/validation/validator.h"
#include "helpers/ai/v_formation_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/non_player_actions/action_manager_helper.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/unit_view_helper.h"
#include "services/rooms/network.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void BomberFlyOverAction::Describe(::stage::Schema<BomberFlyOverAction>& schema) {
    DescribeTimed(schema);
    // Remote calls are named by string, so the names registered here have to stay the same as
    // those passed to SendToOthers.
    schema.Field("unitTemplate", &BomberFlyOverAction::unitTemplate)
        .Field("flyOverAction", &BomberFlyOverAction::flyOverAction)
        .Field("spawnPoint", &BomberFlyOverAction::spawnPoint)
        .Field("targetPoint", &BomberFlyOverAction::targetPoint)
        .Field("exitPoint", &BomberFlyOverAction::exitPoint)
        .Remote("RpcDoBeginAttackTarget", &BomberFlyOverAction::RpcDoBeginAttackTarget)
        .Remote("RpcHandleTargetSet", &BomberFlyOverAction::RpcHandleTargetSet)
        .Remote("RpcStartActionTarget", &BomberFlyOverAction::RpcStartActionTarget)
        .Remote("RpcInitFormation", &BomberFlyOverAction::RpcInitFormation)
        .Remote("RpcStartActionExit", &BomberFlyOverAction::RpcStartActionExit)
        .Remote("RpcEndFlyOver", &BomberFlyOverAction::RpcEndFlyOver);
}
const bool bomberFlyOverActionRegistered =
    ::stage::RegisterComponent<BomberFlyOverAction>("BomberFlyOverAction");

BomberFlyOverAction::BomberFlyOverAction() = default;
BomberFlyOverAction::~BomberFlyOverAction() = default;

void BomberFlyOverAction::OnDestroy() {
    // The lead's destruct event holds a handler bound to this object, so it is taken off before
    // the object goes.
    StopWatchingLead();
    TimedCombatAction::OnDestroy();
}

// An empty reference counts as invalid, so callers can pass leadUnit_ or a wingman without a null
// test of their own.
bool BomberFlyOverAction::ValidateUnit(const base::Ref<IUnitHelper>& unit) {
    return unit && unit->Validate();
}

base::Ref<IUnitHelper> BomberFlyOverAction::GetActionUnit() {
    return base::Ref<IUnitHelper>(leadUnit_.Get());
}

int BomberFlyOverAction::GetOwner() {
    // One draw holds for the whole flight. GetTargets asks for the owner once per unit, and
    // without the stored value each of those calls could draw a different team from the one the
    // bombers carry.
    if (flyOverOwner_)
        return *flyOverOwner_;
    FindPeers();
    if (gameControllerHelper_ && gameControllerHelper_->GetGameMode() == GameModeId::Campaign)
        return 0;
    return GetRandomTeam();
}

std::vector<base::Ref<ITargetableHelper>> BomberFlyOverAction::GetTargets() {
    std::vector<base::Ref<ITargetableHelper>> targets;
    ActionManagerHelper* manager = ActionManagerHelper::Instance(GetStage());
    if (!manager)
        return targets;
    for (const base::Ref<IUnitHelper>& unit : manager->GetSceneUnits()) {
        if (!ValidateUnit(unit) || unit->GetTeamId() == GetOwner() || !unit->IsGroundUnit())
            continue;
        // Some ground units are weapons run by a SelfControlledAction, and these are left out. The
        // cast is needed because the component lookup belongs to stage::Component, not to
        // IUnitHelper; a unit that is no component stays in the list.
        auto* component = dynamic_cast<::stage::Component*>(unit.Get());
        if (component && component->GetComponent<SelfControlledAction>())
            continue;
        targets.push_back(unit.As<ITargetableHelper>());
    }
    return targets;
}

// ---------------------------------------------------------------- the countdown

::stage::Routine BomberFlyOverAction::DoAction() {
    if (!GameIsRunning())
        co_return;
    // Each pass is one countdown and one flight. If timeInterval were 60 and targetTime 10, the
    // inner loop would run from 60 down to 10, StartFlyOver would launch the bombers, and the last
    // 10 seconds would pass during their approach.
    while (currentTime_ > 0 && GameIsRunning()) {
        while (currentTime_ > targetTime) {
            if (IsMine())
                UpdateTimer();
            SyncTime();
            co_await ::stage::NextFrame{};
        }
        StartFlyOver();
        while (flyOverRunning_) {
            if (IsMine()) {
                UpdateTimer();
                // The countdown can run out while the bombers are still in the air. It then starts
                // over at once, and EndFlyOver sets it to timeInterval again, so the next wait is
                // measured from the end of the flight.
                if (currentTime_ <= 0) {
                    HandleTimerEnd();
                    currentTime_ = timeInterval;
                }
            }
            SyncTime();
            RefreshFormation();
            // Only the master ends a fly-over; the others follow its call. A target lost
            // once the bombs are falling does not call the bombers back.
            if (IsMine() && !attackedTarget_ && !Validator::ValidateTargetable(currentTarget_))
                EndFlyOver();
            co_await ::stage::NextFrame{};
        }
        if (GameIsRunning())
            currentTarget_ = nullptr;
        // This gives up a frame even when StartFlyOver ended at once for want of a target, so the
        // outer loop cannot go round twice in the same frame.
        co_await ::stage::NextFrame{};
    }
    co_await ::stage::NextFrame{};
}

// ---------------------------------------------------------------- the flight

UnitHelper& BomberFlyOverAction::MakeBomber() {
    // The owner must already be drawn when this runs, because flyOverOwner_ is dereferenced below
    // without a test.
    const ::stage::Transform& spawn = spawnPoint->GetTransform();
    UnitHelper& bomber = InMultiplayerGame() && Networked()
                             ? UnitHelper::CreateNetworkSceneUnit(*unitTemplate, spawn.Position())
                             : UnitHelper::CreateUnit(*unitTemplate, unitTemplate->GetName());
    // The bombers fly under their side's team and in its colours, but are none of its
    // units: no turn, order or count of the team's takes them in.
    if (*flyOverOwner_ >= 0) {
        bomber.SetParentTeam(*flyOverOwner_);
        GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
        if (auto* view = bomber.GetComponentInChildren<UnitViewHelper>(true))
            view->UpdateTeamMaterial(*flyOverOwner_, config ? config->GetMaterialSetId() : 0);
    }
    // CreateUnit is given no position, so place and heading are set here for both kinds of bomber,
    // before the caller activates them.
    bomber.GetTransform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
    return bomber;
}

void BomberFlyOverAction::StartFlyOver() {
    // A follower only enters the flight loop here. Its bombers arrive through RpcStartActionTarget
    // and RpcInitFormation, and RefreshFormation does nothing until they have.
    if (InMultiplayerGame() && !IsMine()) {
        flyOverRunning_ = true;
        return;
    }
    if (!unitTemplate || !flyOverAction || !spawnPoint || !targetPoint || !exitPoint) {
        Log().Errorf(
            "{}: the bombers lack their template, their fly-over or one of their three points; "
            "no fly-over",
            Owner().Path());
        // Ending the flight also restarts the countdown, so an incomplete scene is tried again
        // once per interval and not on every frame.
        EndFlyOver();
        return;
    }
    // GetOwner returns the stored side when there is one, so the reset is what makes the next line
    // a new draw.
    flyOverOwner_.reset();
    flyOverOwner_ = GetOwner();

    UnitHelper& lead = MakeBomber();
    // The lead is stored before the target search because GetActionUnit hands out leadUnit_, and
    // the lead's range decides which units can be chosen.
    leadUnit_ = &lead;
    leadAIUnit_ = lead.GetAIUnitHelper();
    if (auto destruct = lead.GetDestructibleHelper()) {
        watchedLead_ = destruct;
        destruct->OnDestruct().Add(this, &BomberFlyOverAction::HandleLeadDestruct);
    }
    if (auto command = lead.GetCommandHelper())
        command->SetUnitRank(UnitRank::Rank3);
    lead.Activate();

    // A negative owner means there is no side to fly for. The target is then left empty, and the
    // check below removes the lead again.
    currentTarget_ = *flyOverOwner_ >= 0 ? FindTarget(GetTargets()) : nullptr;
    if (!Validator::ValidateTargetable(currentTarget_)) {
        EndFlyOver();
        return;
    }
    // The target has to be announced before RpcStartActionTarget is sent, since followers work out
    // their own target point from currentTarget_ when that call arrives.
    HandleTargetSet();

    const Vector3 above = GetFlyOverTarget();
    // The point is moved before the speed is taken, because GetSpeedToTarget measures the way from
    // spawnPoint to targetPoint. With 600 units to cover and a targetTime of 10, the lead and its
    // wingmen fly at 60.
    targetPoint->GetTransform().SetPosition(::stage::ToVec3(above));
    const float speed = GetSpeedToTarget();
    if (auto move = lead.GetMoveHelper())
        move->SetMoveSpeed(speed);
    FlyLead(above, &BomberFlyOverAction::FlyToTargetComplete);
    SendToOthers("RpcStartActionTarget", lead.GetNetworkId());

    const Vector3 facing = FacingDirection(lead.GetPosition(), above);
    // A zero vector gives no heading, so in that case the lead keeps the rotation it has.
    if (facing != Vector3{0, 0, 0})
        lead.GetTransform().SetForward(::stage::ToVec3(facing));

    // This call sets formationController_, which the loop below dereferences, and it reads
    // targetPoint, which was moved above.
    InitFormation(leadUnit_);
    subUnits_.clear();
    for (int i = 0; i < formationController_->GetFormationCountMax(); ++i) {
        UnitHelper& wingman = MakeBomber();
        // MakeBomber gave the wingman the spawn point's rotation, but the lead has been turned
        // toward the target since, so its heading is copied. The wingmen start at the spawn point
        // and reach their slots through RefreshFormation.
        wingman.GetTransform().SetRotation(lead.GetTransform().Rotation());
        if (auto move = wingman.GetMoveHelper())
            move->SetMoveSpeed(speed);
        wingman.Activate();
        subUnits_.emplace_back(&wingman);
    }
    // The order of the ids carries meaning: RefreshFormation pairs wingmen with slots by index, so
    // followers must fill their list in the same order.
    std::vector<int> wingmen;
    for (const base::Ref<UnitHelper>& wingman : subUnits_)
        wingmen.push_back(wingman->GetNetworkId());
    SendToOthers("RpcInitFormation", lead.GetNetworkId(), wingmen);
    // The flag is set after the early exits above, so DoAction enters its flight loop only when a
    // formation has been made.
    flyOverRunning_ = true;
}

void BomberFlyOverAction::FlyLead(const Vector3& to, void (BomberFlyOverAction::*arrived)()) {
    flyOverAction->Init(base::Ref<IUnitHelper>(leadUnit_.Get()), to);
    // The callback holds a Ref and not a bare pointer, so an arrival reported after this action is
    // gone does nothing.
    flyOverAction->StartAction([self = base::Ref<BomberFlyOverAction>(this), arrived] {
        if (BomberFlyOverAction* action = self.Get())
            (action->*arrived)();
    });
}

void BomberFlyOverAction::InitFormation(base::Ref<UnitHelper> lead) {
    if (!squad_) {
        auto* helper = GetComponent<VFormationHelper>();
        if (!helper)
            helper = &Owner().AddComponent<VFormationHelper>();
        // The squad takes ownership of the controller, and formationController_ is just a pointer
        // into it. Both are made on the first flight and reused, so the pointer stays valid as
        // long as squad_ is not replaced.
        auto controller = std::make_unique<VFormationController>(base::Ref<IFormationHelper>(helper));
        formationController_ = controller.get();
        squad_ = std::make_unique<Squad>(Guid::New(Random()), std::move(controller));
    }
    base::Ref<IAIUnitHelper> leader = lead ? lead->GetAIUnitHelper() : nullptr;
    formationController_->SetLeader(leader);
    formationController_->SetSpacing(kWingSpacing, kRowSpacing);
    formationController_->SetFocus(::stage::ToArray(targetPoint->GetTransform().Position()));
    // The slots are computed after leader, spacing and focus have been set, since they are laid
    // out from these.
    formationController_->InitFormationPositions();
    squad_->SetLeader(leader);
}

void BomberFlyOverAction::RefreshFormation() {
    if (!formationController_ || !ValidateUnit(base::Ref<IUnitHelper>(leadUnit_.Get())))
        return;
    formationController_->InitFormationPositions();
    // The step is the share of the remaining way covered in this frame. At 0.02 seconds, a wingman
    // 100 units from its slot moves 2; the upper bound of 1 makes a very long frame end on the
    // slot and not beyond it.
    const float step = std::clamp(GetStage().GetClock().DeltaTime(), 0.0f, 1.0f);
    const ::stage::Vec3 leadForward = leadUnit_->GetTransform().Forward();
    for (std::size_t i = 0; i < subUnits_.size(); ++i) {
        // A lost wingman keeps its entry in subUnits_, so the index of the other one, and with it
        // its slot, does not change.
        UnitHelper* wingman = subUnits_[i].Get();
        std::optional<Vector3> slot = formationController_->GetFormationPosition(static_cast<int>(i));
        if (!wingman || !slot || !ValidateUnit(base::Ref<IUnitHelper>(wingman)))
            continue;
        ::stage::Transform& transform = wingman->GetTransform();
        const ::stage::Vec3 at = transform.Position();
        transform.SetPosition(at + (::stage::ToVec3(*slot) - at) * step);
        const ::stage::Vec3 forward = transform.Forward();
        transform.SetForward(forward + (leadForward - forward) * step);
    }
}

Vector3 BomberFlyOverAction::GetFlyOverTarget() {
    // Without a target the aim falls back to the origin; both callers validate currentTarget_
    // first, so that value does not steer a flight.
    const Vector3 aim = currentTarget_ ? currentTarget_->GetTargetPointXYZ() : Vector3{0, 0, 0};
    return FlyOverPoint(aim, ::stage::ToArray(spawnPoint->GetTransform().Position()));
}

float BomberFlyOverAction::GetSpeedToTarget() {
    return SpeedToCover(::stage::ToArray(spawnPoint->GetTransform().Position()),
                        ::stage::ToArray(targetPoint->GetTransform().Position()), targetTime);
}

void BomberFlyOverAction::FlyToTargetComplete() {
    Log().Info("Fly to target complete.");
    // From here on DoAction no longer ends the flight over a lost target. Followers set the flag
    // too, then return and wait for RpcStartActionExit.
    attackedTarget_ = true;
    if (InMultiplayerGame() && !IsMine())
        return;
    Log().Info("Begin attack target.");
    if (!ValidateUnit(base::Ref<IUnitHelper>(leadUnit_.Get())))
        return;
    // The lead's command part must know the wingmen before BeginAttackTarget, because the attack
    // is ordered through the lead. Entries whose wingman is gone are skipped.
    if (auto command = leadUnit_->GetCommandHelper()) {
        std::vector<base::Ref<IUnitHelper>> wingmen;
        for (const base::Ref<UnitHelper>& wingman : subUnits_)
            if (wingman)
                wingmen.emplace_back(wingman.Get());
        command->InitSubUnits(wingmen);
    }
    BeginAttackTarget(currentTarget_);
    // The lead is sent on right after the order, without waiting for the bombs to land.
    FlyLead(::stage::ToArray(exitPoint->GetTransform().Position()), &BomberFlyOverAction::FlyToExitComplete);
    SendToOthers("RpcStartActionExit");
    if (formationController_)
        formationController_->SetFocus(::stage::ToArray(exitPoint->GetTransform().Position()));
}

void BomberFlyOverAction::FlyToExitComplete() {
    EndFlyOver();
}

void BomberFlyOverAction::EndFlyOver() {
    // This is reached after a failed start, a lost lead or target, and an arrival at the exit.
    // Bombers may therefore be missing or already destroyed, and each is validated before its
    // removal.
    flyOverRunning_ = false;
    attackedTarget_ = false;
    for (const base::Ref<UnitHelper>& wingman : subUnits_)
        if (ValidateUnit(base::Ref<IUnitHelper>(wingman.Get())))
            wingman->DestroyUnit();
    subUnits_.clear();
    // The handler comes off before the lead is destroyed; a destruct event raised by the removal
    // would otherwise lead through HandleLeadDestruct back into this method.
    StopWatchingLead();
    if (ValidateUnit(base::Ref<IUnitHelper>(leadUnit_.Get())))
        leadUnit_->DestroyUnit();
    leadUnit_ = nullptr;
    leadAIUnit_ = nullptr;
    flyOverOwner_.reset();
    HandleTimerEnd();
    currentTime_ = timeInterval;
    SendToOthers("RpcEndFlyOver");
}

base::Ref<UnitHelper> BomberFlyOverAction::GetNextLeader() {
    for (const base::Ref<UnitHelper>& wingman : subUnits_)
        if (ValidateUnit(base::Ref<IUnitHelper>(wingman.Get())))
            return wingman;
    return nullptr;
}

void BomberFlyOverAction::HandleLeadDestruct(base::Ref<IDestructibleHelper> /*destructible*/) {
    StopWatchingLead();
    EndFlyOver();
}

void BomberFlyOverAction::StopWatchingLead() {
    if (IDestructibleHelper* watched = watchedLead_.Get())
        watched->OnDestruct().Remove(this, &BomberFlyOverAction::HandleLeadDestruct);
    // Emptying the reference makes a second call harmless, as happens when HandleLeadDestruct
    // stops watching and EndFlyOver then does so again.
    watchedLead_ = nullptr;
}

// ---------------------------------------------------------------- followers' calls

base::Ref<UnitHelper> BomberFlyOverAction::BomberOfView(const char* call, int networkId) {
    const services::Network* network = GetStage().TryGet<services::Network>();
    // A negative id, an absent network and a view without a UnitHelper all end in the same logged,
    // empty result.
    services::NetworkView* view = network && networkId >= 0 ? network->FindView(networkId) : nullptr;
    auto* unit = view ? view->GetComponent<UnitHelper>() : nullptr;
    if (!unit) {
        Log().Errorf("{}: {} names {}, which is no networked bomber here; dropped", Owner().Path(), call,
                     networkId);
        return nullptr;
    }
    return unit;
}

void BomberFlyOverAction::RpcStartActionTarget(int leadNetworkId) {
    if (!AcceptsMasterCall("RpcStartActionTarget"))
        return;
    base::Ref<UnitHelper> lead = BomberOfView("RpcStartActionTarget", leadNetworkId);
    if (!lead || !flyOverAction || !targetPoint)
        return;
    // State changes only after the checks above, so a dropped call leaves the current flight as it
    // was.
    leadUnit_ = lead;
    leadAIUnit_ = lead->GetAIUnitHelper();
    flyOverRunning_ = true;
    // Nothing streams positions: this client flies the lead itself, over the target
    // the master announced before.
    if (Validator::ValidateTargetable(currentTarget_))
        targetPoint->GetTransform().SetPosition(::stage::ToVec3(GetFlyOverTarget()));
    FlyLead(::stage::ToArray(targetPoint->GetTransform().Position()),
            &BomberFlyOverAction::FlyToTargetComplete);
}

void BomberFlyOverAction::RpcInitFormation(int leadNetworkId, std::vector<int> subUnitNetworkIds) {
    if (!AcceptsMasterCall("RpcInitFormation"))
        return;
    if (subUnitNetworkIds.size() > 2) {
        Log().Errorf("{}: RpcInitFormation with {} wingmen, more than the V holds; dropped", Owner().Path(),
                     subUnitNetworkIds.size());
        return;
    }
    base::Ref<UnitHelper> lead = BomberOfView("RpcInitFormation", leadNetworkId);
    if (!lead || !targetPoint)
        return;
    std::vector<base::Ref<UnitHelper>> wingmen;
    // Ids without a bomber here are left out and the rest move up. If the ids are 7 and 9 and only
    // 9 is found, that wingman gets index 0 and so the first slot.
    for (int id : subUnitNetworkIds)
        if (base::Ref<UnitHelper> wingman = BomberOfView("RpcInitFormation", id))
            wingmen.push_back(wingman);
    leadUnit_ = lead;
    leadAIUnit_ = lead->GetAIUnitHelper();
    InitFormation(lead);
    subUnits_ = std::move(wingmen);
    flyOverRunning_ = true;
}

void BomberFlyOverAction::RpcStartActionExit() {
    if (!AcceptsMasterCall("RpcStartActionExit"))
        return;
    // The lead must have come from an earlier call and still be valid, so a lead already lost on
    // this client also drops the order.
    if (!ValidateUnit(base::Ref<IUnitHelper>(leadUnit_.Get())) || !flyOverAction || !exitPoint) {
        Log().Errorf("{}: RpcStartActionExit without a lead bomber here; dropped", Owner().Path());
        return;
    }
    FlyLead(::stage::ToArray(exitPoint->GetTransform().Position()), &BomberFlyOverAction::FlyToExitComplete);
    if (formationController_)
        formationController_->SetFocus(::stage::ToArray(exitPoint->GetTransform().Position()));
}

void BomberFlyOverAction::RpcEndFlyOver() {
    if (!AcceptsMasterCall("RpcEndFlyOver"))
        return;
    EndFlyOver();
}

}  // namespace varnholt::kestrane::core::stage_helpers

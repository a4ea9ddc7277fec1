/*
 * Runs a repeating countdown as a routine that looks for a target near the end and attacks when
 * the time is up. `Awake`, or `Update` if the game state comes later, hooks the game's start, and
 * that start launches `DoAction`, which loops while the game runs. The master, or the sole machine
 * of a local game, counts and chooses; other clients read the time from the network view and
 * follow the master's calls. `currentTime_` steers the loop, so setting it to 0 ends a countdown
 * early, and `combatStarted_` keeps a second attack from starting over one in progress.
 */
#include "helpers/non_player_actions/timed_combat_action.h"

#include <stdexcept>

#include "base/log.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/game_controller/game_event_args.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/non_player_actions/action_manager_helper.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void TimedCombatAction::Awake() {
    SelfControlledAction::Awake();
    // A view that is already set is kept; otherwise the one on this object is used, and with none
    // the action has no network id.
    if (!lanyardView_)
        lanyardView_ = GetComponent<services::NetworkView>();
    unit_ = GetComponent<UnitHelper>();
    SubscribeToGameStart();
}

void TimedCombatAction::Update() {
    // The game state may come with a later scene or from the room; once it is found
    // the action no longer needs its frames.
    if (SubscribeToGameStart())
        SetEnabled(false);
}

bool TimedCombatAction::SubscribeToGameStart() {
    // Makes repeated calls harmless: `Awake` and every `Update` come through here, and the handler
    // must be added only once.
    if (subscribedController_)
        return true;
    // `FindPeers` is also false when just the turn order is missing, but the game state alone is
    // enough to subscribe.
    if (!FindPeers() && !gameControllerHelper_)
        return false;
    subscribedController_ = gameControllerHelper_;
    gameControllerHelper_->OnGameStarted().Add(this, &TimedCombatAction::HandleGameStartedEvent);
    // A game that is already running may have raised its start event before this subscription, so
    // the countdown is started directly, unless one is running already.
    if (gameControllerHelper_->GetGameIsRunning() && !countdown_.IsRunning())
        OnGameStarted();
    return true;
}

void TimedCombatAction::OnDestroy() {
    // The game state and the watched target can outlive this action, so both handlers that point
    // to it are removed.
    if (IGameControllerHelper* controller = subscribedController_.Get())
        controller->OnGameStarted().Remove(this, &TimedCombatAction::HandleGameStartedEvent);
    StopWatchingTarget();
}

void TimedCombatAction::HandleGameStartedEvent(const GameEventArgs& /*args*/) {
    OnGameStarted();
}

void TimedCombatAction::OnGameStarted() {
    StartAction(nullptr);
}

void TimedCombatAction::StartAction(std::function<void()> done) {
    SelfControlledAction::StartAction(std::move(done));
    // Must be set before the routine starts: `DoAction` tests it at once, and a leftover 0 would
    // skip the aiming and go straight to a timer end.
    currentTime_ = timeInterval;
    // A game started again replaces the countdown of the last one.
    if (countdown_.IsRunning())
        StopRoutine(countdown_);
    countdown_ = StartRoutine(DoAction());
}

// ---------------------------------------------------------------- network

int TimedCombatAction::GetNetworkId() {
    return lanyardView_ ? static_cast<int>(lanyardView_->ViewId()) : -1;
}

void TimedCombatAction::TransferOwner(int /*teamId*/) {
    throw std::logic_error(
        "TimedCombatAction::TransferOwner is not implemented: timed actions do not change hands");
}

bool TimedCombatAction::InMultiplayerGame() {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    // Without a config the game counts as a local one, which makes `IsMine` true.
    return config && config->GetIsMultiplayer();
}

bool TimedCombatAction::IsMine() {
    if (!InMultiplayerGame())
        return true;
    const services::Network* network = GetStage().TryGet<services::Network>();
    // In a multiplayer game without a network service this is false, so the action neither chooses
    // targets nor counts down by itself.
    return network && network->IsMasterClient();
}

bool TimedCombatAction::Networked() const {
    return lanyardView_ && lanyardView_->ViewId() != wire::kNoView;
}

bool TimedCombatAction::AcceptsMasterCall(const char* call) {
    const services::Network* network = GetStage().TryGet<services::Network>();
    // The sender is compared with the master of this moment, so a call from a former master is
    // dropped once the role has moved. Calls in the name of the room, and any call that reaches
    // the master itself, are dropped too.
    const bool fromMaster = Networked() && network && network->CallSender() != wire::kRoomActor &&
                            network->CallSender() == network->MasterActor() && !network->IsMasterClient();
    if (!fromMaster)
        Log().Errorf("{}: {} did not come from the master client; dropped", Owner().Path(), call);
    return fromMaster;
}

base::Ref<ITargetableHelper> TimedCombatAction::TargetableOfView(const char* call, int networkId) {
    const services::Network* network = GetStage().TryGet<services::Network>();
    // `GetNetworkId` gives -1 for an entity without a view, so negative ids are not looked up and
    // end in the error below.
    services::NetworkView* view = network && networkId >= 0 ? network->FindView(networkId) : nullptr;
    ITargetableHelper* targetable = view ? view->GetComponent<ITargetableHelper>() : nullptr;
    if (!targetable) {
        Log().Errorf("{}: {} names {}, which is no networked target here; dropped", Owner().Path(), call,
                     networkId);
        return nullptr;
    }
    return targetable;
}

void TimedCombatAction::SyncTime() {
    if (!Networked() || !InMultiplayerGame())
        return;
    // The master writes and the others read, so only one machine counts. Until a first value has
    // arrived, a client keeps the time it had, which is `timeInterval` after a start.
    if (IsMine())
        lanyardView_->SetStreamValue(currentTime_);
    else if (lanyardView_->HasStreamValue())
        currentTime_ = lanyardView_->StreamValue();
}

bool TimedCombatAction::GameIsRunning() {
    // Searches again when a peer is still unknown. Without a game state the answer is false, which
    // ends the loop in `DoAction`.
    FindPeers();
    return gameControllerHelper_ && gameControllerHelper_->GetGameIsRunning();
}

// ---------------------------------------------------------------- the countdown

Vector3 TimedCombatAction::GetTargetPosition() {
    if (Validator::ValidateTargetable(currentTarget_))
        return currentTarget_->GetTargetPointXYZ();
    return {0, 0, 0};
}

void TimedCombatAction::UpdateTimer() {
    currentTime_ -= GetStage().GetClock().DeltaTime();
}

base::Ref<IUnitHelper> TimedCombatAction::GetActionUnit() {
    return base::Ref<IUnitHelper>(unit_.Get());
}

std::vector<base::Ref<ITargetableHelper>> TimedCombatAction::GetTargets() {
    return {};
}

std::vector<base::Ref<ITargetableHelper>> TimedCombatAction::SceneUnitsWhere(
    const std::function<bool(UnitHelper&)>& keep) {
    std::vector<base::Ref<ITargetableHelper>> candidates;
    ActionManagerHelper* manager = ActionManagerHelper::Instance(GetStage());
    if (!manager)
        return candidates;
    // A weapon waiting for a target asks every frame. The owner is asked for every valid
    // unit (an owner may be drawn anew each time), but the team and `keep` only for units
    // within the range that `GetTargetsInRange` keeps.
    base::Ref<IUnitHelper> own = GetActionUnit();
    auto combat = own ? own->GetCombatHelper() : nullptr;
    // Without a combat part the range is 0, so only a unit at this very spot could pass.
    const float range = combat ? combat->GetRange() : 0.0f;
    const Vector3 here = Position();
    const TransformationHelper maths;
    for (const base::Ref<IUnitHelper>& entry : manager->GetSceneUnits()) {
        auto* unit = base::CachedDynamicCast<UnitHelper>(entry.Get());
        if (!unit || !unit->Validate())
            continue;
        const int owner = GetOwner();
        if (maths.GetDistance(here, entry->GetPosition()) <= range && unit->GetTeamId() != owner &&
            keep(*unit))
            candidates.emplace_back(unit);
    }
    return candidates;
}

// Reduces any list of targets to units that can be shot at now. `FindTarget` relies on it even
// when `GetTargets` has already tested the range, because the checks for depleted health, the own
// unit and other actions are made only here.
std::vector<base::Ref<IUnitHelper>> TimedCombatAction::GetTargetsInRange(
    const std::vector<base::Ref<ITargetableHelper>>& targets) {
    std::vector<base::Ref<IUnitHelper>> inRange;
    base::Ref<IUnitHelper> own = GetActionUnit();
    auto combat = own ? own->GetCombatHelper() : nullptr;
    const float range = combat ? combat->GetRange() : 0.0f;
    const TransformationHelper maths;
    for (const base::Ref<ITargetableHelper>& target : targets) {
        base::Ref<IUnitHelper> unit = target.As<IUnitHelper>();
        if (!unit)
            continue;
        auto destruct = unit->GetDestructibleHelper();
        // Only depleted health rules a unit out; one without a destructible part stays in the
        // list.
        if (destruct && destruct->HealthDepleted())
            continue;
        if (own && unit->GetInstanceId() == own->GetInstanceId())
            continue;
        auto* component = base::CachedDynamicCast<::stage::Component>(unit.Get());
        // An object that carries an action of its own is one of the arena's weapons or vehicles;
        // without this test such weapons could choose each other.
        if (component && component->GetComponent<SelfControlledAction>())
            continue;
        if (maths.GetDistance(Position(), unit->GetPosition()) <= range)
            inRange.push_back(unit);
    }
    return inRange;
}

base::Ref<IUnitHelper> TimedCombatAction::FindTarget(
    const std::vector<base::Ref<ITargetableHelper>>& targets) {
    std::vector<base::Ref<IUnitHelper>> inRange = GetTargetsInRange(targets);
    if (inRange.empty())
        return nullptr;
    // The draw ignores distance: a unit at the edge of the range can be chosen as well as the
    // closest one. The empty list has to be handled before it, since there would be no element to
    // index.
    return inRange[static_cast<std::size_t>(Random().Range(0, static_cast<int>(inRange.size())))];
}

bool TimedCombatAction::ValidateTarget() {
    base::Ref<IUnitHelper> own = GetActionUnit();
    if (!Validator::ValidateUnit(own))
        return false;
    // No target yet counts as valid. Otherwise a weapon with `requiresTarget` would have its
    // countdown cut to 0 in the first frame, before the search had begun.
    if (!currentTarget_)
        return true;
    auto combat = own->GetCombatHelper();
    // The gun judges the target it holds itself, so `currentTarget_` must have been passed to it
    // before this is asked.
    return combat && combat->ValidateTarget();
}

::stage::Routine TimedCombatAction::DoAction() {
    // One pass of the outer loop is a countdown, an attack if the gun has a valid target, and a
    // timer end. The unit is taken once and used for the whole life of the routine.
    base::Ref<IUnitHelper> actionUnit = GetActionUnit();
    // A gun whose own unit is gone could only cut every countdown short, a timer end
    // (and its buffered call) every other frame: it stops instead.
    const bool onOwnUnit = unit_ && actionUnit.Get() == static_cast<IUnitHelper*>(unit_.Get());
    while (GameIsRunning()) {
        // Applies only when the unit is the one on this object and a target is required. An action
        // without a unit, such as one that merely sends out vehicles, goes on counting.
        if (onOwnUnit && requiresTarget && !Validator::ValidateUnit(actionUnit)) {
            Log().Infof("{}: its gun is gone; the action stops", Owner().Path());
            co_return;
        }
        while (currentTime_ > 0) {
            if (IsMine()) {
                // With `timeInterval` 10 and `targetTime` 4, nothing is sought from 10 down to 4;
                // from then on each frame searches until a target is found. An action with owner
                // -1 keeps counting but never aims.
                if (currentTime_ <= targetTime && !currentTarget_ && GetOwner() != -1) {
                    base::Ref<IUnitHelper> found = FindTarget(GetTargets());
                    currentTarget_ = found;
                    if (Validator::ValidateUnit(found) && Validator::ValidateUnit(actionUnit)) {
                        // The gun gets the target now because `ValidateTarget`, later in this same
                        // frame, asks the gun; without this the new target could be dropped at
                        // once.
                        if (auto combat = actionUnit->GetCombatHelper())
                            combat->SetTarget(currentTarget_);
                        HandleTargetSet();
                    }
                }
                UpdateTimer();
            }
            // Comes after `UpdateTimer`, so the master sends out this frame's time and not the
            // previous one.
            SyncTime();
            if (requiresTarget && !ValidateTarget()) {
                currentTarget_ = nullptr;
                // A target that can no longer be attacked ends the countdown instead of letting it
                // run out; a timer end still follows.
                currentTime_ = 0;
            }
            co_await ::stage::NextFrame{};
        }
        // An attack can outlast the next countdown. While `combatStarted_` is set this step is
        // skipped, but the timer end below still comes.
        if (Validator::ValidateUnit(actionUnit) && !combatStarted_)
            if (auto combat = actionUnit->GetCombatHelper(); combat && combat->ValidateTarget()) {
                // Set before the call, because `BeginAttackTarget` clears it again when no attack
                // comes about; set afterwards, it would stay true and block all later attacks.
                combatStarted_ = true;
                BeginAttackTarget(currentTarget_);
            }
        // The waits outside the inner loop also matter when `currentTime_` starts at 0 or less:
        // the inner loop is then skipped, and without them the outer one would never give up the
        // frame.
        co_await ::stage::NextFrame{};
        // Runs with or without an attack. It is virtual, and `PathMotionAction` sends out its unit
        // from here.
        HandleTimerEnd();
        if (GameIsRunning()) {
            // The old target's loss must not cut the next countdown short.
            StopWatchingTarget();
            currentTarget_ = nullptr;
            currentTime_ = timeInterval;
        }
        co_await ::stage::NextFrame{};
    }
}

// ---------------------------------------------------------------- target and attack

void TimedCombatAction::HandleTargetSet() {
    if (!Validator::ValidateTargetable(currentTarget_))
        return;
    // The same destructible is not added twice, so a target announced again still raises a single
    // loss. An earlier one is released before the new one takes its place.
    if (auto destruct = currentTarget_->GetDestructibleHelper(); destruct && destruct != watchedTarget_) {
        if (IDestructibleHelper* old = watchedTarget_.Get())
            old->OnDestruct().Remove(this, &TimedCombatAction::HandleTargetDestruct);
        watchedTarget_ = destruct;
        destruct->OnDestruct().Add(this, &TimedCombatAction::HandleTargetDestruct);
    }
    OnTargetSet.Raise();
    // Only a target with a network id can be named to the other clients; any other is set on this
    // machine alone.
    if (auto entity = currentTarget_.As<INetworkEntityHelper>())
        SendToOthers("RpcHandleTargetSet", entity->GetNetworkId());
}

void TimedCombatAction::HandleTargetDestruct(base::Ref<IDestructibleHelper> /*destructible*/) {
    HandleTargetDestroyed();
}

void TimedCombatAction::HandleTargetDestroyed() {
    CancelTarget();
    // With 3 seconds left, the loss sets the time to 0 and `DoAction` goes on to the timer end at
    // its next check instead of waiting out the 3 seconds.
    currentTime_ = 0;
}

void TimedCombatAction::CancelTarget() {
    StopWatchingTarget();
    HandleTargetCancelled();
}

void TimedCombatAction::StopWatchingTarget() {
    // The watched part may be gone already, so it is tested first; calling this with nothing
    // watched does no harm.
    if (IDestructibleHelper* watched = watchedTarget_.Get())
        watched->OnDestruct().Remove(this, &TimedCombatAction::HandleTargetDestruct);
    watchedTarget_ = nullptr;
}

void TimedCombatAction::HandleTimerEnd() {
    OnTimerEnd.Raise();
    SendToOthers("RpcHandleTimerEnd");
}

void TimedCombatAction::BeginAttackTarget(base::Ref<ITargetableHelper> target) {
    if (!Validator::ValidateTargetable(target) || !IsMine()) {
        // Undoes the flag that `DoAction` set just before. Clients other than the master leave
        // here as well, since their attack begins with "RpcDoBeginAttackTarget".
        combatStarted_ = false;
        return;
    }
    DoBeginAttackTarget(target);
    if (auto entity = target.As<INetworkEntityHelper>())
        SendToOthers("RpcDoBeginAttackTarget", entity->GetNetworkId());
}

// Chains three steps: the gun takes the target, turns to face it, then attacks and lets go of it.
// Each way out has to clear `combatStarted_`, or `DoAction` would not attack again.
void TimedCombatAction::DoBeginAttackTarget(base::Ref<ITargetableHelper> target) {
    base::Ref<IUnitHelper> actionUnit = GetActionUnit();
    auto combat = Validator::ValidateUnit(actionUnit) ? actionUnit->GetCombatHelper() : nullptr;
    if (!combat) {
        combatStarted_ = false;
        return;
    }
    combat->SetTarget(target);
    // The callbacks run later, when the action may be gone, so they hold a reference and test it
    // before touching the flag.
    base::Ref<TimedCombatAction> self(this);
    combat->HandleStartFaceOff(
        [self, combat] {
            // A face-off whose target is lost ends the attack here, so that the next
            // cycle may attack again.
            if (!combat || !combat->ValidateTarget()) {
                if (TimedCombatAction* action = self.Get())
                    action->combatStarted_ = false;
                return;
            }
            // Attacks whatever target the gun holds once the face-off is over, which need not be
            // the one passed in at the start.
            combat->HandleStartAttack(combat->GetCurrentTarget(), 0, [self, combat] {
                if (combat)
                    combat->SetTarget(nullptr);
                if (TimedCombatAction* action = self.Get())
                    action->combatStarted_ = false;
            });
        },
        trackTarget);
}

void TimedCombatAction::RpcDoBeginAttackTarget(int networkTargetId) {
    if (!AcceptsMasterCall("RpcDoBeginAttackTarget"))
        return;
    if (base::Ref<ITargetableHelper> target = TargetableOfView("RpcDoBeginAttackTarget", networkTargetId))
        DoBeginAttackTarget(target);
}

void TimedCombatAction::RpcHandleTargetSet(int targetNetworkId) {
    if (!AcceptsMasterCall("RpcHandleTargetSet"))
        return;
    if (base::Ref<ITargetableHelper> target = TargetableOfView("RpcHandleTargetSet", targetNetworkId)) {
        // Stored before `HandleTargetSet`, which takes its target from this field and does nothing
        // without a valid one.
        currentTarget_ = target;
        // As on the master: the gun holds the target too, or this client's countdown
        // would drop it at once as one the gun cannot attack.
        base::Ref<IUnitHelper> actionUnit = GetActionUnit();
        if (auto combat = Validator::ValidateUnit(actionUnit) ? actionUnit->GetCombatHelper() : nullptr)
            combat->SetTarget(target);
        HandleTargetSet();
    }
}

void TimedCombatAction::RpcHandleTimerEnd() {
    if (!AcceptsMasterCall("RpcHandleTimerEnd"))
        return;
    // Goes through the virtual method, so a derived action's own timer end runs on this client
    // too.
    HandleTimerEnd();
}

}  // namespace varnholt::kestrane::core::stage_helpers

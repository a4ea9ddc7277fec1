#pragma once
/// The base of the arena's self-controlled weapons: a countdown of game seconds that
/// runs beside the turns. While more than `targetTime` is left the action waits; at
/// `targetTime` or less it picks a random target in range (`OnTargetSet`, the warning
/// the in-game view shows); when the time is up its unit turns to the target and
/// attacks; then the countdown starts again from `timeInterval` (`OnTimerEnd`). An
/// action that fights for nobody (owner -1) never aims, and its countdown still ends
/// every cycle. With `requiresTarget` set the countdown is cut short as soon as the
/// action's unit can no longer attack what it aims at.
///
/// In a multiplayer game the master client runs the countdown and picks the targets:
/// the remaining time travels on the action's networked view as its streamed value,
/// the target, attack and timer end as buffered remote calls from the master, which
/// the others take only from it and only for views that exist.
///
/// Scene fields of every timed action: "icon" (sprite name), "timeInterval" (5),
/// "targetTime" (30), "trackTarget" (true), "requiresTarget" (true), "lanyardView"
/// (the action's networked view; its own object's when absent).

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/network/i_network_entity_helper.h"
#include "helpers/non_player_actions/self_controlled_action.h"
#include "stage/world/routine.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core {
class IDestructibleHelper;
class ITargetableHelper;
struct GameEventArgs;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class UnitHelper;

class TimedCombatAction : public SelfControlledAction, public virtual INetworkEntityHelper {
public:
    using TimedCombatActionEventHandler = base::Event<>;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Raises `OnActionStarted`, sets the time to `timeInterval` and starts the
    /// countdown; `done` is not used. Every action starts with the game.
    void StartAction(std::function<void()> done) override;
    virtual void OnGameStarted();

    // ---- INetworkEntityHelper
    int GetNetworkId() override;
    /// Timed actions do not change hands. Throws.
    void TransferOwner(int teamId) override;
    /// True in a single-player game; in a multiplayer game on the master client only.
    bool IsMine() override;

    /// The target's aim point while it is set and valid, else zero.
    virtual Vector3 GetTargetPosition();
    float GetTimeRemaining() const { return currentTime_; }
    virtual void UpdateTimer();
    bool RequiresTarget() const { return requiresTarget; }
    /// The unit that attacks: the one on the action's own object.
    virtual base::Ref<IUnitHelper> GetActionUnit();
    /// The candidates; none here, each weapon filters its own.
    virtual std::vector<base::Ref<ITargetableHelper>> GetTargets();
    /// One of the candidates in range drawn at random; empty when none is.
    virtual base::Ref<IUnitHelper> FindTarget(const std::vector<base::Ref<ITargetableHelper>>& targets);
    /// In order, the candidates that are units with health left, not the action's own
    /// unit, no self-controlled action themselves, and within the action unit's range.
    std::vector<base::Ref<IUnitHelper>> GetTargetsInRange(
        const std::vector<base::Ref<ITargetableHelper>>& targets);
    /// The action unit is valid and either aims at nothing or can attack its target.
    virtual bool ValidateTarget();
    virtual void HandleTargetSet();
    virtual void HandleTimerEnd();
    virtual void HandleTargetDestroyed();
    virtual void HandleTargetCancelled() {}
    void CancelTarget();
    void BeginAttackTarget(base::Ref<ITargetableHelper> target);
    void DoBeginAttackTarget(base::Ref<ITargetableHelper> target);
    base::Ref<ITargetableHelper> GetCurrentTarget() const { return currentTarget_; }

    // Remote calls, taken only from the master client.
    void RpcDoBeginAttackTarget(int networkTargetId);
    void RpcHandleTargetSet(int targetNetworkId);
    void RpcHandleTimerEnd();

    TimedCombatActionEventHandler OnTimerStart;
    TimedCombatActionEventHandler OnTimerEnd;
    TimedCombatActionEventHandler OnTargetSet;

    std::string icon;
    float timeInterval = 5;
    float targetTime = 30;
    bool trackTarget = true;
    bool requiresTarget = true;

protected:
    template <class T>
    static void DescribeTimed(::stage::Schema<T>& schema);
    /// The timed fields and the target and attack calls of an action that fires.
    template <class T>
    static void DescribeWeapon(::stage::Schema<T>& schema);
    /// The scene's units of the action manager's last count that are within the action
    /// unit's range (as `GetTargetsInRange` measures it), valid, of another team than
    /// `GetOwner()` (asked anew for each valid unit), and that `keep` accepts; in order.
    std::vector<base::Ref<ITargetableHelper>> SceneUnitsWhere(const std::function<bool(UnitHelper&)>& keep);

    virtual ::stage::Routine DoAction();
    bool InMultiplayerGame();
    /// The action's view is networked.
    bool Networked() const;
    services::NetworkView* View() const { return lanyardView_.Get(); }
    /// Sends a buffered call to the other players, from the master of a multiplayer game.
    template <class... A>
    void SendToOthers(const char* call, const A&... arguments);
    /// A remote call came from the master client; otherwise it is logged and refused.
    bool AcceptsMasterCall(const char* call);
    /// The targetable on the networked object with that id; empty (logged) when none.
    base::Ref<ITargetableHelper> TargetableOfView(const char* call, int networkId);
    /// The owner writes the remaining time to the view's stream, the others read it.
    void SyncTime();
    bool GameIsRunning();

    base::Ref<ITargetableHelper> currentTarget_;
    float currentTime_ = 0;
    base::Ref<services::NetworkView> lanyardView_;
    base::Ref<UnitHelper> unit_;
    bool combatStarted_ = false;

private:
    void HandleGameStartedEvent(const GameEventArgs& args);
    void HandleTargetDestruct(base::Ref<IDestructibleHelper> destructible);
    void StopWatchingTarget();
    /// Follows the game state's start once it is found; true from then on.
    bool SubscribeToGameStart();
    base::Ref<IDestructibleHelper> watchedTarget_;
    base::Ref<IGameControllerHelper> subscribedController_;
    ::stage::RoutineHandle countdown_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

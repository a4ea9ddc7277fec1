/*
 * Moves one unit as its team's turn and tells the other clients about it. A move begun here and
 * one received through RpcStartAutoNavigate go through the same controller call, but only the
 * first is sent on, and only by the unit's owner. StartMove supplies the wait: its routine asks
 * the unit's move helper to navigate, looks once a frame whether the unit has arrived or gone, and
 * then calls back.
 */
#include "helpers/turn_actions/move_turn_action_helper.h"

#include <cmath>
#include <memory>

#include "core/network/i_network_entity_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_actions/team_turn_action_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<MoveTurnActionHelper>("MoveTurnActionHelper");
}

void MoveTurnActionHelper::Describe(::stage::Schema<MoveTurnActionHelper>& schema) {
    // Must stay equal to the name StartAutoNavigate passes to Rpc.
    schema.Remote("RpcStartAutoNavigate", &MoveTurnActionHelper::RpcStartAutoNavigate);
}

void MoveTurnActionHelper::Awake() {
    TurnActionHelper::Awake();
    teamTurnActionHelper_ = GetComponent<TeamTurnActionHelper>();
    if (!teamTurnActionHelper_)
        throw KestraneException("Move Turn Action Helper must have a Team Turn Action Helper component.");
    lanyardView_ = GetComponent<services::NetworkView>();
}

void MoveTurnActionHelper::OnEnable() {
    TurnActionHelper::OnEnable();
    moveTurnActionController_.SetMoveturnAcitonHelper(base::Ref<IMoveTurnActionHelper>(this));
    moveTurnActionController_.SetTeamTurnActionHelper(
        base::Ref<ITeamTurnActionHelper>(teamTurnActionHelper_));
}

void MoveTurnActionHelper::StartAutoNavigate(base::Ref<IUnitHelper> unit, const Vector3& moveToXYZ) {
    moveTurnActionController_.StartAutoNavigate(unit, moveToXYZ);
    if (!IsMultiplayerGame(GetStage()))
        return;
    base::Ref<INetworkEntityHelper> entity = unit.As<INetworkEntityHelper>();
    // Only the sending is skipped for a unit owned elsewhere; the local move has already been
    // handed to the controller.
    if (!entity || !entity->IsMine())
        return;
    if (lanyardView_)
        lanyardView_->Rpc("RpcStartAutoNavigate", services::RpcTarget::OthersBuffered, entity->GetNetworkId(),
                          moveToXYZ);
    else
        Log().Errorf("{}: the team has no network view; the move is not sent", Owner().Path());
}

void MoveTurnActionHelper::StartMove(base::Ref<IUnitHelper> unit, std::function<void()> done) {
    StartRoutine(DoMove(std::move(unit), std::move(done)));
}

::stage::Routine MoveTurnActionHelper::DoMove(base::Ref<IUnitHelper> unit, std::function<void()> done) {
    // Shared with the arrival callback, which may outlive this routine if the unit goes first and
    // the loop ends without it.
    auto moved = std::make_shared<bool>(false);
    unit->GetMoveHelper()->HandleStartAutoNavigate([moved] { *moved = true; });
    // A unit lost on its way (a mine, a blast, a tornado) never arrives; its turn ends all the same.
    while (!*moved && unit)
        co_await ::stage::NextFrame{};
    // Runs on arrival and on loss alike, so the caller cannot tell from it which one happened.
    if (done)
        done();
}

void MoveTurnActionHelper::RpcStartAutoNavigate(int networkId, std::array<float, 3> moveToXYZ) {
    // One bad coordinate drops the whole call before any lookup: (3, 0, 5) passes, while (3, NaN,
    // 5) is logged and never reaches the controller.
    for (float c : moveToXYZ)
        if (!std::isfinite(c)) {
            Log().Errorf(
                "{}: remote call \"RpcStartAutoNavigate\" with a destination that is not finite; dropped",
                Owner().Path());
            return;
        }
    // Without a network or a matching view the unit stays null, so the single test below catches
    // each case.
    const services::Network* network = GetStage().TryGet<services::Network>();
    services::NetworkView* view = network ? network->FindView(networkId) : nullptr;
    IUnitHelper* unit = view ? view->GetComponent<IUnitHelper>() : nullptr;
    if (!unit) {
        Log().Errorf("{}: remote call \"RpcStartAutoNavigate\" for view {}, which holds no unit; dropped",
                     Owner().Path(), networkId);
        return;
    }
    // A room-owned unit (an AI team's online) is acted for by the master client.
    if (!view->CallFromOwner()) {
        Log().Errorf(
            "{}: remote call \"RpcStartAutoNavigate\" from player {}, who does not own unit {}; dropped",
            Owner().Path(), network->CallSender(), networkId);
        return;
    }
    moveTurnActionController_.StartAutoNavigate(unit, moveToXYZ);
}

}  // namespace varnholt::kestrane::core::stage_helpers

/*
 * Joins a unit on the stage to its UnitCommandController, which keeps the rank, the command unit
 * and the sub-units. Awake finds the neighbouring components, OnEnable hands the controller its
 * references, and the interface calls then pass through to it. The Rpc methods are the receiving
 * end of remote calls, and each asks AcceptsOwnerCall before it touches the controller.
 */
#include "helpers/combat/unit_command_helper.h"

#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void UnitCommandHelper::Describe(::stage::Schema<UnitCommandHelper>& schema) {
    schema.Remote("RpcSetUnitRank", &UnitCommandHelper::RpcSetUnitRank)
        .Remote("RpcSetCommandUnit", &UnitCommandHelper::RpcSetCommandUnit)
        .Remote("RpcInitSubUnits", &UnitCommandHelper::RpcInitSubUnits);
}

namespace {
const bool registered = ::stage::RegisterComponent<UnitCommandHelper>("UnitCommandHelper");
}

void UnitCommandHelper::Awake() {
    unitHelper_ = GetComponent<UnitHelper>();
    // The other methods use unitHelper_ without a null check, so a missing one has to stop here. A
    // missing view is allowed: the rank is then only stored locally.
    if (!unitHelper_)
        throw KestraneException("A Unit Command Helper must be attached to a Unit Helper.");
    lanyardView_ = GetComponent<services::NetworkView>();
}

void UnitCommandHelper::OnEnable() {
    controller_.SetUnitCommandHelper(base::Ref<IUnitCommandHelper>(this));
    controller_.SetUnitHelper(base::Ref<IUnitHelper>(unitHelper_));
    // Without a turn controller the unit picks no sub-units.
    controller_.SetTeamsHelper(
        base::Ref<ITeamsHelper>(GetStage().FindObjectOfType<TurnControllerHelper>(true)));
}

base::Ref<IUnitHelper> UnitCommandHelper::GetUnit() {
    return base::Ref<IUnitHelper>(unitHelper_);
}

void UnitCommandHelper::SetUnitRank(UnitRank rank) {
    controller_.SetUnitRank(rank);
    if (unitHelper_->InMultiplayerGame() && lanyardView_ && lanyardView_->IsMine())
        lanyardView_->Rpc("RpcSetUnitRank", services::RpcTarget::OthersBuffered, static_cast<int>(rank));
}

// Changes this client only; unlike SetUnitRank, it sends nothing.
void UnitCommandHelper::SetCommandUnit(base::Ref<IUnitHelper> commandUnit) {
    controller_.SetCommandUnit(std::move(commandUnit));
}

void UnitCommandHelper::InitSubUnits(const std::vector<base::Ref<IUnitHelper>>& teamUnits) {
    controller_.InitSubUnits(teamUnits);
}

std::optional<std::vector<base::Ref<IUnitHelper>>> UnitCommandHelper::GetCurrentSubUnits() {
    return controller_.GetCurrentSubUnits();
}

void UnitCommandHelper::RpcSetUnitRank(int rank) {
    // The rank arrives as a plain int, so it is checked against Rank1 to Rank3 before the cast to
    // the enum.
    if (rank < static_cast<int>(UnitRank::Rank1) || rank > static_cast<int>(UnitRank::Rank3)) {
        Log().Errorf("{}: remote call \"RpcSetUnitRank\" with rank {}; dropped", Owner().Path(), rank);
        return;
    }
    // Goes to the controller rather than through SetUnitRank, which could send the rank out again.
    if (unitHelper_->AcceptsOwnerCall("RpcSetUnitRank"))
        controller_.SetUnitRank(static_cast<UnitRank>(rank));
}

void UnitCommandHelper::RpcSetCommandUnit(int networkId) {
    if (!unitHelper_->AcceptsOwnerCall("RpcSetCommandUnit"))
        return;
    // A negative id stands for no command unit: -1 gives a null unit, passes the check below and
    // reaches the controller as an empty reference. An id of 0 or more must name a view with a
    // UnitHelper beside it, or the call is dropped.
    services::NetworkView* view =
        networkId < 0 ? nullptr
                      : GetStage().Get<services::Network>().FindView(static_cast<wire::ViewId>(networkId));
    UnitHelper* unit = view ? view->GetComponent<UnitHelper>() : nullptr;
    if (networkId >= 0 && !unit) {
        Log().Errorf("{}: remote call \"RpcSetCommandUnit\" names {}, which is no unit; dropped",
                     Owner().Path(), networkId);
        return;
    }
    controller_.SetCommandUnit(base::Ref<IUnitHelper>(unit));
}

void UnitCommandHelper::RpcInitSubUnits() {
    if (unitHelper_->AcceptsOwnerCall("RpcInitSubUnits"))
        controller_.InitSubUnits();
}

}  // namespace varnholt::kestrane::core::stage_helpers

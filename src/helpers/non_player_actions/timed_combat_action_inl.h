/*
 * Holds the templates through which each concrete action registers its scene fields and remote
 * calls under its own type, and the one gate its calls to the other players pass.
 */
#pragma once
// The templates of TimedCombatAction, for the source files of the timed actions.

#include "helpers/non_player_actions/timed_combat_action.h"
#include "services/rooms/network_view.h"

namespace varnholt::kestrane::core::stage_helpers {

template <class T>
void TimedCombatAction::DescribeTimed(::stage::Schema<T>& schema) {
    schema.Field("icon", &T::icon)
        .Field("timeInterval", &T::timeInterval)
        .Field("targetTime", &T::targetTime)
        .Field("trackTarget", &T::trackTarget)
        .Field("requiresTarget", &T::requiresTarget)
        .Field("lanyardView", &T::lanyardView_)
        .Remote("RpcHandleTimerEnd", &T::RpcHandleTimerEnd);
}

template <class T>
void TimedCombatAction::DescribeWeapon(::stage::Schema<T>& schema) {
    // Brings the timed fields along, so a weapon's description needs only this call.
    DescribeTimed(schema);
    schema.Remote("RpcDoBeginAttackTarget", &T::RpcDoBeginAttackTarget)
        .Remote("RpcHandleTargetSet", &T::RpcHandleTargetSet);
}

template <class... A>
void TimedCombatAction::SendToOthers(const char* call, const A&... arguments) {
    // IsMine() is also true in a single-player game, so the multiplayer check has to stand beside
    // it.
    if (InMultiplayerGame() && IsMine() && Networked())
        lanyardView_->Rpc(call, services::RpcTarget::OthersBuffered, arguments...);
}

}  // namespace varnholt::kestrane::core::stage_helpers

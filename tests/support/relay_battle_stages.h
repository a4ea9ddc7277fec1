#pragma once
/// Relay-joined stages of one networked battle: each player brings its own team (the
/// i-th stage "Network Team i"), and the first, the room's master client, makes the
/// turn order ("Network Turn Order") as a room object.

#include <cstddef>
#include <string>

#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "relay_room_stages.h"

namespace testing_support {

class RelayBattleStages : public RelayRoomStages {
protected:
    /// Instantiates the teams, ticks until every stage holds them all, then the turn
    /// order likewise (each wait at most `limit` frames).
    void BringTeamsAndTurnOrder(int limit = 600) {
        namespace helpers = varnholt::kestrane::core::stage_helpers;
        for (std::size_t i = 0; i < stages.size(); ++i)
            stages[i]->Get<services::Network>().Instantiate("Network Team " + std::to_string(i));
        TickUntil(
            [&] {
                for (auto& s : stages)
                    if (s->FindObjectsOfType<helpers::TeamHelper>(true).size() != stages.size())
                        return false;
                return true;
            },
            limit);
        stages.front()->Get<services::Network>().InstantiateRoomObject("Network Turn Order");
        TickUntil(
            [&] {
                for (auto& s : stages)
                    if (!s->FindObjectOfType<helpers::TurnControllerHelper>(true))
                        return false;
                return true;
            },
            limit);
    }
};

}  // namespace testing_support

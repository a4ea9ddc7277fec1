#pragma once
/// Relay-joined stages that each bring the game's room layer, as a multiplayer game
/// does: every client gets its `MultiplayerRoomHelper` before it joins, and then takes
/// the seat of its join order (the i-th stage plays team i), as if chosen on the set-up
/// screen.

#include <cstddef>

#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "relay_stages.h"

namespace testing_support {

class RelayRoomStages : public RelayStages {
protected:
    using MultiplayerRoomHelper = varnholt::kestrane::core::stage_helpers::MultiplayerRoomHelper;

    static MultiplayerRoomHelper& RoomOf(stage::Stage& stage) {
        return *MultiplayerRoomHelper::Instance(stage);
    }
    MultiplayerRoomHelper& Room(std::size_t index) { return RoomOf(*stages[index]); }

    /// Writes the local player's record with that team.
    static void TakeSeat(MultiplayerRoomHelper& room, int team) {
        varnholt::kestrane::core::NetworkPlayerInfo info = room.GetLocalPlayerInfo();
        info.TeamId = team;
        room.SetPlayerNetworkInfo(*room.GetLocalPlayer(), info);
    }

    /// The client's room layer, kept across scene loads; joining brings it if need be.
    static void BringRoom(stage::Stage& stage) {
        if (!MultiplayerRoomHelper::Instance(stage))
            stage.CreateObject("Multiplayer Room").AddComponent<MultiplayerRoomHelper>();
    }
    void BeforeJoin(stage::Stage& stage) override { BringRoom(stage); }
    void AfterJoin(std::size_t index) override { TakeSeat(Room(index), static_cast<int>(index)); }
};

}  // namespace testing_support

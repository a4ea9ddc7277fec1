/*
 * Turns the room's slot types and player records into the table of who plays which slot, passing
 * each slot to the view as it goes. Creating or joining a room only empties the table; a refresh
 * fills it, and the lookups read what the last refresh left. The type counts depend on nothing but
 * the list they are given.
 */
#include "core/multiplayer/multiplayer_room_controller.h"

#include <algorithm>

#include "core/multiplayer/i_multiplayer_room_helper.h"
#include "core/views/i_multiplayer_room_view.h"

namespace varnholt::kestrane::core {

void MultiplayerRoomController::CreateRoom(int /*playerCount*/) {
    allNetworkPlayerData_.assign(kSlots, std::nullopt);
}

void MultiplayerRoomController::JoinRoom(int /*playerCount*/) {
    allNetworkPlayerData_.assign(kSlots, std::nullopt);
}

void MultiplayerRoomController::RefreshNetworkPlayerData() {
    // Outside a room, or when the room gives no slot types, the table and the view stay as they
    // were.
    if (!multiplayerRoomHelper_ || !multiplayerRoomHelper_->InRoom())
        return;
    const std::optional<std::vector<PlayerTypeId>> types = multiplayerRoomHelper_->GetPlayerTypes();
    if (!types)
        return;
    // Covers a refresh that comes before CreateRoom or JoinRoom, so that the indexing below stays
    // in range.
    if (allNetworkPlayerData_.size() < kSlots)
        allNetworkPlayerData_.resize(kSlots);
    IMultiplayerRoomView* view = multiplayerRoomViewHelper_.Get();
    int aiCount = 0;
    // A room record from a peer may list more slots than a game has.
    const int slots = std::min<int>(kSlots, static_cast<int>(types->size()));
    for (int i = 0; i < slots; ++i) {
        std::optional<NetworkPlayerInfo>& slot = allNetworkPlayerData_[static_cast<std::size_t>(i)];
        switch ((*types)[static_cast<std::size_t>(i)]) {
            case PlayerTypeId::AI: {
                NetworkPlayerInfo ai;
                ai.PlayerType = PlayerTypeId::AI;
                // The count rises only on AI slots: Human, AI, None, AI names slot 1 "AI Player 1"
                // and slot 3 "AI Player 2".
                ai.NickName = "AI Player " + std::to_string(++aiCount);
                ai.TeamId = i;
                slot = ai;
                if (view)
                    view->SetPlayerTeam(i, ai);
                break;
            }
            case PlayerTypeId::Human: {
                // A slot that was empty is shown as pending before the lookup, so one that has
                // just been taken reaches the view twice, first pending and then with its record.
                if (!slot && view)
                    view->SetPlayerTeamPending(i, std::nullopt, std::nullopt);
                // The result replaces the entry even when nobody is found, which clears a player
                // who has left or changed slot.
                slot = multiplayerRoomHelper_->GetNetworkPlayerInfo(i);
                if (!view)
                    break;
                if (slot)
                    view->SetPlayerTeam(i, *slot);
                else
                    view->SetPlayerTeamPending(i, std::nullopt, std::nullopt);
                break;
            }
            // An unused slot gets a filled entry of type None, which keeps it distinct from the
            // empty optional of an open human slot.
            default: {
                NetworkPlayerInfo none;
                none.PlayerType = PlayerTypeId::None;
                none.TeamId = i;
                slot = none;
                if (view)
                    view->SetPlayerTeam(i, none);
                break;
            }
        }
    }
}

std::optional<NetworkPlayerInfo> MultiplayerRoomController::FindNetworkPlayerInfo(
    const std::string& nickName) const {
    // Slots are searched in order, so the lowest one wins a shared nickname; AI entries match by
    // their generated names too.
    for (const std::optional<NetworkPlayerInfo>& entry : allNetworkPlayerData_)
        if (entry && entry->NickName == nickName)
            return entry;
    return std::nullopt;
}

std::vector<std::optional<NetworkPlayerInfo>> MultiplayerRoomController::GetNetworkPlayerDataAll() const {
    return allNetworkPlayerData_;
}

int MultiplayerRoomController::GetPlayerTypeCount(const std::vector<PlayerTypeId>& roomPlayerTypes,
                                                  PlayerTypeId playerType) {
    return static_cast<int>(std::count(roomPlayerTypes.begin(), roomPlayerTypes.end(), playerType));
}

int MultiplayerRoomController::GetRoomAllPlayerCount(const std::vector<PlayerTypeId>& roomPlayerTypes) {
    // Human, AI, None, None gives 4 - 2 = 2.
    return static_cast<int>(roomPlayerTypes.size()) - GetPlayerTypeCount(roomPlayerTypes, PlayerTypeId::None);
}

}  // namespace varnholt::kestrane::core

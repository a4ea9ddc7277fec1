// Offline mode of `Network`: the answers a relay would give a client that is alone.

#include <type_traits>

#include "services/rooms/network.h"

namespace services {

namespace {
/// The offline client's actor number.
constexpr wire::ActorId kOfflineActor = 1;
}  // namespace

// Turns one client message into the replies a relay would send, echoing the request number where
// the reply has one so that it can be matched to its request. Kinds without a branch get no reply.
void Network::AnswerOffline(const wire::ClientMessage& message) {
    std::vector<wire::RelayMessage> answers;
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, wire::Hello>) {
                answers.push_back(wire::Welcome{m.request, wire::kProtocolVersion});
            } else if constexpr (std::is_same_v<M, wire::JoinLobby>) {
                answers.push_back(wire::LobbyJoined{m.request, m.lobby});
                answers.push_back(wire::RoomList{true, {}});
            } else if constexpr (std::is_same_v<M, wire::LeaveLobby>) {
                answers.push_back(wire::LobbyLeft{m.request});
            } else if constexpr (std::is_same_v<M, wire::CreateRoom> || std::is_same_v<M, wire::JoinRoom>) {
                // Entering a room ends the lobby stay, so that reply comes first. It carries 0
                // because the request number belongs to the RoomJoined that follows.
                if (lobby_)
                    answers.push_back(wire::LobbyLeft{0});
                wire::RoomJoined joined;
                joined.request = m.request;
                joined.name = m.name;
                joined.self = kOfflineActor;
                joined.master = kOfflineActor;
                // The sole player is also the master, so ActsFor holds for the player's own views
                // and for room objects alike.
                joined.players.push_back(
                    wire::PlayerRecord{kOfflineActor, settings_.nickname, settings_.userId, {}});
                // A join names only the room, so lobby, options and properties keep their defaults
                // in that case.
                if constexpr (std::is_same_v<M, wire::CreateRoom>) {
                    joined.lobby = m.lobby;
                    joined.options = m.options;
                    joined.properties = m.properties;
                }
                answers.push_back(std::move(joined));
            } else if constexpr (std::is_same_v<M, wire::LeaveRoom>) {
                answers.push_back(wire::RoomLeft{m.request});
            } else if constexpr (std::is_same_v<M, wire::SetRoomProperties>) {
                answers.push_back(wire::RoomPropertiesChanged{kOfflineActor, m.properties});
            } else if constexpr (std::is_same_v<M, wire::SetPlayerProperties>) {
                answers.push_back(wire::PlayerPropertiesChanged{kOfflineActor, m.properties});
            } else if constexpr (std::is_same_v<M, wire::SetRoomState>) {
                answers.push_back(wire::RoomStateChanged{m.open, m.visible});
            }
            // Objects, calls and streams have no one else to reach.
        },
        message);
    for (wire::RelayMessage& answer : answers)
        Later([this, answer = std::move(answer)] {
            // Tested when the callback runs, not when it is queued: a disconnect in between, even
            // one caused by an earlier answer, discards the remaining answers.
            if (state_ != ConnectionState::Disconnected)
                Deliver(answer);
        });
}

}  // namespace services

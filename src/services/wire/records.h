#pragma once
/// The records that clients and the relay exchange inside messages: players, views,
/// room options, room listings and property tables. Plain values, no behaviour.
///
/// Players are named by an actor number the relay gives them in a room (1, 2, ...,
/// never reused within a room); 0 stands for the room itself as an owner. Networked
/// objects are named by a view id that is unique in the room: the creating player
/// takes ids from its own block (`actor * kViewsPerActor + n`, n >= 1), so ids never
/// collide and the relay can check who made one. The objects that come with a scene
/// take ids of their own range above every block (`kFirstSceneView` and up), which
/// each client works out alike from the scene and the object's place in it. -1 names
/// no view.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace wire {

using Bytes = std::vector<std::uint8_t>;
using ActorId = std::int32_t;
using ViewId = std::int32_t;

/// The owner of a room object; also "no player".
constexpr ActorId kRoomActor = 0;
constexpr ViewId kNoView = -1;
constexpr ViewId kViewsPerActor = 10000;
/// The highest actor number; the ids above its block belong to scene objects.
constexpr ActorId kMaxActor = 99999;
constexpr ViewId kFirstSceneView = (kMaxActor + 1) * kViewsPerActor;

constexpr bool IsSceneView(ViewId view) {
    return view >= kFirstSceneView;
}

constexpr ActorId ActorOfView(ViewId view) {
    return view / kViewsPerActor;
}

/// Keys to values. In a change set a value of `std::monostate` removes the key.
using Properties = std::map<std::string, base::Value, std::less<>>;

/// A rotation as a unit quaternion, x, y, z, w.
using Rotation = std::array<float, 4>;

/// Who receives a remote call besides the relay's buffer.
enum class Target : std::uint8_t { All, Others };

enum class ErrorCode : std::uint8_t {
    Malformed,     // the message could not be read, or broke a size limit
    NotConnected,  // a room or lobby request before the greeting
    AlreadyConnected,
    BadProtocol,
    NotInRoom,
    AlreadyInRoom,
    RoomExists,
    RoomNotFound,
    RoomFull,
    RoomClosed,
    NotAllowed,  // the sender may not act for that player or view
    UnknownView,
    BadValue,      // a non-finite number, an empty name, a value of no type
    LimitReached,  // too many properties, views or buffered calls
};

const char* ErrorCodeName(ErrorCode code);

struct PlayerRecord {
    ActorId actor = kRoomActor;
    std::string nickname;
    std::string userId;
    Properties properties;

    static void Fields(auto& s, auto&& f) { f(s.actor, s.nickname, s.userId, s.properties); }
    friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};

/// A networked object as every client of the room knows it.
struct ViewRecord {
    ViewId view = kNoView;
    /// The template every client instantiates ("Network Soldier").
    std::string templateName;
    /// The player who acts for the view, or `kRoomActor` for a room object (the master acts for those).
    ActorId owner = kRoomActor;
    ActorId creator = kRoomActor;
    base::Vec3Value position{};
    Rotation rotation{0, 0, 0, 1};
    /// The last streamed value, for players who join later.
    std::optional<float> stream;

    static void Fields(auto& s, auto&& f) {
        f(s.view, s.templateName, s.owner, s.creator, s.position, s.rotation, s.stream);
    }
    friend bool operator==(const ViewRecord&, const ViewRecord&) = default;
};

struct RoomOptions {
    /// 0: no limit.
    std::int32_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    /// The room properties that lobby members see in the room list, in this order.
    std::vector<std::string> lobbyKeys;

    static void Fields(auto& s, auto&& f) { f(s.maxPlayers, s.open, s.visible, s.lobbyKeys); }
    friend bool operator==(const RoomOptions&, const RoomOptions&) = default;
};

/// One row of a lobby's room list. A closed, invisible or removed room is sent with
/// its flag so that a listener drops it.
struct RoomListing {
    std::string name;
    std::int32_t players = 0;
    std::int32_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    bool removed = false;
    /// Only the room's lobby keys; a key the room has not set is absent.
    Properties properties;

    static void Fields(auto& s, auto&& f) {
        f(s.name, s.players, s.maxPlayers, s.open, s.visible, s.removed, s.properties);
    }
    friend bool operator==(const RoomListing&, const RoomListing&) = default;
};

}  // namespace wire

#pragma once
/// One room of the relay: its players in join order, the master, the room properties,
/// the networked objects and the buffer that players who join later are replayed.
///
/// The room keeps its invariants (unique actors, a master while anyone is in, the
/// buffer free of destroyed objects and departed players' calls); the relay checks
/// who may do what and tells the clients.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/wire/messages.h"

namespace server {

using ConnectionId = std::uint64_t;

struct Member {
    ConnectionId connection = 0;
    wire::PlayerRecord record;
};

/// One entry of the replay buffer: an instantiation (no call) or a buffered call.
struct BufferedEntry {
    wire::ViewId view = wire::kNoView;
    std::optional<wire::Called> call;
    /// The call's size on the wire, counted against the room's buffer limit.
    std::size_t bytes = 0;
};

struct Departure {
    wire::ActorId master = wire::kRoomActor;
    std::vector<wire::ViewId> removedViews;
};

class Room {
public:
    Room(std::string name, std::string lobby, wire::RoomOptions options, wire::Properties properties);

    const std::string& Name() const { return name_; }
    const std::string& Lobby() const { return lobby_; }
    const wire::RoomOptions& Options() const { return options_; }
    const wire::Properties& Properties() const { return properties_; }
    const std::vector<Member>& Members() const { return members_; }
    wire::ActorId Master() const { return master_; }
    const std::map<wire::ViewId, wire::ViewRecord>& Views() const { return views_; }
    /// The scene objects that were given away or streamed for; the others belong to the
    /// room with no value, and need no record.
    const std::map<wire::ViewId, wire::ViewRecord>& SceneViews() const { return sceneViews_; }
    const std::vector<BufferedEntry>& Buffer() const { return buffer_; }
    /// The wire size of the buffered calls.
    std::size_t BufferedBytes() const { return bufferedBytes_; }

    bool IsFull() const;
    /// False when the room has given out every actor number it has.
    bool HasActorNumbers() const { return nextActor_ <= wire::kMaxActor; }
    const Member* FindMember(wire::ActorId actor) const;
    Member* FindMember(wire::ActorId actor);
    const Member* FindConnection(ConnectionId connection) const;

    /// Adds a player with the next actor number; the first player becomes master.
    const Member& Join(ConnectionId connection, std::string nickname, std::string userId);
    /// Removes the player, its objects (the views it owns) with their buffer entries,
    /// and its buffered calls; the scene objects it owned go back to the room; hands the master role to the
    /// first remaining player.
    Departure Leave(wire::ActorId actor);

    /// Applies a change set: a `std::monostate` value removes its key.
    static void Apply(wire::Properties& table, const wire::Properties& changes);
    void SetProperties(const wire::Properties& changes) { Apply(properties_, changes); }
    void SetPlayerProperties(wire::ActorId actor, const wire::Properties& changes);
    /// The number of keys a table would hold after the change set.
    static std::size_t SizeAfter(const wire::Properties& table, const wire::Properties& changes);
    void SetState(bool open, bool visible);

    /// Whether the player may destroy, stream for or give away the view: its owner, or
    /// the master for a room object.
    bool MayActFor(wire::ActorId actor, const wire::ViewRecord& view) const;
    wire::ViewRecord* FindView(wire::ViewId view);
    void AddView(wire::ViewRecord view);
    void RemoveView(wire::ViewId view);
    /// The record of a scene object, made (owned by the room) on first use.
    wire::ViewRecord& SceneView(wire::ViewId view);
    void BufferCall(wire::Called call, std::size_t bytes);

    /// The lobby's row for this room, with only the lobby keys.
    wire::RoomListing Listing() const;

private:
    std::string name_;
    std::string lobby_;
    wire::RoomOptions options_;
    wire::Properties properties_;
    std::vector<Member> members_;
    wire::ActorId master_ = wire::kRoomActor;
    wire::ActorId nextActor_ = 1;
    std::map<wire::ViewId, wire::ViewRecord> views_;
    std::map<wire::ViewId, wire::ViewRecord> sceneViews_;
    std::vector<BufferedEntry> buffer_;
    std::size_t bufferedBytes_ = 0;

    template <class Predicate>
    void EraseBuffered(Predicate predicate);
};

}  // namespace server

/*
 * Holds the state changes of one room and sends nothing itself: results go back to the caller as
 * return values or through the accessors. Members sit in a vector in join order, and that order
 * decides who inherits the master role. Made views and scene views live in separate maps, while
 * one buffer keeps instantiations and calls in the order they came. Limits and permissions can be
 * asked about here, but the methods that change state don't enforce them, so the caller must check
 * first.
 */
#include "server/room.h"

#include <algorithm>

namespace server {

template <class Predicate>
void Room::EraseBuffered(Predicate predicate) {
    // `std::erase_if` tests each entry once, so each erased entry's bytes are subtracted once.
    // Instantiations carry 0 bytes and leave the total unchanged.
    std::erase_if(buffer_, [&](const BufferedEntry& e) {
        if (!predicate(e))
            return false;
        bufferedBytes_ -= e.bytes;
        return true;
    });
}

Room::Room(std::string name, std::string lobby, wire::RoomOptions options, wire::Properties properties)
    : name_(std::move(name)), lobby_(std::move(lobby)), options_(std::move(options)) {
    // Going through `Apply` keeps null values out of the initial table.
    Apply(properties_, properties);
}

bool Room::IsFull() const {
    // Zero or less means no limit; without the first test, a maximum of 0 would make even an empty
    // room full.
    return options_.maxPlayers > 0 && members_.size() >= static_cast<std::size_t>(options_.maxPlayers);
}

const Member* Room::FindMember(wire::ActorId actor) const {
    for (const Member& m : members_)
        if (m.record.actor == actor)
            return &m;
    return nullptr;
}

Member* Room::FindMember(wire::ActorId actor) {
    return const_cast<Member*>(static_cast<const Room*>(this)->FindMember(actor));
}

const Member* Room::FindConnection(ConnectionId connection) const {
    for (const Member& m : members_)
        if (m.connection == connection)
            return &m;
    return nullptr;
}

// The returned reference points into `members_`, so it holds only until the next join or leave.
const Member& Room::Join(ConnectionId connection, std::string nickname, std::string userId) {
    Member member;
    member.connection = connection;
    // Numbers only go up, so a departed player's number is not given out again.
    member.record.actor = nextActor_++;
    member.record.nickname = std::move(nickname);
    member.record.userId = std::move(userId);
    members_.push_back(std::move(member));
    if (master_ == wire::kRoomActor)
        master_ = members_.back().record.actor;
    return members_.back();
}

Departure Room::Leave(wire::ActorId actor) {
    Departure departure;
    std::erase_if(members_, [actor](const Member& m) { return m.record.actor == actor; });
    for (const auto& [id, view] : views_)
        if (view.owner == actor)
            departure.removedViews.push_back(id);
    // The ids were gathered first because `RemoveView` erases from `views_`, which would break a
    // loop running over that map.
    for (wire::ViewId id : departure.removedViews)
        RemoveView(id);
    for (auto& [id, view] : sceneViews_)
        if (view.owner == actor)
            view.owner = wire::kRoomActor;
    EraseBuffered([actor](const BufferedEntry& e) { return e.call && e.call->sender == actor; });
    // The member is already erased here, so the front is the longest-standing one left: if 1
    // leaves 1, 2 and 3, the master becomes 2.
    if (master_ == actor)
        master_ = members_.empty() ? wire::kRoomActor : members_.front().record.actor;
    departure.master = master_;
    return departure;
}

void Room::Apply(wire::Properties& table, const wire::Properties& changes) {
    for (const auto& [key, value] : changes) {
        if (std::holds_alternative<std::monostate>(value))
            table.erase(key);
        else
            table.insert_or_assign(key, value);
    }
}

// With keys a and b, removing a, setting c and removing an absent d gives 2 - 1 + 1 + 0 = 2.
std::size_t Room::SizeAfter(const wire::Properties& table, const wire::Properties& changes) {
    std::size_t size = table.size();
    for (const auto& [key, value] : changes) {
        const bool present = table.contains(key);
        const bool removes = std::holds_alternative<std::monostate>(value);
        if (present && removes)
            --size;
        else if (!present && !removes)
            ++size;
    }
    return size;
}

void Room::SetPlayerProperties(wire::ActorId actor, const wire::Properties& changes) {
    if (Member* m = FindMember(actor))
        Apply(m->record.properties, changes);
}

void Room::SetState(bool open, bool visible) {
    options_.open = open;
    options_.visible = visible;
}

bool Room::MayActFor(wire::ActorId actor, const wire::ViewRecord& view) const {
    return view.owner == actor || (view.owner == wire::kRoomActor && actor == master_);
}

wire::ViewRecord* Room::FindView(wire::ViewId view) {
    auto it = views_.find(view);
    return it == views_.end() ? nullptr : &it->second;
}

void Room::AddView(wire::ViewRecord view) {
    const wire::ViewId id = view.view;
    views_.insert_or_assign(id, std::move(view));
    // The entry holds only the id; the record stays in `views_`.
    buffer_.push_back(BufferedEntry{id, std::nullopt});
}

void Room::RemoveView(wire::ViewId view) {
    views_.erase(view);
    EraseBuffered([view](const BufferedEntry& e) { return e.view == view; });
}

wire::ViewRecord& Room::SceneView(wire::ViewId view) {
    auto [it, made] = sceneViews_.try_emplace(view);
    if (made)
        it->second.view = view;
    return it->second;
}

void Room::BufferCall(wire::Called call, std::size_t bytes) {
    // The id is copied before `call` is moved from.
    const wire::ViewId id = call.view;
    bufferedBytes_ += bytes;
    buffer_.push_back(BufferedEntry{id, std::move(call), bytes});
}

wire::RoomListing Room::Listing() const {
    wire::RoomListing listing;
    listing.name = name_;
    listing.players = static_cast<std::int32_t>(members_.size());
    listing.maxPlayers = options_.maxPlayers;
    listing.open = options_.open;
    listing.visible = options_.visible;
    // Lobby keys the room has no property for are left out.
    for (const std::string& key : options_.lobbyKeys)
        if (auto it = properties_.find(key); it != properties_.end())
            listing.properties.insert_or_assign(key, it->second);
    return listing;
}

}  // namespace server

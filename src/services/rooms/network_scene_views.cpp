// The network views that come with a scene: ids worked out alike on every client,
// room ownership until given away, and what waits for a scene not loaded yet.

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "services/rooms/network.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"

namespace services {

namespace {

/// Messages kept for scene views that have not arrived; beyond this they are dropped.
constexpr std::size_t kMostHeld = 4096;

// The standard offset basis and prime of 64-bit FNV-1a. Clients agree on scene ids only if they
// all hash with the same constants.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Unsigned overflow in the product wraps modulo 2^64, which the hash counts on.
void Mix(std::uint64_t& hash, std::uint8_t byte) {
    hash = (hash ^ byte) * kFnvPrime;
}

// Feeds eight bytes, lowest first, so the result depends neither on the machine's byte order nor
// on the width of size_t.
void MixNumber(std::uint64_t& hash, std::uint64_t number) {
    for (int shift = 0; shift < 64; shift += 8)
        Mix(hash, static_cast<std::uint8_t>(number >> shift));
}

// The walk goes upwards and is then reversed: sibling 3 under sibling 0 under root 2 is collected
// as 3, 0, 2 and returned as 2, 0, 3.
std::vector<std::size_t> PlaceOf(const stage::Object& object) {
    std::vector<std::size_t> place;
    for (const stage::Object* o = &object; o; o = o->Parent())
        place.push_back(o->SiblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

void EachObject(stage::Object& object, const std::function<void(stage::Object&)>& visit) {
    visit(object);
    for (stage::Object* child : object.Children())
        EachObject(*child, visit);
}

// Covers the kinds of message that are handed to HoldForScene; a new kind held there needs a
// branch here, or ReleaseHeld will never find its view.
wire::ViewId ViewOf(const wire::RelayMessage& message) {
    return std::visit(
        [](const auto& m) -> wire::ViewId {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, wire::Called> || std::is_same_v<M, wire::OwnerChanged> ||
                          std::is_same_v<M, wire::Streamed>)
                return m.view;
            else
                return wire::kNoView;
        },
        message);
}

}  // namespace

// The id rests on scene name, sibling path and ordinal alone, so renaming the scene or reordering
// siblings changes it. Clients must load the same layout to agree.
wire::ViewId Network::SceneViewId(std::string_view sceneName, std::span<const std::size_t> place,
                                  std::size_t ordinal) {
    std::uint64_t hash = kFnvOffset;
    for (char c : sceneName)
        Mix(hash, static_cast<std::uint8_t>(c));
    MixNumber(hash, place.size());
    for (std::size_t index : place)
        MixNumber(hash, index);
    MixNumber(hash, ordinal);
    // Folds the hash into the scene range, both ends included: remainder 0 gives kFirstSceneView
    // and remainder range - 1 gives INT32_MAX.
    constexpr std::uint64_t range = static_cast<std::uint64_t>(INT32_MAX) - wire::kFirstSceneView + 1;
    return wire::kFirstSceneView + static_cast<wire::ViewId>(hash % range);
}

void Network::TakeSceneViews(stage::Scene& scene) {
    if (scene.IsKeptScene())
        return;
    bool took = false;
    for (stage::Object* root : scene.RootObjects()) {
        EachObject(*root, [&](stage::Object& object) {
            const std::vector<NetworkView*> views = object.GetComponents<NetworkView>();
            if (views.empty())
                return;
            const std::vector<std::size_t> place = PlaceOf(object);
            // The ordinal counts every view on the object, also those skipped below, so a view's
            // id does not depend on which of its neighbours already have one.
            for (std::size_t ordinal = 0; ordinal < views.size(); ++ordinal) {
                NetworkView& view = *views[ordinal];
                if (view.ViewId() != wire::kNoView)
                    continue;
                const wire::ViewId id = SceneViewId(scene.Name(), place, ordinal);
                if (const NetworkView* other = FindView(id)) {
                    log_.Errorf(
                        "network: {} and {} of scene \"{}\" come to the same view id {}; {} stays off the "
                        "network",
                        other->Owner().Path(), object.Path(), scene.Name(), id, object.Path());
                    continue;
                }
                wire::ViewRecord record;
                record.view = id;
                record.owner = wire::kRoomActor;
                record.creator = wire::kRoomActor;
                // Adopted before it is registered, since the table key is read from the view.
                view.Adopt(record);
                Register(view);
                took = true;
            }
        });
    }
    // Waits until all roots are done, so a handler run by a held message can already find the
    // scene's other views.
    if (took)
        ReleaseHeld();
}

void Network::ForgetSceneViews(const stage::Scene& scene) {
    for (auto it = views_.begin(); it != views_.end();) {
        NetworkView* view = it->second.Get();
        if (wire::IsSceneView(it->first) && (!view || &view->Owner().GetScene() == &scene)) {
            // The blank record takes the id away, so a view that outlives this call no longer
            // passes for a networked one.
            if (view)
                view->Adopt(wire::ViewRecord{});
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
}

void Network::ResetSceneViews() {
    // Held messages speak of the room they came from and must not reach views in the next one.
    held_.clear();
    // Collected first: an owner's handler may destroy views.
    std::vector<base::Ref<NetworkView>> scenes;
    for (const auto& [id, ref] : views_)
        if (wire::IsSceneView(id))
            scenes.push_back(ref);
    for (const base::Ref<NetworkView>& ref : scenes) {
        // Looked up again on each turn, because SetOwner raises an event whose handlers may have
        // destroyed views further down the list.
        NetworkView* view = ref.Get();
        if (!view)
            continue;
        view->record_.stream.reset();
        view->streamDirty_ = false;
        view->SetOwner(wire::kRoomActor);
    }
}

// False leaves the message to the caller; true means it is finished with, even when the limit was
// reached and it was dropped. At the limit the newest message is lost, not the oldest.
bool Network::HoldForScene(wire::ViewId view, const wire::RelayMessage& message) {
    if (!wire::IsSceneView(view) || !room_)
        return false;
    if (held_.size() >= kMostHeld) {
        log_.Warningf("network: too much waits for scenes not loaded here; a message for view {} dropped",
                      view);
        return true;
    }
    held_.push_back(message);
    return true;
}

void Network::ReleaseHeld() {
    // Emptied first, because a handler may add to held_ during the loop. Messages still without a
    // view go back in the order they came.
    std::vector<wire::RelayMessage> waiting = std::exchange(held_, {});
    for (wire::RelayMessage& message : waiting) {
        if (FindView(ViewOf(message)))
            std::visit([this](const auto& m) { Handle(m); }, message);
        else
            held_.push_back(std::move(message));
    }
}

}  // namespace services

/*
 * Connects collider and body components to a physics world, with `entries_` leading from a world
 * id back to the object and component behind it. When a component joins or leaves, `Arrange` picks
 * one collider to carry each body and sets how the others move. A fixed step pushes changed
 * transforms in, steps the world and writes moved poses back; `AfterFixedStep` then tells the
 * listeners about touches. Queries push transforms in first as well, then translate the ids they
 * get into colliders.
 */
#include "stage/physics/physics.h"

#include <functional>

#include "stage/physics/collider.h"
#include "stage/physics/physics_listener.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/pose_changes.h"
#include "stage/world/world.h"

namespace stage {
namespace {

Pose PoseOf(const Transform& transform) {
    return Pose{transform.Position(), transform.Rotation(), transform.LossyScale()};
}

// Spares the world a `SetBody` when nothing changed. A field added to `BodySettings` must be
// compared here too, or a change to it alone is not passed on.
bool SameBody(const BodySettings& x, const BodySettings& y) {
    return x.motion == y.motion && x.mass == y.mass && x.useGravity == y.useGravity && x.drag == y.drag &&
           x.angularDrag == y.angularDrag && x.freezePosition == y.freezePosition &&
           x.freezeRotation == y.freezeRotation;
}

}  // namespace

Physics::Physics(Stage& stage) : stage_(stage), world_(stage.Log()) {
    // Looks the path up when asked, so a renamed or moved object gives its current one. An unknown
    // id gives an empty name.
    world_.SetNamer([this](ColliderId id) {
        auto it = entries_.find(id.value);
        return it == entries_.end() ? std::string() : it->second.object->Path();
    });
}

Physics::~Physics() {
    // Components that outlive the module must not reach back into it.
    for (Collider* collider : colliders_) {
        // Cleared by hand, since `Detach` would erase from the list being walked and rearrange
        // what is left.
        collider->physics_ = nullptr;
        collider->id_.reset();
    }
    for (Rigidbody* body : bodies_) {
        body->physics_ = nullptr;
        body->id_.reset();
    }
}

void Physics::SetLayersCollide(std::string_view a, std::string_view b, bool collide) {
    int first = stage_.LayerIndex(a);
    int second = stage_.LayerIndex(b);
    // If both names are unknown, only the first is reported.
    if (first < 0 || second < 0) {
        stage_.Log().Errorf("Physics: no layer named \"{}\"", first < 0 ? a : b);
        return;
    }
    world_.SetLayersCollide(first, second, collide);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (a.id_ && b.id_)
        world_.IgnoreCollision(*a.id_, *b.id_, ignore);
}

// ------------------------------------------------------------------ membership

void Physics::Attach(Collider& collider) {
    // `physics_` doubles as the mark of membership, so attaching twice adds nothing.
    if (collider.physics_)
        return;
    Object& object = collider.Owner();
    ColliderSettings settings;
    settings.shape = collider.MakeShape();
    settings.centre = collider.centre_;
    settings.layer = object.Layer();
    settings.trigger = collider.trigger_;
    settings.bounciness = collider.bounciness_;
    settings.friction = collider.friction_;
    settings.name = object.Path();
    const Transform& transform = object.GetTransform();
    auto id = world_.Add(std::move(settings), PoseOf(transform));
    // Nothing on the collider has changed yet, so a refused one still counts as outside and
    // `Refresh` can try again.
    if (!id)
        return;  // the world said why
    collider.physics_ = this;
    collider.id_ = id;
    // Remembers the pose and layer just handed over, so the next sync does not send them again.
    collider.version_ = transform.Version();
    collider.layer_ = object.Layer();
    // The collider must be listed, with its id set, before `Arrange` runs, because `Arrange` finds
    // its colliders through this list.
    colliders_.push_back(&collider);
    entries_[id->value] = Entry{&object, &collider, nullptr};
    Arrange(object);
}

void Physics::Detach(Collider& collider) {
    if (!collider.physics_)
        return;
    Object& object = collider.Owner();
    // A body that loses its carrier keeps its motion on whatever carries it next.
    Rigidbody* body = collider.AttachedRigidbody();
    // The motion has to be read while the id is still in the world; `Remove` below ends it.
    Vec3 velocity = world_.Velocity(*collider.id_);
    Vec3 spin = world_.AngularVelocity(*collider.id_);
    bool carried = body && body->id_ == collider.id_;
    world_.Remove(*collider.id_);
    entries_.erase(collider.id_->value);
    std::erase(colliders_, &collider);
    collider.physics_ = nullptr;
    collider.id_.reset();
    // The body's id named the collider just removed. Left in place, `ChooseCarrier` would ask the
    // world for the velocity of an id that is gone.
    if (carried)
        body->id_.reset();
    // An object on its way out needs no new arrangement of what is left on it.
    if (object.IsBeingDestroyed())
        return;
    Arrange(object);
    // `ChooseCarrier` found no id on the body and so had no motion to carry over. If a box carried
    // the body and a sphere beside it takes over, the sphere gets the box's velocity and spin
    // here.
    if (carried && body->id_) {
        world_.SetVelocity(*body->id_, velocity);
        world_.SetAngularVelocity(*body->id_, spin);
    }
}

void Physics::Attach(Rigidbody& body) {
    if (body.physics_)
        return;
    // Set before `Arrange`, since `BodyFor` passes over bodies without it.
    body.physics_ = this;
    body.version_ = body.Owner().GetTransform().Version();
    bodies_.push_back(&body);
    Arrange(body.Owner());
}

void Physics::Detach(Rigidbody& body) {
    if (!body.physics_)
        return;
    // Only a shapeless entry made for the body itself is removed. An id borrowed from a collider
    // stays in the world with that collider.
    if (body.ownsId_) {
        world_.Remove(*body.id_);
        entries_.erase(body.id_->value);
    }
    body.id_.reset();
    body.ownsId_ = false;
    std::erase(bodies_, &body);
    // Cleared before `Arrange`, so that `BodyFor` no longer finds this body: its colliders go to
    // the nearest attached body on a parent, or become static.
    body.physics_ = nullptr;
    if (!body.Owner().IsBeingDestroyed())
        Arrange(body.Owner());
}

// Climbs from the object itself towards the root and takes the first attached body. One that is
// not attached is passed over, so the search goes on to the parents.
Rigidbody* Physics::BodyFor(const Object& object) {
    for (const Object* level = &object; level; level = level->Parent())
        if (auto* body = level->GetComponent<Rigidbody>(); body && body->physics_)
            return body;
    return nullptr;
}

void Physics::Arrange(Object& object) {
    // Whatever changed on the object can change the roles of every collider below the
    // body that moves it, or below the object itself when nothing moves it.
    Rigidbody* moving = BodyFor(object);
    Object& top = moving ? moving->Owner() : object;
    auto within = [&top](const Object& o) { return &o == &top || o.IsChildOf(top); };
    // Carriers are chosen first, because the next loop recognises a carrier by its body having the
    // same id.
    for (Rigidbody* body : bodies_)
        if (within(body->Owner()))
            ChooseCarrier(*body);
    for (Collider* collider : colliders_) {
        if (!within(collider->Owner()))
            continue;
        Rigidbody* body = BodyFor(collider->Owner());
        if (body && body->id_ == collider->id_)
            continue;  // a carrier: ChooseCarrier set it
        // A collider that belongs to a body without carrying it is kinematic, so that the world
        // does not simulate it as a second free body.
        BodySettings wanted = body ? BodySettings{Motion::Kinematic} : BodySettings{Motion::Static};
        if (!SameBody(world_.Body(*collider->id_), wanted))
            world_.SetBody(*collider->id_, wanted);
    }
    // The colliders that one body moves never touch one another.
    for (Rigidbody* body : bodies_) {
        if (!within(body->Owner()) || !body->id_)
            continue;
        // The carrier, or the body's own shapeless entry, comes first. Comparing `BodyFor` with
        // this body leaves out colliders that belong to another body further down.
        std::vector<ColliderId> parts{*body->id_};
        for (Collider* collider : colliders_)
            if (collider->id_ != body->id_ && within(collider->Owner()) && BodyFor(collider->Owner()) == body)
                parts.push_back(*collider->id_);
        // Visits each pair once: three parts give 0-1, 0-2 and 1-2.
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                world_.IgnoreCollision(parts[i], parts[j]);
    }
}

// Decides which world entry stands for the body. With a usable collider on the same object the
// body borrows that collider's id; without one it owns a shapeless entry, and `ownsId_` tells the
// two apart. Colliders on child objects are not considered.
void Physics::ChooseCarrier(Rigidbody& body) {
    Object& object = body.Owner();
    Collider* carrier = nullptr;
    for (const auto& component : object.Components()) {
        auto* collider = base::CachedDynamicCast<Collider>(component.get());
        if (!collider || !collider->physics_)
            continue;
        // A solid collider ends the search. Trigger, trigger, box picks the box; two triggers
        // alone pick the first.
        if (!collider->trigger_) {
            carrier = collider;
            break;
        }
        if (!carrier)
            carrier = collider;  // the first trigger, unless a solid collider follows
    }
    Vec3 velocity{0, 0, 0};
    Vec3 spin{0, 0, 0};
    // Read before the id can change below, so the motion survives a change of entry.
    if (body.id_) {
        velocity = world_.Velocity(*body.id_);
        spin = world_.AngularVelocity(*body.id_);
    }
    // A collider has appeared on a body that had its own entry. That entry goes, or the object
    // would be in the world twice.
    if (carrier && body.ownsId_) {
        world_.Remove(*body.id_);
        entries_.erase(body.id_->value);
        body.ownsId_ = false;
        body.id_.reset();
    }
    // With no collider to borrow from, the body enters the world without a shape, so it still has
    // a pose and a velocity there. If the world refuses, the body is left without an id.
    if (!carrier && !body.ownsId_) {
        ColliderSettings settings;
        settings.shape = NoShape{};
        settings.layer = object.Layer();
        settings.body = body.Settings();
        settings.name = object.Path();
        body.id_ = world_.Add(std::move(settings), PoseOf(object.GetTransform()));
        if (body.id_) {
            body.ownsId_ = true;
            body.version_ = object.GetTransform().Version();
            entries_[body.id_->value] = Entry{&object, nullptr, &body};
        }
    }
    if (carrier) {
        body.id_ = carrier->id_;
        if (!SameBody(world_.Body(*carrier->id_), body.Settings()))
            world_.SetBody(*carrier->id_, body.Settings());
    }
    // Hands the motion to the entry that now stands for the body. If the carrier is the same as
    // before, this writes back the values just read.
    if (body.id_ && (velocity != Vec3{0, 0, 0} || spin != Vec3{0, 0, 0})) {
        world_.SetVelocity(*body.id_, velocity);
        world_.SetAngularVelocity(*body.id_, spin);
    }
}

// ------------------------------------------------------------------ stepping

void Physics::SyncTransforms() {
    // The queries of an AI's decision come many to a frame with nothing moved between them.
    const std::uint64_t poses = pose_changes::Count();
    if (poses == syncedPoses_)
        return;
    syncedPoses_ = poses;
    for (Collider* collider : colliders_) {
        Object& object = collider->Owner();
        const Transform& transform = object.GetTransform();
        unsigned version = transform.Version();
        // The version tells which transforms changed since they were last handed over, so one
        // moved object among many costs one `SetPose`.
        if (version != collider->version_) {
            collider->version_ = version;
            world_.SetPose(*collider->id_, PoseOf(transform));
        }
        if (object.Layer() != collider->layer_) {
            collider->layer_ = object.Layer();
            world_.SetLayer(*collider->id_, collider->layer_);
        }
    }
    for (Rigidbody* body : bodies_) {
        // A body carried by a collider shares that collider's entry, which the loop above has
        // already updated.
        if (!body->ownsId_)
            continue;
        const Transform& transform = body->Owner().GetTransform();
        if (transform.Version() != body->version_) {
            body->version_ = transform.Version();
            world_.SetPose(*body->id_, PoseOf(transform));
        }
    }
}

void Physics::WriteBack() {
    for (ColliderId id : world_.Moved()) {
        auto it = entries_.find(id.value);
        // An id without an entry has no object to move.
        if (it == entries_.end())
            continue;
        const Entry& entry = it->second;
        Pose pose = world_.GetPose(id);
        Transform& transform = entry.object->GetTransform();
        // Only position and rotation come back; the scale goes one way, from the object to the
        // world.
        transform.SetPositionAndRotation(pose.position, pose.rotation);
        // Writing the pose changes the transform's version. Recording the new one keeps the next
        // sync from taking the world's own movement for a move made by the game and sending it
        // back.
        if (entry.collider)
            entry.collider->version_ = transform.Version();
        else if (entry.body)
            entry.body->version_ = transform.Version();
    }
}

void Physics::FixedStep(float seconds) {
    // Comes before the step, so that a move made by the game is simulated and not overwritten by
    // `WriteBack`.
    SyncTransforms();
    world_.Step(seconds);
    WriteBack();
}

// Belongs after `FixedStep`: the transforms are written back by then, so listeners see objects
// where the step left them.
void Physics::AfterFixedStep() {
    // The world's events stay put until the next step, whatever the listeners do.
    for (const ContactEvent& event : world_.Events())
        Tell(event);
}

namespace {

const char* CallbackName(ContactKind kind) {
    switch (kind) {
        case ContactKind::TriggerEnter:
            return "OnTriggerEnter";
        case ContactKind::TriggerStay:
            return "OnTriggerStay";
        case ContactKind::TriggerExit:
            return "OnTriggerExit";
        case ContactKind::CollisionEnter:
            return "OnCollisionEnter";
        case ContactKind::CollisionExit:
            return "OnCollisionExit";
    }
    // Reached only by a value outside the kinds listed above.
    return "a touch callback";
}

/// Calls `call` on each listener of type I on the collider's object, disabled ones too,
/// as the stage calls components: an exception is logged with the object's path.
template <class I, class F>
void TellListeners(Stage& stage, ContactKind kind, Collider& collider, F call) {
    Object& object = collider.Owner();
    // By index: a listener may add components while being told.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        // The list may grow during a call, but that moves only the owning pointers, so this one
        // stays good. The size is read again on each pass, so components added meanwhile are
        // visited too.
        Component* component = object.Components()[i].get();
        if (component->IsBeingDestroyed())
            continue;
        if (auto* listener = base::CachedDynamicCast<I>(component))
            stage.GetWorld().Call(*component, CallbackName(kind), [&] { call(*listener); });
    }
}

}  // namespace

void Physics::Tell(const ContactEvent& event) {
    // `Find` gives null for an id that has left and for a body's shapeless entry; either way the
    // event is dropped.
    Collider* a = Find(event.a);
    Collider* b = Find(event.b);
    // Each side is told only while both are still in the world: a listener on one
    // side may have taken the other away.
    auto bothHere = [&] { return Find(event.a) == a && Find(event.b) == b && a && b; };
    if (!bothHere())
        return;
    switch (event.kind) {
        case ContactKind::TriggerEnter:
        case ContactKind::TriggerStay:
        case ContactKind::TriggerExit: {
            // The outer lambda fixes which collider is reported; the inner one is run for each
            // listener, so both sides share the same choice of callback.
            auto tell = [kind = event.kind](Collider& other) {
                return [kind, &other](ITriggerListener& listener) {
                    if (kind == ContactKind::TriggerEnter)
                        listener.OnTriggerEnter(other);
                    else if (kind == ContactKind::TriggerStay)
                        listener.OnTriggerStay(other);
                    else
                        listener.OnTriggerExit(other);
                };
            };
            TellListeners<ITriggerListener>(stage_, event.kind, *a, tell(*b));
            // If a listener on `a` disabled `b`, `Detach` has erased its entry, `Find` no longer
            // returns it and `b` hears nothing.
            if (bothHere())
                TellListeners<ITriggerListener>(stage_, event.kind, *b, tell(*a));
            break;
        }
        case ContactKind::CollisionEnter:
        case ContactKind::CollisionExit: {
            bool enter = event.kind == ContactKind::CollisionEnter;
            // Each side gets the touch from its own view, so the vectors are reversed for `b`.
            // With `a` resting on `b`, `a` is given the normal (0, 1, 0) and `b` gets (0, -1, 0).
            // Both are filled in before any listener runs, so a change made by the first does not
            // alter what the second is told.
            Collision forA{b, b->AttachedRigidbody(), event.point, event.normal, event.relativeVelocity};
            Collision forB{a, a->AttachedRigidbody(), event.point, -event.normal, -event.relativeVelocity};
            auto tell = [enter](const Collision& collision) {
                return [enter, &collision](ICollisionListener& listener) {
                    if (enter)
                        listener.OnCollisionEnter(collision);
                    else
                        listener.OnCollisionExit(collision);
                };
            };
            TellListeners<ICollisionListener>(stage_, event.kind, *a, tell(forA));
            if (bothHere())
                TellListeners<ICollisionListener>(stage_, event.kind, *b, tell(forB));
            break;
        }
    }
}

// Null has two meanings here: the id is unknown, or it belongs to a body without a collider.
Collider* Physics::Find(ColliderId id) const {
    auto it = entries_.find(id.value);
    return it == entries_.end() ? nullptr : it->second.collider;
}

// ------------------------------------------------------------------ queries

std::optional<RaycastHit> Physics::ToHit(const RayHit& hit) const {
    Collider* collider = Find(hit.collider);
    // A result has to name a collider, so a hit that leads to none is dropped and the query
    // answers as if nothing was found.
    if (!collider)
        return std::nullopt;
    return RaycastHit{collider, hit.point, hit.normal, hit.distance};
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
    // Without the sync, the ray would meet objects where they stood at the last step or query, not
    // where the game has moved them since.
    SyncTransforms();
    auto hit = world_.Raycast(origin, direction, maxDistance, layerMask);
    return hit ? ToHit(*hit) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) {
    SyncTransforms();
    std::vector<RaycastHit> hits;
    // Keeps the order the world gives. Hits without a collider are skipped, so the list can be
    // shorter than the world's.
    for (const RayHit& hit : world_.RaycastAll(origin, direction, maxDistance, layerMask))
        if (auto found = ToHit(hit))
            hits.push_back(*found);
    return hits;
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              std::uint32_t layerMask) {
    SyncTransforms();
    auto hit = world_.SphereCast(origin, radius, direction, maxDistance, layerMask);
    return hit ? ToHit(*hit) : std::nullopt;
}

namespace {
std::vector<Collider*> ToColliders(const std::vector<ColliderId>& ids,
                                   const std::function<Collider*(ColliderId)>& find) {
    // Holds no null pointers: ids that lead to no collider are left out, and the rest keep their
    // order.
    std::vector<Collider*> colliders;
    colliders.reserve(ids.size());
    for (ColliderId id : ids)
        if (Collider* collider = find(id))
            colliders.push_back(collider);
    return colliders;
}
}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask) {
    SyncTransforms();
    return ToColliders(world_.OverlapSphere(centre, radius, layerMask),
                       [this](ColliderId id) { return Find(id); });
}

// Takes half extents, whereas `BoxCollider::SetSize` takes full edge lengths: an unscaled box of
// size (2, 2, 2) corresponds to (1, 1, 1) here.
std::vector<Collider*> Physics::OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                           std::uint32_t layerMask) {
    SyncTransforms();
    return ToColliders(world_.OverlapBox(centre, halfExtents, rotation, layerMask),
                       [this](ColliderId id) { return Find(id); });
}

}  // namespace stage

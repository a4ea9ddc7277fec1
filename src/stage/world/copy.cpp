// Stage::Instantiate(const Object&): copying a live hierarchy.

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "stage/world/schema.h"
#include "stage/world/stage.h"
#include "stage/world/world.h"

namespace stage {

namespace {

// Lookups that find nothing give back the pointer they were asked about. A reference to something
// inside the copied hierarchy is therefore redirected to its counterpart, while one that points
// outside it still names the same target.
class HierarchyRemap final : public RefRemap {
public:
    Object* MapObject(Object* object) const override {
        auto it = objects.find(object);
        return it == objects.end() ? object : it->second;
    }
    Component* MapComponent(Component* component) const override {
        auto it = components.find(component);
        return it == components.end() ? component : it->second;
    }

    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// A source and its new counterpart, noted while the hierarchy is built so that field copying can
// wait until the whole of it exists.
struct CopiedComponent {
    const ComponentType* type;
    Component* to;
    const Component* from;
};

// When Type() gives null, the registration is looked up by the component's dynamic class. The
// result can still be null, which CheckCopyable reports as an unregistered component.
const ComponentType* TypeOf(const Component& component) {
    return component.Type() ? component.Type() : FindComponentType(std::type_index(typeid(component)));
}

// Walks the hierarchy before anything is created, so an unregistered component is reported by path
// while the stage is still unchanged. Components and subtrees being destroyed are passed over and
// cannot block the copy.
void CheckCopyable(const Object& object) {
    if (object.IsBeingDestroyed())
        return;
    for (const auto& component : object.Components()) {
        if (component->IsBeingDestroyed())
            continue;
        const ComponentType* type = TypeOf(*component);
        if (!type || !type->create || !type->copy)
            throw std::invalid_argument(
                fmt::format("cannot copy \"{}\": its component {} is not registered with RegisterComponent",
                            object.Path(), component->TypeName()));
    }
    for (const Object* child : object.Children())
        CheckCopyable(*child);
}

}  // namespace

Object& Stage::Instantiate(const Object& original, Object* parent) {
    CheckCopyable(original);
    // A copy placed inside its own source would join the child lists that copyObject is walking,
    // and the walk would meet its own output.
    if (parent && (parent == &original || parent->IsChildOf(original)))
        throw std::invalid_argument(fmt::format("cannot copy \"{}\" into itself", original.Path()));

    // Everything is made and filled in before the first Awake of the copy runs.
    WakeBatch batch(*this);
    HierarchyRemap remap;
    std::vector<CopiedComponent> copied;
    Scene& scene = parent ? parent->GetScene() : scenes_->Active();

    // The lambda receives itself as `self` because it cannot name itself. A parent is made before
    // its children, so each recursive call has a finished object to pass as `under`.
    auto copyObject = [&](auto& self, const Object& from, Object* under) -> Object& {
        Object& to = world_->CreateObject(from.Name(), scene, under);
        // Registered straight after creation, so the catch block below can find the root even if a
        // later step throws.
        remap.objects.emplace(&from, &to);
        to.SetTag(from.Tag());
        to.SetLayer(from.Layer());
        to.SetActive(from.ActiveSelf());
        Transform& pose = to.GetTransform();
        pose.SetLocalPosition(from.GetTransform().LocalPosition());
        pose.SetLocalRotation(from.GetTransform().LocalRotation());
        pose.SetLocalScale(from.GetTransform().LocalScale());
        for (const auto& component : from.Components()) {
            if (component->IsBeingDestroyed())
                continue;
            const ComponentType* type = TypeOf(*component);
            std::unique_ptr<Component> made = type->create();
            // Set before Attach, so the component already has its source's enabled state when the
            // world takes it.
            made->enabled_ = component->Enabled();
            Component& attached = world_->Attach(to, std::move(made), type, type->frame);
            remap.components.emplace(component.get(), &attached);
            copied.push_back({type, &attached, component.get()});
        }
        for (const Object* child : from.Children())
            if (!child->IsBeingDestroyed())
                self(self, *child, &to);
        return to;
    };

    Object* copy = nullptr;
    try {
        copy = &copyObject(copyObject, original, parent);
        // Under a given parent the copied local pose stands. For example, an object at local x 2
        // under an unrotated, unscaled parent at x 10 becomes a root at x 12, but stays at local x
        // 2 when copied under another parent.
        if (!parent) {
            // A new root stands where the original stands in the world.
            const Transform& from = original.GetTransform();
            copy->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
            copy->GetTransform().SetLocalScale(from.LossyScale());
        }
        // Fields are copied in a second pass because a component may refer to one that comes later
        // in the walk. By now both remap tables are complete.
        for (const CopiedComponent& c : copied)
            c.type->copy(*c.to, *c.from, remap);
    } catch (...) {
        // Nothing of the copy has woken yet: it goes without a trace.
        if (auto made = remap.objects.find(&original); made != remap.objects.end())
            world_->DestroyNow(*made->second);
        throw;
    }
    return *copy;
}

}  // namespace stage

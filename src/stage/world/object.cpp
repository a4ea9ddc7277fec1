/*
 * Changes an object's tag, layer, activity and place in the hierarchy, and searches the tree below
 * it. The object holds the state, while the world links it, attaches its components and refreshes
 * activity, and the index must hear of tag and order changes. Setters return early or skip the
 * notice when the value is unchanged. Parent pointers, child lists and sibling indexes describe
 * the same tree and have to change together, as lookups and hierarchy sorting read them directly.
 */
#include "stage/world/object.h"

#include <stdexcept>

#include <fmt/format.h>

#include "stage/world/index.h"
#include "stage/world/pose_changes.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"
#include "stage/world/world.h"

namespace stage {

Object::Object(Stage& stage, std::string name) : stage_(&stage), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

// The pointer starts out null, so a scene must have been set before this is called.
Scene& Object::GetScene() const {
    return *scene_;
}

void Object::SetTag(std::string tag) {
    if (tag == tag_)
        return;
    Index& index = stage_->GetIndex();
    // Removal finds the list by the tag the object still has, so it must come before the new tag
    // is stored, and adding must come after.
    index.RemoveTagged(*this);
    tag_ = std::move(tag);
    index.AddTagged(*this);
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range(fmt::format("layer {} of \"{}\" is outside 0 to 31", layer, Path()));
    if (layer != layer_)
        pose_changes::Note();
    layer_ = layer;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    stage_->GetWorld().RefreshActivity(*this);
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_)
        return;
    // Walks up from the new parent. Finding this object there would mean a loop, and upward walks
    // such as Path would not end.
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw std::invalid_argument(
            fmt::format("cannot put \"{}\" under \"{}\": it would hold itself", Path(), parent->Path()));
    if (parent && parent->stage_ != stage_)
        throw std::invalid_argument(
            fmt::format("cannot put \"{}\" under an object of another stage", Path()));

    // The world pose is read while the old parent is still linked, because it depends on that
    // parent and could not be recovered afterwards.
    const Vec3 position = transform_.Position();
    const Quat rotation = transform_.Rotation();
    const Vec3 scale = transform_.LossyScale();
    const unsigned oldParentVersion = parent_ ? parent_->transform_.Version() : 0u;

    World& world = stage_->GetWorld();
    Scene& scene = *scene_;
    world.Unlink(*this);
    world.Link(*this, parent, scene);

    // Keeps Version() rising: the new parent's counters may be lower than the old one's.
    transform_.version_ += oldParentVersion + 1;
    transform_.MarkDirty();
    if (keepWorldPose) {
        transform_.SetPositionAndRotation(position, rotation);
        Vec3 local = scale;
        if (parent) {
            const Vec3 parentScale = parent->transform_.LossyScale();
            // World scale 6 under a parent scale of 2 gives local scale 3. An axis where the
            // parent's scale is 0 cannot be divided and takes the world value.
            for (int i = 0; i < 3; ++i)
                local[i] = parentScale[i] != 0 ? scale[i] / parentScale[i] : scale[i];
        }
        transform_.SetLocalScale(local);
    }
    // Activity also depends on the parents above, so it is worked out again after the move.
    world.RefreshActivity(*this);
}

std::size_t Object::SiblingIndex() const {
    return siblingIndex_;
}

// The index is the final position, because the object is taken out before it is put back: moving A
// to 2 in [A, B, C] gives [B, C, A]. Larger values are clamped to the last place.
void Object::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    if (list.empty())
        return;
    index = std::min(index, list.size() - 1);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(siblingIndex_));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
    // Renumbers the list, since siblings between the two places have shifted and the next erase
    // relies on siblingIndex_.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->siblingIndex_ = i;
    stage_->GetIndex().Touch();
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

// Takes one name per step and follows the first matching child that is not being destroyed. It
// does not go back to try a later sibling of the same name. An empty path gives null, and "Arm/"
// finds the same child as "Arm".
Object* Object::FindChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (const Object* child : at->children_) {
            if (child->name_ == name && !child->destroying_) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* o = parent_; o; o = o->parent_)
        path = o->name_ + "/" + path;
    return path;
}

Component& Object::AddComponent(std::string_view typeName) {
    const ComponentType* type = FindComponentType(typeName);
    if (!type || !type->create)
        throw std::invalid_argument(
            fmt::format("unknown component type \"{}\" for \"{}\"", typeName, Path()));
    return Attach(type->create(), type, type->frame);
}

Component& Object::Attach(std::unique_ptr<Component> component, const ComponentType* type,
                          FrameCallbacks frame) {
    return stage_->GetWorld().Attach(*this, std::move(component), type, frame);
}

// A false from `visit` ends the whole walk, which lets a search stop at its first match. An
// inactive object returns true instead: its subtree is skipped, but its siblings are still
// visited.
void Object::Visit(bool includeInactive, const std::function<bool(const Object&)>& visit) const {
    auto walk = [&](auto& self, const Object& o) -> bool {
        if (!includeInactive && !o.activeInHierarchy_)
            return true;
        if (!visit(o))
            return false;
        for (const Object* child : o.children_)
            if (!self(self, *child))
                return false;
        return true;
    };
    walk(walk, *this);
}

}  // namespace stage

#pragma once
/// An object on the stage: a name, a tag, a layer, a pose, children and components.
/// The stage owns objects; everyone else holds `base::Ref<Object>`. Destroying takes
/// effect at the end of the frame, children included.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/cached_cast.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/transform.h"

namespace stage {

class Scene;
class Stage;

class Object final : public base::Trackable {
public:
    Object(Stage& stage, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    Stage& GetStage() const { return *stage_; }
    /// The scene the object's root lies in.
    Scene& GetScene() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// A layer index 0 to 31; names come from the stage's layer table.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes and enables components that have not woken yet; deactivating
    /// disables them and ends the routines of every component below.
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroying_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    Object* Parent() const { return parent_; }
    /// Reparenting keeps the world pose unless `keepWorldPose` is false. A null parent
    /// makes the object a root of its scene.
    void SetParent(Object* parent, bool keepWorldPose = true);
    std::span<Object* const> Children() const { return children_; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    /// True when `ancestor` is a parent at any depth (an object is not its own child).
    bool IsChildOf(const Object& ancestor) const;
    /// A direct child by name, or a path of names joined by '/'.
    Object* FindChild(std::string_view path) const;
    /// "Root/Child/Grandchild", for messages.
    std::string Path() const;

    /// Adds a component; its Awake and OnEnable run now when the object is active.
    template <class T>
    T& AddComponent();
    /// Adds a component by its registered type name; throws for an unknown name.
    Component& AddComponent(std::string_view typeName);

    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    /// The first component that is a T (a class, a base or an interface), in order.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class Stage;
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Index;

    Component& Attach(std::unique_ptr<Component> component, const ComponentType* type, FrameCallbacks frame);
    void Visit(bool includeInactive, const std::function<bool(const Object&)>& visit) const;

    Stage* stage_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    std::size_t siblingIndex_ = 0;  // place among the parent's children or the scene's roots
    // The index's numbering of the hierarchy, valid while `orderVersion_` is the index's.
    std::uint64_t orderVersion_ = ~std::uint64_t{0};
    std::uint32_t order_ = 0;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T& Object::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    T& ref = *component;
    Attach(std::move(component), nullptr, FrameCallbacksOf<T>());
    return ref;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = base::CachedDynamicCast<T>(component.get())) {
            if (!component->IsBeingDestroyed())
                return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
        if (auto* match = base::CachedDynamicCast<T>(component.get())) {
            if (!component->IsBeingDestroyed())
                result.push_back(match);
        }
    }
    return result;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Visit(includeInactive, [&](const Object& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    Visit(includeInactive, [&](const Object& object) {
        for (T* match : object.GetComponents<T>())
            result.push_back(match);
        return true;
    });
    return result;
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
    for (const Object* object = this; object; object = object->parent_) {
        if (!includeInactive && !object->activeInHierarchy_)
            continue;
        if (T* match = object->GetComponent<T>())
            return match;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}

}  // namespace stage

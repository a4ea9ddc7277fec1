#pragma once
/// The base of every behaviour on the stage.
///
/// Callbacks, in the order the stage makes them:
/// - `Awake` and `OnEnable` run inside instantiate, add-component and activation;
///   all wakes of a scene load come before any `Start`. A disabled component on an
///   active object still wakes. An object may deactivate or disable itself while waking.
/// - `Start` runs once, before the first update in which the component is active and enabled.
/// - `FixedUpdate` (every 0.02 game seconds), `Update`, `LateUpdate`: only components that
///   override one are visited each frame, and only while active and enabled.
/// - `OnDisable`, `OnDestroy` (at the end of the frame of a destroy, and at quit).
/// Disabling stops only the per-frame callbacks: routines, event handlers, trigger
/// callbacks and remote calls go on. An exception ends the callback that raised it,
/// is logged with the object's path, and the frame goes on.

#include <string>
#include <type_traits>
#include <vector>

#include "base/ref.h"
#include "stage/world/routine.h"

namespace base {
class Log;
class Random;
}  // namespace base

namespace stage {

class Object;
class Stage;
class Scenes;
class Transform;
struct ComponentType;

/// Which per-frame callbacks a component type overrides.
struct FrameCallbacks {
    bool fixedUpdate = false;
    bool update = false;
    bool lateUpdate = false;
};

class Component : public base::Trackable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    Stage& GetStage() const;
    Scenes& GetScenes() const;
    base::Log& Log() const;
    base::Random& Random() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// False from the moment a destroy is asked for.
    bool IsBeingDestroyed() const { return destroying_; }

    /// The registered type name ("TurnControllerHelper"), or the C++ name when unregistered.
    const std::string& TypeName() const;
    const ComponentType* Type() const { return type_; }

    /// Starts a routine owned by this component; it runs to its first wait now.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Shortcuts through the owner object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Stage;
    friend class World;
    friend class Index;

    Object* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    FrameCallbacks frame_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    int listSlot_ = -1;   // the stage's per-frame bookkeeping
    int indexSlot_ = -1;  // place in the stage's index by type
};

/// The callbacks a type overrides, found at compile time.
template <class T>
constexpr FrameCallbacks FrameCallbacksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    return FrameCallbacks{
        !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>,
        !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
        !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>,
    };
}

}  // namespace stage

#pragma once
/// The stage's bookkeeping of objects and callbacks: who owns each object, which
/// components are visited each frame, which wait for Start, which wake together, and
/// which are to be destroyed at the end of the frame. Internal to the stage: game code
/// goes through `Stage`, `Object` and `Component`.

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"

namespace stage {

class Object;
class Scene;
class Stage;

class World {
public:
    explicit World(Stage& stage);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- objects
    /// A new object under `parent`, or a root of `scene` when parent is null.
    Object& CreateObject(std::string name, Scene& scene, Object* parent);
    Component& Attach(Object& object, std::unique_ptr<Component> component, const ComponentType* type,
                      FrameCallbacks frame);
    /// Moves a root to another scene.
    void MoveToScene(Object& root, Scene& scene);
    /// Removes `object` from its parent's children or its scene's roots.
    void Unlink(Object& object);
    /// Adds `object` at the end of `parent`'s children, or of the scene's roots.
    void Link(Object& object, Object* parent, Scene& scene);
    /// Recomputes active-in-hierarchy below `object` and makes the callbacks that follow.
    void RefreshActivity(Object& object);

    // ---- callbacks
    /// Wakes a component now, or with its batch when one is open.
    void RequestWake(Component& component);
    void SetEnabled(Component& component, bool enabled);
    void BeginWakeBatch() { ++batchDepth_; }
    void EndWakeBatch();

    /// Runs `call` on behalf of `component`; an exception is logged with the object's path.
    template <class F>
    void Call(Component& component, const char* what, F&& call);
    void LogFailure(const Component& component, const char* what, std::exception_ptr error);
    /// True while a component callback or routine runs: nothing may be freed then.
    bool InCallback() const { return callbackDepth_ > 0; }
    void EnterCallback() { ++callbackDepth_; }
    void LeaveCallback() { --callbackDepth_; }

    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    /// Every awoken component, in hierarchy order.
    void ApplicationEvent(bool quit, bool paused);

    // ---- destroying
    void RequestDestroy(Object& object);
    void RequestDestroy(Component& component);
    /// Runs pending destroys (and those their callbacks ask for) until none is left.
    void ProcessDestroys();
    /// Destroys with callbacks and frees at once.
    void DestroyNow(Object& object);
    bool HasPendingDestroys() const { return !destroyObjects_.empty() || !destroyComponents_.empty(); }

    const std::string& CppTypeName(const Component& component);

private:
    enum Pass { kFixed, kUpdate, kLate, kPassCount };
    struct FrameList {
        std::vector<Component*> items;
        bool holes = false;
        bool iterating = false;
    };
    struct FrameRecord {
        Component* component = nullptr;
        int position[kPassCount] = {-1, -1, -1};
    };

    void WakeNow(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void AddToFrameLists(Component& component);
    void RemoveFromFrameLists(Component& component);
    void Compact(Pass pass);
    void RunPass(Pass pass, void (Component::*callback)(), const char* what);
    void MarkDestroying(Object& object);
    void DestroyComponentNow(Component& component);
    /// OnDisable and OnDestroy below `object`, and the end of their routines.
    void RunDestroyCallbacks(Object& object);
    /// Unlinks and frees the objects and everything below them, in one pass per list.
    void Release(std::span<Object* const> roots);
    void Forget(Component& component);

    Stage& stage_;
    std::unordered_map<const Object*, std::unique_ptr<Object>> owned_;
    FrameList lists_[kPassCount];
    std::vector<FrameRecord> records_;
    std::vector<int> freeRecords_;
    std::vector<base::Ref<Component>> pendingStart_;
    std::vector<base::Ref<Component>> wakeQueue_;
    std::vector<base::Ref<Object>> destroyObjects_;
    std::vector<base::Ref<Component>> destroyComponents_;
    std::unordered_map<std::type_index, std::string> cppNames_;
    int batchDepth_ = 0;
    int callbackDepth_ = 0;
};

template <class F>
void World::Call(Component& component, const char* what, F&& call) {
    ++callbackDepth_;
    try {
        call();
    } catch (...) {
        LogFailure(component, what, std::current_exception());
    }
    --callbackDepth_;
}

}  // namespace stage

#pragma once
/// One stage per client: it owns the objects, the scenes, the clock, the random
/// generator, the log, the modules (physics, navigation, preferences, services) and
/// every `Instance` singleton. There is no mutable global, so a test can run four
/// stages and a relay in one process and a second game starts clean.
///
/// A frame, as `Tick` runs it: clock; finished scene loads; starts; fixed steps
/// (0.02 s each, physics in them); updates; routines; late updates; drawing; end-of-frame
/// routines; destroys. Headless and windowed stages run the same code: only the
/// devices that modules bring differ.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "base/ref.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"

namespace stage {

class Scheduler;
class Index;
class Content;
class World;

/// A part of the stage with per-frame work of its own (physics, navigation, audio...).
/// Created on first use by `Stage::Get<M>()`, destroyed with the stage, last in first out.
class Module {
public:
    virtual ~Module() = default;
    /// Once per fixed step, before the components' FixedUpdate.
    virtual void FixedStep(float /*seconds*/) {}
    /// After the components' FixedUpdate of each fixed step (collision callbacks).
    virtual void AfterFixedStep() {}
    /// Once a frame, before updates.
    virtual void BeginFrame() {}
    /// Once a frame, after late updates: drawing and sound.
    virtual void Present() {}
    /// Once a frame, after destroys.
    virtual void EndFrame() {}
};

struct StageOptions {
    std::uint64_t seed = 0x5eed;
    /// Where scenes, templates and assets are read from ("content" of the installation).
    std::filesystem::path contentRoot;
    float fixedDeltaTime = 0.02f;
    /// A frame longer than this in game time is cut to it (as after a breakpoint).
    float maximumDeltaTime = 1.0f / 3.0f;
};

class Stage {
public:
    explicit Stage(StageOptions options = {});
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    /// Quits if not done yet: destroy callbacks run.
    ~Stage();

    // ---- the frame
    /// Runs one frame of `realSeconds` of real time (game time is scaled).
    void Tick(float realSeconds);
    /// Ends the game: OnApplicationQuit, then every object destroyed with its callbacks.
    /// Asked from inside a callback or routine, it happens at the end of the frame.
    void Quit();
    bool HasQuit() const { return quit_; }
    /// Asks the program to end after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    /// Application pause (a headset taken off, a phone put away): OnApplicationPause.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    base::Log& Log() { return log_; }
    base::Random& Random() { return random_; }
    Scenes& GetScenes() { return *scenes_; }
    Content& GetContent() { return *content_; }
    const StageOptions& Options() const { return options_; }

    // ---- objects
    /// A new empty object at the root of the active scene.
    Object& CreateObject(std::string name);
    /// A new empty object at the root of `scene`.
    Object& CreateObject(std::string name, Scene& scene);
    /// A new empty object under `parent` (its scene is the parent's).
    Object& CreateObject(std::string name, Object& parent);
    /// A copy of a live object and its children, with references inside it pointing
    /// into the copy. Wakes the copy when active.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    /// A new object from a template in content ("templates/NAME.json").
    Object& Instantiate(std::string_view templateName, Object* parent = nullptr);
    Object& Instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                        Object* parent = nullptr);
    /// Destroys at the end of the frame, children included.
    void Destroy(Object& object);
    void Destroy(Component& component);
    /// Destroys with callbacks and frees within this call. Only for objects none of whose
    /// callbacks or routines is running: a reader undoing a half-built scene.
    void DestroyImmediate(Object& object);
    /// Keeps a root object across single scene loads.
    void KeepAcrossLoads(Object& object);

    // ---- finding, through an index by type, in stable hierarchy order
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    /// The same objects in no set order: cheaper after the hierarchy changed, for a
    /// caller that tests them all and keeps few.
    template <class T>
    std::vector<T*> FindObjectsOfTypeAnyOrder(bool includeInactive = false);
    Object* FindWithTag(std::string_view tag);
    std::vector<Object*> FindAllWithTag(std::string_view tag);
    /// An active object by path ("Canvas/Back Button") from any scene's roots.
    Object* Find(std::string_view path);

    // ---- singletons: the first instance of a kind is kept; see `Instance`
    template <class T>
    T* Instance() const;
    template <class T>
    void SetInstance(T* instance);

    /// The module of type M, created on first use with `M(Stage&)`.
    template <class M>
    M& Get();
    template <class M>
    M* TryGet() const;

    // ---- layers and tags
    /// The index of a named layer; -1 for an unknown name.
    int LayerIndex(std::string_view name) const;
    const std::string& LayerName(int index) const;
    /// Names the first free layer, or returns the index it already has.
    int DefineLayer(std::string name);
    /// A mask of named layers.
    std::uint32_t LayerMask(std::initializer_list<std::string_view> names) const;

    // ---- internals shared by the world's own classes
    Scheduler& GetScheduler() { return *scheduler_; }
    Index& GetIndex() { return *index_; }
    World& GetWorld() { return *world_; }

private:
    friend class Object;
    friend class Component;
    friend class Scenes;
    friend class World;

    template <class T>
    static bool IsA(Component& component) {
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return base::CachedDynamicCast<T>(&component) != nullptr;
    }
    /// A component that the index found to be a T: a component kind needs no second
    /// dynamic_cast (which, for the hundreds of renderers a frame, costs), an interface does.
    template <class T>
    static T* CastFound(Component* component) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return base::CachedDynamicCast<T>(component);
    }
    std::vector<Component*> FindCandidates(std::type_index type, bool includeInactive,
                                           const std::function<bool(Component&)>& isA);
    std::vector<Component*> FindCandidatesAnyOrder(std::type_index type, bool includeInactive,
                                                   const std::function<bool(Component&)>& isA);
    Module& AddModule(std::type_index type, std::unique_ptr<Module> module);
    template <class F>
    void EachModule(const char* what, F&& call);

    StageOptions options_;
    base::Log log_;
    base::Random random_;
    Clock clock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Index> index_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<Scenes> scenes_;
    std::unordered_map<std::type_index, base::Ref<base::Trackable>> instances_;
    std::unordered_map<std::type_index, Module*> moduleIndex_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::array<std::string, 32> layers_{};
    std::unique_ptr<World> world_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    bool quitAtFrameEnd_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
};

/// Holds back the Awake and OnEnable of everything made, added or activated while it
/// lives; when the outermost batch ends they run in one go, ordered by the types' wake
/// priority and then in hierarchy order. Scene and template readers wrap their work in
/// one, so that all of a load's objects exist before the first of them wakes.
class WakeBatch {
public:
    explicit WakeBatch(Stage& stage);
    WakeBatch(const WakeBatch&) = delete;
    WakeBatch& operator=(const WakeBatch&) = delete;
    ~WakeBatch();

private:
    Stage& stage_;
};

template <class T>
T* Stage::FindObjectOfType(bool includeInactive) {
    auto found = FindCandidates(typeid(T), includeInactive, [](Component& c) { return IsA<T>(c); });
    return found.empty() ? nullptr : CastFound<T>(found.front());
}

template <class T>
std::vector<T*> Stage::FindObjectsOfType(bool includeInactive) {
    auto found = FindCandidates(typeid(T), includeInactive, [](Component& c) { return IsA<T>(c); });
    std::vector<T*> result;
    result.reserve(found.size());
    for (Component* c : found)
        result.push_back(CastFound<T>(c));
    return result;
}

template <class T>
std::vector<T*> Stage::FindObjectsOfTypeAnyOrder(bool includeInactive) {
    auto found = FindCandidatesAnyOrder(typeid(T), includeInactive, [](Component& c) { return IsA<T>(c); });
    std::vector<T*> result;
    result.reserve(found.size());
    for (Component* c : found)
        result.push_back(CastFound<T>(c));
    return result;
}

template <class T>
T* Stage::Instance() const {
    auto it = instances_.find(typeid(T));
    if (it == instances_.end())
        return nullptr;
    base::Trackable* object = it->second.Get();
    return object ? dynamic_cast<T*>(object) : nullptr;
}

template <class T>
void Stage::SetInstance(T* instance) {
    if (!instance) {
        instances_.erase(typeid(T));
        return;
    }
    instances_[typeid(T)] = base::Ref<base::Trackable>(static_cast<base::Trackable*>(instance));
}

template <class M>
M& Stage::Get() {
    auto it = moduleIndex_.find(typeid(M));
    if (it != moduleIndex_.end())
        return static_cast<M&>(*it->second);
    return static_cast<M&>(AddModule(typeid(M), std::make_unique<M>(*this)));
}

template <class M>
M* Stage::TryGet() const {
    auto it = moduleIndex_.find(typeid(M));
    return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
}

}  // namespace stage

/*
 * Takes components from attachment through waking, starting and frame updates to destruction.
 * Attaching a component or activating its object leads to WakeNow, which runs Awake once and then
 * Enable, which fills the frame lists and queues Start. A destroy request sets destroying_ flags
 * that stop further wakes, starts and updates; ProcessDestroys later runs the callbacks and frees
 * the memory. Component code may change the lists being worked through, so those loops go by index
 * or over base::Ref handles tested before use.
 */
#include "stage/world/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include <fmt/format.h>

#include "stage/world/index.h"
#include "stage/world/object.h"
#include "stage/world/scheduler.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace stage {

namespace {

// More rounds than this of destroy callbacks destroying more objects is a loop; the rest
// waits for the next frame.
constexpr int kMaxDestroyRounds = 64;

int WakePriority(const Component& component) {
    return component.Type() ? component.Type()->wakePriority : 0;
}

// Lists a parent before its children. It appends without clearing `out`, which Release uses to
// gather several trees in one vector.
void CollectSubtree(Object& object, std::vector<Object*>& out) {
    out.push_back(&object);
    for (Object* child : object.Children())
        CollectSubtree(*child, out);
}

}  // namespace

World::World(Stage& stage) : stage_(stage) {}

World::~World() = default;

// ---------------------------------------------------------------- objects

Object& World::CreateObject(std::string name, Scene& scene, Object* parent) {
    auto owned = std::make_unique<Object>(stage_, std::move(name));
    Object& object = *owned;
    owned_.emplace(&object, std::move(owned));
    Link(object, parent, scene);
    object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    // A child of a parent that is going away is marked so that components attached to it do not
    // wake. It needs no request of its own: Release collects the parent's subtree afresh and frees
    // this object with it.
    if (parent && parent->destroying_)
        MarkDestroying(object);
    return object;
}

Component& World::Attach(Object& object, std::unique_ptr<Component> component, const ComponentType* type,
                         FrameCallbacks frame) {
    Component& added = *component;
    added.owner_ = &object;
    added.type_ = type ? type : FindComponentType(std::type_index(typeid(added)));
    added.frame_ = frame;
    added.destroying_ = object.destroying_;
    object.components_.push_back(std::move(component));
    stage_.GetIndex().Add(added);
    if (object.activeInHierarchy_ && !added.destroying_)
        RequestWake(added);
    return added;
}

// Does not take the object out of its old list: call Unlink first if it has one, as MoveToScene
// does. A parent's own scene wins over `scene`.
void World::Link(Object& object, Object* parent, Scene& scene) {
    Scene& target = parent ? *parent->scene_ : scene;
    auto& list = parent ? parent->children_ : target.roots_;
    object.parent_ = parent;
    object.siblingIndex_ = list.size();
    list.push_back(&object);
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    for (Object* o : subtree)
        o->scene_ = &target;
    stage_.GetIndex().Touch();
}

void World::Unlink(Object& object) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    std::size_t at = object.siblingIndex_;
    // siblingIndex_ saves a search. If it does not point at the object, the list is searched, and
    // an object that is not there gives at == list.size(), which leaves the list alone.
    if (at >= list.size() || list[at] != &object)
        at = static_cast<std::size_t>(std::find(list.begin(), list.end(), &object) - list.begin());
    if (at < list.size()) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < list.size(); ++i)
            list[i]->siblingIndex_ = i;
    }
    object.parent_ = nullptr;
    stage_.GetIndex().Touch();
}

void World::MoveToScene(Object& root, Scene& scene) {
    Unlink(root);
    Link(root, nullptr, scene);
}

// Settles the flags of the whole subtree before any callback runs. Changes in one walk all go the
// same way: below an object that turns off nothing can turn on, and below one that was off
// everything was off. So one of the two lists stays empty.
void World::RefreshActivity(Object& object) {
    std::vector<Object*> turnedOn;
    std::vector<Object*> turnedOff;
    auto walk = [&](auto& self, Object& o, bool parentActive) -> void {
        const bool now = o.activeSelf_ && parentActive;
        // Everything below depends on this state and its own activeSelf_, so an unchanged object
        // ends the walk here.
        if (now == o.activeInHierarchy_)
            return;
        o.activeInHierarchy_ = now;
        (now ? turnedOn : turnedOff).push_back(&o);
        for (Object* child : o.children_)
            self(self, *child, now);
    };
    walk(walk, object, object.parent_ ? object.parent_->activeInHierarchy_ : true);

    if (!turnedOff.empty()) {
        std::vector<Component*> components;
        for (Object* o : turnedOff)
            for (const auto& c : o->components_)
                components.push_back(c.get());
        std::vector<base::Ref<Component>> alive(components.begin(), components.end());
        // An earlier OnDisable may have switched the object on again; its remaining components
        // then stay enabled.
        for (auto& c : alive)
            if (c && !c->owner_->activeInHierarchy_)
                Disable(*c);
        stage_.GetScheduler().StopOwnedBy(components);
    }
    if (!turnedOn.empty()) {
        BeginWakeBatch();
        for (Object* o : turnedOn)
            for (const auto& c : o->components_)
                wakeQueue_.emplace_back(*c);
        EndWakeBatch();
    }
}

// ---------------------------------------------------------------- callbacks

void World::RequestWake(Component& component) {
    if (batchDepth_ > 0)
        wakeQueue_.emplace_back(component);
    else
        WakeNow(component);
}

void World::EndWakeBatch() {
    // Batches nest: with two open, the first end leaves batchDepth_ at 1 and the second wakes
    // everything. From then on the depth is 0, so a component attached by one of these callbacks
    // wakes at once.
    if (--batchDepth_ > 0)
        return;
    std::vector<base::Ref<Component>> batch;
    while (!wakeQueue_.empty()) {
        batch.clear();
        // Moved to a local list, because an Awake that opens a batch of its own appends to
        // wakeQueue_. Empty handles go next, as the sort dereferences both sides.
        batch.swap(wakeQueue_);
        std::erase_if(batch, [](const base::Ref<Component>& c) { return !c; });
        std::stable_sort(batch.begin(), batch.end(),
                         [](const base::Ref<Component>& a, const base::Ref<Component>& b) {
                             const int pa = WakePriority(*a);
                             const int pb = WakePriority(*b);
                             if (pa != pb)
                                 return pa < pb;
                             return Index::Before(*a, *b);
                         });
        for (auto& c : batch)
            if (c)
                WakeNow(*c);
    }
}

void World::WakeNow(Component& component) {
    // An inactive object loses nothing here: RefreshActivity queues its components again on
    // activation. The flags tested below let a component queued twice wake once.
    if (component.destroying_ || !component.owner_->activeInHierarchy_)
        return;
    if (!component.awoken_) {
        // Set before the call, so a wake requested from within Awake does not run it again. An
        // Awake that throws counts as done, and the component can still be enabled.
        component.awoken_ = true;
        Call(component, "Awake", [&] { component.Awake(); });
    }
    // Awake may have disabled the component, deactivated its object or destroyed it.
    if (component.enabled_ && !component.enabledCalled_ && !component.destroying_ &&
        component.owner_->activeInHierarchy_)
        Enable(component);
}

// The flag and the lists come before OnEnable, so an OnEnable that disables its component leaves
// Disable a finished state to undo. A component switched off and on before its Start is listed
// twice; RunStarts tests started_ and runs it once.
void World::Enable(Component& component) {
    component.enabledCalled_ = true;
    AddToFrameLists(component);
    if (!component.started_)
        pendingStart_.emplace_back(component);
    Call(component, "OnEnable", [&] { component.OnEnable(); });
}

// Without an earlier OnEnable this does nothing, so callers need not check. started_ stays set, so
// enabling again brings no second Start.
void World::Disable(Component& component) {
    if (!component.enabledCalled_)
        return;
    component.enabledCalled_ = false;
    RemoveFromFrameLists(component);
    Call(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled)
        return;
    component.enabled_ = enabled;
    if (component.destroying_)
        return;
    if (!enabled)
        Disable(component);
    else if (component.awoken_ && component.owner_->activeInHierarchy_ && !component.enabledCalled_)
        Enable(component);
    // Not awoken yet: its wake, now or on activation, enables it.
}

void World::LogFailure(const Component& component, const char* what, std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "an exception that is not a std::exception";
    }
    stage_.Log().Error(fmt::format("{}: {} of {} failed: {}", component.Owner().Path(), what,
                                   component.TypeName(), message));
}

// A record holds the component's place in each pass's list; listSlot_ is the record's number, or
// -1 when unlisted. For a component with update and lateUpdate, when those lists hold 4 and 2
// entries, position becomes {-1, 4, 2}. Holes count as entries until Compact closes them.
void World::AddToFrameLists(Component& component) {
    const FrameCallbacks f = component.frame_;
    if (!(f.fixedUpdate || f.update || f.lateUpdate) || component.listSlot_ >= 0)
        return;
    int slot;
    if (!freeRecords_.empty()) {
        slot = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        slot = static_cast<int>(records_.size());
        records_.emplace_back();
    }
    FrameRecord& record = records_[static_cast<std::size_t>(slot)];
    record.component = &component;
    const bool wanted[kPassCount] = {f.fixedUpdate, f.update, f.lateUpdate};
    for (int pass = 0; pass < kPassCount; ++pass) {
        record.position[pass] = -1;
        if (!wanted[pass])
            continue;
        record.position[pass] = static_cast<int>(lists_[pass].items.size());
        lists_[pass].items.push_back(&component);
    }
    component.listSlot_ = slot;
}

void World::RemoveFromFrameLists(Component& component) {
    if (component.listSlot_ < 0)
        return;
    FrameRecord& record = records_[static_cast<std::size_t>(component.listSlot_)];
    for (int pass = 0; pass < kPassCount; ++pass) {
        if (record.position[pass] < 0)
            continue;
        // Left as a hole: a pass may be walking the list; it is closed before the next.
        lists_[pass].items[static_cast<std::size_t>(record.position[pass])] = nullptr;
        lists_[pass].holes = true;
        record.position[pass] = -1;
    }
    record.component = nullptr;
    freeRecords_.push_back(component.listSlot_);
    component.listSlot_ = -1;
}

// Closes holes in place and keeps the order: A, null, B, null, C becomes A, B, C, and the
// positions of B and C go from 2 and 4 to 1 and 2. Without that update, RemoveFromFrameLists would
// clear another component's entry.
void World::Compact(Pass pass) {
    FrameList& list = lists_[pass];
    std::size_t kept = 0;
    for (Component* c : list.items) {
        if (!c)
            continue;
        records_[static_cast<std::size_t>(c->listSlot_)].position[pass] = static_cast<int>(kept);
        list.items[kept++] = c;
    }
    list.items.resize(kept);
    list.holes = false;
}

void World::RunPass(Pass pass, void (Component::*callback)(), const char* what) {
    FrameList& list = lists_[pass];
    if (list.holes)
        Compact(pass);
    // Components enabled during the pass are appended; they wait for the next one.
    const std::size_t count = list.items.size();
    // By index, since an append may move the array. Entries are read just before their call: if
    // the first of three disables and re-enables the second, entry 1 is null and the new entry 3
    // lies beyond count, so the second misses this pass.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        if (!c || !c->started_ || c->destroying_)
            continue;
        Call(*c, what, [c, callback] { (c->*callback)(); });
    }
}

void World::RunStarts() {
    // By index: a Start may enable more components, which start in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c)
            continue;
        // One that was disabled before its start is listed again when enabled.
        if (c->started_ || c->destroying_ || !c->enabledCalled_)
            continue;
        c->started_ = true;
        Call(*c, "Start", [c] { c->Start(); });
    }
    pendingStart_.clear();
}

void World::RunFixedUpdates() {
    RunPass(kFixed, &Component::FixedUpdate, "FixedUpdate");
}
void World::RunUpdates() {
    RunPass(kUpdate, &Component::Update, "Update");
}
void World::RunLateUpdates() {
    RunPass(kLate, &Component::LateUpdate, "LateUpdate");
}

// Gathers first and calls afterwards, so callbacks that change the trees do not disturb the walk.
// Disabled and inactive components are included once awoken.
void World::ApplicationEvent(bool quit, bool paused) {
    std::vector<base::Ref<Component>> components;
    auto addScene = [&](const Scene& scene) {
        for (Object* root : scene.RootObjects()) {
            std::vector<Object*> subtree;
            CollectSubtree(*root, subtree);
            for (Object* o : subtree)
                for (const auto& c : o->components_)
                    if (c->awoken_ && !c->destroying_)
                        components.emplace_back(*c);
        }
    };
    for (Scene* scene : stage_.GetScenes().Loaded())
        addScene(*scene);
    addScene(stage_.GetScenes().KeptScene());
    for (auto& c : components) {
        if (!c)
            continue;
        if (quit)
            Call(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        else
            Call(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

// ---------------------------------------------------------------- destroying

void World::MarkDestroying(Object& object) {
    object.destroying_ = true;
    for (const auto& c : object.components_)
        c->destroying_ = true;
    for (Object* child : object.children_)
        MarkDestroying(*child);
}

void World::RequestDestroy(Object& object) {
    if (object.destroying_)
        return;
    MarkDestroying(object);
    destroyObjects_.emplace_back(object);
}

void World::RequestDestroy(Component& component) {
    if (component.destroying_)
        return;
    component.destroying_ = true;
    destroyComponents_.emplace_back(component);
}

// A round takes the requests made so far; those its callbacks make form the next. Single
// components go before objects, so one requested along with its object has already left
// components_ and gets OnDestroy once. After rounds 0 to 63 the remaining requests stay queued.
void World::ProcessDestroys() {
    std::vector<base::Ref<Object>> objects;
    std::vector<base::Ref<Component>> components;
    std::vector<Object*> released;
    for (int round = 0; HasPendingDestroys(); ++round) {
        if (round == kMaxDestroyRounds) {
            stage_.Log().Error("destroy callbacks keep destroying more objects; the rest waits a frame");
            return;
        }
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        for (auto& c : components)
            if (c)
                DestroyComponentNow(*c);
        for (auto& o : objects)
            if (o)
                RunDestroyCallbacks(*o);
        // Freed together: unloading a scene of many roots costs one pass, not one per root.
        released.clear();
        for (auto& o : objects)
            if (o)
                released.push_back(o.Get());
        objects.clear();
        components.clear();
        Release(released);
    }
}

// Bypasses the queue, so the reference is dead on return. InCallback is not tested here: calling
// this outside callbacks is up to the caller.
void World::DestroyNow(Object& object) {
    RunDestroyCallbacks(object);
    Object* root[] = {&object};
    Release(root);
}

// The whole subtree gets its OnDisable calls before the first OnDestroy. A component that awoke
// but is disabled gets OnDestroy alone; one that never awoke gets neither. Routines are stopped
// last, so those started by these callbacks end as well.
void World::RunDestroyCallbacks(Object& object) {
    if (!object.destroying_)
        MarkDestroying(object);
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Component*> components;
    for (Object* o : subtree)
        for (const auto& c : o->components_)
            components.push_back(c.get());
    {
        std::vector<base::Ref<Component>> alive(components.begin(), components.end());
        for (auto& c : alive)
            if (c)
                Disable(*c);
        for (auto& c : alive)
            if (c && c->awoken_)
                Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    stage_.GetScheduler().StopOwnedBy(components);
}

void World::Release(std::span<Object* const> roots) {
    // A root below another root of the batch goes with that one.
    std::unordered_set<const Object*> batch(roots.begin(), roots.end());
    std::vector<Object*> tops;
    for (Object* root : roots) {
        bool covered = false;
        // Climbs from the parent upwards. With A and C requested and C below B below A, the climb
        // from C meets A at its second step, so A is a top and C goes with it.
        for (const Object* o = root->parent_; o && !covered; o = o->parent_)
            covered = batch.count(o) != 0;
        if (!covered)  // each object is asked for once: RequestDestroy skips the marked
            tops.push_back(root);
    }
    const std::unordered_set<const Object*> leaving(tops.begin(), tops.end());
    std::vector<std::vector<Object*>*> lists;
    std::unordered_set<const std::vector<Object*>*> seen;
    for (Object* top : tops) {
        // Tops under the same parent or scene share one list, which is swept and renumbered once,
        // however many of them leave it.
        auto* list = top->parent_ ? &top->parent_->children_ : &top->scene_->roots_;
        if (seen.insert(list).second)
            lists.push_back(list);
    }
    for (auto* list : lists) {
        std::erase_if(*list, [&](const Object* o) { return leaving.count(o) != 0; });
        for (std::size_t i = 0; i < list->size(); ++i)
            (*list)[i]->siblingIndex_ = i;
    }
    // The callbacks may have added children or components: free what is there now.
    std::vector<Object*> subtree;
    for (Object* top : tops) {
        top->parent_ = nullptr;
        CollectSubtree(*top, subtree);
    }
    Index& index = stage_.GetIndex();
    // Everything in the batch ends its life before the first object is freed, hence the separate
    // loop for freeing.
    for (Object* o : subtree) {
        for (const auto& c : o->components_) {
            Forget(*c);
            c->EndLife();
        }
        index.RemoveTagged(*o);
        o->EndLife();
    }
    for (Object* o : subtree)
        owned_.erase(o);
    index.Touch();
}

void World::DestroyComponentNow(Component& component) {
    Disable(component);
    if (component.awoken_)
        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    Component* owner[] = {&component};
    stage_.GetScheduler().StopOwnedBy(owner);
    Forget(component);
    component.EndLife();
    // The erase frees the component, so its pointer must be out of the frame lists, the scheduler
    // and the index by now.
    auto& list = component.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end())
        list.erase(it);
    stage_.GetIndex().Touch();
}

void World::Forget(Component& component) {
    RemoveFromFrameLists(component);
    stage_.GetIndex().Remove(component);
}

// Demangles once per dynamic type and falls back to the mangled name on failure. The returned
// reference survives later insertions, since unordered_map does not move its elements.
const std::string& World::CppTypeName(const Component& component) {
    const std::type_index type(typeid(component));
    auto it = cppNames_.find(type);
    if (it != cppNames_.end())
        return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(component).name();
    std::free(demangled);
    return cppNames_.emplace(type, std::move(name)).first->second;
}

}  // namespace stage

/*
 * Builds the parts of a stage, drives them through one frame per Tick and takes them down in a
 * fixed order. Most calls on objects are handed on to the world, the index or the scene list,
 * while this code keeps the frame order, the module list, the layer names and the quit state
 * itself. Modules take part through hooks called between the world's own phases. Tick and Quit
 * both check whether a callback is running: Tick then refuses, and Quit puts its work off to the
 * end of the frame.
 */
#include "stage/world/stage.h"

#include <stdexcept>

#include <fmt/format.h>

#include "stage/world/content.h"
#include "stage/world/index.h"
#include "stage/world/scene_reader.h"
#include "stage/world/scheduler.h"
#include "stage/world/world.h"

namespace stage {

namespace {

constexpr double kStepTolerance = 1e-6;  // frame times summed in floats fall short of a step by this much

}  // namespace

// The seed is read from options_ because the parameter has been moved from by then; this relies on
// options_ being declared before random_.
Stage::Stage(StageOptions options) : options_(std::move(options)), random_(options_.seed) {
    layers_[0] = "Default";
    clock_.SetFixedDeltaTime(options_.fixedDeltaTime);
    world_ = std::make_unique<World>(*this);
    index_ = std::make_unique<Index>();
    scheduler_ = std::make_unique<Scheduler>(*this);
    content_ = std::make_unique<Content>(*this, options_.contentRoot);
    scenes_ = std::make_unique<Scenes>(*this);
    // The lambda looks at scenes_ when it is called, not now. The null check matters in the
    // destructor, where the index outlives the scenes.
    index_->SetScenes([this] { return scenes_ ? scenes_->AllScenes() : std::vector<Scene*>{}; });
}

Stage::~Stage() {
    // Quitting comes first so that destroy callbacks still find the modules and all other parts in
    // place.
    Quit();
    // Last made, first gone: a module may lean on those made before it.
    while (!modules_.empty()) {
        Module* module = modules_.back().get();
        // The lookup entry goes before the module does, so TryGet from another destructor yields
        // null instead of a dangling pointer. The search is by value because modules_ does not
        // hold the type key.
        std::erase_if(moduleIndex_, [module](const auto& entry) { return entry.second == module; });
        modules_.pop_back();
    }
    // Reset by hand because members die in reverse order of declaration, which would free world_
    // before scenes_.
    scenes_.reset();
    content_.reset();
    scheduler_.reset();
    world_.reset();
    index_.reset();
}

template <class F>
void Stage::EachModule(const char* what, F&& call) {
    // By index: a module's hook may create another module.
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        // The reference survives growth of modules_, since the vector moves only the owning
        // pointers. A module appended during the pass gets the same hook in that pass.
        Module& module = *modules_[i];
        try {
            call(module);
        } catch (const std::exception& e) {
            // A failing hook is logged and the remaining modules still run; only std::exception is
            // caught, anything else leaves Tick.
            log_.Error(fmt::format("{} of module {} failed: {}", what, typeid(module).name(), e.what()));
        }
    }
}

void Stage::Tick(float realSeconds) {
    if (quit_)
        return;
    if (world_->InCallback()) {
        log_.Error("Tick was called from inside a callback or routine; the call is ignored");
        return;
    }
    const float delta = clock_.Advance(realSeconds, options_.maximumDeltaTime);
    EachModule("BeginFrame", [](Module& m) { m.BeginFrame(); });
    scenes_->Process();
    world_->RunStarts();

    // Read once per frame, so a fixed step changed by a hook or callback applies from the next
    // Tick.
    const double step = clock_.FixedDeltaTime();
    fixedAccumulator_ += delta;
    // With a step of 0.02, an empty accumulator and a delta of 0.05, two steps run and 0.01 is
    // carried over. The test for step > 0 prevents an endless loop, as a zero step would never
    // drain the accumulator.
    while (step > 0 && fixedAccumulator_ + kStepTolerance >= step) {
        fixedAccumulator_ -= step;
        world_->RunStarts();
        EachModule("FixedStep", [step](Module& m) { m.FixedStep(static_cast<float>(step)); });
        world_->RunFixedUpdates();
        EachModule("AfterFixedStep", [](Module& m) { m.AfterFixedStep(); });
        scheduler_->ResumeFixed();
    }
    // A step let in by the tolerance leaves a tiny negative rest: 0.0199995 - 0.02 = -0.0000005.
    // It is dropped so that it does not delay later steps.
    if (fixedAccumulator_ < 0)
        fixedAccumulator_ = 0;

    // Repeated here because the fixed steps may have created components since the last call, or no
    // fixed step may have run.
    world_->RunStarts();
    world_->RunUpdates();
    scheduler_->ResumeFrame();
    world_->RunLateUpdates();
    EachModule("Present", [](Module& m) { m.Present(); });
    scheduler_->ResumeEndOfFrame();
    world_->ProcessDestroys();
    EachModule("EndFrame", [](Module& m) { m.EndFrame(); });
    // The frame's callbacks are over by now, so this call takes the full path through Quit.
    if (quitAtFrameEnd_)
        Quit();
}

void Stage::Quit() {
    if (quit_)
        return;
    if (world_->InCallback()) {
        // The caller's own object would be freed under it.
        quitAtFrameEnd_ = true;
        // Lets the program's own loop learn of the quit through QuitRequested.
        quitRequested_ = true;
        return;
    }
    // Set before any callback runs, so a Quit called from one of them returns at once.
    quit_ = true;
    world_->ApplicationEvent(true, false);
    for (Scene* scene : scenes_->AllScenes())
        for (Object* root : scene->RootObjects())
            world_->RequestDestroy(*root);
    world_->ProcessDestroys();
    // Comes after the destroy callbacks, so routines started by those are stopped too.
    scheduler_->StopAll();
    scenes_->FreeClosed();
}

void Stage::SetPaused(bool paused) {
    // Stored before the event goes out, so callbacks see the new value in IsPaused. Repeating the
    // same value sends the event again.
    paused_ = paused;
    world_->ApplicationEvent(false, paused);
}

Object& Stage::CreateObject(std::string name) {
    return world_->CreateObject(std::move(name), scenes_->Active(), nullptr);
}

Object& Stage::CreateObject(std::string name, Scene& scene) {
    return world_->CreateObject(std::move(name), scene, nullptr);
}

Object& Stage::CreateObject(std::string name, Object& parent) {
    return world_->CreateObject(std::move(name), parent.GetScene(), &parent);
}

Object& Stage::Instantiate(std::string_view templateName, Object* parent) {
    return ReadTemplate(*this, templateName, parent, nullptr, nullptr);
}

Object& Stage::Instantiate(std::string_view templateName, Vec3 position, Quat rotation, Object* parent) {
    return ReadTemplate(*this, templateName, parent, &position, &rotation);
}

void Stage::Destroy(Object& object) {
    world_->RequestDestroy(object);
}

void Stage::Destroy(Component& component) {
    world_->RequestDestroy(component);
}

void Stage::DestroyImmediate(Object& object) {
    world_->DestroyNow(object);
}

void Stage::KeepAcrossLoads(Object& object) {
    // This check comes first, so a child is refused even if its root is already kept. Moving a
    // child alone would put it in a different scene from its parent.
    if (object.Parent()) {
        log_.Error(fmt::format("\"{}\" cannot be kept across loads: only a root object can", object.Path()));
        return;
    }
    if (object.GetScene().IsKeptScene())
        return;
    world_->MoveToScene(object, scenes_->KeptScene());
}

std::vector<Component*> Stage::FindCandidates(std::type_index type, bool includeInactive,
                                              const std::function<bool(Component&)>& isA) {
    // Kept out of the header's templates so that Index needs only a forward declaration there.
    return index_->Find(type, includeInactive, isA);
}

std::vector<Component*> Stage::FindCandidatesAnyOrder(std::type_index type, bool includeInactive,
                                                      const std::function<bool(Component&)>& isA) {
    return index_->FindAnyOrder(type, includeInactive, isA);
}

Object* Stage::FindWithTag(std::string_view tag) {
    auto found = index_->FindTagged(tag, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Object*> Stage::FindAllWithTag(std::string_view tag) {
    return index_->FindTagged(tag, false);
}

// Splits off the root's name and leaves the rest to FindChild: "/Canvas/Back Button" gives
// "Canvas" and "Back Button", while "Canvas" alone gives the root itself. An inactive match does
// not end the search, so a later root of the same name can still answer.
Object* Stage::Find(std::string_view path) {
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::vector<Scene*> scenes = scenes_->Loaded();
    // Added last, so objects in loaded scenes win over kept ones of the same path.
    scenes.push_back(&scenes_->KeptScene());
    for (Scene* scene : scenes) {
        for (Object* root : scene->RootObjects()) {
            if (root->Name() != rootName || root->IsBeingDestroyed())
                continue;
            Object* found = rest.empty() ? root : root->FindChild(rest);
            if (found && found->ActiveInHierarchy())
                return found;
        }
    }
    return nullptr;
}

// Get constructs the module before calling this. If its constructor asks for another module, that
// one is listed first and therefore destroyed later.
Module& Stage::AddModule(std::type_index type, std::unique_ptr<Module> module) {
    Module& added = *module;
    modules_.push_back(std::move(module));
    moduleIndex_[type] = &added;
    return added;
}

int Stage::LayerIndex(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first free
    // one.
    if (name.empty())
        return -1;
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name)
            return static_cast<int>(i);
    return -1;
}

const std::string& Stage::LayerName(int index) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    if (index < 0 || index >= static_cast<int>(layers_.size()))
        return kNone;
    return layers_[static_cast<std::size_t>(index)];
}

int Stage::DefineLayer(std::string name) {
    if (name.empty())
        throw std::invalid_argument("a layer needs a name");
    if (const int known = LayerIndex(name); known >= 0)
        return known;
    // Starts at 1 because layer 0 is taken by "Default".
    for (std::size_t i = 1; i < layers_.size(); ++i) {
        if (layers_[i].empty()) {
            layers_[i] = std::move(name);
            return static_cast<int>(i);
        }
    }
    throw std::runtime_error(fmt::format("cannot name layer \"{}\": all 32 layers have names", name));
}

// Sets one bit per layer: names at indices 0 and 3 give 1 | 8 = 9, and an empty list gives 0. An
// unknown name throws rather than quietly leaving a bit out.
std::uint32_t Stage::LayerMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int index = LayerIndex(name);
        if (index < 0)
            throw std::invalid_argument(fmt::format("unknown layer \"{}\"", name));
        mask |= 1u << index;
    }
    return mask;
}

WakeBatch::WakeBatch(Stage& stage) : stage_(stage) {
    stage_.GetWorld().BeginWakeBatch();
}

// Held-back wakes run from here, at the end of the scope, so code inside the batch must not expect
// its new objects to be awake.
WakeBatch::~WakeBatch() {
    stage_.GetWorld().EndWakeBatch();
}

}  // namespace stage

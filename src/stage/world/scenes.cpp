/*
 * Owns the scenes of a stage and carries out loads and unloads. Queued requests advance by at most
 * one step a frame in `Process`, while `LoadNow` and `LoadFromText` work within the call; all
 * loads meet in `Build`. There the new scene is read first and, for a single load, the old ones
 * are closed before it wakes. A closed scene moves from `scenes_` to `closing_` and stays there
 * until its last root object is gone.
 */
#include "stage/world/scenes.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scene_reader.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"
#include "stage/world/world.h"

namespace stage {

namespace {

// Names the scene made at start-up and the one made when the last loaded scene closes, so that
// there is an active scene.
constexpr std::string_view kUntitled = "Untitled";

std::string SceneFile(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}

/// Event handlers are game code: one that throws is logged and the others still run.
template <class F>
void Notify(Stage& stage, std::string_view what, F&& raise) {
    try {
        raise();
    } catch (const std::exception& e) {
        stage.Log().Error(fmt::format("a handler of {} failed: {}", what, e.what()));
    } catch (...) {
        stage.Log().Error(fmt::format("a handler of {} failed", what));
    }
}

}  // namespace

// One queued load or unload. `text` is empty until the first step of a load has read the file; the
// next step builds from it.
struct Scenes::Pending {
    std::shared_ptr<SceneOperation> operation;
    std::string name;
    LoadMode mode = LoadMode::Single;
    bool unload = false;
    std::int64_t lastFrame = 0;  // the frame of the last step; the next comes in a later one
    std::optional<std::string> text;
};

Scenes::Scenes(Stage& stage) : stage_(stage) {
    keptOwner_ = std::make_unique<Scene>(stage, std::string(Scene::kKeptSceneName));
    kept_ = keptOwner_.get();
    kept_->loaded_ = true;
    // The highest serial there is, so the kept scene sorts after the numbered ones. It lives
    // outside `scenes_`, which keeps it out of `Loaded` and out of reach of `Close`.
    kept_->serial_ = std::numeric_limits<std::uint64_t>::max();
    Scene& first = NewScene(std::string(kUntitled));
    first.loaded_ = true;
    active_ = &first;
}

// Defined here because destroying `pending_` needs the full `Pending` type, which the header only
// declares.
Scenes::~Scenes() = default;

// The scene starts as not loaded, and `Find` and `Loaded` pass over it until the caller sets
// `loaded_`. References to it survive growth of the vector, which holds pointers.
Scene& Scenes::NewScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(stage_, std::move(name)));
    scenes_.back()->serial_ = nextSerial_++;
    return *scenes_.back();
}

std::shared_ptr<SceneOperation> Scenes::Load(std::string_view name, LoadMode mode) {
    auto operation = std::make_shared<SceneOperation>();
    operation->sceneName_ = std::string(name);
    auto pending = std::make_unique<Pending>();
    pending->operation = operation;
    pending->name = std::string(name);
    pending->mode = mode;
    // Counts the current frame as used. A load asked for in frame 10 reads its file in frame 11 at
    // the earliest and builds in frame 12.
    pending->lastFrame = stage_.GetClock().FrameCount();
    pending_.push_back(std::move(pending));
    return operation;
}

std::shared_ptr<SceneOperation> Scenes::Unload(std::string_view name) {
    auto operation = Load(name, LoadMode::Additive);
    // `Load` has just appended this entry, so it is the last one. An unload never looks at the
    // mode passed above.
    pending_.back()->unload = true;
    return operation;
}

Scene& Scenes::LoadNow(std::string_view name, LoadMode mode) {
    const std::string file = SceneFile(name);
    const std::optional<std::string> text = stage_.GetContent().ReadText(file);
    if (!text)
        throw SceneError(file, "", "there is no such scene");
    return Build(name, *text, mode, file);
}

Scene& Scenes::LoadFromText(std::string_view name, std::string_view json, LoadMode mode,
                            std::string_view file) {
    // The name is for error messages; the text comes from the caller and no scene file is opened
    // here.
    const std::string fileName = file.empty() ? SceneFile(name) : std::string(file);
    return Build(name, json, mode, fileName);
}

Scene& Scenes::Build(std::string_view name, std::string_view json, LoadMode mode, std::string_view file) {
    const std::string fileName(file);
    Scene& scene = NewScene(std::string(name));
    {
        // The new objects wake only once the scene is whole and the old scenes are gone,
        // so a scene that fails to read leaves everything as it was.
        WakeBatch batch(stage_);
        try {
            ReadScene(stage_, scene, json, fileName);
        } catch (...) {
            // `ReadScene` has already undone its objects; this removes the scene entry itself,
            // after which `scene` must not be used.
            Discard(scene);
            throw;
        }
        // Must come before `SetActive`, which throws for a scene that is not loaded.
        scene.loaded_ = true;
        if (mode == LoadMode::Single) {
            // Done before the old scenes close, or `Close` would find the active scene going away
            // and choose a substitute or make an untitled one.
            SetActive(scene);
            // `Loaded` returns a list of its own, so `Close` can take scenes out of `scenes_`
            // during this loop.
            for (Scene* old : Loaded())
                if (old != &scene)
                    Close(*old);
        }
        Notify(stage_, "OnSceneRead", [&] { OnSceneRead.Raise(scene); });
    }
    // Raised after the batch has ended, whereas `OnSceneRead` is raised while it still holds the
    // wakes back.
    Notify(stage_, "OnSceneLoaded", [&] { OnSceneLoaded.Raise(scene, mode); });
    return scene;
}

void Scenes::Discard(Scene& scene) {
    World& world = stage_.GetWorld();
    // Never woken, so no callback of theirs can be running: freed at once.
    while (!scene.roots_.empty())
        world.DestroyNow(*scene.roots_.back());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != scenes_.end())
        scenes_.erase(it);
}

void Scenes::Close(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // The kept scene and scenes that are already closing are not in `scenes_`, so closing them
    // does nothing.
    if (it == scenes_.end())
        return;
    scene.loaded_ = false;
    // Ownership moves before the entry is erased, so the scene outlives its place in the list
    // while its objects are destroyed.
    closing_.push_back(std::move(*it));
    scenes_.erase(it);
    World& world = stage_.GetWorld();
    for (Object* root : scene.roots_)
        world.RequestDestroy(*root);
    // Inside a callback the objects may be on the call stack: they go at the end of the frame.
    if (!world.InCallback())
        world.ProcessDestroys();
    if (active_ == &scene) {
        active_ = nullptr;
        const auto loaded = Loaded();
        // The oldest scene still loaded takes over; with none left, a new untitled one does.
        if (!loaded.empty()) {
            SetActive(*loaded.front());
        } else {
            Scene& empty = NewScene(std::string(kUntitled));
            empty.loaded_ = true;
            SetActive(empty);
        }
    }
    Notify(stage_, "OnSceneUnloaded", [&] { OnSceneUnloaded.Raise(scene); });
    // Comes after the event because it may delete `scene`. If roots remain, a later `Process`
    // frees it.
    FreeClosed();
}

void Scenes::FreeClosed() {
    std::erase_if(closing_, [](const std::unique_ptr<Scene>& scene) { return scene->roots_.empty(); });
}

// A failed operation also counts as done with full progress, so callers tell failure from success
// by `error_`.
void Scenes::Fail(SceneOperation& operation, const std::string& message) {
    operation.error_ = message;
    operation.done_ = true;
    operation.progress_ = 1;
    stage_.Log().Error(message);
}

void Scenes::Process() {
    FreeClosed();
    const std::int64_t frame = stage_.GetClock().FrameCount();
    // Index by index: a handler may ask for more loads, which wait for a later frame.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Taken from the pointer and not the vector slot, so it stays valid if a handler adds
        // requests and the vector grows.
        Pending& pending = *pending_[i];
        SceneOperation& operation = *pending.operation;
        if (operation.done_ || pending.lastFrame >= frame)
            continue;
        pending.lastFrame = frame;
        if (pending.unload) {
            // Searches `Loaded`, so the kept scene cannot be unloaded by name. Of scenes with the
            // same name, the oldest goes.
            Scene* scene = nullptr;
            for (Scene* loaded : Loaded())
                if (loaded->Name() == pending.name) {
                    scene = loaded;
                    break;
                }
            if (!scene) {
                Fail(operation, fmt::format("cannot unload scene \"{}\": it is not loaded", pending.name));
                continue;
            }
            Close(*scene);
            operation.progress_ = 1;
            operation.done_ = true;
            continue;
        }
        if (!pending.text) {
            const std::string file = SceneFile(pending.name);
            pending.text = stage_.GetContent().ReadText(file);
            if (!pending.text) {
                Fail(operation, fmt::format("{}: there is no such scene", file));
                continue;
            }
            operation.progress_ = 0.5f;
            continue;
        }
        try {
            Build(pending.name, *pending.text, pending.mode, SceneFile(pending.name));
            operation.progress_ = 1;
            operation.done_ = true;
        } catch (const std::exception& e) {
            Fail(operation, e.what());
        } catch (...) {
            Fail(operation, fmt::format("scene \"{}\" failed to load", pending.name));
        }
    }
    // Removed only after the loop, which keeps its indexes right. The caller's shared pointer
    // keeps the finished operation readable.
    std::erase_if(pending_, [](const std::unique_ptr<Pending>& p) { return p->operation->done_; });
}

Scene* Scenes::Find(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (scene->loaded_ && scene->Name() == name)
            return scene.get();
    // Checked last, so a loaded scene of the same name comes first.
    return kept_->Name() == name ? kept_ : nullptr;
}

bool Scenes::IsLoaded(std::string_view name) const {
    return Find(name) != nullptr;
}

Scene& Scenes::Active() const {
    return *active_;
}

void Scenes::SetActive(Scene& scene) {
    if (&scene == active_)
        return;
    // The kept scene is refused, so new objects do not outlive single loads just because they went
    // to the active scene.
    if (!scene.loaded_ || scene.IsKeptScene())
        throw std::invalid_argument(fmt::format("scene \"{}\" cannot be the active scene", scene.Name()));
    active_ = &scene;
    Notify(stage_, "OnActiveSceneChanged", [&] { OnActiveSceneChanged.Raise(scene); });
}

std::vector<Scene*> Scenes::Loaded() const {
    std::vector<Scene*> result;
    for (const auto& scene : scenes_)
        if (scene->loaded_)
            result.push_back(scene.get());
    return result;
}

// Counts as loaded at once, but is not made active and raises no event.
Scene& Scenes::CreateEmpty(std::string name) {
    Scene& scene = NewScene(std::move(name));
    scene.loaded_ = true;
    return scene;
}

// Does not filter on `loaded_`, so a scene that is still being read is included too.
std::vector<Scene*> Scenes::AllScenes() const {
    std::vector<Scene*> result;
    for (const auto& scene : scenes_)
        result.push_back(scene.get());
    result.push_back(kept_);
    for (const auto& scene : closing_)
        result.push_back(scene.get());
    return result;
}

}  // namespace stage

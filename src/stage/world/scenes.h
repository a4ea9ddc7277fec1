#pragma once
/// Scenes: named sets of root objects read from "scenes/NAME.json" in content.
///
/// A single load replaces every loaded scene except the objects kept across loads;
/// an additive load adds one. Loads finish in a later frame: the operation reports
/// progress, then the scene's objects are created and woken (all wakes before any
/// start), then `OnSceneLoaded` is raised. Unloading destroys the scene's objects with
/// their callbacks and raises `OnSceneUnloaded`. A routine may unload its own scene.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/routine.h"

namespace stage {

class Object;
class Stage;

enum class LoadMode { Single, Additive };

class Scene final : public base::Trackable {
public:
    Scene(Stage& stage, std::string name) : stage_(&stage), name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    /// The scene that keeps objects across loads has this name.
    static constexpr std::string_view kKeptSceneName = "KeepAcrossLoads";
    bool IsKeptScene() const { return name_ == kKeptSceneName; }
    std::span<Object* const> RootObjects() const { return roots_; }
    Stage& GetStage() const { return *stage_; }
    /// Grows with each scene made; orders scenes for finding (the kept scene is last).
    std::uint64_t LoadSerial() const { return serial_; }

private:
    friend class Scenes;
    friend class Object;
    friend class Stage;
    friend class World;
    Stage* stage_;
    std::string name_;
    bool loaded_ = false;
    std::uint64_t serial_ = 0;
    std::vector<Object*> roots_;
};

/// The progress of a scene load or unload.
class SceneOperation final : public Operation {
public:
    bool IsDone() const override { return done_; }
    float Progress() const override { return progress_; }
    const std::string& SceneName() const { return sceneName_; }
    /// Set when the scene could not be read; the load then did nothing.
    const std::string& Error() const { return error_; }

private:
    friend class Scenes;
    std::string sceneName_;
    bool done_ = false;
    float progress_ = 0;
    std::string error_;
};

class Scenes {
public:
    explicit Scenes(Stage& stage);
    ~Scenes();

    /// Starts a load that finishes in a later frame.
    std::shared_ptr<SceneOperation> Load(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Loads within this call (start-up, tools and tests). Throws `SceneError` for a bad scene.
    Scene& LoadNow(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Loads a scene from JSON text, within this call; `file` names it in errors.
    Scene& LoadFromText(std::string_view name, std::string_view json, LoadMode mode = LoadMode::Additive,
                        std::string_view file = {});
    std::shared_ptr<SceneOperation> Unload(std::string_view name);

    Scene* Find(std::string_view name) const;
    bool IsLoaded(std::string_view name) const;
    /// New objects go to the active scene.
    Scene& Active() const;
    void SetActive(Scene& scene);
    /// Loaded scenes in load order; the kept scene is not among them.
    std::vector<Scene*> Loaded() const;
    Scene& KeptScene() const { return *kept_; }
    /// A scene that has no file, for objects made by code.
    Scene& CreateEmpty(std::string name);

    /// The scene's objects exist, in the places the scene file gives them, and the
    /// scenes it replaces are gone, but nothing of it has woken yet.
    base::Event<Scene&> OnSceneRead;
    base::Event<Scene&, LoadMode> OnSceneLoaded;
    base::Event<Scene&> OnSceneUnloaded;
    base::Event<Scene&> OnActiveSceneChanged;

    /// Runs pending loads and unloads; the stage calls it once a frame.
    void Process();

private:
    friend class Stage;
    struct Pending;

    Scene& NewScene(std::string name);
    Scene& Build(std::string_view name, std::string_view json, LoadMode mode, std::string_view file);
    void Close(Scene& scene);
    void Discard(Scene& scene);
    void FreeClosed();
    void Fail(SceneOperation& operation, const std::string& message);
    /// Every scene that still holds objects: loaded, kept and closing ones.
    std::vector<Scene*> AllScenes() const;

    Stage& stage_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keptOwner_;
    Scene* kept_ = nullptr;
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<Pending>> pending_;
    // Unloaded scenes whose objects are still being destroyed.
    std::vector<std::unique_ptr<Scene>> closing_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace stage

#pragma once
/// The rules every set-up screen shares, apart from its widgets:
/// - `ArenaPreviewGUIController` has the preview component load the configured map
///   scene;
/// - `ArenaSetupGUIController` shows the map's arenas one at a time (through the
///   map's arena loader, or from the map scene's own collection when it has no
///   loader), moves through the option pages, applies the mission lock and runs Play.
///
/// The lock: in a campaign an arena is its own mission and is never shown locked; a
/// tutorial screen names campaign -1, whose missions are the tutorials; in a match,
/// online or in a scenario, arena i opens once mission i + 1 of the map is unlocked,
/// that is once mission i has been won.

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class IArenaHelper;
class IArenaLoaderHelper;
class IArenaSetupGUIHelper;
class IGameConfigHelper;
class IUserDataHelper;

/// OnArenaLoadComplete of the preview component.
using ArenaLoadCompleteHandler = base::Event<>;

/// The component that loads a set-up screen's map scene and keeps it in view.
class IArenaPreviewGUIHelper {
public:
    virtual ~IArenaPreviewGUIHelper() = default;
    /// Starts loading the named map scene in place of the loaded scenes.
    virtual void LoadArenaPreview(const std::string& levelName) = 0;
    virtual void Destroy() = 0;
    /// The running load's progress, 0 to 1.
    virtual float GetLoadProgress() = 0;
    /// The map's arena loader; none before the map scene has loaded, or when the map has none.
    virtual base::Ref<IArenaLoaderHelper> GetArenaLoaderHelper() = 0;
    /// Raised once the map scene has loaded.
    virtual void AddArenaLoadCompleteHandler(const base::Trackable& owner, std::function<void()> handler) = 0;
    virtual void RemoveArenaLoadCompleteHandler(const base::Trackable& owner) = 0;
};

class ArenaPreviewGUIController {
public:
    void SetArenaGUIHelper(base::Ref<IArenaPreviewGUIHelper> helper) { arenaGUIHelper_ = std::move(helper); }
    void SetGameConfigHelper(base::Ref<IGameConfigHelper> helper) { gameConfigHelper_ = std::move(helper); }
    /// The configured map scene.
    std::string GetMapSceneName();
    /// Loads the configured map scene.
    void Init();

private:
    base::Ref<IArenaPreviewGUIHelper> arenaGUIHelper_;
    base::Ref<IGameConfigHelper> gameConfigHelper_;
};

class ArenaSetupGUIController : public base::Trackable {
public:
    ArenaSetupGUIController() = default;
    ArenaSetupGUIController(const ArenaSetupGUIController&) = delete;
    ArenaSetupGUIController& operator=(const ArenaSetupGUIController&) = delete;
    ~ArenaSetupGUIController() override;

    void SetArenaSetupGUIHelper(base::Ref<IArenaSetupGUIHelper> helper) {
        arenaSetupGUIHelper_ = std::move(helper);
    }
    void SetGameConfigHelper(base::Ref<IGameConfigHelper> helper) { gameConfigHelper_ = std::move(helper); }
    void SetUserDataHelper(base::Ref<IUserDataHelper> helper) { userDataHelper_ = std::move(helper); }
    /// Stores the preview and listens for its map scene.
    void SetArenaPreviewGUIHelper(base::Ref<IArenaPreviewGUIHelper> helper);
    /// Stops listening to the preview.
    void ReleaseArenaPreviewGUIHelper();

    /// Starts over at arena 0 and option page 0.
    void Init();
    /// The map scene has loaded: its loader, if any, and arena 0.
    void HandleArenaLoadComplete();
    void SetArenaIndex(int arenaIndex);

    void HandleNextArenaButtonClick();
    void HandlePreviousArenaButtonClick();
    void NextGUIOption();
    void PreviousGUIOption();
    /// Stops the preview, lets go of the loader and the arenas not chosen, and builds.
    void HandlePlayButtonClick();

    base::Ref<IArenaHelper> GetCurrentArena() const { return currentArena_; }
    int GetCurrentArenaIndex() const { return currentArenaIndex_; }
    /// The arenas of the map scene's own collection; 0 when the map has a loader.
    int GetArenaCount() const { return hasAllArenas_ ? static_cast<int>(allArenas_.size()) : 0; }
    int GUIOptionIndex() const { return guiOptionIndex_; }
    void ResetGUIOptions();

    /// The mission that opens the shown arena is unlocked.
    bool ValidateArena();
    /// The mission that opens the shown arena; throws for a game type without a rule.
    int GetValidateArenaIndex();

private:
    void LoadCurrentArena();
    void HandleArenaSceneLoaded(const base::Ref<IArenaHelper>& arena);
    void UpdateCurrentArena();
    base::Ref<IArenaHelper> FindArena(int arenaIndex);
    void SetCurrentArena(base::Ref<IArenaHelper> arena);
    void ValidateMissionUnlock();

    base::Ref<IArenaSetupGUIHelper> arenaSetupGUIHelper_;
    base::Ref<IGameConfigHelper> gameConfigHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
    base::Ref<IArenaPreviewGUIHelper> arenaPreviewGUIHelper_;
    base::Ref<IArenaLoaderHelper> arenaLoaderHelper_;
    int currentArenaIndex_ = 0;
    base::Ref<IArenaHelper> currentArena_;
    std::vector<base::Ref<IArenaHelper>> allArenas_;
    bool hasAllArenas_ = false;
    int guiOptionIndex_ = 0;
    /// Counts arena loads, so that a load overtaken by a later one is ignored.
    int loadSerial_ = 0;
};

/// Kept for the tutorial screens' data; it holds no rules.
class TutorialArenaSetupController {};

}  // namespace varnholt::kestrane::core

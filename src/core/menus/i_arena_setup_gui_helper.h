#pragma once
/// An arena set-up screen, as the arenas and the arena loader see it: the arena
/// choice, its buttons and previews, and building the game.

#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IArenaHelper;
class IGameConfigHelper;

class IArenaSetupGUIHelper {
public:
    virtual ~IArenaSetupGUIHelper() = default;
    virtual std::vector<base::Ref<IArenaHelper>> GetArenaCollection() = 0;
    virtual base::Ref<IGameConfigHelper> GetGameConfig() = 0;
    virtual void ActivateMissionLock() = 0;
    virtual void DeactivateMissionLock() = 0;
    virtual void UpdateGameOptionContainers(int optionIndex) = 0;
    virtual int GetGameOptionContainerCount() = 0;
    virtual void ShowNextButton() = 0;
    virtual void HideNextButton() = 0;
    virtual void ShowPlayButton() = 0;
    virtual void HidePlayButton() = 0;
    virtual void ShowBackButton() = 0;
    virtual void HideBackButton() = 0;
    // The two "Disablep" names keep the spelling the screens use.
    virtual void DisablepPreviousArenaButton() = 0;
    virtual void EnablePreviousArenaButton() = 0;
    virtual void DisablepNextArenaButton() = 0;
    virtual void EnableNextArenaButton() = 0;
    virtual void BuildGame() = 0;
    virtual void HandleArenaLoaded() = 0;
    virtual void UpdateArenaView(base::Ref<IArenaHelper> arena) = 0;
    virtual void DisableArenaPreview(base::Ref<IArenaHelper> arena) = 0;
    virtual void EnableArenaPreview(base::Ref<IArenaHelper> arena) = 0;
    virtual void EnablePreview() = 0;
    virtual void EnableLoadProgressImage() = 0;
    /// Hides the load progress image; an arena calls it when it has finished enabling.
    virtual void DisableLoadProgressImage() = 0;
    virtual void HideMapInfo() = 0;
    virtual void ShowMapInfo() = 0;
    virtual void SetArenaIndex(int arenaIndex) = 0;
    virtual base::Ref<IArenaHelper> GetCurrentArena() = 0;
};

}  // namespace varnholt::kestrane::core

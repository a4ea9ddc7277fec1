/*
 * Drives the arena choice of a set-up screen, from loading the map scene to starting the game. A
 * change of index goes through LoadCurrentArena, which either asks the loader for a scene and
 * finishes later in HandleArenaSceneLoaded, or reads the screen's own collection and finishes at
 * once. Both ways end in UpdateCurrentArena, which shows the arena, stores the mission id and
 * refreshes the lock. The screen, config and user data helpers must be set before Init, because
 * they are used without a null test.
 */
#include "core/menus/arena_setup_gui_controller.h"

#include "camera/i_camera_orbit_zoom_pan_helper.h"
#include "core/arenas/i_arena_helper.h"
#include "core/arenas/i_arena_loader_helper.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/kestrane_exception.h"
#include "core/menus/i_arena_setup_gui_helper.h"
#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

std::string ArenaPreviewGUIController::GetMapSceneName() {
    return gameConfigHelper_->GetMapSceneName();
}

void ArenaPreviewGUIController::Init() {
    arenaGUIHelper_->LoadArenaPreview(GetMapSceneName());
}

ArenaSetupGUIController::~ArenaSetupGUIController() {
    // The preview holds a handler that captures this, so it has to be removed before the
    // controller goes.
    ReleaseArenaPreviewGUIHelper();
}

void ArenaSetupGUIController::SetArenaPreviewGUIHelper(base::Ref<IArenaPreviewGUIHelper> helper) {
    // Detaches from the old preview while its reference is still held; passing null therefore just
    // stops listening.
    ReleaseArenaPreviewGUIHelper();
    arenaPreviewGUIHelper_ = std::move(helper);
    if (arenaPreviewGUIHelper_)
        arenaPreviewGUIHelper_->AddArenaLoadCompleteHandler(*this, [this] { HandleArenaLoadComplete(); });
}

void ArenaSetupGUIController::ReleaseArenaPreviewGUIHelper() {
    if (arenaPreviewGUIHelper_)
        arenaPreviewGUIHelper_->RemoveArenaLoadCompleteHandler(*this);
    arenaPreviewGUIHelper_ = nullptr;
}

void ArenaSetupGUIController::Init() {
    // With no current arena, the load that follows neither shows the progress image nor disables
    // an earlier arena.
    currentArena_ = nullptr;
    currentArenaIndex_ = 0;
    guiOptionIndex_ = 0;
    LoadCurrentArena();
}

void ArenaSetupGUIController::HandleArenaLoadComplete() {
    // A null loader is a valid result: it sends LoadCurrentArena to the screen's own collection.
    arenaLoaderHelper_ = arenaPreviewGUIHelper_ ? arenaPreviewGUIHelper_->GetArenaLoaderHelper() : nullptr;
    currentArena_ = nullptr;
    currentArenaIndex_ = 0;
    guiOptionIndex_ = 0;
    LoadCurrentArena();
}

void ArenaSetupGUIController::SetArenaIndex(int arenaIndex) {
    currentArenaIndex_ = arenaIndex;
    LoadCurrentArena();
}

void ArenaSetupGUIController::LoadCurrentArena() {
    IArenaSetupGUIHelper& gui = *arenaSetupGUIHelper_;
    // Counted on both paths, so a pending asynchronous load also becomes stale when the collection
    // is used instead.
    ++loadSerial_;
    if (arenaLoaderHelper_) {
        // The progress image appears only when a shown arena is being replaced, not on the first
        // load after a reset.
        if (currentArena_)
            gui.EnableLoadProgressImage();
        // The arrows stay off until the load answers; HandleArenaSceneLoaded turns them back on
        // according to the index.
        gui.DisablepPreviousArenaButton();
        gui.DisablepNextArenaButton();
        gui.DeactivateMissionLock();
        gui.HideMapInfo();
        // The callback keeps its own copy of the number: if loads 4 and 5 overlap, the answer to 4
        // finds loadSerial_ at 5 and is dropped.
        const int serial = loadSerial_;
        base::Ref<ArenaSetupGUIController> self(this);
        arenaLoaderHelper_->LoadSceneAsync(currentArenaIndex_, [self, serial](base::Ref<IArenaHelper> arena) {
            // The screen may have gone, or asked for another arena, while this one loaded.
            if (self && self->loadSerial_ == serial)
                self->HandleArenaSceneLoaded(arena);
        });
        return;
    }
    allArenas_ = gui.GetArenaCollection();
    hasAllArenas_ = true;
    UpdateCurrentArena();
    gui.HandleArenaLoaded();
}

void ArenaSetupGUIController::HandleArenaSceneLoaded(const base::Ref<IArenaHelper>& arena) {
    IArenaSetupGUIHelper& gui = *arenaSetupGUIHelper_;
    if (!arena) {
        // The loader has logged why; the player may pick another arena or go back.
        gui.DisableLoadProgressImage();
        if (currentArenaIndex_ > 0)
            gui.EnablePreviousArenaButton();
        // The last index is the count minus one: with 3 arenas, index 1 still offers a next arena
        // and index 2 does not.
        if (arenaLoaderHelper_ && currentArenaIndex_ < arenaLoaderHelper_->GetArenaCount() - 1)
            gui.EnableNextArenaButton();
        return;
    }
    gui.HandleArenaLoaded();
    UpdateCurrentArena();
    if (currentArenaIndex_ > 0)
        gui.EnablePreviousArenaButton();
    if (hasAllArenas_ && currentArenaIndex_ < static_cast<int>(allArenas_.size()) - 1)
        gui.EnableNextArenaButton();
    gui.ShowMapInfo();
}

void ArenaSetupGUIController::UpdateCurrentArena() {
    IArenaSetupGUIHelper& gui = *arenaSetupGUIHelper_;
    base::Ref<IArenaHelper> arena;
    if (arenaLoaderHelper_) {
        arena = arenaLoaderHelper_->GetCurrentArena();
    } else {
        // Collection arenas are switched here, so the outgoing one is disabled and its camera
        // unpaused before currentArena_ is overwritten.
        if (currentArena_) {
            currentArena_->Disable();
            currentArena_->GetCameraOrbitZoomPanHelper()->UnPause();
        }
        arena = FindArena(currentArenaIndex_);
    }
    currentArena_ = arena;
    // The loader may have no arena to give; the preview, mission id and lock are then left as they
    // were.
    if (!currentArena_)
        return;
    currentArena_->Enable(arenaSetupGUIHelper_);
    gui.EnableArenaPreview(currentArena_);
    gui.EnablePreview();
    currentArena_->GetCameraOrbitZoomPanHelper()->Pause();
    currentArena_->StartPreviewCameraAnimation();
    gui.UpdateArenaView(currentArena_);
    // Stores the zero-based arena index as the mission id, before the lock is worked out for the
    // same index.
    SetCurrentArena(currentArena_);
    ValidateMissionUnlock();
}

base::Ref<IArenaHelper> ArenaSetupGUIController::FindArena(int arenaIndex) {
    // The range is tested before the element is read, and an empty slot counts as not found.
    if (arenaIndex < 0 || arenaIndex >= static_cast<int>(allArenas_.size()) ||
        !allArenas_[static_cast<std::size_t>(arenaIndex)])
        throw KestraneException("Arena not found for arenaIndex: " + std::to_string(arenaIndex) +
                                " | Arena count: " + std::to_string(allArenas_.size()));
    return allArenas_[static_cast<std::size_t>(arenaIndex)];
}

void ArenaSetupGUIController::SetCurrentArena(base::Ref<IArenaHelper> arena) {
    currentArena_ = std::move(arena);
    gameConfigHelper_->SetMissionId(currentArenaIndex_);
}

void ArenaSetupGUIController::HandleNextArenaButtonClick() {
    // Without a collection or a loader this stays 0, so a click at index 0 does nothing.
    int last = 0;
    if (hasAllArenas_)
        last = static_cast<int>(allArenas_.size()) - 1;
    else if (arenaLoaderHelper_)
        last = arenaLoaderHelper_->GetArenaCount() - 1;
    if (currentArenaIndex_ < last) {
        ++currentArenaIndex_;
        LoadCurrentArena();
    }
}

void ArenaSetupGUIController::HandlePreviousArenaButtonClick() {
    if (currentArenaIndex_ > 0) {
        --currentArenaIndex_;
        LoadCurrentArena();
    }
}

void ArenaSetupGUIController::NextGUIOption() {
    IArenaSetupGUIHelper& gui = *arenaSetupGUIHelper_;
    ++guiOptionIndex_;
    gui.UpdateGameOptionContainers(guiOptionIndex_);
    const int pages = gui.GetGameOptionContainerCount();
    // With 3 pages, index 1 is a middle page and index 2 the last, where Next gives way to Play. A
    // count of 0 is treated as the last page.
    if (pages != 0 && guiOptionIndex_ < pages - 1) {
        // Unlike the lock display, this check has no exception for campaigns.
        if (ValidateArena())
            gui.ShowNextButton();
        gui.HidePlayButton();
        gui.ShowBackButton();
        return;
    }
    gui.HideNextButton();
    // Online, the screen decides Play itself.
    if (gameConfigHelper_->GetGameType() != GameTypeId::Multiplayer)
        gui.ShowPlayButton();
    gui.ShowBackButton();
}

void ArenaSetupGUIController::PreviousGUIOption() {
    IArenaSetupGUIHelper& gui = *arenaSetupGUIHelper_;
    if (guiOptionIndex_ > 0) {
        gui.HidePlayButton();
        gui.ShowNextButton();
        --guiOptionIndex_;
        gui.UpdateGameOptionContainers(guiOptionIndex_);
    }
    // Tested after the step back, so arriving at page 0 hides Back at once.
    if (guiOptionIndex_ == 0)
        gui.HideBackButton();
}

void ArenaSetupGUIController::ResetGUIOptions() {
    guiOptionIndex_ = 0;
    arenaSetupGUIHelper_->UpdateGameOptionContainers(0);
}

void ArenaSetupGUIController::HandlePlayButtonClick() {
    if (currentArena_)
        currentArena_->StopPreviewCameraAnimation();
    if (arenaLoaderHelper_)
        arenaLoaderHelper_->Destroy();
    if (hasAllArenas_ && currentArena_) {
        // Arenas are matched by their own index rather than by position in the collection; the
        // chosen one survives for BuildGame, which runs last.
        const int chosen = currentArena_->GetArenaIndex();
        for (const base::Ref<IArenaHelper>& arena : allArenas_)
            if (arena && arena->GetArenaIndex() != chosen)
                arena->Destroy();
    }
    arenaSetupGUIHelper_->BuildGame();
}

int ArenaSetupGUIController::GetValidateArenaIndex() {
    const GameTypeId gameType = gameConfigHelper_->GetGameType();
    switch (gameType) {
        case GameTypeId::Campaign:
        case GameTypeId::Tutorial:
            // The index is used as it stands, so arena 2 asks for mission 2; the game types below
            // ask for mission 3.
            return currentArenaIndex_;
        case GameTypeId::Match:
        case GameTypeId::Multiplayer:
        case GameTypeId::Scenario:
            return currentArenaIndex_ + 1;
        default:
            throw KestraneException("Invalid Game Type on Game Config Helper: " + GameTypeIdName(gameType));
    }
}

bool ArenaSetupGUIController::ValidateArena() {
    // Depends on currentArenaIndex_, so the index must be up to date before this is called.
    return userDataHelper_->MissionIsUnlocked(gameConfigHelper_->GetCampaignId(), GetValidateArenaIndex(),
                                              gameConfigHelper_->GetMapType());
}

void ArenaSetupGUIController::ValidateMissionUnlock() {
    IArenaSetupGUIHelper& gui = *arenaSetupGUIHelper_;
    // The lock is never shown on a campaign.
    if (gameConfigHelper_->GetGameType() == GameTypeId::Campaign || ValidateArena())
        gui.DeactivateMissionLock();
    else
        gui.ActivateMissionLock();
}

}  // namespace varnholt::kestrane::core

/*
 * Connects a set-up screen's widgets to a controller that knows which arena and option page are
 * current. Awake finds the stage's helpers, and OnEnable hands them, with the screen itself, to
 * the controller, so Awake has to succeed first. Button clicks go to the controller, while
 * HandleArenaLoaded and the preview methods change what the screen shows. campaignSceneLoaded_ and
 * currentArena_ carry the load state and the previewed arena between these calls. Play runs
 * through an optional fade to ContinuePlay, and OnDestroy undoes the camera target and the
 * subscriptions.
 */
#include "helpers/setup/arena_setup_gui_helper.h"

#include <algorithm>
#include <cmath>

#include "helpers/arenas/arena_collection_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/bundles/map_preview_asset_bundle_helper.h"
#include "helpers/bundles/map_preview_download_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/setup/arena_preview_gui_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/back_button_gui_helper.h"
#include "helpers/views/menu_widgets.h"
#include "stage/render/camera.h"
#include "stage/ui/button.h"
#include "stage/ui/carousel_menu.h"
#include "stage/ui/image.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/text.h"
#include "stage/web/web.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

using GameCamera = ::varnholt::core::stage::CameraHelper;

// A widget field may be left unset in a scene, so an empty reference is skipped here and the
// callers need no test of their own.
void SetShown(const base::Ref<::stage::ui::Button>& button, bool shown) {
    if (button)
        button->Owner().SetActive(shown);
}

void SetInteractable(const base::Ref<::stage::ui::Button>& button, bool interactable) {
    if (button)
        button->SetInteractable(interactable);
}

::stage::Object& RootOf(::stage::Object& object) {
    ::stage::Object* root = &object;
    // Climbs until an object has no parent; an object that is already at the top is returned
    // itself.
    while (root->Parent())
        root = root->Parent();
    return *root;
}

}  // namespace

// ---------------------------------------------------------------- the base

void ArenaSetupGUIHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    // Each lookup throws when it finds nothing, so once Awake has returned the four references are
    // set and OnEnable can dereference them without a test.
    userDataHelper_ = stage.FindObjectOfType<UserDataHelper>(true);
    if (!userDataHelper_)
        throw KestraneException("The User Data Helper was not found in the scene.");
    arenaPreviewGUIHelper_ = stage.FindObjectOfType<ArenaPreviewGUIHelper>(true);
    if (!arenaPreviewGUIHelper_)
        throw KestraneException("The Arena Preview GUI Helper was not found in the scene.");
    gameConfigHelper_ = stage.FindObjectOfType<GameConfigHelper>(true);
    if (!gameConfigHelper_)
        throw KestraneException("The Game Config Helper was not found in the scene.");
    backButtonGUIHelper_ = stage.FindObjectOfType<BackButtonGUIHelper>(true);
    if (!backButtonGUIHelper_)
        throw KestraneException("The Back BUtton GUI Helper was not found in the scene.");
    // Subscribed last, so a lookup that throws leaves no handler behind on the back button.
    backButtonGUIHelper_->OnBackButtonClick().Add(this, &ArenaSetupGUIHelper::HandleBackButtonClick);
}

// OnDestroy makes the same release again later, so the controller gets this call twice when the
// player goes back and the screen is then destroyed.
void ArenaSetupGUIHelper::HandleBackButtonClick() {
    arenaSetupGUIController_.ReleaseArenaPreviewGUIHelper();
}

void ArenaSetupGUIHelper::OnEnable() {
    arenaSetupGUIController_.SetArenaSetupGUIHelper(*this);
    // The controller works on interfaces, so the concrete references found in Awake are wrapped
    // again as interface references.
    arenaSetupGUIController_.SetArenaPreviewGUIHelper(
        base::Ref<IArenaPreviewGUIHelper>(*arenaPreviewGUIHelper_));
    arenaSetupGUIController_.SetGameConfigHelper(base::Ref<IGameConfigHelper>(*gameConfigHelper_));
    arenaSetupGUIController_.SetUserDataHelper(base::Ref<IUserDataHelper>(*userDataHelper_));
}

void ArenaSetupGUIHelper::Start() {
    // The arena may have loaded before Start runs; the arena buttons are then left as they are
    // instead of being switched off again.
    if (!campaignSceneLoaded_)
        DisableMapPreviewNavigationButtons();
    // Made once and kept: EnableArenaPreview gives this texture to a camera and EnablePreview
    // hands the same one to the screen.
    if (!previewRenderTexture_)
        previewRenderTexture_ = std::make_shared<::stage::RenderTexture>(::stage::RenderTexture{640, 480});
}

// The arena's camera is taken off the preview texture first, while the controller can still name
// the current arena; only then is the preview released. The back button is tested because it may
// be gone by now, or was not found if Awake threw.
void ArenaSetupGUIHelper::OnDestroy() {
    if (arenaSetupGUIController_.GetCurrentArena())
        DisableArenaPreview(arenaSetupGUIController_.GetCurrentArena());
    arenaSetupGUIController_.ReleaseArenaPreviewGUIHelper();
    if (backButtonGUIHelper_)
        backButtonGUIHelper_->OnBackButtonClick().Remove(this, &ArenaSetupGUIHelper::HandleBackButtonClick);
}

base::Ref<IGameConfigHelper> ArenaSetupGUIHelper::GetGameConfig() {
    if (!gameConfigHelper_)
        return nullptr;
    return base::Ref<IGameConfigHelper>(*gameConfigHelper_);
}

void ArenaSetupGUIHelper::ActivateMissionLock() {
    ActivateLockSprite();
    DisableNextButton();
}

// Only the lock picture goes. The Next button that ActivateMissionLock disabled stays as it is
// until something enables it.
void ArenaSetupGUIHelper::DeactivateMissionLock() {
    DeactivateLockSprite();
}

// The arena is remembered before the early return because EnablePreview needs its name even on a
// screen that shows no picture. A null arena, or one that is not an ArenaHelper, leaves
// currentArena_ empty. The camera that gets the texture belongs to the controller's current arena,
// not to the argument.
void ArenaSetupGUIHelper::EnableArenaPreview(base::Ref<IArenaHelper> arena) {
    currentArena_ = dynamic_cast<ArenaHelper*>(arena.Get());
    auto* shown = dynamic_cast<ArenaHelper*>(arenaSetupGUIController_.GetCurrentArena().Get());
    if (!shown || !ShowsPreviewImage())
        return;
    if (::stage::Camera* camera = shown->GetArenaCamera())
        camera->SetTargetTexture(previewRenderTexture_);
}

// The argument is ignored: the arena last given to EnableArenaPreview is the one released. A null
// target lets its camera draw to the screen again.
void ArenaSetupGUIHelper::DisableArenaPreview(base::Ref<IArenaHelper>) {
    if (!currentArena_)
        return;
    if (::stage::Camera* camera = currentArena_->GetArenaCamera())
        camera->SetTargetTexture(nullptr);
}

void ArenaSetupGUIHelper::EnablePreview() {
    SetMapPreviewImage(previewRenderTexture_);
    EnableMapNameText();
    // Without a remembered arena the name is set to an empty text, so the name of an earlier map
    // does not stay on show.
    SetMapNameText(currentArena_ ? currentArena_->GetName() : std::string());
}

void ArenaSetupGUIHelper::UpdateArenaView(base::Ref<IArenaHelper>) {
    UpdateMapPreviewNavigationButtons();
}

// Switches the game camera back on after the arena buttons turned it off. With option pages Play
// is hidden, and with none Next is hidden: 3 containers leave Next to lead through them, 0 leave
// Play at once. Nothing is shown here, only hidden. OnArenaLoaded is raised last, so its listeners
// find the flag and buttons already updated.
void ArenaSetupGUIHelper::HandleArenaLoaded() {
    if (GameCamera* camera = GetStage().FindObjectOfType<GameCamera>())
        camera->Enable();
    campaignSceneLoaded_ = true;
    if (GetGameOptionContainerCount() > 0)
        HidePlayButton();
    else
        HideNextButton();
    // Option page 0 is the first, so there is no page to go back to.
    if (arenaSetupGUIController_.GUIOptionIndex() == 0)
        HideBackButton();
    OnArenaLoaded.Raise();
}

void ArenaSetupGUIHelper::HandlePlayButtonClick() {
    // Disabled before anything else, so a second press during the fade cannot start Play again.
    DisablePlayButton();
    GameAudioHelper::PlayButtonTap(GetStage());
    // The game is on its way: going back now would load the menu under it.
    if (backButtonGUIHelper_)
        backButtonGUIHelper_->Owner().SetActive(false);
    // The fade finishes later, and the screen may be destroyed before then. The callback therefore
    // holds a reference and tests it before going on. Without a fade, ContinuePlay runs within the
    // click.
    if (fadeToBlack_) {
        base::Ref<ArenaSetupGUIHelper> self(this);
        fadeToBlack_->StartFadeToBlack([self] {
            if (self)
                self->ContinuePlay();
        });
        return;
    }
    ContinuePlay();
}

// The controller acts first, and only afterwards are the map preview objects destroyed. They go
// directly, without the TryUnload that CleanUp makes for the downloads.
void ArenaSetupGUIHelper::ContinuePlay() {
    arenaSetupGUIController_.HandlePlayButtonClick();
    ::stage::Stage& stage = GetStage();
    for (MapPreviewDownloadHelper* preview : stage.FindObjectsOfType<MapPreviewDownloadHelper>(true))
        stage.Destroy(preview->Owner());
    for (MapPreviewAssetBundleHelper* record : stage.FindObjectsOfType<MapPreviewAssetBundleHelper>(true))
        stage.Destroy(record->Owner());
}

// Takes the one record the search finds; with none it does nothing.
void ArenaSetupGUIHelper::DestroyMapPreview() {
    if (MapPreviewAssetBundleHelper* record = GetStage().FindObjectOfType<MapPreviewAssetBundleHelper>(true))
        record->Destroy();
}

void ArenaSetupGUIHelper::CleanUp() {
    ::stage::Stage& stage = GetStage();
    // Each download is asked to unload before it is destroyed, since the call needs the helper to
    // be still there.
    for (MapPreviewDownloadHelper* preview : stage.FindObjectsOfType<MapPreviewDownloadHelper>(true)) {
        preview->TryUnload();
        preview->Destroy();
    }
    for (MapPreviewAssetBundleHelper* record : stage.FindObjectsOfType<MapPreviewAssetBundleHelper>(true))
        record->Destroy();
    DestroyMapPreview();
}

// The preview is told to go first, while this screen still holds its reference. Then the topmost
// parent is destroyed, not just this object, so everything else under the same root goes too.
void ArenaSetupGUIHelper::RemoveSetupScreen() {
    if (arenaPreviewGUIHelper_)
        arenaPreviewGUIHelper_->Destroy();
    GetStage().Destroy(RootOf(Owner()));
}

// A missing manager is only logged: nothing is returned or thrown, so the caller does not learn
// that no game was created.
void ArenaSetupGUIHelper::CreateGame(GameTypeId type) {
    GameManagerHelper* manager = nullptr;
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(GetStage()))
        manager = reg->GetGameManagerHelper();
    if (!manager)
        manager = GameManagerHelper::Instance(GetStage());
    if (manager)
        manager->CreateGame(type);
    else
        Log().Errorf("{}: there is no game manager to create the game", Owner().Path());
}

// Undoes the two locks HandlePlayButtonClick set: the disabled Play button and the hidden back
// button.
void ArenaSetupGUIHelper::RestorePlayAndBack() {
    EnablePlayButton();
    if (backButtonGUIHelper_)
        backButtonGUIHelper_->Owner().SetActive(true);
}

// ---------------------------------------------------------------- the widget layer

void DefaultArenaSetupGUIHelper::Awake() {
    // The base runs first because it throws when a helper is missing; no click is then bound to a
    // screen that cannot work.
    ArenaSetupGUIHelper::Awake();
    // Keeps each button together with its handler id, which OnDestroy needs to remove the handler.
    // Buttons not set in the scene are skipped.
    auto bind = [this](const base::Ref<::stage::ui::Button>& button, std::function<void()> action) {
        if (button)
            clicks_.emplace_back(button, button->Clicked.Add([action](::stage::ui::Button&) { action(); }));
    };
    bind(playButton_, [this] { HandlePlayButtonClick(); });
    bind(nextArenaButton_, [this] { HandleNextArenaButtonClick(); });
    bind(previousArenaButton_, [this] { HandlePreviousArenaButtonClick(); });
    bind(nextButton_, [this] { NextGUIOption(); });
    bind(backButton_, [this] { PreviousGUIOption(); });
    ShowPlayButton();
    // Play starts visible but not pressable. HandleMenuChanged enables it on the carousel's last
    // page; a screen without a carousel has to enable it some other way.
    DisablePlayButton();
    // Both menus report to HandleMenuChanged, which reads its state from the carousel alone.
    if (swipeMenu_)
        swipeChanged_ = swipeMenu_->MenuChanged.Add(
            [this](::stage::ui::PagedMenu&, int page) { HandleMenuChanged(page); });
    if (carouselMenu_)
        carouselChanged_ = carouselMenu_->OnMenuChanged.Add([this](int page) { HandleMenuChanged(page); });
}

void DefaultArenaSetupGUIHelper::OnDestroy() {
    ArenaSetupGUIHelper::OnDestroy();
    if (arenaPreviewImage_)
        arenaPreviewImage_->ClearSprite();
    // The handlers capture this screen, so they must not outlive it. A button may have been
    // destroyed earlier, hence the test before its handler is removed.
    for (auto& [button, id] : clicks_)
        if (button)
            button->Clicked.Remove(id);
    clicks_.clear();
    if (swipeMenu_)
        swipeMenu_->MenuChanged.Remove(swipeChanged_);
    if (carouselMenu_)
        carouselMenu_->OnMenuChanged.Remove(carouselChanged_);
}

void DefaultArenaSetupGUIHelper::Start() {
    ArenaSetupGUIHelper::Start();
    // The same choice as in HandleArenaLoaded, made here so that the right button is on show while
    // the arena is still loading.
    if (GetGameOptionContainerCount() == 0)
        HideNextButton();
    else
        HidePlayButton();
    HideBackButton();
    // Next stays disabled until the arena is there. If it loaded before Start the flag is already
    // true; otherwise HandleArenaLoaded enables the button.
    SetInteractable(nextButton_, campaignSceneLoaded_);
    UpdateGameOptionContainers(0);
}

void DefaultArenaSetupGUIHelper::Update() {
    // The preview can remove itself while this screen still updates, so the reference is tested on
    // every call.
    if (!arenaPreviewGUIHelper_)
        return;
    const float progress = arenaPreviewGUIHelper_->GetLoadProgress();
    if (progress < 100)
        UpdateLoadProgressImage(progress);
}

void DefaultArenaSetupGUIHelper::HandleArenaLoaded() {
    // The base raises OnArenaLoaded before it returns, so listeners run while Next may still be
    // disabled.
    ArenaSetupGUIHelper::HandleArenaLoaded();
    SetInteractable(nextButton_, true);
}

void DefaultArenaSetupGUIHelper::NextGUIOption() {
    GameAudioHelper::PlayButtonTap(GetStage());
    arenaSetupGUIController_.NextGUIOption();
}

void DefaultArenaSetupGUIHelper::PreviousGUIOption() {
    GameAudioHelper::PlayButtonTap(GetStage());
    arenaSetupGUIController_.PreviousGUIOption();
}

void DefaultArenaSetupGUIHelper::HandleNextArenaButtonClick() {
    // The game camera is switched off before the controller changes arena; HandleArenaLoaded
    // switches on the one it finds in the stage. Here the camera comes from the game manager, and
    // without a manager, or with a camera of another type, nothing is switched off.
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage()))
        if (auto* camera = dynamic_cast<GameCamera*>(manager->GetCameraHelper().Get()))
            camera->Disable();
    GameAudioHelper::PlayButtonTap(GetStage());
    arenaSetupGUIController_.HandleNextArenaButtonClick();
}

void DefaultArenaSetupGUIHelper::HandlePreviousArenaButtonClick() {
    // Looks for the camera in the stage itself, so this direction does not depend on a game
    // manager.
    if (GameCamera* camera = GetStage().FindObjectOfType<GameCamera>())
        camera->Disable();
    GameAudioHelper::PlayButtonTap(GetStage());
    arenaSetupGUIController_.HandlePreviousArenaButtonClick();
}

::stage::ui::CarouselMenu* DefaultArenaSetupGUIHelper::GetCarousel() const {
    return carouselMenu_.Get();
}

int DefaultArenaSetupGUIHelper::GetPageCount() const {
    return carouselMenu_ ? carouselMenu_->PageCount() : 0;
}

int DefaultArenaSetupGUIHelper::GetArenaCount() const {
    return arenaPreviewGUIHelper_ ? arenaPreviewGUIHelper_->GetArenaCount() : -1;
}

// The page argument is ignored in favour of the carousel's own numbers. The last page has the
// number PageCount: of 3 pages, 1 and 2 disable Play and 3 enables it. Without a carousel Play is
// left untouched.
void DefaultArenaSetupGUIHelper::HandleMenuChanged(int) {
    ::stage::ui::CarouselMenu* carousel = GetCarousel();
    if (!carousel)
        return;
    if (carousel->PageNumber() == carousel->PageCount())
        EnablePlayButton();
    else
        DisablePlayButton();
}

std::vector<base::Ref<IArenaHelper>> DefaultArenaSetupGUIHelper::GetArenaCollection() {
    std::vector<base::Ref<IArenaHelper>> arenas;
    if (GameCollectionHelper* collection = GetStage().FindObjectOfType<GameCollectionHelper>(true)) {
        // An empty entry is kept as an empty reference, so positions in the result match those in
        // the collection. Callers have to test each element.
        for (const base::Ref<ArenaHelper>& arena : collection->GetArenasAll())
            arenas.emplace_back(arena ? base::Ref<IArenaHelper>(*arena) : base::Ref<IArenaHelper>());
        return arenas;
    }
    // Without a collection the result has exactly one element, which is empty when the stage has
    // no arena either; a size of 1 does not prove there is an arena.
    ArenaHelper* arena = GetStage().FindObjectOfType<ArenaHelper>(true);
    arenas.emplace_back(arena ? base::Ref<IArenaHelper>(*arena) : base::Ref<IArenaHelper>());
    return arenas;
}

void DefaultArenaSetupGUIHelper::ShowPlayButton() {
    SetShown(playButton_, true);
}
void DefaultArenaSetupGUIHelper::HidePlayButton() {
    SetShown(playButton_, false);
}
void DefaultArenaSetupGUIHelper::EnablePlayButton() {
    SetInteractable(playButton_, true);
}
void DefaultArenaSetupGUIHelper::DisablePlayButton() {
    SetInteractable(playButton_, false);
}
void DefaultArenaSetupGUIHelper::ShowNextButton() {
    SetShown(nextButton_, true);
}
void DefaultArenaSetupGUIHelper::HideNextButton() {
    SetShown(nextButton_, false);
}
void DefaultArenaSetupGUIHelper::EnableNextButton() {
    SetInteractable(nextButton_, true);
}
void DefaultArenaSetupGUIHelper::DisableNextButton() {
    SetInteractable(nextButton_, false);
}
void DefaultArenaSetupGUIHelper::ShowBackButton() {
    SetShown(backButton_, true);
}
void DefaultArenaSetupGUIHelper::HideBackButton() {
    SetShown(backButton_, false);
}
void DefaultArenaSetupGUIHelper::DisablepPreviousArenaButton() {
    SetInteractable(previousArenaButton_, false);
}
void DefaultArenaSetupGUIHelper::EnablePreviousArenaButton() {
    SetInteractable(previousArenaButton_, true);
}
void DefaultArenaSetupGUIHelper::DisablepNextArenaButton() {
    SetInteractable(nextArenaButton_, false);
}
void DefaultArenaSetupGUIHelper::EnableNextArenaButton() {
    SetInteractable(nextArenaButton_, true);
}

void DefaultArenaSetupGUIHelper::DisableMapPreviewNavigationButtons() {
    SetInteractable(previousArenaButton_, false);
    SetInteractable(nextArenaButton_, false);
}

// The loader's count is used when it is above 0; -1 (no loader) and 0 fall back to the
// controller's count. With 3 arenas, index 0 allows only next, 1 allows both, and 2 allows only
// previous, since 2 < 2 fails. With a count of 0 and index 0 both are disabled.
void DefaultArenaSetupGUIHelper::UpdateMapPreviewNavigationButtons() {
    const int index = arenaSetupGUIController_.GetCurrentArenaIndex();
    const int loaderCount = arenaPreviewGUIHelper_ ? arenaPreviewGUIHelper_->GetArenaCount() : -1;
    const int count = loaderCount > 0 ? loaderCount : arenaSetupGUIController_.GetArenaCount();
    SetInteractable(previousArenaButton_, index > 0);
    SetInteractable(nextArenaButton_, index < count - 1);
}

void DefaultArenaSetupGUIHelper::ActivateLockSprite() {
    if (lockImage_)
        lockImage_->Owner().SetActive(true);
}

void DefaultArenaSetupGUIHelper::DeactivateLockSprite() {
    if (lockImage_)
        lockImage_->Owner().SetActive(false);
}

void DefaultArenaSetupGUIHelper::EnableLoadProgressImage() {
    // Emptied before the bar is shown, so the fill of an earlier load does not appear.
    if (progressForeground_)
        progressForeground_->fillAmount = 0;
    if (arenaPreviewImage_)
        arenaPreviewImage_->ClearSprite();
    if (progressBar_)
        progressBar_->Owner().SetActive(true);
    if (progressText_)
        progressText_->Owner().SetActive(true);
}

void DefaultArenaSetupGUIHelper::DisableLoadProgressImage() {
    if (progressBar_)
        progressBar_->Owner().SetActive(false);
    if (progressText_)
        progressText_->Owner().SetActive(false);
}

void DefaultArenaSetupGUIHelper::UpdateLoadProgressImage(float progress) {
    // The fill is a fraction, so values outside 0 to 1 are cut off: 0.4 stays 0.4, 1.5 becomes 1
    // and -0.2 becomes 0.
    if (progressForeground_)
        progressForeground_->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

void DefaultArenaSetupGUIHelper::SetMapPreviewImage(const std::shared_ptr<::stage::RenderTexture>&) {
    // The screen has no picture of its own to show: the arena draws behind it.
}

void DefaultArenaSetupGUIHelper::EnableMapNameText() {
    if (missionNameText_)
        missionNameText_->Owner().SetActive(true);
}

void DefaultArenaSetupGUIHelper::ShowMapInfo() {
    EnableMapNameText();
}

void DefaultArenaSetupGUIHelper::HideMapInfo() {
    if (missionNameText_)
        missionNameText_->Owner().SetActive(false);
}

void DefaultArenaSetupGUIHelper::SetMapNameText(const std::string& missionName) {
    if (missionNameText_)
        missionNameText_->SetText(missionName);
}

void DefaultArenaSetupGUIHelper::GetScenarioJson(const std::string& url,
                                                 std::function<void(const std::string&)> complete) {
    // The download takes its text and callback by value: the coroutine keeps its own copies, which
    // stay valid after the caller's string is gone.
    StartRoutine(DownloadScenarioJson(url, std::move(complete)));
}

::stage::Routine DefaultArenaSetupGUIHelper::DownloadScenarioJson(
    std::string url, std::function<void(const std::string&)> complete) {
    std::shared_ptr<::stage::WebRequest> request = GetStage().Get<::stage::Web>().Get(url);
    // However the routine ends, a request still running is let go of.
    struct Dispose {
        // Refers to the local above it. Locals are destroyed in reverse order, so the request
        // still exists when the destructor looks at it.
        std::shared_ptr<::stage::WebRequest>& request;
        // Also runs when the routine is dropped while waiting. A finished request is not
        // cancelled.
        ~Dispose() {
            if (request && !request->IsDone())
                request->Cancel();
        }
    } dispose{request};
    // The routine is suspended here until the request is done; the error and body are read only
    // after that.
    co_await std::shared_ptr<::stage::Operation>(request);
    if (!request->Error().empty()) {
        Log().Errorf("WWW download had an error: {}", request->Error());
        co_return;
    }
    // The callback may be empty, in which case the body is dropped.
    if (complete)
        complete(request->Body());
}

}  // namespace varnholt::kestrane::core::stage_helpers

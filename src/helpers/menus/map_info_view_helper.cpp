/*
 * Runs a panel that is opened for one map and emptied when it closes. Play and Download both go
 * through Open, which stores the map's record, downloader and texts before Init fills the widgets
 * from them; the button handlers later read the same members. Awake has to come first, because it
 * finds the profile and the game configuration that Init and the handlers rely on. Hide drops the
 * stored map, so whatever a handler needs from it must be used before that call.
 */
#include "helpers/menus/map_info_view_helper.h"

#include <filesystem>
#include <string>

#include "core/bundles/i_asset_bundle_download_helper.h"
#include "core/game_config/game_type_id.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/menus/map_config_helper.h"
#include "helpers/menus/map_preview_sprites_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<MapInfoViewHelper>("MapInfoViewHelper");

// Switches the button's whole object, so it disappears instead of merely ignoring clicks. An unset
// button is skipped.
void Show(base::Ref<::stage::ui::Button>& button, bool shown) {
    if (button)
        button->Owner().SetActive(shown);
}
}  // namespace

void MapInfoViewHelper::Describe(::stage::Schema<MapInfoViewHelper>& schema) {
    schema.Field("mapPreviewImage", &MapInfoViewHelper::mapPreviewImage_)
        .Field("mapTitleText", &MapInfoViewHelper::mapTitleText_)
        .Field("mapDescText", &MapInfoViewHelper::mapDescText_)
        .Field("mapUnlockText", &MapInfoViewHelper::mapUnlockText_)
        .Field("downloadButton", &MapInfoViewHelper::downloadButton_)
        .Field("playButton", &MapInfoViewHelper::playButton_)
        .Field("cancelButton", &MapInfoViewHelper::cancelButton_)
        .Field("mapsSelectionRoot", &MapInfoViewHelper::mapsSelectionRoot_)
        .Method("HandlePlayButtonClick", &MapInfoViewHelper::HandlePlayButtonClick)
        .Method("HandleDownloadButtonClick", &MapInfoViewHelper::HandleDownloadButtonClick)
        .Method("HandleCancelButtonClick", &MapInfoViewHelper::HandleCancelButtonClick)
        .Method("Hide", &MapInfoViewHelper::Hide);
}

void MapInfoViewHelper::Awake() {
    mapConfigHelper_ = GetStage().FindObjectOfType<MapConfigHelper>(true);
    if (!mapConfigHelper_)
        throw KestraneException("The Map Config Helper was not found in the scene.");
    userDataHelper_ = GetStage().FindObjectOfType<UserDataHelper>(true);
    if (!userDataHelper_)
        throw KestraneException("The User Data Helper was not found in the scene.");
    gameConfigHelper_ = GetStage().FindObjectOfType<GameConfigHelper>(true);
    if (!gameConfigHelper_)
        throw KestraneException("The Game Config Helper was not found in the scene.");
    // Until a map is played from the panel, the configuration names this scene's own map;
    // HandlePlay replaces it later.
    gameConfigHelper_->SetMapSceneName(mapConfigHelper_->GetMapScenePath());
    // Subscribes an action to a button and returns the id needed to remove it. An unset button
    // gives a default id, which is never used because OnDestroy makes the same null test.
    auto bind = [](base::Ref<::stage::ui::Button>& button, auto action) -> base::HandlerId {
        if (!button)
            return {};
        return button->Clicked.Add([action](::stage::ui::Button&) { action(); });
    };
    downloadClick_ = bind(downloadButton_, [this] { HandleDownloadButtonClick(); });
    playClick_ = bind(playButton_, [this] { HandlePlayButtonClick(); });
    cancelClick_ = bind(cancelButton_, [this] { HandleCancelButtonClick(); });
}

void MapInfoViewHelper::Start() {
    // Hiding waits for Start so that Awake has already found the helpers and bound the buttons.
    Hide();
}

void MapInfoViewHelper::OnDestroy() {
    mapPreviewSprites_.clear();
    // The click handlers capture this component, so they must be taken off the buttons before it
    // goes; a button that outlived it would otherwise call into a destroyed object.
    if (downloadButton_)
        downloadButton_->Clicked.Remove(downloadClick_);
    if (playButton_)
        playButton_->Clicked.Remove(playClick_);
    if (cancelButton_)
        cancelButton_->Clicked.Remove(cancelClick_);
}

void MapInfoViewHelper::Play(MapTypeId mapType, base::Ref<IMapPreviewAssetBundleHelper> preview,
                             base::Ref<IMapAssetBundleDownloadHelper> mapDownloader,
                             base::Ref<ILocalizationHelper> texts) {
    Open(mapType, preview, mapDownloader, texts, true);
}

void MapInfoViewHelper::Download(MapTypeId mapType, base::Ref<IMapPreviewAssetBundleHelper> preview,
                                 base::Ref<IMapAssetBundleDownloadHelper> mapDownloader,
                                 base::Ref<ILocalizationHelper> texts) {
    Open(mapType, preview, mapDownloader, texts, false);
}

void MapInfoViewHelper::Open(MapTypeId mapType, base::Ref<IMapPreviewAssetBundleHelper> preview,
                             base::Ref<IMapAssetBundleDownloadHelper> mapDownloader,
                             base::Ref<ILocalizationHelper> texts, bool isReadyToPlay) {
    // The members are set before Init because it takes no map of its own and reads them. The panel
    // becomes active only once its widgets are filled, and the selection behind it is hidden last.
    mapTypeId_ = mapType;
    mapPreviewAssetBundleHelper_ = preview;
    mapAssetBundleDownloadHelper_ = mapDownloader;
    localizationHelper_ = texts;
    Init(isReadyToPlay);
    Owner().SetActive(true);
    if (mapsSelectionRoot_)
        mapsSelectionRoot_->SetActive(false);
}

void MapInfoViewHelper::SetMapPreviewSprites(std::vector<::stage::ui::Sprite> sprites) {
    // The pictures must be stored before the slideshow is toggled: its OnEnable copies them
    // through GetMapPreviewSprites, so toggling first would restart it on the previous map's set.
    mapPreviewSprites_ = std::move(sprites);
    if (auto* slideshow = GetComponent<MapPreviewSpritesHelper>()) {
        // Enabled afresh, it starts over with these pictures.
        slideshow->SetEnabled(false);
        slideshow->SetEnabled(true);
    }
}

void MapInfoViewHelper::Hide() {
    // Releases everything that belongs to the shown map, so a handler that runs afterwards finds
    // no record. The selection comes back before the panel's own object is switched off.
    mapPreviewSprites_.clear();
    mapTypeId_ = MapTypeId::None;
    mapPreviewAssetBundleHelper_ = nullptr;
    mapAssetBundleDownloadHelper_ = nullptr;
    localizationHelper_ = nullptr;
    Show(playButton_, false);
    Show(downloadButton_, false);
    if (mapsSelectionRoot_)
        mapsSelectionRoot_->SetActive(true);
    Owner().SetActive(false);
}

bool MapInfoViewHelper::MapIsPlayable(int tier) {
    // The limit is inclusive: a player at tier 3 may play a map of tier 3, while one at tier 2 may
    // not. Init locks a map by the exact opposite test, and the two must stay in step.
    return userDataHelper_->GetExperienceTier() >= tier;
}

void MapInfoViewHelper::Init(bool isReadyToPlay) {
    // Without a record the texts and buttons stay as they were, though Open still shows the panel.
    if (!mapPreviewAssetBundleHelper_)
        return;
    IMapPreviewAssetBundleHelper& record = *mapPreviewAssetBundleHelper_;
    if (mapTitleText_)
        mapTitleText_->SetText(record.GetMapTitle());
    if (mapDescText_)
        mapDescText_->SetText(localizationHelper_
                                  ? localizationHelper_->GetLocalizedValue(record.GetMapLocalizedTextKey())
                                  : std::string());
    const int unlockTier = record.GetUnlockTier();
    // One of the two buttons is offered, never both; the tier test further down may take both away
    // again.
    Show(playButton_, isReadyToPlay);
    Show(downloadButton_, !isReadyToPlay);
    // An earlier Play click may have left the button disabled, so each opening enables it again
    // and also clears the unlock message of the map before.
    if (playButton_)
        playButton_->SetInteractable(true);
    if (mapUnlockText_)
        mapUnlockText_->Owner().SetActive(false);
    if (userDataHelper_->GetExperienceTier() < unlockTier) {
        std::string words;
        if (LocalizationHelper* gameTexts = GameLocalizationHelper::Instance(GetStage()))
            words = gameTexts->GetLocalizedValue("UNLOCK_INFO_KEY");
        // The shared text carries blanks for other sentences; here it ends in one blank.
        const auto first = words.find_first_not_of(' ');
        // Cuts the blanks at both ends. For "  Tier " the first other character is at 2 and the
        // last at 5, so 5 - 2 + 1 = 4 characters remain, and unlock tier 5 reads "Tier 5." A
        // missing or blank text gives an empty string, which avoids calling substr with npos, and
        // only the number is shown.
        words = first == std::string::npos ? std::string()
                                           : words.substr(first, words.find_last_not_of(' ') - first + 1);
        // A locked map offers neither playing nor downloading, whatever the caller asked for;
        // Cancel is the way out.
        Show(playButton_, false);
        Show(downloadButton_, false);
        if (mapUnlockText_) {
            mapUnlockText_->SetText(words + " " + std::to_string(unlockTier) + ".");
            mapUnlockText_->Owner().SetActive(true);
        }
    }
}

void MapInfoViewHelper::HandlePlayButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    HandlePlay();
}

void MapInfoViewHelper::HandleDownloadButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    HandleDownloadMap();
}

void MapInfoViewHelper::HandleCancelButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    Hide();
}

void MapInfoViewHelper::HandlePlay() {
    // Disabled before any other work, so that a second click cannot start another load.
    if (playButton_)
        playButton_->SetInteractable(false);
    // Any failure below leaves Play usable again: the player may try once more or go back.
    try {
        if (mapPreviewAssetBundleHelper_) {
            mapPreviewAssetBundleHelper_->KeepAlive();
            // The record's map id replaces a campaign id set earlier, such as the index that a map
            // selector writes in SelectMap.
            gameConfigHelper_->SetCampaignId(mapPreviewAssetBundleHelper_->GetMapId());
        }
        if (mapAssetBundleDownloadHelper_) {
            // A free map hands its scene path on unchanged, while a premium "scenes/harbour.json"
            // becomes "harbour". The type is tested only when there is a downloader; without one
            // the scene name already configured stays in force.
            if (mapTypeId_ == MapTypeId::Free)
                gameConfigHelper_->SetMapSceneName(mapAssetBundleDownloadHelper_->GetMapScenePath());
            else if (mapTypeId_ == MapTypeId::Premium)
                // The bundle names its root scene by its file ("scenes/NAME.json"); scenes
                // load by name.
                gameConfigHelper_->SetMapSceneName(
                    std::filesystem::path(mapAssetBundleDownloadHelper_->GetMapRootScenePath())
                        .stem()
                        .string());
            else
                throw KestraneException("Invalid map type.");
        }
        // Accepts the types from Campaign to ScenarioEditor, both ends included, except Tutorial.
        // The range test relies on the order of the enumerators, so a type added between them is
        // accepted too.
        const GameTypeId gameType = gameConfigHelper_->GetGameType();
        if (gameType < GameTypeId::Campaign || gameType > GameTypeId::ScenarioEditor ||
            gameType == GameTypeId::Tutorial)
            throw KestraneException("Invalid Game Type set on Game Config Helper.");
    } catch (...) {
        if (playButton_)
            playButton_->SetInteractable(true);
        // Passing the exception on also skips StartRoutine, so no scene is loaded with a rejected
        // configuration.
        throw;
    }
    StartRoutine(LoadMissionOptions());
}

::stage::Routine MapInfoViewHelper::LoadMissionOptions() {
    // The load is kept in a local so that its error can be read after the wait. HandlePlay has
    // left its try block by then, which is why the button has to be restored here as well.
    auto load = GetScenes().Load(MissionOptionsScene, ::stage::LoadMode::Single);
    co_await *load;
    // On success this panel is gone with its scene; a failed load has been logged.
    if (!load->Error().empty() && playButton_)
        playButton_->SetInteractable(true);
}

void MapInfoViewHelper::HandleDownloadMap() {
    // With no map to fetch, the click simply closes the panel.
    if (!mapPreviewAssetBundleHelper_ || !mapAssetBundleDownloadHelper_) {
        Hide();
        return;
    }
    IMapPreviewAssetBundleHelper& record = *mapPreviewAssetBundleHelper_;
    const std::string name = record.GetMapSceneName();
    const int version = record.GetAssetBundleVersion();
    // Both values are checked before anything starts, so a throw here leaves no download running
    // and no map unlocked. Version 0 counts as not set.
    if (name.empty())
        throw KestraneException("The Map Asset Bundle Name has not been set.");
    if (version == 0)
        throw KestraneException("The Map Asset Bundle Version has not been set.");
    IMapAssetBundleDownloadHelper& map = *mapAssetBundleDownloadHelper_;
    // The stored interface offers the map's paths, while starting a download belongs to another
    // one, so the cast looks for that second interface on the same object. The pointer form yields
    // null instead of throwing std::bad_cast, which lets the code raise its own message.
    auto* downloader = dynamic_cast<IAssetBundleDownloadHelper*>(&map);
    if (downloader == nullptr)
        throw KestraneException("The Map Asset Bundle Download Helper is not a map downloader.");
    downloader->StartDownload(map.GetDownloadUrl(name), map.GetAssetVersionDirectory(name), version);
    // The unlock follows the start, so a start that throws records nothing. Hide must stay last:
    // it resets the map type passed here to None and releases the record that is still being read.
    userDataHelper_->UnlockMap(record.GetMapId(), mapTypeId_);
    Hide();
}

}  // namespace varnholt::kestrane::core::stage_helpers

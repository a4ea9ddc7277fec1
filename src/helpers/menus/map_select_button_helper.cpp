/*
 * Ties one map selector to the profile, the downloaders, the game configuration and the
 * information panel. AwakeSelector gathers the required objects, OnEnable hands them to the
 * controller, Init passes it the preview record, and Update reads its download progress each
 * frame. A click to select or download gives the panel its pictures before the controller acts on
 * it.
 */
#include "helpers/menus/map_select_button_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/bundles/map_asset_bundle_download_helper.h"
#include "helpers/bundles/map_asset_bundle_download_helpers.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/localization_helper.h"
#include "helpers/menus/map_info_view_helper.h"
#include "helpers/menus/map_preview_sprites_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/back_button_gui_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void MapSelectButtonHelper::AwakeSelector() {
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(GetStage());
    userDataHelper_ = reg ? reg->GetUserDataHelper() : nullptr;
    if (!userDataHelper_)
        throw KestraneException("The scene is missing a UserDataHelper object.");
    backButtonGUIHelper_ = GetStage().FindObjectOfType<BackButtonGUIHelper>(true);
    if (!backButtonGUIHelper_)
        throw KestraneException("The Back BUtton GUI Helper was not found in the scene.");
    if (!mapInfoViewHelper_)
        throw KestraneException("The Map Info View Helepr was not found in the scene.");
    localizationHelper_ = GetComponent<LocalizationHelper>();
    backClick_ = backButtonGUIHelper_->OnBackButtonClick().Add([this] { DestroyMapPreview(); });
    // Set last, so that when a required object is missing and the method throws, OnEnable and
    // Update keep doing nothing.
    selectorAwake_ = true;
}

void MapSelectButtonHelper::OnEnable() {
    if (!selectorAwake_)
        return;
    MapSelectorController& controller = mapSelectorController_;
    controller.SetMapSelectorHelper(base::Ref<IMapSelectorHelper>(this));
    controller.SetMapInfoViewHelper(base::Ref<IMapInfoViewHelper>(mapInfoViewHelper_.Get()));
    controller.SetLocalizationHelper(base::Ref<ILocalizationHelper>(localizationHelper_.Get()));
    controller.SetUserDataHelper(base::Ref<IUserDataHelper>(userDataHelper_.Get()));
    controller.SetGameConfigHelper(base::Ref<IGameConfigHelper>(GameConfigHelper::Instance(GetStage())));
    // The downloader is looked up by map type and index together, as the index counts within its
    // type.
    if (auto* downloaders = MapAssetBundleDownloadHelpers::Instance(GetStage()))
        mapAssetBundleDownloadHelper_ = downloaders->FindByMapSelectorIndex(mapTypeId_, mapSelectorIndex_);
    if (mapAssetBundleDownloadHelper_)
        controller.SetMapAssetBundleDownloadHelper(
            base::Ref<IAssetBundleDownloadHelper>(mapAssetBundleDownloadHelper_.Get()));
    // A table that finished before it was handed over has raised its completion already.
    if (localizationHelper_ && localizationHelper_->GetIsReady())
        controller.HandleLocalizationComplete();
}

void MapSelectButtonHelper::Update() {
    if (selectorAwake_)
        UpdateProgress(mapSelectorController_.GetDownloadProgress());
}

void MapSelectButtonHelper::OnDestroy() {
    mapSelectorController_.Destroy();
    if (backButtonGUIHelper_)
        backButtonGUIHelper_->OnBackButtonClick().Remove(backClick_);
    previewSprites_.clear();
}

void MapSelectButtonHelper::Init(base::Ref<IMapPreviewAssetBundleHelper> preview) {
    // A reference is kept here besides the controller's because DestroyMapPreview needs the record
    // later. OnInit is raised last, so its listeners find the controller already set up.
    mapPreviewAssetBundleHelper_ = preview;
    mapSelectorController_.Init(preview, mapTypeId_);
    OnInit.Raise(preview);
}

void MapSelectButtonHelper::DisablePlaceholderView() {
    if (placeHolderPanel_)
        placeHolderPanel_->SetActive(false);
}

void MapSelectButtonHelper::DestroyMapPreview() {
    if (mapPreviewAssetBundleHelper_)
        mapPreviewAssetBundleHelper_->Destroy();
}

void MapSelectButtonHelper::OnMapSelectorClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    SelectMap();
}

void MapSelectButtonHelper::OnDownloadButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    SetMapInfoPreview();
    mapSelectorController_.HandleDownloadButtonClick(mapTypeId_);
}

void MapSelectButtonHelper::SelectMap() {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    if (!config)
        throw KestraneException("The Game Config Helper was not found in the scene.");
    // A selector with index 7 writes scene "map_7" and campaign 7. All three values are in place
    // before the controller is told, so whatever it opens can read the new choice.
    config->SetMapSceneName(GetMapSceneName());
    config->SetCampaignId(mapSelectorIndex_);
    config->SetMapType(mapTypeId_);
    SetMapInfoPreview();
    mapSelectorController_.HandleMapSelected(mapTypeId_);
}

void MapSelectButtonHelper::SetMapInfoPreview() {
    // A selector without a slideshow on its object hands nothing over, which leaves the panel's
    // present pictures as they are.
    if (GetComponent<MapPreviewSpritesHelper>() && mapInfoViewHelper_)
        mapInfoViewHelper_->SetMapPreviewSprites(previewSprites_);
}

}  // namespace varnholt::kestrane::core::stage_helpers

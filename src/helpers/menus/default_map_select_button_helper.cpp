/*
 * Runs one map's card on the selection screen: its title, preview pictures, wait image, download
 * button and progress. `Awake` checks the required parts and hooks up the clicks, `Start` picks
 * the first view, and `OnDestroy` unhooks the clicks. Preview pictures come either from a preview
 * record, by name, or as raw pixels; both ways fill `previewSprites_` and end in
 * `HandOverSprites`. The download handlers extend those of the base class and add the failure
 * note.
 */
#include "helpers/menus/default_map_select_button_helper.h"

#include <fmt/format.h>

#include "helpers/bundles/map_asset_bundle_download_helper.h"
#include "helpers/bundles/map_preview_asset_bundle_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/menus/map_info_view_helper.h"
#include "helpers/menus/map_preview_sprites_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<DefaultMapSelectButtonHelper>("DefaultMapSelectButtonHelper");

// Scene references that go through here are optional: an unassigned one is skipped, so a card may
// lack a progress bar or a failure note.
void SetShown(base::Ref<::stage::Object>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}
}  // namespace

void DefaultMapSelectButtonHelper::Describe(::stage::Schema<DefaultMapSelectButtonHelper>& schema) {
    // The fields shared by all selectors are added first, then the ones of this card.
    DescribeSelector(schema);
    schema.Field("waitImage", &DefaultMapSelectButtonHelper::waitImage_)
        .Field("mapPreviewImageB", &DefaultMapSelectButtonHelper::mapPreviewImageB_)
        .Field("mapTitleText", &DefaultMapSelectButtonHelper::mapTitleText_)
        .Field("downloadButton", &DefaultMapSelectButtonHelper::downloadButton_)
        .Field("downloadProgressBar", &DefaultMapSelectButtonHelper::downloadProgressBar_)
        .Field("downloadProgress", &DefaultMapSelectButtonHelper::downloadProgress_)
        .Field("downloadProgressText", &DefaultMapSelectButtonHelper::downloadProgressText_)
        .Field("downloadFailedText", &DefaultMapSelectButtonHelper::downloadFailedText_)
        .Field("notAvaiableImage", &DefaultMapSelectButtonHelper::notAvaiableImage_)
        .Field("width", &DefaultMapSelectButtonHelper::width_)
        .Field("height", &DefaultMapSelectButtonHelper::height_);
}

void DefaultMapSelectButtonHelper::Awake() {
    AwakeSelector();
    mapPreviewImage_ = GetComponent<::stage::ui::Image>();
    if (!mapPreviewImage_)
        throw KestraneException("The Map Preview Texture Image is not attached.");
    // `SetMapTitle` and `Start` use the title without a check and rely on this one.
    if (!mapTitleText_)
        throw KestraneException("The Map Title Text has not been assigned.");
    mapSelectButton_ = GetComponent<::stage::ui::Button>();
    if (!mapSelectButton_)
        throw KestraneException("The Map Select Button component is not attached.");
    // The handlers hold `this`, so their tokens are kept for `OnDestroy`; a handler left on a
    // button that outlives this component would call into a destroyed object.
    selectClick_ = mapSelectButton_->Clicked.Add([this](::stage::ui::Button&) { OnMapSelectorClick(); });
    if (downloadButton_)
        downloadClick_ =
            downloadButton_->Clicked.Add([this](::stage::ui::Button&) { OnDownloadButtonClick(); });
}

void DefaultMapSelectButtonHelper::Start() {
    // An unset type is logged and not thrown, so the card still goes on to its wait view, but
    // without `UnlockMap` showing the download button.
    if (mapTypeId_ == MapTypeId::Free || mapTypeId_ == MapTypeId::Premium)
        UnlockMap();
    else
        Log().Error("Map Type has not been set.");
    if (waitImage_) {
        // Free map 0 shows its title at once. Free map 1 or premium map 0 shows the wait image
        // until `CancelWaitView`. A card without a wait image does neither.
        if (mapTypeId_ == MapTypeId::Free && mapSelectorIndex_ == 0)
            mapTitleText_->Owner().SetActive(true);
        else
            StartWaitView();
    }
}

void DefaultMapSelectButtonHelper::OnDestroy() {
    MapSelectButtonHelper::OnDestroy();
    // `Awake` can throw before the button is found, so the reference may still be empty here.
    if (mapSelectButton_)
        mapSelectButton_->Clicked.Remove(selectClick_);
    if (downloadButton_)
        downloadButton_->Clicked.Remove(downloadClick_);
}

void DefaultMapSelectButtonHelper::InitMapPreviewFromAssetBundle(
    base::Ref<IMapPreviewAssetBundleHelper> preview) {
    // Only this kind of record can list its picture names. Another kind, or none, is ignored, and
    // the record held before stays in place.
    auto* record = dynamic_cast<MapPreviewAssetBundleHelper*>(preview.Get());
    if (record == nullptr)
        return;
    // The record is stored before the pictures are made, so a `CancelWaitView` during the loading
    // already sees it and does not bring the placeholder back.
    mapPreviewAssetBundleHelper_ = preview;
    StartRoutine(CreatePreviewSprites(record->GetMapPreviewTextureNames()));
}

::stage::Routine DefaultMapSelectButtonHelper::CreatePreviewSprites(std::vector<std::string> pictures) {
    // The sprites gather in a local list because the routine pauses between pictures;
    // `previewSprites_` is replaced in one go at the end and never holds half a set. `pictures` is
    // taken by value so that the names live on across those pauses.
    std::vector<::stage::ui::Sprite> sprites;
    for (const std::string& name : pictures) {
        ::stage::ui::Sprite sprite;
        sprite.picture = GetStage().Get<::stage::ui::ImageLibrary>().Picture(name);
        // Pictures are stored top row first, as the theme's picture files are.
        sprite.uv = {{0, 1}, {1, 0}};
        sprite.pixels = {static_cast<float>(sprite.picture->width),
                         static_cast<float>(sprite.picture->height)};
        sprites.push_back(std::move(sprite));
        // One picture is handled per frame, so three pictures are spread over three frames instead
        // of holding up a single one.
        co_await ::stage::NextFrame{};
    }
    previewSprites_ = std::move(sprites);
    HandOverSprites();
}

void DefaultMapSelectButtonHelper::HandOverSprites() {
    auto* slideshow = GetComponent<MapPreviewSpritesHelper>();
    // With no sprites the slideshow is left as it was, so an empty set does not clear pictures
    // handed over earlier.
    if (!slideshow || previewSprites_.empty())
        return;
    // `Init` comes first so that the slideshow already has the new sprites when it is switched on
    // again. Going off and then on gives a real change even if it was enabled before.
    slideshow->Init(previewSprites_);
    slideshow->SetEnabled(false);
    slideshow->SetEnabled(true);
}

void DefaultMapSelectButtonHelper::SetMapPreviewImages(const std::vector<std::vector<std::uint8_t>>& images) {
    // Raw pixels, `width` x `height` and four bytes a pixel; other sizes are skipped.
    std::vector<::stage::ui::Sprite> sprites;
    for (const auto& bytes : images) {
        // A card of 512 by 256 needs 512 * 256 * 4 = 524288 bytes. The factors are widened before
        // they are multiplied, so a large size does not overflow an `int`.
        if (bytes.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
            continue;
        auto picture = std::make_shared<::stage::Image>();
        picture->width = width_;
        picture->height = height_;
        // The bytes are copied, so the caller may drop its list after the call.
        picture->rgba = bytes;
        ::stage::ui::Sprite sprite;
        sprite.picture = picture;
        sprite.uv = {{0, 0}, {1, 1}};
        sprite.pixels = {static_cast<float>(width_), static_cast<float>(height_)};
        sprites.push_back(std::move(sprite));
    }
    // This replaces the earlier sprites even when each image was skipped; the list is then empty
    // and the slideshow is not touched.
    previewSprites_ = std::move(sprites);
    HandOverSprites();
}

void DefaultMapSelectButtonHelper::SetMapTitle(const std::string& title) {
    // The title's object may be hidden until now, since `Start` shows it just for free map 0.
    mapTitleText_->Owner().SetActive(true);
    mapTitleText_->SetText(title);
}

void DefaultMapSelectButtonHelper::DisableMapSelector() {
    // This stops clicks on the card alone; the download button is a separate button and keeps
    // working.
    mapSelectButton_->SetInteractable(false);
}

void DefaultMapSelectButtonHelper::EnableMapSelector() {
    mapSelectButton_->SetInteractable(true);
}

void DefaultMapSelectButtonHelper::SetNotAvailable() {
    // The check comes before any change, so a missing image leaves the card visible.
    if (!notAvaiableImage_)
        throw KestraneException("The Not Available Image has not been assigned.");
    notAvaiableImage_->SetActive(true);
    Owner().SetActive(false);
}

void DefaultMapSelectButtonHelper::EnableProgress() {
    SetShown(downloadProgressBar_, true);
}

void DefaultMapSelectButtonHelper::DisableProgress() {
    SetShown(downloadProgressBar_, false);
}

void DefaultMapSelectButtonHelper::UpdateProgress(float progress) {
    // `progress` runs from 0 to 1: 0.456 fills the bar to 0.456 and reads "Downloading 46%". The
    // bar and the text are each optional.
    if (downloadProgress_)
        downloadProgress_->fillAmount = progress;
    if (downloadProgressText_)
        downloadProgressText_->SetText(fmt::format("Downloading {:.0f}%", progress * 100));
}

void DefaultMapSelectButtonHelper::HandleDownloadStarted() {
    MapSelectButtonHelper::HandleDownloadStarted();
    // Starting again clears the note that a failed earlier attempt left.
    SetShown(downloadFailedText_, false);
}

void DefaultMapSelectButtonHelper::HandleDownloadComplete() {
    MapSelectButtonHelper::HandleDownloadComplete();
    // A download that fails ends like one that succeeds; only the missing bundle tells
    // them apart. Without a note the card would just offer Download again.
    const bool failed = mapAssetBundleDownloadHelper_ && !mapAssetBundleDownloadHelper_->IsMapBundleLoaded();
    // A good download hides the note as well. Without a download helper the outcome is unknown and
    // counts as not failed.
    SetShown(downloadFailedText_, failed);
}

void DefaultMapSelectButtonHelper::DoEnableDownload() {
    // The whole object of the button is shown or hidden, not just its ability to be clicked.
    if (downloadButton_)
        downloadButton_->Owner().SetActive(true);
}

void DefaultMapSelectButtonHelper::DoDisableDownload() {
    if (downloadButton_)
        downloadButton_->Owner().SetActive(false);
}

void DefaultMapSelectButtonHelper::CancelWaitView() {
    SetShown(waitImage_, false);
    // A record may already have arrived and replaced the placeholder.
    if (!mapPreviewAssetBundleHelper_)
        SetShown(placeHolderPanel_, true);
}

void DefaultMapSelectButtonHelper::StartWaitView() {
    SetShown(waitImage_, true);
    // The wait image and the placeholder take turns: one is hidden whenever the other is shown.
    SetShown(placeHolderPanel_, false);
}

void DefaultMapSelectButtonHelper::UnlockMap() {
    // Unlocking shows the download button and does nothing to the select button.
    DoEnableDownload();
}

}  // namespace varnholt::kestrane::core::stage_helpers

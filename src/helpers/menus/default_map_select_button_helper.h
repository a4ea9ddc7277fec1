#pragma once
/// The map selector's widgets: a wait spinner while the preview bundle downloads
/// ("waitImage"), the preview image (its own), a second one ("mapPreviewImageB"), the
/// title ("mapTitleText", required), the download button and progress bar
/// ("downloadButton", "downloadProgressBar" with its filled image "downloadProgress"),
/// the select button (its own) and the not-available view ("notAvaiableImage",
/// required), shown for a free map in a Scenario game. While the map downloads, the
/// progress bar fills and "downloadProgressText" reads the share received in percent;
/// a download that ends without the map shows "downloadFailedText" beside the offered
/// download button until the next download starts. Optional widgets left unset are
/// skipped. The preview pictures come from the preview record, one sprite a frame.

#include <vector>

#include "base/ref.h"
#include "helpers/menus/map_select_button_helper.h"
#include "stage/world/routine.h"

namespace stage::ui {
class Button;
class Image;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class DefaultMapSelectButtonHelper : public MapSelectButtonHelper {
public:
    static void Describe(::stage::Schema<DefaultMapSelectButtonHelper>& schema);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitMapPreviewFromAssetBundle(base::Ref<IMapPreviewAssetBundleHelper> preview) override;
    void SetMapPreviewImages(const std::vector<std::vector<std::uint8_t>>& images) override;
    void SetMapTitle(const std::string& title) override;
    void ShowPreview() override {}
    void DisableMapSelector() override;
    void EnableMapSelector() override;
    void SetNotAvailable() override;
    void EnableProgress() override;
    void DisableProgress() override;
    void UpdateProgress(float progress) override;
    void HandleDownloadStarted() override;
    void HandleDownloadComplete() override;

    void CancelWaitView();
    void StartWaitView();
    void UnlockMap();

protected:
    void DoEnableDownload() override;
    void DoDisableDownload() override;

private:
    ::stage::Routine CreatePreviewSprites(std::vector<std::string> pictures);
    void HandOverSprites();

    base::Ref<::stage::Object> waitImage_;
    base::Ref<::stage::ui::Image> mapPreviewImage_;
    base::Ref<::stage::ui::Image> mapPreviewImageB_;
    base::Ref<::stage::ui::Text> mapTitleText_;
    base::Ref<::stage::ui::Button> downloadButton_;
    base::Ref<::stage::Object> downloadProgressBar_;
    base::Ref<::stage::ui::Image> downloadProgress_;
    base::Ref<::stage::ui::Text> downloadProgressText_;
    base::Ref<::stage::Object> downloadFailedText_;
    base::Ref<::stage::ui::Button> mapSelectButton_;
    base::Ref<::stage::Object> notAvaiableImage_;
    int width_ = 1024;
    int height_ = 640;
    base::HandlerId selectClick_{}, downloadClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

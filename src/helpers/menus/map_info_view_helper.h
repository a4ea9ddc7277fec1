#pragma once
/// The map information panel over the map selection: the chosen map's title, its
/// description from the map's own texts, a slideshow of its pictures and the experience
/// gate (a map opens once the player's tier reaches the map's unlock tier). It offers
/// Play, which writes the map into the kept game configuration and loads the mission
/// options screen ("mission_options_vr"), or Download, which starts the map's bundle
/// and counts the map as unlocked from then on, and Cancel. It is hidden when it starts
/// and holds the shown map only while open.
///
/// Play disables its button while the next screen loads. A load that fails (the screen
/// does not exist, or the map's scene cannot be read) is logged and leaves Play usable.
///
/// Scene fields: "mapPreviewImage", "mapTitleText", "mapDescText", "mapUnlockText",
/// "downloadButton", "playButton", "cancelButton", "mapsSelectionRoot" (optional: hidden
/// while the panel is open).

#include <string_view>
#include <vector>

#include "base/ref.h"
#include "core/game_config/map_type_id.h"
#include "core/menus/i_map_info_view_helper.h"
#include "stage/ui/image_library.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class MapConfigHelper;
class UserDataHelper;

class MapInfoViewHelper : public ::stage::Component, public IMapInfoViewHelper {
public:
    static constexpr std::string_view MissionOptionsScene = "mission_options_vr";
    static void Describe(::stage::Schema<MapInfoViewHelper>& schema);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Play(MapTypeId mapType, base::Ref<IMapPreviewAssetBundleHelper> preview,
              base::Ref<IMapAssetBundleDownloadHelper> mapDownloader,
              base::Ref<ILocalizationHelper> texts) override;
    void Download(MapTypeId mapType, base::Ref<IMapPreviewAssetBundleHelper> preview,
                  base::Ref<IMapAssetBundleDownloadHelper> mapDownloader,
                  base::Ref<ILocalizationHelper> texts) override;
    /// The pictures of the map about to be shown; the slideshow on the panel takes them.
    void SetMapPreviewSprites(std::vector<::stage::ui::Sprite> sprites);
    const std::vector<::stage::ui::Sprite>& GetMapPreviewSprites() const { return mapPreviewSprites_; }
    void Hide();
    bool MapIsPlayable(int tier);

    void HandlePlayButtonClick();
    void HandleDownloadButtonClick();
    void HandleCancelButtonClick();

    MapTypeId GetMapTypeId() const { return mapTypeId_; }

private:
    void Open(MapTypeId mapType, base::Ref<IMapPreviewAssetBundleHelper> preview,
              base::Ref<IMapAssetBundleDownloadHelper> mapDownloader, base::Ref<ILocalizationHelper> texts,
              bool isReadyToPlay);
    void Init(bool isReadyToPlay);
    void HandlePlay();
    void HandleDownloadMap();
    ::stage::Routine LoadMissionOptions();

    base::Ref<::stage::ui::Image> mapPreviewImage_;
    base::Ref<::stage::ui::Text> mapTitleText_;
    base::Ref<::stage::ui::Text> mapDescText_;
    base::Ref<::stage::ui::Text> mapUnlockText_;
    base::Ref<::stage::ui::Button> downloadButton_;
    base::Ref<::stage::ui::Button> playButton_;
    base::Ref<::stage::ui::Button> cancelButton_;
    base::Ref<::stage::Object> mapsSelectionRoot_;
    std::vector<::stage::ui::Sprite> mapPreviewSprites_;
    base::Ref<MapConfigHelper> mapConfigHelper_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    MapTypeId mapTypeId_ = MapTypeId::None;
    base::Ref<IMapPreviewAssetBundleHelper> mapPreviewAssetBundleHelper_;
    base::Ref<IMapAssetBundleDownloadHelper> mapAssetBundleDownloadHelper_;
    base::Ref<ILocalizationHelper> localizationHelper_;
    base::HandlerId playClick_{}, downloadClick_{}, cancelClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

#pragma once
/// The persistent register of the map downloaders among its object's children (collected
/// on first use) and of the preview downloaders in the loaded scenes (collected when it
/// wakes). Map bundles are released when the player is back in the main menu or the map
/// selection: on the loads of "main_menu_vr", "map_selection_vr" and their short names.
/// The first one made is the stage's instance; a later one removes its own object.

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/game_config/map_type_id.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Scene;
enum class LoadMode;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class MapAssetBundleDownloadHelper;
class MapPreviewDownloadHelper;

class MapAssetBundleDownloadHelpers : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MapAssetBundleDownloadHelpers>& schema);
    static MapAssetBundleDownloadHelpers* Instance(::stage::Stage& stage);

    /// The child downloader of this type and index, or null.
    MapAssetBundleDownloadHelper* FindByMapSelectorIndex(MapTypeId mapTypeId, int mapSelectorIndex);
    const std::vector<base::Ref<MapPreviewDownloadHelper>>& PreviewDownloaders() const {
        return mapPreviewAssetBundles_;
    }
    void Destroy();

    void Awake() override;
    void OnDestroy() override;

private:
    void HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode mode);
    void Collect();

    std::vector<base::Ref<MapAssetBundleDownloadHelper>> mapAssetBundleHelpers_;
    bool collected_ = false;
    std::vector<base::Ref<MapPreviewDownloadHelper>> mapPreviewAssetBundles_;
    base::HandlerId sceneSubscription_{};
    bool subscribed_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers

#include "helpers/menus/map_select_menu_gui_helper.h"

#include <filesystem>

#include "helpers/bundles/map_preview_asset_bundle_helper.h"
#include "helpers/bundles/map_preview_download_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/menus/default_map_select_button_helper.h"
#include "helpers/menus/map_config_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/views/back_button_gui_helper.h"
#include "stage/bundles/bundles.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<DefaultMapSelectGUIHelper>("DefaultMapSelectGUIHelper");

std::shared_ptr<::stage::AssetBundle> LoadedBundle(IAssetBundleDownloadHelper* downloader) {
    auto* bundles = dynamic_cast<AssetBundleDownloadHelper*>(downloader);
    if (bundles == nullptr)
        return nullptr;
    std::shared_ptr<::stage::AssetBundle> bundle = bundles->GetAssetBundle();
    return bundle && bundle->IsLoaded() ? bundle : nullptr;
}
}  // namespace

void MapSelectMenuGUIHelper::Awake() {
    mapConfigHelper_ = GetStage().FindObjectOfType<MapConfigHelper>(true);
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(GetStage());
    gameConfigHelper_ = reg ? reg->GetGameConfigHelper() : nullptr;
    if (!gameConfigHelper_)
        throw KestraneException("The Game Config Helper was not found in the scene.");
    backButtonGUIHelper_ = GetStage().FindObjectOfType<BackButtonGUIHelper>(true);
    if (!backButtonGUIHelper_)
        throw KestraneException("The Back BUtton GUI Helper was not found in the scene.");
    backClick_ = backButtonGUIHelper_->OnBackButtonClick().Add([this] { HandleBack(); });
    gameConfigHelper_->SetMissionId(-1);
}

void MapSelectMenuGUIHelper::HandleBack() {
    // A preview scene asked for at this point would load after the menu the back button asks for,
    // and stay over it: stop loading them.
    goingBack_ = true;
    StopRoutine(loading_);
    for (MapPreviewDownloadHelper* downloader : GetStage().FindObjectsOfType<MapPreviewDownloadHelper>(true))
        downloader->Destroy();
}

void MapSelectMenuGUIHelper::OnEnable() {
    mapSelectMenuGUIController_.SetMapSelectMenuGUIHelper(base::Ref<IMapSelectMenuGUIHelper>(this));
    mapSelectMenuGUIController_.SetFreeMapPreviewDownloadHelper(
        base::Ref<IAssetBundleDownloadHelper>(freeMapPreviewDownloadHelper_.Get()));
    mapSelectMenuGUIController_.SetPremiumMapPreviewDownloadHelper(
        base::Ref<IAssetBundleDownloadHelper>(premiumMapPreviewDownloadHelper_.Get()));
    mapSelectMenuGUIController_.Init();
}

void MapSelectMenuGUIHelper::OnDisable() {
    mapSelectMenuGUIController_.Release();
}

void MapSelectMenuGUIHelper::OnDestroy() {
    if (backButtonGUIHelper_)
        backButtonGUIHelper_->OnBackButtonClick().Remove(backClick_);
}

std::optional<std::vector<std::string>> MapSelectMenuGUIHelper::GetAllAssetNames(
    base::Ref<IAssetBundleDownloadHelper> downloader) {
    const auto bundle = LoadedBundle(downloader.Get());
    if (!bundle)
        return std::nullopt;
    // A preview bundle's assets are its scenes, each holding preview records.
    std::vector<std::string> names;
    for (const std::string& path : bundle->ScenePaths())
        names.push_back(std::filesystem::path(path).stem().string());
    return names;
}

void MapSelectMenuGUIHelper::LoadAllAssets(base::Ref<IAssetBundleDownloadHelper> downloader,
                                           const std::vector<std::string>& names, MapTypeId mapType) {
    if (goingBack_)
        return;
    loading_ = StartRoutine(DoLoadAllAssets(downloader, names, mapType));
}

::stage::Routine MapSelectMenuGUIHelper::DoLoadAllAssets(base::Ref<IAssetBundleDownloadHelper> downloader,
                                                         std::vector<std::string> names, MapTypeId mapType) {
    const auto bundle = LoadedBundle(downloader.Get());
    if (!bundle) {
        co_await ::stage::NextFrame{};
        co_return;
    }
    GetStage().GetContent().Mount(bundle);
    for (const std::string& name : names)
        co_await DoLoadPreviewAsset(name, mapType);
    co_await ::stage::NextFrame{};
}

::stage::Routine MapSelectMenuGUIHelper::DoLoadPreviewAsset(std::string name, MapTypeId mapType) {
    ::stage::Scenes& scenes = GetScenes();
    if (goingBack_)
        co_return;
    if (!scenes.Find(name)) {
        auto load = scenes.Load(name, ::stage::LoadMode::Additive);
        co_await *load;
    }
    ::stage::Scene* scene = scenes.Find(name);
    if (!scene)
        throw KestraneException("Error instantiating the Map Preview Asset Bundle Helper.");
    for (::stage::Object* root : scene->RootObjects())
        for (MapPreviewAssetBundleHelper* record :
             root->GetComponentsInChildren<MapPreviewAssetBundleHelper>(true))
            InitMapPreview(*record, mapType);
}

void DefaultMapSelectGUIHelper::Describe(::stage::Schema<DefaultMapSelectGUIHelper>& schema) {
    DescribeScreen(schema);
    schema.Field("freeMapSelectors", &DefaultMapSelectGUIHelper::freeMapSelectors_)
        .Field("premiumMapSelectors", &DefaultMapSelectGUIHelper::premiumMapSelectors_);
}

void DefaultMapSelectGUIHelper::InitMapPreview(MapPreviewAssetBundleHelper& record, MapTypeId mapType) {
    std::vector<base::Ref<DefaultMapSelectButtonHelper>>* selectors = nullptr;
    if (mapType == MapTypeId::Free)
        selectors = &freeMapSelectors_;
    else if (mapType == MapTypeId::Premium)
        selectors = &premiumMapSelectors_;
    if (selectors == nullptr)
        return;
    const int id = record.GetMapId();
    if (id < 0 || id >= static_cast<int>(selectors->size()) || !(*selectors)[static_cast<std::size_t>(id)])
        return;
    (*selectors)[static_cast<std::size_t>(id)]->Init(base::Ref<IMapPreviewAssetBundleHelper>(&record));
    ++mapIndex_;
}

void DefaultMapSelectGUIHelper::CancelWaitViews(MapTypeId mapType) {
    auto& selectors = mapType == MapTypeId::Premium ? premiumMapSelectors_ : freeMapSelectors_;
    if (mapType != MapTypeId::Free && mapType != MapTypeId::Premium)
        return;
    for (auto& selector : selectors)
        if (selector)
            selector->CancelWaitView();
}

}  // namespace varnholt::kestrane::core::stage_helpers

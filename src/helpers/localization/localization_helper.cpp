#include "helpers/localization/localization_helper.h"

#include <cctype>
#include <stdexcept>

#include "core/localization/language_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/localization_asset_bundle_download_helper.h"
#include "helpers/localization/localized_text_file.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string LocalizationHelper::GetLocalizedValue(const std::string& key) {
    const auto found = localizedText_.find(key);
    return found != localizedText_.end() ? found->second : missingTextString_;
}

void LocalizationHelper::Awake() {
    assetBundleHelper_ = GetComponent<LocalizationAssetBundleDownloadHelper>();
    if (!assetBundleHelper_)
        throw KestraneException("The Localization Asset Download Helper component is missing.");
    bundleSubscription_ =
        assetBundleHelper_->OnDownloadComplete().Add([this] { LoadLocalizationTextAssets(); });
    // Read at once, so that whatever wakes or starts after the table finds its texts.
    LoadLocalizationTextAssets();
}

void LocalizationHelper::Start() {
    StartRoutine(StartTable());
}

void LocalizationHelper::OnDestroy() {
    if (assetBundleHelper_)
        assetBundleHelper_->OnDownloadComplete().Remove(bundleSubscription_);
}

::stage::Routine LocalizationHelper::StartTable() {
    while (!isReady_)
        co_await ::stage::NextFrame{};
}

void LocalizationHelper::LoadLocalizationTextAssets() {
    DownloadLocalizationFile(Lower(LanguageHelper::GetSystemLanguageISOCode()), kDefaultLanguageCode,
                             GetMapType());
}

void LocalizationHelper::DownloadLocalizationFile(const std::string& languageCode,
                                                  const std::string& defaultLanguageCode, MapTypeId) {
    if (TryRead(languageCode) || (languageCode != defaultLanguageCode && TryRead(defaultLanguageCode)))
        return;
    // Without the English file every key answers the missing-text string; the game
    // still goes on rather than stopping at its first screen.
    Log().Errorf("{}: no texts could be read, not even the English ones ({}); every text shows \"{}\"",
                 Owner().Path(), GetLocalizationFilePath(defaultLanguageCode), missingTextString_);
    onDownloadComplete_.Raise();
    isReady_ = true;
}

bool LocalizationHelper::TryRead(const std::string& languageCode) {
    const std::string path = GetLocalizationFilePath(languageCode);
    bool read = false;
    DownloadAndroidLocalizationFile(
        path,
        [&](std::string text) {
            try {
                DoReadJson(text);
                read = true;
            } catch (const std::runtime_error& e) {
                Log().Warningf("{}: the text file {} is unreadable and is passed over: {}", Owner().Path(),
                               path, e.what());
            }
        },
        [&](std::string message) {
            // Most languages have no file of their own; only a missing English file is a fault.
            if (languageCode == kDefaultLanguageCode)
                Log().Warning(message);
        });
    return read;
}

void LocalizationHelper::DownloadAndroidLocalizationFile(const std::string& filePath,
                                                         const std::function<void(std::string)>& success,
                                                         const std::function<void(std::string)>& error) {
    if (std::optional<std::string> text = GetStage().GetContent().ReadText(filePath))
        success(std::move(*text));
    else
        error(Owner().Path() + ": there is no text file " + filePath);
}

void LocalizationHelper::DoReadJson(const std::string& json) {
    for (auto& [key, text] : ParseLocalizedTextFile(json))
        localizedText_.insert_or_assign(std::move(key), std::move(text));
    onDownloadComplete_.Raise();
    isReady_ = true;
}

}  // namespace varnholt::kestrane::core::stage_helpers

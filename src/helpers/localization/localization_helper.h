#pragma once
/// A table of texts read from one packaged file per language (among the application's
/// streaming assets, see streaming_assets.h), chosen by the system language with English
/// as the fallback: keys to texts. An absent key answers "Text not found", also before
/// the file has been read.
///
/// The table needs a `LocalizationAssetBundleDownloadHelper` on its object. It reads its
/// file when it wakes (early: see `Describe` of the game's table), so that whatever
/// wakes after it or starts finds its texts. A file that is missing or is no JSON object
/// is passed over for English; when English cannot be read either, that is logged, and
/// the table is ready with no texts, so the game goes on.
///
/// Beside the packaged files lies a route that reads the texts from a downloaded text
/// bundle (`DownloadLocalizedTextAssetBundle`, `LoadLocalizationAssetAsync`) and two
/// other ways to the packaged files (`ReadLocalizationFile`, `DownloadiOSLocalizationFile`);
/// the game takes none of them, and a finished bundle download only has the table read
/// its packaged file again.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/game_config/map_type_id.h"
#include "core/localization/i_localization_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class AssetBundle;
}

namespace varnholt::kestrane::core::stage_helpers {

class LocalizationAssetBundleDownloadHelper;

class LocalizationHelper : public ::stage::Component, public ILocalizationHelper {
public:
    static constexpr const char* kDefaultLanguageCode = "en";

    LocalizationEventHandler& OnDownloadComplete() override { return onDownloadComplete_; }
    std::string GetLocalizedValue(const std::string& key) override;
    /// The table holds a text for the key.
    bool HasLocalizedValue(const std::string& key) const { return localizedText_.contains(key); }
    bool GetIsReady() const { return isReady_; }

    virtual std::string GetLocalizationAssetBundleUrl() = 0;
    virtual std::string GetLocalizationVersionDirectory() = 0;
    virtual MapTypeId GetMapType() = 0;
    /// The file of a language's texts, relative to the streaming assets.
    virtual std::string GetLocalizationFilePath(const std::string& languageCode) = 0;
    /// The name of a language's text asset in a text bundle.
    virtual std::string GetLocalizationAssetName(const std::string& languageCode) = 0;
    virtual int GetVersion() = 0;

    /// Reads the file of the system language, else the English one.
    void LoadLocalizationTextAssets();
    void DownloadLocalizationFile(const std::string& languageCode, const std::string& defaultLanguageCode,
                                  MapTypeId mapType);
    /// Reads the packaged file at `filePath` through its Android address
    /// ("jar:file://" + data path + "!/assets/" + path) and hands its text to `success`,
    /// or a message naming it to `error`.
    void DownloadAndroidLocalizationFile(const std::string& filePath,
                                         const std::function<void(std::string)>& success,
                                         const std::function<void(std::string)>& error);
    /// The same through the iOS address ("file://" + data path + "/Raw/" + path).
    void DownloadiOSLocalizationFile(const std::string& filePath,
                                     const std::function<void(std::string)>& success,
                                     const std::function<void(std::string)>& error);
    /// Reads the language's file straight from the streaming assets, else the default
    /// language's, else nothing; false when neither could be used.
    bool ReadLocalizationFile(const std::string& languageCode, const std::string& defaultLanguageCode);
    /// Adds the file's texts to the table, then raises `OnDownloadComplete` and is ready.
    /// Throws `std::runtime_error` and adds nothing when the text is no JSON object.
    void DoReadJson(const std::string& json);

    /// Starts the downloader on this table's text bundle (version 1 unless the host's
    /// version file says otherwise); its completion reads the packaged file again.
    void DownloadLocalizedTextAssetBundle();
    /// In the next frame, hands the text of the language's text asset in `bundle`
    /// (a member named `GetLocalizationAssetName(code)` with a ".json" or ".txt"
    /// extension, in any folder) to `success`; "Localization file was not a Text Asset."
    /// for a member of that name that is no text, "Asset Bundle asset does not exist: "
    /// + the name otherwise, to `error`.
    ::stage::Routine LoadLocalizationAssetAsync(std::string languageCode,
                                                std::shared_ptr<::stage::AssetBundle> bundle,
                                                std::function<void(std::string)> success,
                                                std::function<void(std::string)> error);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    /// Takes the downloader on its object (raising when there is none) and hears its
    /// completion: the first step of waking, before the file is read.
    void TakeAssetBundleHelper();
    LocalizationAssetBundleDownloadHelper& AssetBundleHelper() { return *assetBundleHelper_; }
    /// Waits until the texts are ready.
    ::stage::Routine StartTable();

private:
    /// Tries the language's file; false, with the reason logged, when it cannot be used.
    bool TryRead(const std::string& languageCode);

    base::Ref<LocalizationAssetBundleDownloadHelper> assetBundleHelper_;
    std::map<std::string, std::string, std::less<>> localizedText_;
    bool isReady_ = false;
    std::string missingTextString_ = "Text not found";
    LocalizationEventHandler onDownloadComplete_;
    base::HandlerId bundleSubscription_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

/*
 * Fills a key-to-text table from one packaged file, trying the system language first and the
 * default language second. Awake subscribes to the downloader and then reads, and a finished
 * download runs the same reading path again. Every successful read ends in DoReadJson, which
 * merges the texts, raises the completion event and sets the ready flag that StartTable waits for.
 * When both languages fail, the event and the flag still follow, so waiting code is released.
 */
#include "helpers/localization/localization_helper.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "core/localization/language_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/localization_asset_bundle_download_helper.h"
#include "helpers/localization/localized_text_file.h"
#include "helpers/localization/streaming_assets.h"
#include "stage/bundles/bundles.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsTextFile(const std::filesystem::path& file) {
    // Lowering the extension lets "X.JSON" pass as well as "X.json".
    const std::string extension = Lower(file.extension().string());
    return extension == ".json" || extension == ".txt";
}

}  // namespace

std::string LocalizationHelper::GetLocalizedValue(const std::string& key) {
    const auto found = localizedText_.find(key);
    return found != localizedText_.end() ? found->second : missingTextString_;
}

void LocalizationHelper::TakeAssetBundleHelper() {
    assetBundleHelper_ = GetComponent<LocalizationAssetBundleDownloadHelper>();
    if (!assetBundleHelper_)
        throw KestraneException("The Localization Asset Download Helper component is missing.");
    // The handler captures this, so its id is kept for OnDestroy to remove.
    bundleSubscription_ =
        assetBundleHelper_->OnDownloadComplete().Add([this] { LoadLocalizationTextAssets(); });
}

// If the downloader is missing, the exception leaves before the read, and the table stays empty
// and not ready.
void LocalizationHelper::Awake() {
    TakeAssetBundleHelper();
    // Read at once, so that whatever wakes or starts after the table finds its texts.
    LoadLocalizationTextAssets();
}

void LocalizationHelper::Start() {
    StartRoutine(StartTable());
}

void LocalizationHelper::OnDestroy() {
    // The reference is null when Awake threw or returned before taking the downloader, as it does
    // in a duplicate of the game's table. Otherwise the handler has to go, or a later download
    // would call into a destroyed table.
    if (assetBundleHelper_)
        assetBundleHelper_->OnDownloadComplete().Remove(bundleSubscription_);
}

::stage::Routine LocalizationHelper::StartTable() {
    // The flag is tested before the first wait, so a table that was read in Awake finishes without
    // losing a frame.
    while (!isReady_)
        co_await ::stage::NextFrame{};
}

// The code is lowered to match the file names: "DE" becomes "de", which the game's table turns
// into "Localization/LocalizedText_de.json".
void LocalizationHelper::LoadLocalizationTextAssets() {
    DownloadLocalizationFile(Lower(LanguageHelper::GetSystemLanguageISOCode()), kDefaultLanguageCode,
                             GetMapType());
}

void LocalizationHelper::DownloadLocalizationFile(const std::string& languageCode,
                                                  const std::string& defaultLanguageCode, MapTypeId) {
    // With "fr" and no French file, "en" is tried next. When the language already is the default,
    // the comparison stops the same file from being tried twice.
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
    // The callbacks set this local by reference, which works because the read below calls one of
    // them before it returns; a deferred callback would write to a dead variable.
    bool read = false;
    DownloadAndroidLocalizationFile(
        path,
        [&](std::string text) {
            // An unreadable file is caught here and leaves the result false, which sends the
            // caller on to the default language.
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

// Calls exactly one of the two callbacks, once, before returning.
void LocalizationHelper::DownloadAndroidLocalizationFile(const std::string& filePath,
                                                         const std::function<void(std::string)>& success,
                                                         const std::function<void(std::string)>& error) {
    std::string why;
    if (std::optional<std::string> text =
            ReadStreamingAsset(GetStage(), AndroidStreamingAssetUrl(GetStage(), filePath), why))
        success(std::move(*text));
    else
        error(Owner().Path() + ": " + why);
}

// Differs from the Android variant only in the address it builds.
void LocalizationHelper::DownloadiOSLocalizationFile(const std::string& filePath,
                                                     const std::function<void(std::string)>& success,
                                                     const std::function<void(std::string)>& error) {
    std::string why;
    if (std::optional<std::string> text =
            ReadStreamingAsset(GetStage(), IOSStreamingAssetUrl(GetStage(), filePath), why))
        success(std::move(*text));
    else
        error(Owner().Path() + ": " + why);
}

// Goes to the content folder directly instead of through a platform address. A missing file is
// skipped without a log line, and failure of both codes leaves the ready flag and the event
// untouched.
bool LocalizationHelper::ReadLocalizationFile(const std::string& languageCode,
                                              const std::string& defaultLanguageCode) {
    for (const std::string& code : {languageCode, defaultLanguageCode}) {
        const std::string path = GetLocalizationFilePath(code);
        if (std::optional<std::string> text = GetStage().GetContent().ReadText(path)) {
            try {
                DoReadJson(*text);
                return true;
            } catch (const std::runtime_error& e) {
                Log().Warningf("{}: the text file {} is unreadable and is passed over: {}", Owner().Path(),
                               path, e.what());
            }
        }
    }
    return false;
}

void LocalizationHelper::DoReadJson(const std::string& json) {
    // Parsing finishes before the first insertion, so a throw leaves the table as it was. Reading
    // merges rather than replaces: a table with a=1, b=2 that reads b=3 ends as a=1, b=3.
    for (auto& [key, text] : ParseLocalizedTextFile(json))
        localizedText_.insert_or_assign(std::move(key), std::move(text));
    onDownloadComplete_.Raise();
    isReady_ = true;
}

// Needs the downloader taken in Awake, as the reference is used unchecked.
void LocalizationHelper::DownloadLocalizedTextAssetBundle() {
    assetBundleHelper_->StartDownload(GetLocalizationAssetBundleUrl(), GetLocalizationVersionDirectory(), 1);
}

::stage::Routine LocalizationHelper::LoadLocalizationAssetAsync(std::string languageCode,
                                                                std::shared_ptr<::stage::AssetBundle> bundle,
                                                                std::function<void(std::string)> success,
                                                                std::function<void(std::string)> error) {
    // The parameters are taken by value because the routine continues after the caller's statement
    // has ended; references could dangle by then.
    co_await ::stage::NextFrame{};
    const std::string name = GetLocalizationAssetName(languageCode);
    // Records that a member of the right name was seen, which selects the error message at the
    // end. A null or unloaded bundle leaves it false and so reports a missing asset.
    bool named = false;
    if (bundle && bundle->IsLoaded())
        for (const std::string& file : bundle->Files()) {
            const std::filesystem::path member(file);
            // The stem drops folder and extension, so "texts/LocalizedText_de.json" matches
            // "LocalizedText_de".
            if (member.stem().string() != name)
                continue;
            named = true;
            // A namesake of another kind does not end the search: after "LocalizedText_de.png", a
            // following "LocalizedText_de.json" is still used.
            if (!IsTextFile(member))
                continue;
            if (std::optional<std::string> text = bundle->Read(file)) {
                success(std::move(*text));
                co_return;
            }
        }
    error(named ? std::string("Localization file was not a Text Asset.")
                : "Asset Bundle asset does not exist: " + name);
}

}  // namespace varnholt::kestrane::core::stage_helpers

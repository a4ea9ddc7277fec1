/*
 * Finds content texts by name and turns asset files into shared objects. `ReadText` asks the texts
 * in memory, then the mounted bundles, then the files under the root, and the first source that
 * has the path answers. `Load` takes an asset from the cache or reads, checks and builds it
 * through its registered type. Reading an asset's fields can come back to `Load` through
 * `LoadAssetForField`, so names being read are held in `loading_` to stop cycles.
 */
#include "stage/world/content.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "stage/bundles/bundles.h"
#include "stage/world/scene_data.h"
#include "stage/world/stage.h"

namespace stage {
namespace {

std::string AssetPath(std::string_view name) {
    return "assets/" + std::string(name) + ".json";
}

std::string AssetTypeName(std::type_index type) {
    const AssetType* registered = FindAssetType(type);
    return registered ? registered->name : type.name();
}

}  // namespace

Content::Content(Stage& stage, std::filesystem::path root) : stage_(stage), root_(std::move(root)) {}

Content::~Content() = default;

bool Content::IsValidName(std::string_view name) {
    if (name.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = name.find('/', start);
        // A leading, trailing or doubled '/' yields an empty segment and is refused. This matters
        // for "/x", since joining an absolute path to `root_` would discard the root.
        std::string_view segment =
            name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        // The cast keeps UTF-8 names valid: where char is signed, bytes from 0x80 up are negative
        // and would pass for control characters.
        for (char c : segment)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\')
                return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

// An asset already loaded stays as it was read; new text for its path does not touch `assets_`.
void Content::AddText(std::string relativePath, std::string text) {
    texts_.insert_or_assign(std::move(relativePath), std::move(text));
}

void Content::Mount(const std::shared_ptr<const AssetBundle>& bundle) {
    if (!bundle)
        return;
    // A bundle mounted again keeps its old place in the order of precedence.
    for (const std::weak_ptr<const AssetBundle>& held : mounted_)
        if (held.lock() == bundle)
            return;
    mounted_.push_back(bundle);
}

// Also drops bundles that are unloaded or gone, which is why `mounted_` is mutable. The returned
// pointer does not keep the bundle alive, so callers use it at once.
const AssetBundle* Content::MountedFor(std::string_view relativePath) const {
    std::erase_if(mounted_, [](const std::weak_ptr<const AssetBundle>& held) {
        const std::shared_ptr<const AssetBundle> bundle = held.lock();
        return !bundle || !bundle->IsLoaded();
    });
    for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it)
        if (const std::shared_ptr<const AssetBundle> bundle = it->lock(); bundle->Contains(relativePath))
            return bundle.get();
    return nullptr;
}

std::optional<std::string> Content::ReadText(std::string_view relativePath) const {
    if (!IsValidName(relativePath))
        return std::nullopt;
    if (auto it = texts_.find(relativePath); it != texts_.end())
        return it->second;
    // A bundle that holds the path settles the answer: the root is not tried even if `Read` yields
    // nothing.
    if (const AssetBundle* bundle = MountedFor(relativePath))
        return bundle->Read(relativePath);
    if (root_.empty())
        return std::nullopt;
    const std::filesystem::path path = root_ / std::filesystem::path(relativePath);
    std::error_code error;
    // With the error code, a failed lookup counts as no file instead of throwing; directories are
    // refused as well.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // Tests `file` and not `text`: copying an empty file sets the fail bit on `text`, yet its
    // empty content is a valid result.
    if (file.bad())
        return std::nullopt;
    return std::move(text).str();
}

bool Content::Exists(std::string_view relativePath) const {
    if (!IsValidName(relativePath))
        return false;
    if (texts_.contains(relativePath) || MountedFor(relativePath))
        return true;
    std::error_code error;
    return !root_.empty() &&
           std::filesystem::is_regular_file(root_ / std::filesystem::path(relativePath), error);
}

std::shared_ptr<DataAsset> Content::LoadAsset(std::type_index type, std::string_view name) {
    return Load(type, name, nullptr);
}

std::shared_ptr<DataAsset> Content::Load(std::type_index type, std::string_view name,
                                         const DataReader* from) {
    const std::string path = AssetPath(name);
    // A fault in the request itself is reported at the field that names the asset, if there is
    // one, and otherwise at the asset's file. Faults in the file's own structure are thrown with
    // the file's place in either case.
    auto fail = [&](const std::string& file, const std::string& place, const std::string& message) {
        if (from)
            from->Fail(message);
        throw SceneError(file, place, message);
    };
    if (!FindAssetType(type))
        fail(path, "/", "no asset type is registered for the C++ type " + std::string(type.name()));
    // The cache is keyed by name alone, so a name stands for one asset of one type, and asking for
    // it as another type fails.
    if (auto it = assets_.find(name); it != assets_.end()) {
        const DataAsset& cached = *it->second;
        if (std::type_index(typeid(cached)) != type)
            fail(path, "/type",
                 "asset \"" + std::string(name) + "\" is a " + AssetTypeName(typeid(cached)) + ", not a " +
                     AssetTypeName(type));
        return it->second;
    }
    if (!IsValidName(name))
        fail(path, "/", "\"" + std::string(name) + "\" is not an asset name");
    // If a holds b and b holds a, the nested load of a finds its name still here and fails instead
    // of recursing without end.
    if (loading_.contains(name))
        fail(path, "/", "asset \"" + std::string(name) + "\" contains itself");
    std::optional<std::string> text = ReadText(path);
    if (!text)
        fail(path, "/", "unknown asset \"" + std::string(name) + "\" (there is no " + path + ")");

    scene_data::Reading reading(stage_);
    reading.allowReferences = false;
    const scene_data::Json& json = reading.Parse(path, *text);
    const std::string* file = &reading.KeepName(path);
    if (!json.is_object())
        throw SceneError(path, "/", "expected an asset like {\"type\": ..., \"fields\": {...}}");
    for (const auto& [key, value] : json.items())
        if (key != "type" && key != "fields")
            throw SceneError(path, scene_data::MemberPlace("", key),
                             "unknown member \"" + key + "\" of an asset (type, fields)");
    auto typeName = json.find("type");
    if (typeName == json.end() || !typeName->is_string())
        throw SceneError(path, "/type", "an asset needs the name of its \"type\"");
    const AssetType* assetType = FindAssetType(typeName->get<std::string>());
    if (!assetType)
        throw SceneError(path, "/type", "unknown asset type \"" + typeName->get<std::string>() + "\"");
    // The registered type must match exactly; a derived asset type is refused.
    if (assetType->type != type)
        fail(
            path, "/type",
            "asset \"" + std::string(name) + "\" is a " + assetType->name + ", not a " + AssetTypeName(type));

    std::shared_ptr<DataAsset> asset = assetType->create();
    asset->assetName_ = std::string(name);
    scene_data::Sourced fields{nullptr, file, "/fields", scene_data::kSceneFrame, {}};
    // "fields" may be left out: `fields.json` then stays null and the type's reader still runs.
    if (auto it = json.find("fields"); it != json.end()) {
        if (!it->is_object())
            throw SceneError(path, "/fields", "expected an object of fields");
        fields.json = &*it;
    }
    // Entered only after the checks above, so their exceptions leave no name behind.
    loading_.emplace(name);
    try {
        assetType->read(*asset, scene_data::SourcedReader::Fields(reading, fields, assetType->name));
    } catch (...) {
        // Without this, a second try after a failure would be reported as an asset containing
        // itself. Erasing goes through `find` because the set can look up a string_view but,
        // before C++23, not erase by one.
        loading_.erase(loading_.find(name));
        throw;
    }
    loading_.erase(loading_.find(name));
    // Cached only once fully read, so a failed asset is read afresh next time.
    assets_.emplace(std::string(name), asset);
    return asset;
}

std::shared_ptr<DataAsset> LoadAssetForField(const DataReader& reader, std::type_index type,
                                             std::string_view name) {
    return reader.GetStage().GetContent().Load(type, name, &reader);
}

}  // namespace stage

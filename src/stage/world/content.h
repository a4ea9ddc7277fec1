#pragma once
/// The stage's content: scenes ("scenes/NAME.json"), templates ("templates/NAME.json")
/// and shared data assets ("assets/NAME.json") under the content root, with texts
/// added in memory by tests and tools taking precedence, then the members of mounted
/// bundles (the latest mounted first, each only while it is loaded). Assets are read
/// once per stage and shared.
///
/// Template files: {"extends": "other template", "object": {...object...}}; an object
/// that extends another takes its fields, components (matched by type) and children
/// (matched by name), and overrides what it states.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "stage/world/schema.h"

namespace stage {

class Stage;
class AssetBundle;

class Content {
public:
    explicit Content(Stage& stage, std::filesystem::path root = {});
    ~Content();

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    /// Adds or replaces a file in memory, e.g. "scenes/menu.json".
    void AddText(std::string relativePath, std::string text);
    /// The text of a content file, or nothing when there is none or the path is not
    /// a valid content name.
    std::optional<std::string> ReadText(std::string_view relativePath) const;
    bool Exists(std::string_view relativePath) const;
    /// Serves the bundle's members, as content paths ("scenes/map_3.json"), until the
    /// bundle is unloaded or gone. Mounting a bundle again changes nothing.
    void Mount(const std::shared_ptr<const AssetBundle>& bundle);

    /// Whether a name from data can name a content file: segments joined by '/', none
    /// empty, "." or "..", and no '\\' or control characters. Other names never reach
    /// the file system, so data cannot point outside the content root.
    static bool IsValidName(std::string_view name);

    /// A shared asset of type A by name; throws `SceneError` when missing or malformed.
    template <class A>
    std::shared_ptr<A> Asset(std::string_view name) {
        return std::dynamic_pointer_cast<A>(LoadAsset(typeid(A), name));
    }
    std::shared_ptr<DataAsset> LoadAsset(std::type_index type, std::string_view name);

private:
    friend std::shared_ptr<DataAsset> LoadAssetForField(const DataReader& reader, std::type_index type,
                                                        std::string_view name);
    /// `from` is the field that names the asset, if one does: a missing asset or one of
    /// another type is its fault.
    std::shared_ptr<DataAsset> Load(std::type_index type, std::string_view name, const DataReader* from);

    Stage& stage_;
    std::filesystem::path root_;
    /// The mounted bundle that holds a member, if any; forgets the bundles that went.
    const AssetBundle* MountedFor(std::string_view relativePath) const;

    std::map<std::string, std::string, std::less<>> texts_;
    mutable std::vector<std::weak_ptr<const AssetBundle>> mounted_;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> assets_;
    std::set<std::string, std::less<>> loading_;  // assets being read, to find cycles
};

}  // namespace stage

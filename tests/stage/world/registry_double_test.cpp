// Stands in for the content reader and the type table while the stage is built and
// tested on its own: a map of registered types, in-memory content, and a scene reader
// for a line format ("Parent/Child:Type,Type" per object, "!" + text fails with text).

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "stage/world/content.h"
#include "stage/world/scene_reader.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace stage {

namespace {

// byType points into the entries of byName. Map nodes don't move when others are added, so the
// pointers stay good as long as no entry is erased. The transparent std::less<> lets a string_view
// be looked up without building a string.
struct Types {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::map<std::type_index, const ComponentType*> byType;
};

Types& Table() {
    // Built on first use, so registrations made during static initialisation in other source files
    // find the table ready whatever order they run in.
    static Types types;
    return types;
}

}  // namespace

void AddComponentType(ComponentType type) {
    // emplace leaves an existing entry alone, so a name registered twice keeps its first
    // ComponentType, and byType then points to that one.
    auto [it, added] = Table().byName.emplace(type.name, type);
    Table().byType[type.type] = &it->second;
}
// Asset types are dropped, which is why both FindAssetType lookups give null for whatever they are
// asked.
void AddAssetType(AssetType) {}
const ComponentType* FindComponentType(std::string_view name) {
    auto it = Table().byName.find(name);
    return it == Table().byName.end() ? nullptr : &it->second;
}
const ComponentType* FindComponentType(std::type_index type) {
    auto it = Table().byType.find(type);
    return it == Table().byType.end() ? nullptr : it->second;
}
const AssetType* FindAssetType(std::string_view) {
    return nullptr;
}
const AssetType* FindAssetType(std::type_index) {
    return nullptr;
}
std::shared_ptr<DataAsset> LoadAssetForField(const DataReader& reader, std::type_index, std::string_view) {
    reader.Fail("no assets here");
    return nullptr;
}
namespace detail {
double ReadNumber(const DataReader& reader) {
    return reader.Number();
}
void ReadObjectReference(const DataReader& reader, std::function<bool(Object*)>) {
    reader.Fail("no references here");
}
Binding ReadBinding(const DataReader& reader) {
    reader.Fail("no bindings here");
    return {};
}
}  // namespace detail

Content::Content(Stage& stage, std::filesystem::path root) : stage_(stage), root_(std::move(root)) {}
Content::~Content() = default;
// Adding a path again replaces its text.
void Content::AddText(std::string relativePath, std::string text) {
    texts_[std::move(relativePath)] = std::move(text);
}
std::optional<std::string> Content::ReadText(std::string_view relativePath) const {
    auto it = texts_.find(relativePath);
    if (it == texts_.end())
        return std::nullopt;
    return it->second;
}
bool Content::Exists(std::string_view relativePath) const {
    return texts_.find(relativePath) != texts_.end();
}

// For "A/B/C:Probe,Quiet" the parent path is "A/B", the name is "C" and the types are Probe and
// Quiet. A parent must stand on an earlier line than its children, because it is looked up among
// the objects made so far.
void ReadScene(Stage& stage, Scene& scene, std::string_view text, std::string_view file) {
    // Declared before the try so that it outlives the catch block: objects from a failed read are
    // destroyed before the batch ends, and so never wake.
    WakeBatch batch(stage);
    std::istringstream lines{std::string(text)};
    std::string line;
    std::vector<Object*> made;
    try {
        while (std::getline(lines, line)) {
            if (line.empty())
                continue;
            if (line[0] == '!')
                throw SceneError(std::string(file), "/objects", line.substr(1));
            // Without a colon this is npos, the whole line becomes the path, and the object gets
            // no components.
            const auto colon = line.find(':');
            const std::string path = line.substr(0, colon);
            const auto slash = path.rfind('/');
            Object* parent = nullptr;
            if (slash != std::string::npos) {
                const std::string parentPath = path.substr(0, slash);
                // A root either is the parent itself or begins its path: for "A/B" under root "A",
                // FindChild gets "B". If no root leads to the parent, the new object becomes a
                // root.
                for (Object* root : scene.RootObjects()) {
                    if (parentPath == root->Name())
                        parent = root;
                    else if (parentPath.rfind(root->Name() + "/", 0) == 0)
                        parent = root->FindChild(parentPath.substr(root->Name().size() + 1));
                    if (parent)
                        break;
                }
            }
            const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            Object& object = parent ? stage.CreateObject(name, *parent) : stage.CreateObject(name, scene);
            // Only roots are kept for the clean-up, since destroying a root takes its children
            // along.
            if (!parent)
                made.push_back(&object);
            if (colon != std::string::npos) {
                std::istringstream types(line.substr(colon + 1));
                std::string type;
                while (std::getline(types, type, ','))
                    object.AddComponent(type);
            }
        }
    } catch (...) {
        // Roots that were in the scene before this call are not in the list and stay.
        for (Object* object : made)
            stage.DestroyImmediate(*object);
        throw;
    }
}

Object& ReadTemplate(Stage&, std::string_view templateName, Object*, const Vec3*, const Quat*) {
    throw SceneError("templates/" + std::string(templateName) + ".json", "", "templates are not read here");
}

}  // namespace stage

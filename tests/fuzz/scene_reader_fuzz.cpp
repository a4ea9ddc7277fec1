// Feeds arbitrary bytes to the scene reader. Input: a scene, then optionally templates
// "t0", "t1", ... and an asset "a0", each after a line "---". Any outcome but a
// SceneError or a loaded scene is a fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stage/world/content.h"
#include "stage/world/scene_reader.h"
#include "stage/world/scenes.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace {

// Gives scenes one field of each kind to fill: number, list, object reference, list of references
// and binding, plus a method to bind to.
class FuzzTarget : public stage::Component {
public:
    float speed = 0;
    std::vector<int> list;
    base::Ref<stage::Object> target;
    std::vector<base::Ref<stage::Object>> path;
    stage::Binding onClick;
    void Poke() {}
    static void Describe(stage::Schema<FuzzTarget>& schema) {
        schema.Field("speed", &FuzzTarget::speed)
            .Field("list", &FuzzTarget::list)
            .Field("target", &FuzzTarget::target)
            .Field("path", &FuzzTarget::path)
            .Field("onClick", &FuzzTarget::onClick)
            .Method("Poke", &FuzzTarget::Poke);
    }
};
// Runs during static initialization, so the type is known before the first input arrives.
const bool registered = stage::RegisterComponent<FuzzTarget>("FuzzTarget");

// Returns at least one part, even for empty input, so parts[0] is valid. The views point into the
// input and must not outlive it.
std::vector<std::string_view> Split(std::string_view input) {
    std::vector<std::string_view> parts;
    constexpr std::string_view separator = "\n---\n";
    while (true) {
        std::size_t at = input.find(separator);
        parts.push_back(input.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        input.remove_prefix(at + separator.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts = Split(input);
    // New for each input, so no content or object carries over to the next.
    stage::Stage stage;
    stage.Log().ClearSinks();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // The last part is the asset only if a template precedes it: three parts give scene, t0
        // and a0, two give scene and t0.
        std::string name = i + 1 == parts.size() && i > 1 ? "assets/a0.json"
                                                          : "templates/t" + std::to_string(i - 1) + ".json";
        stage.GetContent().AddText(name, std::string(parts[i]));
    }
    stage::Scene& scene = stage.GetScenes().CreateEmpty("fuzz");
    try {
        // Only SceneError is caught; another exception escapes and ends the run.
        stage::ReadScene(stage, scene, parts[0], "scenes/fuzz.json");
    } catch (const stage::SceneError&) {
        if (!scene.RootObjects().empty())
            __builtin_trap();  // a failed read must leave nothing behind
    }
    // Runs a frame after a failed read too, so leftovers or bad references get a chance to show.
    stage.Tick(1 / 60.f);
    return 0;
}

// Reading scene data: a unit made from a chain of templates, and an arena scene.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "stage/world/content.h"
#include "stage/world/scene_reader.h"
#include "stage/world/scenes.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace bench {
namespace {

// The fields cover a float, an int, a string, a list and a reference, so reading one unit takes
// several value kinds through the schema. The templates write `view` as the text "View", the name
// of a child object.
class BenchUnit : public stage::Component {
public:
    float speed = 0;
    int cost = 0;
    std::string kind;
    std::vector<float> ranges;
    base::Ref<stage::Object> view;
    static void Describe(stage::Schema<BenchUnit>& schema) {
        schema.Field("speed", &BenchUnit::speed)
            .Field("cost", &BenchUnit::cost)
            .Field("kind", &BenchUnit::kind)
            .Field("ranges", &BenchUnit::ranges)
            .Field("view", &BenchUnit::view);
    }
};
// The constant exists for its initialiser, which registers the type before main runs. The string
// must match the "type" written in the templates and scenes below.
const bool unitRegistered = stage::RegisterComponent<BenchUnit>("BenchUnit");

class BenchPart : public stage::Component {
public:
    stage::Vec3 offset{0, 0, 0};
    bool visible = true;
    static void Describe(stage::Schema<BenchPart>& schema) {
        schema.Field("offset", &BenchPart::offset).Field("visible", &BenchPart::visible);
    }
};
const bool partRegistered = stage::RegisterComponent<BenchPart>("BenchPart");

// Each stage has its own content, so both benchmarks call this on their new stage before anything
// asks for a template.
void AddUnitTemplates(stage::Content& content) {
    content.AddText("templates/unit.json", R"({"object": {"name": "Unit", "layer": "Default",
        "components": [{"type": "BenchUnit", "fields": {"speed": 2, "cost": 10, "kind": "unit",
                        "ranges": [1, 2, 3], "view": "View"}}],
        "children": [
            {"name": "View", "components": [{"type": "BenchPart", "fields": {"offset": [0, 1, 0]}}],
             "children": [{"name": "Body"}, {"name": "Head"}, {"name": "Weapon"}]},
            {"name": "Ghost", "active": false, "components": [{"type": "BenchPart"}]},
            {"name": "Ring", "components": [{"type": "BenchPart", "fields": {"visible": false}}]}]}})");
    // This level states just what it changes: `cost` 10 becomes 20, `kind` becomes "rifleman" and
    // the weapon gets a position. Values such as `speed` are written in the base alone, so reading
    // has to go up the chain.
    content.AddText("templates/rifleman.json", R"({"extends": "unit", "object": {"name": "Rifleman",
        "components": [{"type": "BenchUnit", "fields": {"cost": 20, "kind": "rifleman"}}],
        "children": [{"name": "View", "children": [{"name": "Weapon", "position": [0.2, 1, 0.3]}]}]}})");
    content.AddText("templates/network_rifleman.json",
                    R"({"extends": "rifleman", "object": {"name": "Network Rifleman"}})");
}

/// A unit of three templates and eight objects, made and destroyed.
void InstantiateTemplateChain(benchmark::State& state) {
    stage::Stage stage;
    AddUnitTemplates(stage.GetContent());
    for (auto _ : state) {
        // The last template of the chain is read, so the timed part covers "network_rifleman",
        // "rifleman" and "unit" together.
        stage::Object& unit = stage::ReadTemplate(stage, "network_rifleman", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(&unit);
        // Destroying the unit and the frame after it stay out of the measured time; without them
        // units would pile up in the stage from one iteration to the next.
        state.PauseTiming();
        stage.Destroy(unit);
        stage.Tick(1.0f / 60.0f);  // as a game would, between spawns
        state.ResumeTiming();
    }
    // Checked once after the loop, because a read that logs errors might do less work and give a
    // time that means nothing.
    if (stage.Log().ErrorCount() != 0)
        state.SkipWithError("reading logged errors");
}
BENCHMARK(InstantiateTemplateChain)->Unit(benchmark::kMicrosecond);

/// An arena of `range(0)` units from templates plus as many plain props.
void LoadArenaScene(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < units; ++i) {
        // For i = 3 this appends a unit named "Unit 3" at [3, 0, 0]. The entry ends with a comma,
        // as the prop's does.
        scene += R"({"template": "network_rifleman", "name": "Unit )" + std::to_string(i) +
                 R"(", "position": [)" + std::to_string(i) + R"(, 0, 0]},)";
        scene += R"({"name": "Prop )" + std::to_string(i) +
                 R"(", "components": [{"type": "BenchPart", "fields": {"offset": [1, 2, 3]}}]},)";
    }
    // An entry without a comma closes the list, so the text is valid JSON for any number of units,
    // zero included.
    scene += R"({"name": "End"}]})";
    stage::Stage stage;
    AddUnitTemplates(stage.GetContent());
    for (auto _ : state) {
        stage::Scene& loaded = stage.GetScenes().LoadFromText("arena", scene, stage::LoadMode::Additive);
        benchmark::DoNotOptimize(&loaded);
        state.PauseTiming();
        // The scene is loaded beside what is there, so it is unloaded before the next iteration
        // loads "arena" again. The unloading and both frames are not timed.
        stage.GetScenes().Unload("arena");
        stage.Tick(1.0f / 60.0f);
        stage.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(units * 9 + 1);
    if (stage.Log().ErrorCount() != 0)
        state.SkipWithError("reading logged errors");
}
BENCHMARK(LoadArenaScene)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench

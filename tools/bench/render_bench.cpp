// What a battlefield view costs the renderer: 40 baked figures (four teams of the five
// kinds, each with its detail levels) and 300 baked props on a ground under a
// shadow-casting sun, seen from the game camera high above and from a combat view near
// the ground. Counters give the draw calls and triangles of a view, shadows included
// (aims: at most 150 and 300,000). The baked models are read from the content folder
// beside the program.
// Run: build/bin/kestrane-bench --benchmark_filter=Render

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "stage/render/camera.h"
#include "stage/render/light.h"
#include "stage/render/mesh_model.h"
#include "stage/render/mesh_renderer.h"
#include "stage/render/offscreen_context.h"
#include "stage/render/render_error.h"
#include "stage/render/renderer.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace bench {
namespace {

/// Builds the battlefield; false (and the benchmark skipped) when the baked models are
/// not beside the program.
bool BuildBattlefield(benchmark::State& state, stage::Stage& stage) {
    const std::filesystem::path content =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
    if (!std::filesystem::is_regular_file(content / "models/rifleman.glb")) {
        state.SkipWithError("no baked models beside the program: build the content first");
        return false;
    }
    stage.GetContent().SetRoot(content);

    auto grass = std::make_shared<stage::Material>();
    grass->color = {0.3f, 0.45f, 0.2f, 1};
    stage::Object& ground = stage.CreateObject("Ground");
    ground.GetTransform().SetLocalScale({120, 1, 120});
    auto& plane = ground.AddComponent<stage::MeshRenderer>();
    plane.SetMesh("primitive/plane");
    plane.SetSharedMaterial(grass);

    const std::array<const char*, 5> kinds{"rifleman", "gunner", "grenadier", "rocketman", "flamer"};
    const std::array<stage::Vec4, 4> teams{stage::Vec4{0.78f, 0.1f, 0.08f, 1},
                                           {0.1f, 0.22f, 0.62f, 1},
                                           {0.98f, 0.78f, 0.12f, 1},
                                           {0.92f, 0.92f, 0.86f, 1}};
    const auto place = [&](const std::string& name, const std::string& model, stage::Vec3 at, float yaw) {
        stage::Object& object = stage.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetEulerAngles({0, yaw, 0});
        auto& drawn = object.AddComponent<stage::MeshModel>();
        drawn.SetModel("models/" + model + ".glb");
        return &drawn;
    };
    for (int i = 0; i < 40; ++i) {
        const int team = i / 10;
        const stage::Vec3 at{(team % 2 ? 30.0f : -30.0f) + float(i % 5) * 2, 0,
                             (team / 2 ? 30.0f : -30.0f) + float(i % 10 / 5) * 2};
        place("Figure " + std::to_string(i), kinds[i % 5], at, float(i * 53 % 360))
            ->SetTeamColor(teams[team]);
    }
    const std::array<const char*, 10> props{"sandbags", "wall", "ruin",  "bunker", "crate",
                                            "barrel",   "wire", "fence", "tree",   "rock"};
    for (int i = 0; i < 300; ++i)
        place("Prop " + std::to_string(i), props[i % props.size()],
              {float(i % 20) * 5 - 47.5f, 0, float(i / 20) * 6 - 45}, float(i * 37 % 360));
    stage::Object& sun = stage.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({48, 35, 0});
    sun.AddComponent<stage::Light>().shadowDistance = 120;
    if (stage.Log().ErrorCount() != 0) {
        state.SkipWithError("the battlefield logged an error");
        return false;
    }
    return true;
}

stage::Camera& GameCamera(stage::Stage& stage, bool combat) {
    stage::Object& object = stage.CreateObject(combat ? "Combat Camera" : "Game Camera");
    if (combat) {
        object.GetTransform().SetPosition({-24, 3, -38});
        object.GetTransform().LookAt({-26, 1, -28});
    } else {
        object.GetTransform().SetPosition({0, 70, -75});
        object.GetTransform().LookAt({0, 0, 0});
    }
    auto& camera = object.AddComponent<stage::Camera>();
    camera.SetPixelSize(1280, 720);
    return camera;
}

void Report(benchmark::State& state, const stage::ViewStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shadowDrawCalls"] = stats.shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["shadowTriangles"] = static_cast<double>(stats.shadowTriangles);
    state.counters["renderers"] = stats.renderers;
}

/// Culling, detail levels and batching of one view, without drawing.
void RenderPlan(benchmark::State& state) {
    stage::Stage stage;
    if (!BuildBattlefield(state, stage))
        return;
    const stage::View view = GameCamera(stage, state.range(0) == 1).MakeView();
    auto& renderer = stage.Get<stage::Renderer>();
    stage::DrawList list;
    for (auto _ : state) {
        list = renderer.Plan(view);
        benchmark::DoNotOptimize(list.instances.data());
    }
    Report(state, list.stats);
    state.SetLabel(state.range(0) == 1 ? "combat view" : "game camera");
}
BENCHMARK(RenderPlan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// A whole drawn frame of the game camera at 1280x720, offscreen (in software where
/// there is no graphics chip, which dominates the time).
void RenderDraw(benchmark::State& state) {
    std::unique_ptr<stage::OffscreenContext> context;
    try {
        context = std::make_unique<stage::OffscreenContext>(1280, 720);
    } catch (const stage::RenderError& e) {
        state.SkipWithError(e.what());
        return;
    }
    {
        stage::Stage stage;
        if (!BuildBattlefield(state, stage))
            return;
        GameCamera(stage, false);
        auto& renderer = stage.Get<stage::Renderer>();
        renderer.SetSurface(context.get());
        renderer.SetDrawing(true);
        stage.Tick(1.0f / 60);  // uploads meshes and builds programs
        for (auto _ : state)
            stage.Tick(1.0f / 60);
        Report(state, renderer.LastStats().at(0));
        renderer.SetSurface(nullptr);
    }
}
BENCHMARK(RenderDraw)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bench

// What a battlefield view costs the renderer: 40 figures (four teams, two detail
// levels each) and 300 props on a ground under a shadow-casting sun, seen from the game
// camera high above and from a combat view near the ground. Counters give the draw calls
// and triangles of a view, shadows included (aims: at most 150 and 300,000).
// Run: build/bin/kestrane-bench --benchmark_filter=Render

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "stage/render/camera.h"
#include "stage/render/light.h"
#include "stage/render/lod_group.h"
#include "stage/render/mesh_renderer.h"
#include "stage/render/offscreen_context.h"
#include "stage/render/render_error.h"
#include "stage/render/renderer.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace bench {
namespace {

std::shared_ptr<stage::Material> Paint(stage::Vec3 color, float smoothness) {
    auto m = std::make_shared<stage::Material>();
    m->color = {color, 1};
    m->smoothness = smoothness;
    return m;
}

stage::MeshRenderer& Part(stage::Stage& stage, stage::Object& parent, const char* mesh,
                          std::shared_ptr<stage::Material> material, stage::Vec3 position,
                          stage::Vec3 scale) {
    stage::Object& object = stage.CreateObject(mesh, parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<stage::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

void BuildBattlefield(stage::Stage& stage) {
    const auto grass = Paint({0.3f, 0.45f, 0.2f}, 0.1f);
    stage::Object& ground = stage.CreateObject("Ground");
    Part(stage, ground, "primitive/plane", grass, {0, 0, 0}, {120, 1, 120});

    const std::shared_ptr<stage::Material> teams[] = {
        Paint({0.78f, 0.1f, 0.08f}, 0.85f), Paint({0.1f, 0.22f, 0.62f}, 0.85f),
        Paint({0.98f, 0.78f, 0.12f}, 0.85f), Paint({0.92f, 0.92f, 0.86f}, 0.85f)};
    for (int i = 0; i < 40; ++i) {
        stage::Object& figure = stage.CreateObject("Figure " + std::to_string(i));
        const int team = i / 10;
        figure.GetTransform().SetPosition({(team % 2 ? 30.0f : -30.0f) + float(i % 5) * 2, 0,
                                           (team / 2 ? 30.0f : -30.0f) + float(i % 10 / 5) * 2});
        auto& lod = figure.AddComponent<stage::LodGroup>();
        auto& high = Part(stage, figure, "primitive/figure", teams[team], {0, 0, 0}, {1, 1, 1});
        auto& low = Part(stage, figure, "primitive/figure_low", teams[team], {0, 0, 0}, {1, 1, 1});
        lod.levels = {{0.08f, {&high}}, {0.005f, {&low}}};
    }

    const auto wood = Paint({0.6f, 0.42f, 0.22f}, 0.3f);
    const auto olive = Paint({0.36f, 0.4f, 0.22f}, 0.5f);
    const auto sand = Paint({0.7f, 0.62f, 0.44f}, 0.1f);
    const auto stone = Paint({0.6f, 0.58f, 0.55f}, 0.25f);
    const auto bark = Paint({0.36f, 0.25f, 0.16f}, 0.1f);
    const auto leaves = Paint({0.22f, 0.42f, 0.16f}, 0.2f);
    for (int i = 0; i < 300; ++i) {
        stage::Object& prop = stage.CreateObject("Prop " + std::to_string(i));
        prop.GetTransform().SetPosition({float(i % 20) * 5 - 47.5f, 0, float(i / 20) * 6 - 45});
        prop.GetTransform().SetEulerAngles({0, float(i * 37 % 360), 0});
        switch (i % 5) {
            case 0:
                Part(stage, prop, "primitive/box", wood, {0, 0.5f, 0}, {1, 1, 1});
                break;
            case 1:
                Part(stage, prop, "primitive/cylinder", olive, {0, 0.6f, 0}, {0.8f, 1.2f, 0.8f});
                break;
            case 2:
                Part(stage, prop, "primitive/capsule", sand, {0, 0.2f, 0}, {0.5f, 1.2f, 0.9f});
                break;
            case 3:
                Part(stage, prop, "primitive/box", stone, {0, 0.7f, 0}, {4, 1.4f, 0.5f});
                break;
            case 4:
                Part(stage, prop, "primitive/cylinder", bark, {0, 1.5f, 0}, {0.5f, 3, 0.5f});
                Part(stage, prop, "primitive/sphere", leaves, {0, 4, 0}, {3, 3.5f, 3});
                break;
        }
    }
    stage::Object& sun = stage.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({48, 35, 0});
    sun.AddComponent<stage::Light>().shadowDistance = 120;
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
    BuildBattlefield(stage);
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
        BuildBattlefield(stage);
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

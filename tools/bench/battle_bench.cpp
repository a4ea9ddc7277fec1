// What a frame of a real game costs: a four-team battle on the shipped Forest arena,
// four AI teams playing with every in-game view loaded, seen through the game camera at
// 1280x720.
//
// FourTeamBattle times our own processor work of each frame, rasterising aside: the
// stage's frame with drawing off (the rules, the AI, physics, animation, the views'
// layout) plus the planning of every camera's view (culling, detail levels, batching)
// and of the screen canvases. Counters: p50Ms, p99Ms and maxMs over the frames of two
// minutes of play (aim: p99 at most 2 ms), the p50 and p99 of its three parts (tick: the
// stage's frame; plan: the views; ui: the screen canvases laid out and gathered), and
// from one drawn frame at the end the busiest view's drawCalls (the screen canvases
// included) and triangles (aims: 150 and 300,000), shadows included.
// Run: build/bin/kestrane-bench --benchmark_filter=FourTeamBattle

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "frame_stats.h"
#include "game/battle/configured_battle.h"
#include "helpers/user_data/memory_profile.h"
#include "stage/render/offscreen_context.h"
#include "stage/render/render_error.h"
#include "stage/render/renderer.h"
#include "stage/ui/ui.h"
#include "stage/world/stage.h"

namespace bench {
namespace {

using varnholt::kestrane::core::PlayerTypeId;

void FourTeamBattle(benchmark::State& state) {
    const std::filesystem::path content =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
    if (!std::filesystem::is_regular_file(content / "scenes/arena_forest.json")) {
        state.SkipWithError("no content beside the program: build it first");
        return;
    }
    std::unique_ptr<stage::OffscreenContext> context;
    try {
        context = std::make_unique<stage::OffscreenContext>(1280, 720);
    } catch (const stage::RenderError& e) {
        state.SkipWithError(e.what());
        return;
    }
    constexpr float kFrame = 1.0f / 60;
    constexpr int kFrames = 120 * 60;
    for (auto _ : state) {
        stage::StageOptions options;
        options.contentRoot = content;
        stage::Stage stage(options);
        auto& renderer = stage.Get<stage::Renderer>();
        renderer.SetSurface(context.get());
        renderer.SetDrawing(false);

        game::BattleSettings settings;
        settings.arenaScene = "arena_forest";
        settings.playerTypes = {PlayerTypeId::AI, PlayerTypeId::AI, PlayerTypeId::AI, PlayerTypeId::AI};
        settings.seed = 7;
        // Games of the benchmark count in no player's profile.
        varnholt::kestrane::core::stage_helpers::AddProfileKeptInMemory(stage);
        game::ConfiguredBattle battle(stage);
        battle.Start(settings);
        for (int i = 0; i < 60 * 60 && !battle.IsRunning(); ++i)
            stage.Tick(kFrame);
        if (!battle.IsRunning()) {
            state.SkipWithError("the battle did not start within a minute");
            return;
        }

        std::vector<double> frames, ticks, plans, uis;
        frames.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            const double start = ThreadSeconds();
            stage.Tick(kFrame);
            const double t1 = ThreadSeconds();
            for (const stage::DrawList& list : renderer.Plan(renderer.CameraViews()))
                benchmark::DoNotOptimize(list.instances.size());
            const double t2 = ThreadSeconds();
            if (auto* ui = stage.TryGet<stage::ui::Ui>())
                benchmark::DoNotOptimize(ui->BuildDrawList().quads.size());
            const double t3 = ThreadSeconds();
            frames.push_back((t3 - start) * 1000);
            ticks.push_back((t1 - start) * 1000);
            plans.push_back((t2 - t1) * 1000);
            uis.push_back((t3 - t2) * 1000);
        }
        state.counters["p50Ms"] = Percentile(frames, 0.5);
        state.counters["p99Ms"] = Percentile(frames, 0.99);
        state.counters["maxMs"] = Percentile(frames, 1.0);
        state.counters["tickP50Ms"] = Percentile(ticks, 0.5);
        state.counters["tickP99Ms"] = Percentile(ticks, 0.99);
        state.counters["planP50Ms"] = Percentile(plans, 0.5);
        state.counters["planP99Ms"] = Percentile(plans, 0.99);
        state.counters["uiP50Ms"] = Percentile(uis, 0.5);
        state.counters["uiP99Ms"] = Percentile(uis, 0.99);

        renderer.SetDrawing(true);
        stage.Tick(kFrame);
        int drawCalls = 0;
        std::size_t triangles = 0;
        for (const stage::ViewStats& view : renderer.LastStats()) {
            drawCalls = std::max(drawCalls, view.drawCalls);
            triangles = std::max(triangles, view.triangles);
        }
        state.counters["drawCalls"] = drawCalls + renderer.LastOverlayDrawCalls();
        state.counters["overlayDrawCalls"] = renderer.LastOverlayDrawCalls();
        state.counters["triangles"] = static_cast<double>(triangles);
        state.counters["errors"] = static_cast<double>(stage.Log().ErrorCount());
        renderer.SetSurface(nullptr);
    }
}
BENCHMARK(FourTeamBattle)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace bench

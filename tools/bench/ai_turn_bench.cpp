// What the frames of AI turns cost: whole games between AI teams on the shipped Forest
// arena, headless as kestrane-sim plays them (the rules, the AI, physics, animation and
// the in-game views' layout, nothing drawn), each mode for a few seeds.
//
// AITurnFrames/N plays N teams, Elite against the other difficulties, and times every
// frame once the game runs (the build's loading frames left out). Counters: p50Ms,
// p99Ms and maxMs over those frames (aim: max at most 8 ms, where a turn's decisions
// land), gamePerCpu, game seconds per processor second (aim: at least 200), and errors
// and stalls, which must be 0.
// Run: build/bin/kestrane-bench --benchmark_filter=AITurnFrames

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "frame_stats.h"
#include "simulation.h"

namespace bench {
namespace {

using varnholt::kestrane::core::ExpertiseSetting;
using varnholt::kestrane::core::GameModeId;

void AITurnFrames(benchmark::State& state) {
    const std::filesystem::path content =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
    if (!std::filesystem::is_regular_file(content / "scenes/arena_forest.json")) {
        state.SkipWithError("no content beside the program: build it first");
        return;
    }
    const std::vector<ExpertiseSetting> lineUp = {ExpertiseSetting::Elite, ExpertiseSetting::Friendly,
                                                  ExpertiseSetting::Normal, ExpertiseSetting::Aggressive};
    sim::SimOptions options;
    options.content = content;
    options.arena = "arena_forest";
    options.teams.assign(lineUp.begin(), lineUp.begin() + state.range(0));
    options.maxRounds = 60;
    options.keepFrameTimes = true;
    constexpr int kSeeds = 2;
    for (auto _ : state) {
        std::vector<double> frames;
        double gameSeconds = 0, cpuSeconds = 0;
        std::size_t errors = 0, stalls = 0;
        for (GameModeId mode :
             {GameModeId::CaptureTheBase, GameModeId::LastManStanding, GameModeId::MaintainMorale}) {
            options.mode = mode;
            for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
                const sim::GameRecord record = sim::PlayGame(options, seed);
                frames.insert(frames.end(), record.frameMs.begin(), record.frameMs.end());
                gameSeconds += record.gameSeconds;
                cpuSeconds += record.cpuSeconds;
                errors += record.errors;
                stalls += record.stalled ? 1 : 0;
            }
        }
        state.counters["p50Ms"] = Percentile(frames, 0.5);
        state.counters["p99Ms"] = Percentile(frames, 0.99);
        state.counters["maxMs"] = Percentile(frames, 1.0);
        state.counters["gamePerCpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
        state.counters["errors"] = static_cast<double>(errors);
        state.counters["stalls"] = static_cast<double>(stalls);
    }
}
BENCHMARK(AITurnFrames)->Arg(2)->Arg(4)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace bench

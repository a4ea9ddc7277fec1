// The stage's frame and finding, with the allocations they make.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "frame_scene.h"
#include "stage/storage/scratch_user_folders.h"
#include "stage/world/stage.h"

namespace bench {
namespace {

void FrameOfABattlefield(benchmark::State& state) {
    stage::Stage stage;
    BuildFrameScene(stage, FrameSceneSize{});
    MeasureFrames(state, stage);
}
BENCHMARK(FrameOfABattlefield)->Unit(benchmark::kMicrosecond);

struct IMarked {
    virtual ~IMarked() = default;
};
class Marked : public stage::Component, public IMarked {};
class Plain : public stage::Component {};
class Other : public stage::Component {};

/// Ten matches among `objects` objects: the cost should follow the matches.
void FindByInterface(benchmark::State& state) {
    stage::Stage stage;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        stage::Object& object = stage.CreateObject("o" + std::to_string(i));
        if (i % (objects / 10) == 0)
            object.AddComponent<Marked>();
        else if (i % 2)
            object.AddComponent<Plain>();
        else
            object.AddComponent<Other>();
    }
    std::size_t found = 0;
    for (auto _ : state) {
        auto all = stage.FindObjectsOfType<IMarked>();
        found = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    if (found != 10)
        state.SkipWithError("wrong number of matches");
}
BENCHMARK(FindByInterface)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

void FindFirstByType(benchmark::State& state) {
    stage::Stage stage;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        stage::Object& object = stage.CreateObject("o" + std::to_string(i));
        if (i == objects / 2)
            object.AddComponent<Marked>();
        else
            object.AddComponent<Plain>();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(stage.FindObjectOfType<Marked>());
}
BENCHMARK(FindFirstByType)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// Components as the game has them: several interfaces, some of them virtual bases.
namespace game_like {
struct ITargetable {
    virtual ~ITargetable() = default;
};
struct IUnit : virtual ITargetable {};
struct INetworked {
    virtual ~INetworked() = default;
};
struct IAbsent {
    virtual ~IAbsent() = default;
};
class Unit : public stage::Component, public virtual IUnit, public virtual INetworked {};
class Move : public stage::Component, public INetworked {};
class Combat : public stage::Component, public virtual ITargetable, public virtual INetworked {};
class View : public stage::Component {};
}  // namespace game_like

/// A unit's object with the components a unit has, the interface it is asked for last.
stage::Object& MakeUnitLike(stage::Stage& stage) {
    stage::Object& object = stage.CreateObject("unit");
    object.AddComponent<game_like::View>();
    object.AddComponent<game_like::Move>();
    object.AddComponent<game_like::Combat>();
    object.AddComponent<game_like::Unit>();
    return object;
}

/// A unit's object asked for an interface it has and for one it lacks, which looks at
/// each of its components: the cost of finding a component by interface.
void GetComponentByInterface(benchmark::State& state) {
    stage::Stage stage;
    stage::Object& object = MakeUnitLike(stage);
    for (auto _ : state) {
        benchmark::DoNotOptimize(object.GetComponent<game_like::IUnit>());
        benchmark::DoNotOptimize(object.GetComponent<game_like::IAbsent>());
    }
}
BENCHMARK(GetComponentByInterface)->Unit(benchmark::kNanosecond);

/// The same questions with a plain dynamic_cast of each component, for comparison.
void GetComponentByInterfaceUncached(benchmark::State& state) {
    stage::Stage stage;
    stage::Object& object = MakeUnitLike(stage);
    auto find = [&object]<class T>(T*) -> T* {
        for (const auto& component : object.Components())
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsBeingDestroyed())
                return match;
        return nullptr;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(find(static_cast<game_like::IUnit*>(nullptr)));
        benchmark::DoNotOptimize(find(static_cast<game_like::IAbsent*>(nullptr)));
    }
}
BENCHMARK(GetComponentByInterfaceUncached)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--version") {
            std::printf("kestrane-bench 0.1.0\n");
            return 0;
        }
        if (arg == "-h") {
            static char help[] = "--help";  // the benchmark library knows the long form only
            argv[i] = help;
        }
    }
    // The benchmarks' games keep their files in a temporary folder, never the player's.
    const stage::ScratchUserFolders folders;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

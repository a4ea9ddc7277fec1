// The cost of a frame with resting colliders: static obstacles, and bodies that came
// to rest on the ground and sleep. Run: build/bin/kestrane-bench --benchmark_filter=Physics
//
// "allocations" counts calls of operator new per frame, which should be none.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/stage.h"

namespace {

/// Does a little work each frame, as a game's components do.
class Spinner : public stage::Component {
public:
    void Update() override { GetTransform().Rotate({0, 1, 0}); }
};

/// Starts a routine that waits for longer than any run.
class Waiter : public stage::Component {
public:
    void Start() override { StartRoutine(Wait()); }

private:
    static stage::Routine Wait() { co_await stage::Seconds(1e9f); }
};

enum class Resting { Static, Sleeping, Kinematic };

/// 2,000 objects, 300 of them updating, 50 waiting routines, and 300 resting colliders
/// on a ground (which is one more).
void BuildFrame(stage::Stage& stage, Resting resting) {
    stage::Object& ground = stage.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<stage::BoxCollider>().SetSize({200, 1, 200});
    int made = 1;
    for (int i = 0; i < 300; ++i, ++made) {
        stage::Object& crate = stage.CreateObject("Crate");
        crate.GetTransform().SetPosition({float(i % 20) * 3 - 30, 0.5f, float(i / 20) * 3 - 30});
        crate.AddComponent<stage::BoxCollider>();
        if (resting != Resting::Static)
            crate.AddComponent<stage::Rigidbody>().SetKinematic(resting == Resting::Kinematic);
    }
    for (int i = 0; i < 300; ++i, ++made)
        stage.CreateObject("Spinner").AddComponent<Spinner>();
    for (int i = 0; i < 50; ++i, ++made)
        stage.CreateObject("Waiter").AddComponent<Waiter>();
    while (made < 2000) {
        stage::Object& parent = stage.CreateObject("Prop");
        stage.CreateObject("Part").SetParent(&parent);
        made += 2;
    }
    // Let bodies settle and fall asleep before measuring.
    for (int frame = 0; frame < 600; ++frame)
        stage.Tick(1.0f / 60.0f);
}

void BM_FrameWithRestingColliders(benchmark::State& state) {
    stage::Stage stage;
    auto resting = static_cast<Resting>(state.range(0));
    BuildFrame(stage, resting);
    std::size_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        stage.Tick(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocations"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(frames ? frames : 1));
    int awake = 0;
    for (stage::Rigidbody* body : stage.FindObjectsOfType<stage::Rigidbody>())
        awake += body->IsSleeping() ? 0 : 1;
    state.counters["awake bodies"] = awake;
    const char* labels[] = {"static", "sleeping bodies", "kinematic bodies"};
    state.SetLabel(labels[int(resting)]);
}
BENCHMARK(BM_FrameWithRestingColliders)
    ->Arg(int(Resting::Static))
    ->Arg(int(Resting::Sleeping))
    ->Arg(int(Resting::Kinematic))
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWithRestingColliders(benchmark::State& state) {
    stage::Stage stage;
    BuildFrame(stage, static_cast<Resting>(state.range(0)));
    auto& physics = stage.Get<stage::Physics>();
    for (auto _ : state) {
        physics.FixedStep(0.02f);
        physics.AfterFixedStep();
    }
}
BENCHMARK(BM_PhysicsStepWithRestingColliders)
    ->Arg(int(Resting::Static))
    ->Arg(int(Resting::Sleeping))
    ->Arg(int(Resting::Kinematic))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

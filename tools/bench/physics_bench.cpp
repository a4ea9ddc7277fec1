// The frame with 300 resting colliders of one kind each: static crates, dynamic bodies
// asleep on the ground, and kinematic bodies standing still; and the physics step
// alone. Run: build/bin/kestrane-bench --benchmark_filter=RestingColliders

#include <benchmark/benchmark.h>

#include <vector>

#include "allocations.h"
#include "frame_scene.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/physics/physics_listener.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/stage.h"

namespace bench {
namespace {

enum class Resting { Static, Sleeping, Kinematic };
const char* const kLabels[] = {"static", "sleeping bodies", "kinematic bodies"};

void Build(stage::Stage& stage, Resting resting) {
    FrameSceneSize size;
    size.restingColliders = 0;
    BuildFrameScene(stage, size);
    stage::Object& ground = stage.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<stage::BoxCollider>().SetSize({200, 1, 200});
    for (int i = 0; i < 300; ++i) {
        stage::Object& crate = stage.CreateObject("Crate");
        crate.GetTransform().SetPosition({float(i % 20) * 3 - 30, 0.5f, float(i / 20) * 3 - 30});
        crate.AddComponent<stage::BoxCollider>();
        if (resting != Resting::Static)
            crate.AddComponent<stage::Rigidbody>().SetKinematic(resting == Resting::Kinematic);
    }
    // Long enough for dynamic bodies to settle and fall asleep.
    for (int frame = 0; frame < 600; ++frame)
        stage.Tick(1.0f / 60.0f);
}

int AwakeBodies(stage::Stage& stage) {
    int awake = 0;
    for (stage::Rigidbody* body : stage.FindObjectsOfType<stage::Rigidbody>())
        awake += body->IsSleeping() ? 0 : 1;
    return awake;
}

void FrameWithRestingColliders(benchmark::State& state) {
    stage::Stage stage;
    auto resting = static_cast<Resting>(state.range(0));
    Build(stage, resting);
    MeasureFrames(state, stage);
    state.counters["awake bodies"] = AwakeBodies(stage);
    state.SetLabel(kLabels[int(resting)]);
}
BENCHMARK(FrameWithRestingColliders)
    ->Arg(int(Resting::Static))
    ->Arg(int(Resting::Sleeping))
    ->Arg(int(Resting::Kinematic))
    ->Unit(benchmark::kMicrosecond);

void PhysicsStepWithRestingColliders(benchmark::State& state) {
    stage::Stage stage;
    auto resting = static_cast<Resting>(state.range(0));
    Build(stage, resting);
    auto& physics = stage.Get<stage::Physics>();
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        physics.FixedStep(0.02f);
        physics.AfterFixedStep();
    }
    state.counters["allocations/step"] =
        benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
    state.SetLabel(kLabels[int(resting)]);
}
BENCHMARK(PhysicsStepWithRestingColliders)
    ->Arg(int(Resting::Static))
    ->Arg(int(Resting::Sleeping))
    ->Arg(int(Resting::Kinematic))
    ->Unit(benchmark::kMicrosecond);

/// Counts what it is told, so that telling costs what a real listener's call costs.
class Counter : public stage::Component, public stage::ITriggerListener {
public:
    void OnTriggerEnter(stage::Collider&) override { ++told; }
    void OnTriggerExit(stage::Collider&) override { ++told; }
    int told = 0;
};

/// Twenty kinematic triggers sweep back and forth through the 300 static crates: the
/// pairs, touches and listeners of a busy step, which should allocate nothing either.
void PhysicsStepWithMovingTriggers(benchmark::State& state) {
    stage::Stage stage;
    Build(stage, Resting::Static);
    std::vector<stage::Object*> sweepers;
    for (int i = 0; i < 20; ++i) {
        stage::Object& sweeper = stage.CreateObject("Sweeper");
        sweeper.GetTransform().SetPosition({-30, 0.5f, float(i) * 3 - 30});
        sweeper.AddComponent<stage::SphereCollider>().SetTrigger(true);
        sweeper.AddComponent<stage::Rigidbody>().SetKinematic(true);
        sweeper.AddComponent<Counter>();
        sweepers.push_back(&sweeper);
    }
    auto& physics = stage.Get<stage::Physics>();
    int step = 0;
    auto run = [&] {
        float x = float(step++ % 600) * 0.1f - 30;
        for (stage::Object* sweeper : sweepers) {
            stage::Vec3 p = sweeper->GetTransform().Position();
            sweeper->GetTransform().SetPosition({x, p.y, p.z});
        }
        physics.FixedStep(0.02f);
        physics.AfterFixedStep();
    };
    for (int i = 0; i < 1200; ++i)  // twice across, so every pair has been made once
        run();
    const std::size_t before = AllocationCount();
    for (auto _ : state)
        run();
    state.counters["allocations/step"] =
        benchmark::Counter(double(AllocationCount() - before) / double(state.iterations()));
    int told = 0;
    for (stage::Object* sweeper : sweepers)
        told += sweeper->GetComponent<Counter>()->told;
    if (told == 0)
        state.SkipWithError("no trigger was told anything");
}
BENCHMARK(PhysicsStepWithMovingTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench

// The cost of navigation: baking an arena, the queries AI and input make, and a frame
// of walking agents. Run: build/bin/kestrane-bench --benchmark_filter=Nav

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "stage/navigation/nav_mesh.h"
#include "stage/navigation/nav_mesh_agent.h"
#include "stage/navigation/navigation.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

/// A 60 by 60 arena with a 6 by 6 grid of 3 by 3 blocks standing on it.
stage::NavGeometry Arena() {
    stage::NavGeometry geometry;
    geometry.AddFloor({0, 0, 0}, {60, 60});
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 6; ++z)
            geometry.AddBox(glm::translate(stage::Mat4(1.0f), stage::Vec3(x * 9 - 22.5f, 1, z * 9 - 22.5f)),
                            {3, 2, 3});
    return geometry;
}

void NavBakeArena(benchmark::State& state) {
    const stage::NavGeometry geometry = Arena();
    for (auto _ : state)
        benchmark::DoNotOptimize(stage::NavMesh::Bake(geometry));
}
BENCHMARK(NavBakeArena)->Unit(benchmark::kMillisecond);

void NavPathAcrossArena(benchmark::State& state) {
    const stage::NavMesh mesh = stage::NavMesh::Bake(Arena());
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.CalculatePath({-28, 0, -28}, {28, 0, 27}));
}
BENCHMARK(NavPathAcrossArena)->Unit(benchmark::kMicrosecond);

void NavSampleAndRaycast(benchmark::State& state) {
    const stage::NavMesh mesh = stage::NavMesh::Bake(Arena());
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.SamplePosition({3, 1, 4}, 5));
        benchmark::DoNotOptimize(mesh.Raycast({-28, 0, -27}, {28, 0, -27}));
    }
}
BENCHMARK(NavSampleAndRaycast)->Unit(benchmark::kMicrosecond);

/// A frame of 40 agents walking across the arena (each turns round at its end).
void NavFrameOfWalkingAgents(benchmark::State& state) {
    stage::Stage stage;
    stage.Get<stage::Navigation>().Bake(Arena());
    std::vector<stage::NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        stage::Object& unit = stage.CreateObject("Unit");
        unit.GetTransform().SetPosition({-28, 0, float(i) * 1.4f - 27});
        agents.push_back(&unit.AddComponent<stage::NavMeshAgent>());
        agents.back()->SetDestination({28, 0, float(39 - i) * 1.4f - 27});
    }
    for (auto _ : state) {
        stage.Tick(1.0f / 60.0f);
        state.PauseTiming();
        for (stage::NavMeshAgent* agent : agents) {
            if (agent->Velocity() == stage::Vec3(0.0f)) {
                const stage::Vec3 p = agent->GetTransform().Position();
                agent->SetDestination({-p.x, 0, -p.z});
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(NavFrameOfWalkingAgents)->Unit(benchmark::kMicrosecond);

}  // namespace

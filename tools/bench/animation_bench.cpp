// What animators and rain cost a frame: 200 figures hopping or idling (three animated
// channels each, cross-fading as their parameter flips), and planning a view through
// 3,000 rain streaks. Run: build/bin/kestrane-bench --benchmark_filter='Animators|Rain'

#include <benchmark/benchmark.h>

#include <string>

#include "frame_scene.h"
#include "stage/animation/animator.h"
#include "stage/render/camera.h"
#include "stage/render/rain.h"
#include "stage/render/renderer.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace bench {
namespace {

// Adds two looping clips and the controller that switches between them. The controller refers to a
// clip by its path below assets/ without the extension, so renaming a file here means renaming it
// in the states too.
void AddFigureAnimations(stage::Content& content) {
    content.AddText("assets/bench/hop.json", R"({"type": "AnimationClip", "fields": {
        "length": 0.45, "loop": true, "additive": true, "tracks": [
        {"property": "position", "interpolation": "smooth", "keys": [{"time": 0, "value": [0, 0, 0]},
            {"time": 0.225, "value": [0, 0.28, 0]}, {"time": 0.45, "value": [0, 0, 0]}]},
        {"property": "rotation", "keys": [{"time": 0, "value": [-4, 0, 0]}, {"time": 0.45, "value": [6, 0, 0]}]},
        {"property": "scale", "keys": [{"time": 0, "value": [1, 0.9, 1]}, {"time": 0.45, "value": [1, 1, 1]}]}],
        "events": [{"time": 0.2, "method": "Step"}]}})");
    content.AddText("assets/bench/idle.json", R"({"type": "AnimationClip", "fields": {
        "length": 2.4, "loop": true, "additive": true, "tracks": [
        {"property": "scale", "interpolation": "smooth", "keys": [{"time": 0, "value": [1, 1, 1]},
            {"time": 1.2, "value": [1, 1.02, 1]}, {"time": 2.4, "value": [1, 1, 1]}]}]}})");
    // The two transitions test the same bool for opposite values, so each flip of "Start Move"
    // opens the way out of the state the figure is in.
    content.AddText("assets/bench/figure.json", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Start Move", "type": "bool"}],
        "states": [{"name": "Idle", "clip": "bench/idle"}, {"name": "Move", "clip": "bench/hop"}],
        "transitions": [
            {"from": "Idle", "to": "Move", "conditions": [{"parameter": "Start Move", "mode": "true"}]},
            {"from": "Move", "to": "Idle", "conditions": [{"parameter": "Start Move", "mode": "false"}]}]}})");
}

/// Hears the hop's footstep event.
class Steps : public stage::Component {
public:
    // The string must match the "method" of the hop clip's event, not just the C++ name.
    static void Describe(stage::Schema<Steps>& schema) { schema.Method("Step", &Steps::Step); }
    void Step() { ++steps; }
    int steps = 0;
};
const bool registered = stage::RegisterComponent<Steps>("BenchSteps");

/// Flips every figure's "Start Move" now and then, so fades and transitions are measured too.
class Drill : public stage::Component {
public:
    static void Describe(stage::Schema<Drill>&) {}
    void Update() override {
        // With one update a tick, the first flip comes at frame 90, within the 120 frames
        // MeasureFrames runs before timing; the next, at 180, is about 60 frames into the timed
        // part.
        if (++frame_ % 90 != 0)
            return;
        moving_ = !moving_;
        // The search runs only on a flip, so its cost falls on one frame in 90.
        for (stage::Animator* animator : GetStage().FindObjectsOfType<stage::Animator>())
            animator->SetBool("Start Move", moving_);
    }

private:
    int frame_ = 0;
    bool moving_ = false;
};

// The clips and the controller go into the content before the controller is asked for, and all 200
// figures are given that one controller.
void AnimatorsOfABattlefield(benchmark::State& state) {
    stage::Stage stage;
    AddFigureAnimations(stage.GetContent());
    const auto controller = stage.GetContent().Asset<stage::AnimatorController>("bench/figure");
    for (int i = 0; i < 200; ++i) {
        stage::Object& figure = stage.CreateObject("Figure " + std::to_string(i));
        // Twenty figures to a row, 2 units apart: figure 45 stands at x = 5 * 2 = 10, z = 2 * 2 =
        // 4.
        figure.GetTransform().SetPosition({float(i % 20) * 2, 0, float(i / 20) * 2});
        figure.AddComponent<Steps>();
        figure.AddComponent<stage::Animator>().SetController(controller);
    }
    // One Drill drives all the figures, so they change state in the same frame, the heaviest case
    // for transitions.
    stage.CreateObject("Drill").AddComponent<Drill>();
    MeasureFrames(state, stage);
}
BENCHMARK(AnimatorsOfABattlefield)->Unit(benchmark::kMicrosecond);

// Times only the making of the view and its plan. The stage ticks once, before the loop, so the
// rain does not advance between iterations and each one plans the same scene.
void RainPlan(benchmark::State& state) {
    stage::Stage stage;
    stage::Object& eye = stage.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 6, -12});
    // The camera is placed first because the direction to the origin depends on where it stands.
    eye.GetTransform().LookAt({0, 0, 0});
    auto& camera = eye.AddComponent<stage::Camera>();
    auto& rain = stage.CreateObject("Rain").AddComponent<stage::Rain>();
    rain.maxDrops = 3000;
    rain.intensity = 1;
    rain.SetCamera(&camera);
    // Lets the camera and the rain run a frame with the settings above, outside the timed loop.
    stage.Tick(1.0f / 60);
    auto& renderer = stage.Get<stage::Renderer>();
    std::size_t streaks = 0;
    for (auto _ : state) {
        const stage::DrawList list = renderer.Plan(camera.MakeView());
        // The rain is the only thing this scene adds to be drawn, so the instances are taken as
        // its streaks; the last plan's number becomes the counter.
        streaks = list.instances.size();
        benchmark::DoNotOptimize(streaks);
    }
    state.counters["streaks"] = static_cast<double>(streaks);
}
BENCHMARK(RainPlan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench

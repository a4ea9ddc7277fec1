#include "frame_scene.h"

#include <string>
#include <vector>

#include "stage/physics/collider.h"
#include "stage/physics/rigidbody.h"

#include "allocations.h"

namespace bench {

namespace {

/// Moves its object a little each frame: the typical cheap per-frame component.
class Drifter : public stage::Component {
public:
    void Update() override {
        stage::Transform& pose = GetTransform();
        stage::Vec3 p = pose.LocalPosition();
        p.x += 0.001f;
        pose.SetLocalPosition(p);
    }
};

/// A component with no per-frame work: it must cost the frame nothing.
class Inert : public stage::Component {};

/// Waits in a routine: most for a long time, one in five a frame at a time.
class Waiter : public stage::Component {
public:
    bool everyFrame = false;
    stage::Routine Wait(bool everyFrameNow) {
        for (;;) {
            if (everyFrameNow)
                co_await stage::NextFrame{};
            else
                co_await stage::Seconds(3600);
        }
    }
    void Start() override { StartRoutine(Wait(everyFrame)); }
};

}  // namespace

int BuildFrameScene(stage::Stage& stage, const FrameSceneSize& size) {
    constexpr int kChildren = 9;  // a root and nine children: units with their parts
    stage::WakeBatch batch(stage);
    stage::Object* root = nullptr;
    std::vector<stage::Object*> units;
    for (int i = 0; i < size.objects; ++i) {
        stage::Object& object = (i % (kChildren + 1) == 0 || !root)
                                    ? stage.CreateObject("Unit " + std::to_string(i))
                                    : stage.CreateObject("Part " + std::to_string(i), *root);
        if (object.Parent() == nullptr) {
            root = &object;
            units.push_back(&object);
        }
        if (i < size.updating)
            object.AddComponent<Drifter>();
        else if (i < size.updating + size.routines)
            object.AddComponent<Waiter>().everyFrame = (i % 5 == 0);
        else
            object.AddComponent<Inert>();
    }
    // Resting colliders on units past the updating objects (whose units move): a
    // kinematic unit and, on its first part, a static crate beside it.
    int placed = 0;
    for (stage::Object* unit : units) {
        if (placed >= size.restingColliders)
            break;
        if (unit->Children().empty() || unit->GetComponent<Inert>() == nullptr)
            continue;
        float x = static_cast<float>(placed % 40) * 3 - 60;
        float z = static_cast<float>(placed / 40) * 3 - 60;
        unit->GetTransform().SetPosition({x, 1, z});
        unit->AddComponent<stage::CapsuleCollider>();
        unit->AddComponent<stage::Rigidbody>().SetKinematic(true);
        if (++placed >= size.restingColliders)
            break;
        stage::Object& crate = *unit->Children().front();
        crate.GetTransform().SetPosition({x + 1.5f, 0.5f, z});
        crate.AddComponent<stage::BoxCollider>();
        ++placed;
    }
    if (size.restingColliders > 0) {
        stage::Object& ground = stage.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<stage::BoxCollider>().SetSize({200, 1, 200});
    }
    return size.objects;
}

void MeasureFrames(benchmark::State& state, stage::Stage& stage) {
    for (int i = 0; i < 120; ++i)  // past the starts, with every list at its size
        stage.Tick(1.0f / 60.0f);
    const std::size_t before = AllocationCount();
    for (auto _ : state)
        stage.Tick(1.0f / 60.0f);
    const std::size_t made = AllocationCount() - before;
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    if (stage.Log().ErrorCount() != 0)
        state.SkipWithError("the frame logged errors");
}

}  // namespace bench

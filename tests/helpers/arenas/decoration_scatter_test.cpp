/*
 * Scatters decoration clumps over a ground of two levels and checks their number, placement,
 * repeatability and the handling of a zero step. ScatterArena builds the colliders, template and
 * scene, Run starts the arena's routine and ticks until it ends, and Clumps then gathers the
 * copies from the numbered chunk roots. The seed goes in when the stage is made, so each scatter
 * to be compared starts from a new ScatterArena.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arenas_scene.h"
#include "helpers/arenas/arena_helper.h"
#include "stage/physics/collider.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::stage::Vec3;

/// Ground of two heights on "Map": 0 west of x = 0, 3 east of it. The arena's
/// boundary stands at 10, its decoration box is 60 by 60 round the origin with a step
/// of 0.03 of it (1.8), and the decoration is a clump of two stones.
struct ScatterArena {
    explicit ScatterArena(std::uint64_t seed, float step = 0.03f)
        : stage(::stage::StageOptions{.seed = seed}) {
        stage.Log().ClearSinks();
        // Has to come before the ground is made, which looks the layer's index up by name.
        stage.DefineLayer("Map");
        auto ground = [this](const char* name, Vec3 centre) {
            ::stage::Object& object = stage.CreateObject(name);
            object.SetLayer(stage.LayerIndex("Map"));
            object.GetTransform().SetPosition(centre);
            // The box is 1 high and centred on its position, so its top lies 0.5 above: -0.5 gives
            // ground at 0 and 2.5 gives ground at 3. The 40 wide boxes meet at x = 0.
            object.AddComponent<::stage::BoxCollider>().SetSize({40, 1, 80});
        };
        ground("West", {-20, -0.5f, 0});
        ground("East", {20, 2.5f, 0});
        // The stones start 4 above the clump and 0.6 to either side, so each must be brought down
        // to the ground by itself. A clump close to x = 0 can have its stones on different levels.
        stage.GetContent().AddText("templates/test_clump.json", R"({"object": {"name": "Clump", "children": [
            {"name": "Stone A", "position": [0.6, 4, 0]}, {"name": "Stone B", "position": [-0.6, 4, 0.3]}]}})");
        stage.GetContent().AddText("scenes/scatter.json", R"({"objects": [{"name": "Arena",
            "components": [{"type": "ArenaHelper", "fields": {"decorationSize": [60, 5, 60], "decorationStep": )" +
                                                              std::to_string(step) + R"(,
              "decorationTemplate": "test_clump"}}],
            "children": [{"name": "Circle", "components": [{"type": "CircleCameraTargetHelper"}], "children": [{"name": "Preview", "components": [{"type": "CameraCircleHelper"}]}]},
                         {"name": "Boundary", "position": [0, 10, 0], "components": [{"type": "ArenaBoundary"}]}]}]})");
        stage.GetScenes().LoadNow("scatter", ::stage::LoadMode::Additive);
        arena = stage.FindObjectOfType<ArenaHelper>();
    }
    /// Runs the scatter to its end; the number of frames it took.
    int Run() {
        ::stage::RoutineHandle handle = arena->StartRoutine(arena->PlaceObstaclesScattered());
        int frames = 0;
        // The frame limit turns a routine that never ends into a failed expectation.
        while (handle.IsRunning() && frames < 5000) {
            stage.Tick(1.0f / 60);
            ++frames;
        }
        EXPECT_FALSE(handle.IsRunning());
        return frames;
    }
    std::vector<::stage::Object*> Clumps() {
        std::vector<::stage::Object*> clumps;
        // A chunk root that does not exist is skipped, so before a run the list is empty.
        for (int n = 1; n <= 9; ++n)
            if (::stage::Object* chunk = stage.Find("Chunk Root " + std::to_string(n)))
                for (::stage::Object* clump : chunk->Children())
                    clumps.push_back(clump);
        return clumps;
    }
    static float GroundAt(float x) { return x < 0 ? 0.0f : 3.0f; }

    ::stage::Stage stage;
    ArenaHelper* arena = nullptr;
};

TEST(DecorationScatterTest, ChunksOfCopiesStandOnTheGroundAtAboutTheDensity) {
    ScatterArena scene(7);
    const int frames = scene.Run();
    for (int n = 1; n <= 9; ++n)
        EXPECT_NE(scene.stage.Find("Chunk Root " + std::to_string(n)), nullptr) << n;
    EXPECT_EQ(scene.stage.Find("Chunk Root 10"), nullptr);

    // 9 chunks of 11 by 11 grid points (1.8 apart in a chunk of 20), each taken with a
    // chance of 0.04: about 44 copies.
    const std::vector<::stage::Object*> clumps = scene.Clumps();
    // The expected number is 9 * 121 * 0.04 = 43.6 with a standard deviation of about 6.5, so both
    // bounds lie more than three deviations away.
    EXPECT_GT(clumps.size(), 20u);
    EXPECT_LT(clumps.size(), 75u);
    // With 44 copies, for example, the run takes 44 + 3 + 1 = 48 frames.
    EXPECT_EQ(frames, static_cast<int>(clumps.size()) + 3 + 1)
        << "a frame a copy, a chunk column and the end";

    for (::stage::Object* clump : clumps) {
        const Vec3 at = clump->GetTransform().Position();
        EXPECT_GT(at.x, -30);
        EXPECT_LT(at.x, 30);
        EXPECT_GT(at.z, -30);
        EXPECT_LT(at.z, 30);
        EXPECT_NEAR(at.y, ScatterArena::GroundAt(at.x), 5e-3f) << clump->Path();
        // Grid points of their chunk (the first a step in from its corner), jittered by
        // at most 0.01 of the step.
        for (float coordinate : {at.x, at.z}) {
            // Adding 30 moves the box to 0..60, and the remainder by 20 is the place within the
            // chunk: x = -4.6 gives 25.4, then 5.4, which is 3 steps. The eleventh point, at 19.8,
            // stays below 20 even with its jitter, so the remainder does not wrap.
            const float inChunk = std::fmod(coordinate + 30, 20.0f);
            const float steps = std::round(inChunk / 1.8f);
            EXPECT_GE(steps, 1) << clump->Path();
            // The jitter is at most 0.01 * 1.8 = 0.018; the last 0.0001 is room for float
            // rounding.
            EXPECT_LE(std::abs(inChunk - steps * 1.8f), 0.0181f) << clump->Path();
        }
        ASSERT_EQ(clump->Children().size(), 2u);
        for (::stage::Object* stone : clump->Children()) {
            const Vec3 stoneAt = stone->GetTransform().Position();
            // Measured against the ground under the stone and not under the clump, since the two
            // can differ at the edge.
            EXPECT_NEAR(stoneAt.y, ScatterArena::GroundAt(stoneAt.x), 5e-3f) << stone->Path();
        }
    }
    EXPECT_EQ(scene.stage.Log().ErrorCount(), 0u) << arenas_scene::ErrorsText(scene.stage);
}

TEST(DecorationScatterTest, TheSameSeedGivesTheSameScatter) {
    auto placements = [](std::uint64_t seed) {
        ScatterArena scene(seed);
        scene.Run();
        std::vector<std::array<float, 4>> out;
        for (::stage::Object* clump : scene.Clumps()) {
            const Vec3 at = clump->GetTransform().Position();
            // The turn about y is compared too, so a repeated seed has to repeat the rotation as
            // well as the place.
            out.push_back({at.x, at.y, at.z, clump->GetTransform().EulerAngles().y});
        }
        return out;
    };
    const auto first = placements(11);
    EXPECT_EQ(first, placements(11));
    EXPECT_NE(first, placements(12));
}

TEST(DecorationScatterTest, AStepOfZeroScattersNothingAndSaysSo) {
    ScatterArena scene(7, 0);
    // Zero frames means that the routine has already ended when StartRoutine returns, before any
    // tick.
    EXPECT_EQ(scene.Run(), 0);
    EXPECT_EQ(scene.stage.Find("Chunk Root 1"), nullptr);
    ASSERT_EQ(scene.stage.Log().ErrorCount(), 1u);
    EXPECT_NE(scene.stage.Log().Errors()[0].find("decoration step"), std::string::npos);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers

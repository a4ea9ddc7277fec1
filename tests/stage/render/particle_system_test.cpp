// Particles run on the game clock without drawing, and draw as one batch.

#include <gtest/gtest.h>

#include "render_fixture.h"
#include "stage/render/particle_system.h"
#include "stage/render/renderer.h"

namespace stage {
namespace {

class ParticleSystemTest : public testing::RenderTest {
protected:
    // The position is set before the component is added, because the system plays on waking and
    // would otherwise start at the object's default place.
    ParticleSystem& MakeSystem(Vec3 position) {
        Object& object = stage.CreateObject("Smoke");
        object.GetTransform().SetPosition(position);
        auto& system = object.AddComponent<ParticleSystem>();
        return system;
    }
};

TEST_F(ParticleSystemTest, ABurstFliesFallsFadesAndFinishesOnceOnTheGameClock) {
    ParticleSystem& system = MakeSystem({0, 5, 0});
    system.Stop();  // it played on waking; start clean with a burst only
    Frames(1);
    // With no rate, the burst is the only source of particles, so the count stays at exactly 12
    // until they expire.
    system.rate = 0;
    system.burst = 12;
    system.lifetime = 1;
    system.lifetimeSpread = 0;
    system.speed = 3;
    system.spread = 0;  // straight up
    system.gravity = 1;
    system.duration = 0;
    int finished = 0;
    system.OnFinished.Add([&](ParticleSystem&) { ++finished; });
    system.Play();
    // The burst is emitted inside Play, before any frame runs. The assertion also guards the call
    // to front() below.
    ASSERT_EQ(system.Particles().size(), 12u);
    Frames(18);  // 0.3 s: rising, slowing
    // The reference points at a live particle, so it is read only before the next Frames call,
    // which runs the particles out.
    const Particle& p = system.Particles().front();
    // Rise less fall: 5 + 0.9 - 0.44 gives about 5.46. The tolerance leaves room for stepping
    // frame by frame instead of solving exactly.
    EXPECT_NEAR(p.position.y, 5 + 3 * 0.3f - 0.5f * 9.81f * 0.09f, 0.05f);
    EXPECT_LT(p.velocity.y, 3 - 9.81f * 0.25f);
    EXPECT_NEAR(p.position.x, 0, 1e-4);
    EXPECT_LT(system.FadeOf(p), 1);
    EXPECT_GT(system.SizeOf(p), system.startSize);
    EXPECT_EQ(finished, 0);
    // 18 + 50 frames come to about 1.13 s, past the 1 s lifetime.
    Frames(50);  // past its lifetime
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(finished, 1);
    // More frames after the end must not raise OnFinished again.
    Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(ParticleSystemTest, ALoopEmitsAtItsRateUpToItsCapAndDrawsAsOneBatch) {
    ParticleSystem& system = MakeSystem({0, 0, 0});
    system.loop = true;
    system.rate = 60;
    system.lifetime = 10;
    system.maxParticles = 40;
    Frames(30);  // half a second at 60 a second
    EXPECT_NEAR(static_cast<int>(system.Particles().size()), 30, 2);
    // By now 90 particles would have been emitted, and none has reached its 10 s lifetime, so only
    // the cap holds the count at 40. A capped loop still counts as emitting.
    Frames(60);
    EXPECT_EQ(system.Particles().size(), 40u);
    EXPECT_TRUE(system.IsEmitting());

    Camera& camera = MakeCamera({0, 2, -10}, {0, 1, 0});
    const DrawList list = stage.Get<Renderer>().Plan(camera.MakeView());
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].instanceCount, 40u);
    // An empty mask matches no layer, so the same view plans no batch although the particles are
    // still alive.
    camera.cullingMask = 0;
    EXPECT_TRUE(stage.Get<Renderer>().Plan(camera.MakeView()).opaque.empty());
}

TEST_F(ParticleSystemTest, AMovingSystemLeavesOneStreamAlongItsWayAndNoneFromWhereItWasPutAway) {
    ParticleSystem& system = MakeSystem({0, 0, 0});
    system.loop = true;
    system.rate = 600;  // ten a frame
    // Without speed, a particle keeps the z at which it was emitted, so z records where the system
    // was at that moment.
    system.speed = 0;
    system.lifetime = 10;
    system.maxParticles = 1000;
    Frames(1);
    system.GetTransform().SetPosition({0, 0, 1});
    Frames(1);
    // The frame's ten are spread over the metre the system came, not heaped at its end.
    std::vector<float> along;
    // The first frame's particles sit at z = 0 and are filtered out, leaving those emitted during
    // the move.
    for (const Particle& p : system.Particles())
        if (p.position.z > 0.01f)
            along.push_back(p.position.z);
    ASSERT_EQ(along.size(), 10u);
    // Ten particles over one metre land 0.1 apart, from 0.1 to 1.0, in emission order.
    EXPECT_NEAR(along.front(), 0.1f, 1e-4f);
    EXPECT_NEAR(along.back(), 1.0f, 1e-4f);

    // Moving while inactive must not count as travel. Spreading from the old place would put
    // particles at 1 + 49 / 10 = 5.9 and onwards, which the loop below rejects.
    system.Owner().SetActive(false);
    system.GetTransform().SetPosition({0, 0, 50});
    system.Owner().SetActive(true);
    Frames(1);
    for (const Particle& p : system.Particles())
        EXPECT_TRUE(p.position.z <= 1.0f || p.position.z == 50.0f) << p.position.z;
}

TEST_F(ParticleSystemTest, SeeThroughSmokeIsOneBatchSortedFarthestFirstAmongTheGlass) {
    Camera& camera = MakeCamera({0, 2, -10}, {0, 1, 0});
    auto glass = Paint({1, 1, 1, 0.5f});
    glass->transparent = true;
    MakeRenderer("Near glass", {0, 0, -6}, "primitive/box", glass);
    MakeRenderer("Far glass", {0, 0, 8}, "primitive/box", glass);
    ParticleSystem& system = MakeSystem({0, 0, 0});
    auto smoke = Paint({0.6f, 0.6f, 0.6f, 0.6f});
    smoke->transparent = true;
    system.SetMaterial(smoke);
    system.Stop();
    system.lifetime = 10;
    system.speed = 3;
    // A wide cone gives the puffs differing distances from the eye, so the sorting check has
    // something to compare.
    system.spread = 80;
    system.burst = 30;
    system.rate = 0;
    system.Play();
    Frames(20);

    const DrawList list = stage.Get<Renderer>().Plan(camera.MakeView());
    // From the eye, the far glass is about 18.1 away, the smoke's origin 10.2 and the near glass
    // 4.5, so the smoke belongs at index 1.
    ASSERT_EQ(list.transparent.size(), 3u) << "far glass, the smoke, near glass";
    const DrawBatch& puffs = list.transparent[1];
    EXPECT_EQ(puffs.material, smoke.get());
    EXPECT_EQ(puffs.instanceCount, 30u);
    float last = 1e9f;
    for (std::uint32_t i = 0; i < puffs.instanceCount; ++i) {
        // Column 3 of a model matrix is its translation, here the puff's centre. It is measured
        // from the camera's position.
        const float distance =
            glm::length(Vec3(list.instances[puffs.firstInstance + i].model[3]) - Vec3(0, 2, -10));
        EXPECT_LE(distance, last);
        last = distance;
    }
}

}  // namespace
}  // namespace stage

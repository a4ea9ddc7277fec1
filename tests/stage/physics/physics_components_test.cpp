/*
 * Runs colliders, rigidbodies and listeners inside a whole stage and checks what reaches the
 * objects: contact callbacks, moved transforms, query results and logged errors. A typical test
 * builds its objects, advances frames and then compares the lines that each Listener wrote down.
 * Some listeners also act from inside a callback, deactivating or destroying objects or throwing,
 * while the events of that step are still being handed out. Tests that provoke errors collect them
 * with TakeErrors and match them one by one.
 */
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/physics/physics_listener.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/world_fixture.h"

namespace stage {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Writes what it hears as "enter Other", "stay Other", "exit Other", "hit Other".
class Listener : public Component, public ITriggerListener, public ICollisionListener {
public:
    void OnTriggerEnter(Collider& other) override { Hear("enter", other); }
    void OnTriggerStay(Collider& other) override { Hear("stay", other); }
    void OnTriggerExit(Collider& other) override { Hear("exit", other); }
    // The whole collision is kept before Hear runs, so a `then` callback can already find it at
    // the back of `collisions`.
    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision);
        Hear("hit", *collision.collider);
    }
    // The end of a collision is written as "part Other", which keeps it apart from the "exit
    // Other" of a trigger.
    void OnCollisionExit(const Collision& collision) override { Hear("part", *collision.collider); }

    std::vector<std::string> heard;
    std::vector<Collision> collisions;
    // Optional reaction to an event, given the bare word ("enter") and the other collider. Empty
    // by default, in which case events are just written down.
    std::function<void(const std::string&, Collider&)> then;

private:
    // The line is stored before `then` is called, so it is on record even if the callback throws
    // or removes an object.
    void Hear(const std::string& what, Collider& other) {
        heard.push_back(what + " " + other.Owner().Name());
        if (then)
            then(what, other);
    }
};

/// `heard` without the repeated stays, which depend on how many fixed steps ran.
std::vector<std::string> Squeezed(const std::vector<std::string>& heard) {
    // Drops a line only if it equals the one just before it: enter, stay, stay, exit becomes
    // enter, stay, exit. A second enter after an exit would survive, so repeated touches still
    // show up.
    std::vector<std::string> out;
    for (const std::string& line : heard)
        if (out.empty() || out.back() != line)
            out.push_back(line);
    return out;
}

// Adds physics shorthands to the world fixture. An object from Box has a collider but no body, so
// it stands still until a test adds a Rigidbody.
class PhysicsComponentsTest : public testing::WorldTest {
protected:
    Physics& physics() { return stage.Get<Physics>(); }

    // The size is the full extent: a box of height 1 placed at y = -0.5 has its top at 0. Position
    // is set before the collider is added.
    Object& Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
        Object& object = stage.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
    // For objects that a test moves through their transform, or that should stay put without
    // falling.
    Rigidbody& Kinematic(Object& object) {
        auto& body = object.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        return body;
    }
};

// The runner goes 60 * 0.1 = 6 units, from x = -3 to 3, right through a gate that spans -0.5 to
// 0.5, so one enter and one exit are due on each side. Just the gate is a trigger, yet both
// objects must hear of it.
TEST_F(PhysicsComponentsTest, TriggersBetweenKinematicBodiesReachDisabledListeners) {
    Object& gate = Box("Gate", {0, 0, 0}, {1, 4, 4});
    Kinematic(gate);
    gate.GetComponent<Collider>()->SetTrigger(true);
    auto& gateEars = gate.AddComponent<Listener>();
    gateEars.SetEnabled(false);
    Object& runner = stage.CreateObject("Runner");
    runner.GetTransform().SetPosition({-3, 0, 0});
    runner.AddComponent<SphereCollider>();
    Kinematic(runner);
    auto& runnerEars = runner.AddComponent<Listener>();

    for (int i = 0; i < 60; ++i) {
        runner.GetTransform().Translate({0.1f, 0, 0}, true);
        Frames(1);
    }
    EXPECT_THAT(Squeezed(gateEars.heard), ElementsAre("enter Runner", "stay Runner", "exit Runner"));
    EXPECT_THAT(Squeezed(runnerEars.heard), ElementsAre("enter Gate", "stay Gate", "exit Gate"));
}

TEST_F(PhysicsComponentsTest, AFallingBodyLandsAndItsObjectFollows) {
    Object& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& groundEars = ground.AddComponent<Listener>();
    Object& crate = Box("Crate", {0, 3, 0});
    crate.AddComponent<Rigidbody>().SetMass(5);
    auto& crateEars = crate.AddComponent<Listener>();

    Frames(180);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(crate.GetComponent<Rigidbody>()->Velocity()), 0.05f);
    ASSERT_THAT(crateEars.heard, ElementsAre("hit Ground"));
    ASSERT_THAT(groundEars.heard, ElementsAre("hit Crate"));
    // Each side gets the collision from its own point of view: normal and relative velocity change
    // sign between crate and ground. The crate is told of no rigidbody because the ground has
    // none.
    const Collision& onCrate = crateEars.collisions[0];
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    EXPECT_GT(onCrate.normal.y, 0.9f) << "toward the crate";
    EXPECT_GT(onCrate.relativeVelocity.y, 5) << "the ground rushes up at the crate";
    const Collision& onGround = groundEars.collisions[0];
    EXPECT_EQ(onGround.rigidbody, crate.GetComponent<Rigidbody>());
    EXPECT_LT(onGround.normal.y, -0.9f);
    EXPECT_LT(onGround.relativeVelocity.y, -5);

    // Thrown off the edge: the touch ends.
    crate.GetComponent<Rigidbody>()->AddImpulse({60, 20, 0});
    // An impulse of 60 and 20 on a mass of 5 adds speeds of 12 and 4. After 60 frames, one second,
    // the crate is well past the edge at x = 5 and at about 0.5 + 4 - 4.9 = -0.4.
    Frames(60);
    EXPECT_THAT(crateEars.heard, ElementsAre("hit Ground", "part Ground"));
    EXPECT_LT(crate.GetTransform().Position().y, 0);
}

// Both boxes overlap the mine from the first step, so both enters are handed out in one go. The
// mine's listener removes each visitor while that is under way, and the visitor's own callback
// must then be dropped.
TEST_F(PhysicsComponentsTest, ListenersMayDeactivateOrDestroyWhatTheyTouch) {
    Object& mine = Box("Mine", {0, 0, 0});
    mine.GetComponent<Collider>()->SetTrigger(true);
    auto& mineEars = mine.AddComponent<Listener>();
    Object& first = Box("First", {0, 0, 0});
    Kinematic(first);
    auto& firstEars = first.AddComponent<Listener>();
    Object& second = Box("Second", {0, 0.2f, 0});
    Kinematic(second);
    std::vector<std::string> secondHeard;  // outlives the second's listener
    second.AddComponent<Listener>().then = [&](const std::string& what, Collider&) {
        secondHeard.push_back(what);
    };
    // Reacts to enters alone. One visitor is switched off and the other destroyed, which covers
    // both ways of leaving the world from inside a callback.
    mineEars.then = [&](const std::string& what, Collider& other) {
        if (what != "enter")
            return;
        if (&other.Owner() == &first)
            first.SetActive(false);
        else
            stage.Destroy(other.Owner());
    };
    Frames(3);
    EXPECT_THAT(mineEars.heard, ElementsAre("enter First", "enter Second"));
    EXPECT_TRUE(firstEars.heard.empty()) << "taken out of the world before its turn";
    EXPECT_TRUE(secondHeard.empty()) << "its listener is on its way out";
    EXPECT_FALSE(stage.Find("Second"));
    // Further frames would bring out a late stay or exit for the two that are gone.
    Frames(3);
    EXPECT_THAT(mineEars.heard, ElementsAre("enter First", "enter Second")) << "gone without an exit";
}

// Zone has two listeners and the first one throws. The second listener and the walker must still
// be told, and the log must name the object, the callback and the message.
TEST_F(PhysicsComponentsTest, AThrowingListenerIsLoggedAndTheOthersAreStillTold) {
    Object& zone = Box("Zone", {0, 0, 0});
    zone.GetComponent<Collider>()->SetTrigger(true);
    zone.AddComponent<Listener>().then = [](const std::string&, Collider&) {
        throw std::runtime_error("boom");
    };
    auto& second = zone.AddComponent<Listener>();
    Object& walker = Box("Walker", {0, 0, 0});
    Kinematic(walker);
    auto& walkerEars = walker.AddComponent<Listener>();
    Frames(2);
    // The lists are compared unsqueezed, so these two frames must not bring a stay as well. A stay
    // would also make the first listener throw again and log a second error.
    EXPECT_THAT(second.heard, ElementsAre("enter Walker"));
    EXPECT_THAT(walkerEars.heard, ElementsAre("enter Zone"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("Zone"), HasSubstr("OnTriggerEnter"), HasSubstr("boom"))));
}

// Queries are made with no frame in between, so every transform change has to reach the physics
// world before the next ray is answered.
TEST_F(PhysicsComponentsTest, QueriesSeeMovesAndScaleAndHonourLayers) {
    int cover = stage.DefineLayer("Cover");
    Object& wall = Box("Wall", {0, 0, 5});
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall.GetComponent<Collider>());
    // The wall is 1 deep and centred at z = 5, so its near face is at 4.5.
    EXPECT_NEAR(hit->distance, 4.5f, 2e-3f);

    wall.GetTransform().SetPosition({0, 0, 8});
    // Scaled by 4, the wall reaches 2 to each side of z = 8, which puts the near face at 6.
    wall.GetTransform().SetLocalScale({1, 1, 4});
    hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6, 2e-3f);
    // A move of the parent alone, between two queries, moves the wall too.
    Object& frame = stage.CreateObject("Frame");
    // The new parent stands at the origin, so the distance stays 6. Moving the parent by 2 then
    // brings the face to 10 - 2 = 8.
    wall.SetParent(&frame);
    EXPECT_NEAR(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 6, 2e-3f);
    frame.GetTransform().SetPosition({0, 0, 2});
    EXPECT_NEAR(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 8, 2e-3f);
    frame.GetTransform().SetPosition({0, 0, 0});

    wall.SetLayer(cover);
    // An unknown layer name is logged as an error that quotes the name.
    physics().SetLayersCollide("Cover", "Nowhere", false);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nowhere")));
    physics().SetLayersCollide("Cover", "Default", false);
    // Asked in the opposite order from the call above, as the setting holds for the pair and not
    // for a direction.
    EXPECT_FALSE(physics().LayersCollide(0, cover));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, ~stage.LayerMask({"Cover"})));
    // The sphere ends exactly at 6.5 and the wall begins at 6. Layers that do not collide with
    // each other can still be found by a query whose mask includes them.
    EXPECT_THAT(physics().OverlapSphere({0, 0, 6}, 0.5f, stage.LayerMask({"Cover"})),
                ElementsAre(wall.GetComponent<Collider>()));
    EXPECT_NEAR(wall.GetComponent<Collider>()->ClosestPoint({3, 0, 8})->x, 0.5f, 1e-4f);

    Object& land = stage.CreateObject("Land");
    auto& terrain = land.AddComponent<TerrainCollider>();
    // Heights go from 0 to 4 along x over 20 units and the position is the terrain's corner. Once
    // moved to x = -10 and y = -5, world x = 0 is halfway: 2 - 5 = -3.
    terrain.SetHeights(2, 2, 20, 20, {0, 4, 0, 4});
    land.GetTransform().SetPosition({-10, -5, -10});
    EXPECT_NEAR(*terrain.SampleHeight(0, 0), -3, 1e-3f);
}

// Motion has to survive each change of what carries the body: no collider, a new collider, that
// collider switched off and on again. Without gravity, a speed of 1 over 30 frames, half a second,
// gives 0.5.
TEST_F(PhysicsComponentsTest, ABodyChangesHandsBetweenColliders) {
    Object& unit = stage.CreateObject("Unit");
    auto& body = unit.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Frames(30);
    EXPECT_NEAR(unit.GetTransform().Position().x, 0.5f, 0.03f) << "a body without colliders moves";

    auto& hull = unit.AddComponent<CapsuleCollider>();
    EXPECT_EQ(hull.AttachedRigidbody(), &body);
    EXPECT_NEAR(body.Velocity().x, 1, 1e-5f) << "the collider took over the motion";
    hull.SetEnabled(false);
    EXPECT_NEAR(body.Velocity().x, 1, 1e-5f) << "and handed it back";
    hull.SetEnabled(true);

    // With the body disabled, the hull is still enabled but belongs to no rigidbody, so the speed
    // of 1 must no longer move it.
    body.SetEnabled(false);
    EXPECT_EQ(hull.AttachedRigidbody(), nullptr);
    float x = unit.GetTransform().Position().x;
    Frames(30);
    EXPECT_EQ(unit.GetTransform().Position().x, x) << "static without its body";
}

// Each unit is a kinematic capsule with a trigger box on a child. The child's collider must attach
// to the parent's body, or the view would report a touch with its own unit, which it overlaps all
// the time.
TEST_F(PhysicsComponentsTest, CollidersOnChildrenFollowTheirParentsBodyAndIgnoreIt) {
    auto unit = [&](const std::string& name, Vec3 at) -> Object& {
        Object& root = stage.CreateObject(name);
        root.GetTransform().SetPosition(at);
        root.AddComponent<CapsuleCollider>();
        Kinematic(root);
        Object& view = stage.CreateObject(name + " View", root);
        view.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        view.GetComponent<Collider>()->SetTrigger(true);
        view.AddComponent<Listener>();
        return root;
    };
    Object& still = unit("Still", {0, 0, 0});
    Object& walker = unit("Walker", {-6, 0, 0});
    Object& stillView = *still.FindChild("Still View");
    EXPECT_EQ(stillView.GetComponent<Collider>()->AttachedRigidbody(), still.GetComponent<Rigidbody>());
    // The walker covers 6 units and ends on top of the still unit. Both views reach 1 to each
    // side, so they meet once the units are 2 apart.
    for (int i = 0; i < 60; ++i) {
        walker.GetTransform().Translate({0.1f, 0, 0}, true);
        Frames(1);
    }
    // A reference into the listener, so the list can be emptied before the second half and then
    // fills up again.
    auto& heard = stillView.GetComponent<Listener>()->heard;
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "enter Walker View") << "the walker's parts, never its own";
    for (const std::string& line : heard)
        EXPECT_EQ(line.find("Still"), std::string::npos) << line;

    // Thrown, the unit falls with its view and still does not touch itself.
    Box("Ground", {0, -1.5f, 0}, {40, 1, 40});
    // Frozen rotation keeps the capsule upright. If it tipped over, its centre would come to rest
    // lower than the height expected below.
    still.GetComponent<Rigidbody>()->SetFreezeRotation({true, true, true});
    still.GetComponent<Rigidbody>()->SetKinematic(false);
    heard.clear();
    Frames(90);
    // The ground's top is at -1.5 + 0.5 = -1, and the capsule reaches 1 below its centre, so it
    // rests close to 0.
    EXPECT_NEAR(still.GetTransform().Position().y, -0.01f, 0.05f) << "the capsule rests on the ground";
    EXPECT_NEAR(stillView.GetTransform().Position().y, still.GetTransform().Position().y, 1e-4f);
    for (const std::string& line : heard)
        EXPECT_EQ(line.find("Still"), std::string::npos) << line;
}

// Refused values must leave the object as it was and log its full path, parent included. Gravity
// is off, so any movement of the crate could come only from the bad force or mass.
TEST_F(PhysicsComponentsTest, NonFinitePosesAndForcesAreRefusedNamingTheObject) {
    Object& parent = stage.CreateObject("Arena");
    Object& crate = Box("Crate", {0, 0, 0});
    crate.SetParent(&parent);
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.AddForce({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    body.SetMass(-1);
    Frames(2);
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("Arena/Crate"));
    EXPECT_THAT(errors[1], HasSubstr("Arena/Crate"));
    EXPECT_EQ(crate.GetTransform().Position(), Vec3(0, 0, 0));

    auto& box = *crate.GetComponent<BoxCollider>();
    box.SetSize({1, std::numeric_limits<float>::quiet_NaN(), 1});
    errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Arena/Crate"));
    EXPECT_FALSE(box.Id()) << "refused, so out of the world";
    box.SetSize({1, 1, 1});
    EXPECT_TRUE(box.Id()) << "mended, so back";

    Object& holder = stage.CreateObject("Holder");
    Object& post = Box("Post", {10, 0, 0});
    post.SetParent(&holder);
    // Moving the parent alone makes the child's world position infinite. The error therefore names
    // the post, whose collider could not follow, and the last good pose stays in use.
    holder.GetTransform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
    Frames(2);
    errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u) << "once per move, not once per step";
    EXPECT_THAT(errors[0], HasSubstr("Holder/Post"));
    EXPECT_TRUE(physics().Raycast({10, 5, 0}, {0, -1, 0})) << "the post stayed where it was";
}

// Builds the same components from JSON and checks that the fields took effect by how the objects
// behave: where the ball rests, what a ray meets and which mass a copy has.
TEST_F(PhysicsComponentsTest, CollidersAndBodiesComeFromSceneData) {
    // The ball's sphere is lifted by its own radius, 0.25, so its lowest point is the object's
    // origin and the object itself comes to rest at the floor's height, -1.
    stage.GetScenes().LoadFromText("yard", R"({"objects": [
        {"name": "Floor", "position": [0, -1, 0], "components": [
            {"type": "MeshCollider", "fields": {"vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]],
                                                "triangles": [0, 1, 2, 0, 2, 3]}}]},
        {"name": "Ball", "position": [0, 2, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.25, "centre": [0, 0.25, 0]}},
            {"type": "Rigidbody", "fields": {"mass": 3, "freezeRotation": [true, true, true]}}]},
        {"name": "Pad", "position": [3, 0, 0], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 3, "trigger": true}},
            {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "centre": [0, 3, 0]}},
            {"type": "TerrainCollider", "fields": {"samplesX": 2, "samplesZ": 2, "sizeX": 1, "sizeZ": 1,
                                                   "heights": [0, 0, 0, 0]}}]}]})");
    Frames(120);
    Object* ball = stage.Find("Ball");
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->GetTransform().Position().y, -1, 0.02f) << "its sphere's bottom rests on the floor";
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->Mass(), 3);
    auto hit = physics().Raycast({3, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The pad has three colliders. The box, centred 3 up and 1 high, tops out at 3.5, above the
    // capsule's 1.5, so the ray from y = 10 meets it first.
    EXPECT_EQ(hit->collider, stage.Find("Pad")->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->point.y, 3.5f, 2e-3f);
    EXPECT_TRUE(stage.Find("Pad")->GetComponent<CapsuleCollider>()->IsTrigger());

    // Copied after the original has landed, then moved 2 aside and lifted, so the copy has to fall
    // by itself while the original stays at x = 0.
    Object& copy = stage.Instantiate(*ball);
    copy.GetTransform().SetPosition({2, 2, 0});
    Frames(120);
    EXPECT_NEAR(copy.GetTransform().Position().y, -1, 0.02f) << "a copy is a body of its own";
    EXPECT_NEAR(ball->GetTransform().Position().x, 0, 0.02f);
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->Mass(), 3);
}

// The touch uses the mean of both bouncinesses, 0.8, and the ball rises to its square times the
// drop: 0.64 * 2 = 1.28.
TEST_F(PhysicsComponentsTest, ABouncyBallFromSceneDataBouncesUntilItsBouncinessIsTakenAway) {
    stage.GetScenes().LoadFromText("yard", R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [10, 1, 10], "bounciness": 0.6}}]},
        {"name": "Ball", "position": [0, 2.5, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.5, "bounciness": 1}},
            {"type": "Rigidbody", "fields": {"mass": 0.4}}]}]})");
    Object* ball = stage.Find("Ball");
    ASSERT_TRUE(ball);
    // Dropped from 2 above the floor, each time from rest: returns the highest point
    // after the first landing.
    auto drop = [&] {
        // Position and speed are both reset, or the second drop would begin with what was left of
        // the first.
        ball->GetTransform().SetPosition({0, 2.5f, 0});
        ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
        bool landed = false;
        float peak = 0;
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            const float height = ball->GetTransform().Position().y - 0.5f;
            // Heights count only from the landing on, otherwise the starting height of 2 would be
            // the peak. The 90 frames are 1.5 seconds, enough for a fall of 0.64 s and a rise of
            // about 0.51 s.
            landed = landed || height < 0.05f;
            peak = landed ? std::max(peak, height) : peak;
        }
        EXPECT_TRUE(landed);
        return peak;
    };
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->Bounciness(), 1);
    EXPECT_NEAR(drop(), 0.8f * 0.8f * 2, 0.12f) << "the mean of 1 and 0.6, squared";
    // Both sides have to go to 0 because the mean counts. With the floor left at 0.6, the mean of
    // 0.3 would still lift the ball by 0.09 * 2 = 0.18.
    ball->GetComponent<SphereCollider>()->SetBounciness(0);
    stage.Find("Floor")->GetComponent<BoxCollider>()->SetBounciness(0);
    EXPECT_LT(drop(), 0.02f);
}

}  // namespace
}  // namespace stage

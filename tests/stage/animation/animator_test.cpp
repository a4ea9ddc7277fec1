// Animators: parameters and transitions, cross-fades onto the pose, events once per
// pass on the game clock, and faults that name what is missing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stage/animation/animator.h"
#include "stage/world/clock.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"
#include "stage/world/world_fixture.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace stage {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Counts the animation events that reach it.
class EventTarget : public Component {
public:
    // Events in a clip name their method as text, so a method can only be found if it is
    // registered here under that name. Note takes the event's "number" as its argument, while Mark
    // takes nothing.
    static void Describe(Schema<EventTarget>& schema) {
        schema.Method("Mark", &EventTarget::Mark).Method("Note", &EventTarget::Note);
    }
    void Mark() { ++marks; }
    void Note(int value) { notes.push_back(value); }
    int marks = 0;
    // Values stay in order of arrival with repeats kept, so one comparison shows which events
    // fired, how often and in what order.
    std::vector<int> notes;
};
// Initialising this constant registers the type before any test runs. The string must match the
// "component" fields in the clips below, which use it instead of the C++ class name.
const bool registered = RegisterComponent<EventTarget>("AnimatorTestEventTarget");

// TakeErrors, from the base fixture, hands over the errors logged since its last call. A test that
// expects faults can therefore check them batch by batch, and the others end by requiring an empty
// list.
class AnimatorTest : public testing::WorldTest {
protected:
    // Turns a short name into a content path: "anim/rest" is stored as "assets/anim/rest.json".
    // Controllers refer to clips by the short name, so clips are added first here and the
    // controller is loaded after them.
    void Asset(const std::string& name, const std::string& text) {
        stage.GetContent().AddText("assets/" + name + ".json", text);
    }
    // Setting the controller puts the animator into its first state at once, so CurrentState can
    // be read before any frame has run. The asset text must already have been added.
    Animator& Animate(Object& object, const std::string& controller) {
        auto& animator = object.AddComponent<Animator>();
        animator.SetController(stage.GetContent().Asset<AnimatorController>(controller));
        return animator;
    }
    /// One frame of exactly `seconds` game time.
    void Step(float seconds) { stage.Tick(seconds); }
};

// Heights make the blend visible: the Idle clip holds y at 0 and the Move clip holds it at 2, so
// during a fade y is twice the weight of Move.
TEST_F(AnimatorTest, ParametersDriveTransitionsCrossFadesAndExitTimes) {
    Asset("anim/rest", R"({"type": "AnimationClip", "fields": {"length": 1, "loop": true,
        "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}})");
    Asset("anim/up", R"({"type": "AnimationClip", "fields": {"length": 1, "loop": true,
        "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 2, 0]}]}]}})");
    // This clip does not loop, and it turns 180 degrees in half a second, so one frame of 0.25 s
    // gives 90 degrees.
    Asset("anim/spin", R"({"type": "AnimationClip", "fields": {"length": 0.5,
        "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                     {"time": 0.5, "value": [0, 180, 0]}]}]}})");
    // The first state listed is the one the animator starts in. All conditions of a transition
    // must hold together, and a trigger condition needs no mode. "exitTime" is measured in clip
    // lengths, so 1 means the end of the spin, whatever its length in seconds.
    Asset("anim/figure", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Start Move", "type": "bool"}, {"name": "Spin", "type": "trigger"},
                       {"name": "Speed", "type": "float"}],
        "states": [{"name": "Idle", "clip": "anim/rest"}, {"name": "Move", "clip": "anim/up"},
                   {"name": "Spin", "clip": "anim/spin"}],
        "transitions": [
            {"from": "Idle", "to": "Move", "duration": 0.5,
             "conditions": [{"parameter": "Start Move", "mode": "true"},
                            {"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
            {"from": "Move", "to": "Idle", "duration": 0,
             "conditions": [{"parameter": "Start Move", "mode": "false"}]},
            {"from": "any", "to": "Spin", "duration": 0, "conditions": [{"parameter": "Spin"}]},
            {"from": "Spin", "to": "Idle", "duration": 0, "exitTime": 1}]}})");
    Object& figure = stage.CreateObject("Figure");
    Animator& animator = Animate(figure, "anim/figure");
    EXPECT_EQ(animator.CurrentState(), "Idle");

    animator.SetBool("Start Move", true);
    Step(0.25f);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "Speed is not above 0.5 yet";
    // Both conditions now hold, since 1 is above 0.5. The frame that starts the fade also advances
    // it: 0.25 s of 0.5 s is a weight of one half, and y is 0.5 * 0 + 0.5 * 2 = 1.
    animator.SetFloat("Speed", 1);
    Step(0.25f);  // the fade begins, and is halfway through its half second
    EXPECT_EQ(animator.NextState(), "Move");
    EXPECT_NEAR(figure.GetTransform().LocalPosition().y, 1.0f, 1e-5f);
    // The second quarter second completes the fade, so Move turns from the next state into the
    // current one and y reaches its full 2.
    Step(0.25f);
    EXPECT_EQ(animator.CurrentState(), "Move");
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(figure.GetTransform().LocalPosition().y, 2.0f, 1e-5f);

    // With a duration of 0 there is no blend: state and pose have both changed by the end of the
    // same frame.
    animator.SetBool("Start Move", false);
    Step(0.25f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_NEAR(figure.GetTransform().LocalPosition().y, 0.0f, 1e-5f);

    // A trigger fires its transition once and is used up; the exit time brings it back.
    animator.SetTrigger("Spin");
    // The state entered in this frame also plays the whole frame, so the clip stands at 0.25 s and
    // the yaw at 180 * 0.25 / 0.5 = 90.
    Step(0.25f);
    EXPECT_EQ(animator.CurrentState(), "Spin");
    EXPECT_NEAR(figure.GetTransform().EulerAngles().y, 90, 1e-3f);
    // These two frames cover the rest of the clip and the return through the exit time. The state
    // is checked only after both, so the test does not fix which of them makes the change.
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // The transition out of "any" would start again from Idle if the trigger were still set, so
    // one further frame proves that it was cleared.
    Step(0.25f);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "the trigger was used up";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(AnimatorTest, AnAdditiveClipMovesChildrenAndObjectsThatSomethingElseMovesToo) {
    // An additive clip is laid over the object's own transform: positions are added and scales
    // multiplied. The track path "Arm/Hand" starts below the animated object, so the figure's own
    // name is not part of it, and a track without a path moves the figure itself.
    Asset("anim/hop", R"({"type": "AnimationClip", "fields": {"length": 1, "loop": true, "additive": true,
        "tracks": [{"property": "position", "interpolation": "smooth",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]},
                             {"time": 1, "value": [0, 0, 0]}]},
                   {"path": "Arm/Hand", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]}})");
    Asset("anim/hopper", R"({"type": "AnimatorController", "fields": {
        "states": [{"name": "Hop", "clip": "anim/hop"}]}})");
    Object& figure = stage.CreateObject("Figure");
    Object& arm = stage.CreateObject("Arm");
    arm.SetParent(&figure);
    Object& hand = stage.CreateObject("Hand");
    hand.SetParent(&arm);
    // A base y of 3 times the clip's 2 must still be 6 at the end of the test. If each frame
    // scaled the result of the last, two frames would already give 12.
    hand.GetTransform().SetLocalScale({1, 3, 1});
    Animate(figure, "anim/hopper");

    // The time is 0.125 / 0.5 = 0.25 of the way to the second key. Smooth interpolation gives 3 *
    // 0.25^2 - 2 * 0.25^3 = 0.15625, where a linear one would give 0.25.
    Step(0.125f);
    // Eased out of the key: a quarter of the way up in time, far less in height.
    EXPECT_NEAR(figure.GetTransform().LocalPosition().y, 0.15625f, 1e-5f);
    // Something else walks the figure: the hop goes on on top of the new place.
    figure.GetTransform().SetLocalPosition({5, 0, 0});
    // The two frames bring the clip to 0.125 + 2 * 0.1875 = 0.5 s, exactly on the key of height 1.
    // The position set from outside has to count as the new base as it stands: taking the old
    // offset of 0.15625 off it first would end at 0.84375.
    Step(0.1875f);
    Step(0.1875f);
    EXPECT_NEAR(figure.GetTransform().LocalPosition().x, 5, 1e-5f);
    EXPECT_NEAR(figure.GetTransform().LocalPosition().y, 1, 1e-5f);
    // Thirds of 0.5 are not exact in a float, so the clip may stop just before or just after its
    // wrap at 1 s. Both ends have height 0, so either is accepted within the wider tolerance.
    Step(0.5f / 3);
    Step(0.5f / 3);
    Step(0.5f / 3);
    EXPECT_NEAR(figure.GetTransform().LocalPosition().y, 0, 1e-4f);
    EXPECT_NEAR(figure.GetTransform().LocalPosition().x, 5, 1e-5f);
    // The scale is multiplied every frame from the base, not compounded.
    EXPECT_NEAR(hand.GetTransform().LocalScale().y, 6, 1e-4f);
    EXPECT_TRUE(TakeErrors().empty());
}

// A frame covers the clip time from its start up to, but not including, its end. An event that
// falls on the border of two frames therefore belongs to the later one and cannot fire twice.
TEST_F(AnimatorTest, EventsFireOncePerPassAtFrameBoundariesAndNotAtTimeScaleZero) {
    // Quarter-second frames land exactly on the events' times.
    Asset("anim/ticks", R"({"type": "AnimationClip", "fields": {"length": 1, "loop": true,
        "events": [{"time": 0, "method": "Note", "number": 0},
                   {"time": 0.5, "component": "AnimatorTestEventTarget", "method": "Note", "number": 5}]}})");
    // The event sits at the very end of a clip that does not loop, so the frame that arrives at 1
    // s leaves it out and the following frame has to fire it.
    Asset("anim/once", R"({"type": "AnimationClip", "fields": {"length": 1,
        "events": [{"time": 1, "method": "Mark"}]}})");
    Asset("anim/ticker", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Once", "type": "trigger"}],
        "states": [{"name": "Ticks", "clip": "anim/ticks"}, {"name": "Once", "clip": "anim/once"}],
        "transitions": [{"from": "Ticks", "to": "Once", "duration": 0,
                         "conditions": [{"parameter": "Once"}]}]}})");
    Object& object = stage.CreateObject("Ticker");
    // The receiver is on the same object as the animator. The event at time 0 names no component
    // and still has to find Note here.
    auto& target = object.AddComponent<EventTarget>();
    Animator& animator = Animate(object, "anim/ticker");

    Step(0.25f);  // [0, 0.25): the start's event
    Step(0.25f);  // [0.25, 0.5): none; 0.5 belongs to the next frame
    EXPECT_THAT(target.notes, ElementsAre(0));
    // These frames cover [0.5, 0.75), which fires the 5, then [0.75, 1), which fires nothing.
    Step(0.25f);
    Step(0.25f);
    Step(0.25f);  // [1, 1.25): the second pass begins
    EXPECT_THAT(target.notes, ElementsAre(0, 5, 0));

    // Frozen game time: nothing plays, nothing fires, nothing changes state.
    stage.GetClock().SetTimeScale(0);
    // The trigger is set while time stands still, to show that 30 frames without game time neither
    // take the transition nor move the clip.
    animator.SetTrigger("Once");
    for (int i = 0; i < 30; ++i)
        Step(0.25f);
    EXPECT_THAT(target.notes, ElementsAre(0, 5, 0));
    // Normalized time counts whole passes too: five frames of 0.25 s on a clip of 1 s give 1.25,
    // not 0.25.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.25f);
    EXPECT_EQ(animator.CurrentState(), "Ticks");
    // No transition has used the trigger, so it is still pending. Left set, it would take the
    // animator out of Ticks as soon as time runs again and spoil the next check.
    animator.ResetTrigger("Once");

    // One long frame steps over several passes: each event once for each pass.
    stage.GetClock().SetTimeScale(1);
    animator.speed = 12;
    // The events crossed lie at 1.5, 2, 2.5, 3, 3.5 and 4 s, which adds 5, 0, 5, 0, 5, 0 to the
    // three notes already there.
    Step(0.25f);  // three seconds of the clip: [1.25, 4.25)
    EXPECT_THAT(target.notes, ElementsAre(0, 5, 0, 5, 0, 5, 0, 5, 0));
    animator.speed = 1;

    // The end of a clip that does not loop fires once, on the frame that passes it.
    animator.SetTrigger("Once");
    Step(0.25f);
    EXPECT_EQ(animator.CurrentState(), "Once");
    // Four frames in this state bring the clip to exactly 1 s, and the end event is still
    // outstanding.
    for (int i = 0; i < 3; ++i)
        Step(0.25f);
    EXPECT_EQ(target.marks, 0);
    Step(0.25f);
    EXPECT_EQ(target.marks, 1);
    // Two more clip lengths go by in the finished state, which has no transition out, and the
    // event must not repeat.
    for (int i = 0; i < 8; ++i)
        Step(0.25f);
    EXPECT_EQ(target.marks, 1);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(AnimatorTest, FaultsNameTheMissingStateParameterClipOrMethod) {
    // No component has a method "Vanish". Since the event names no component either, the fault
    // shows only when the event fires, in the last step of this test.
    Asset("anim/still", R"({"type": "AnimationClip", "fields": {"length": 1, "loop": true,
        "events": [{"time": 0.1, "method": "Vanish"}]}})");
    Asset("anim/misspelt", R"({"type": "AnimationClip", "fields": {"length": 1,
        "events": [{"time": 0.1, "component": "AnimatorTestEventTarget", "method": "Mrak"}]}})");
    Asset("anim/misspelling", R"({"type": "AnimatorController", "fields": {
        "states": [{"name": "Idle", "clip": "anim/misspelt"}]}})");
    // "Run" is not among the states. Loading this asset succeeds, and the fault is logged when an
    // animator takes the controller, which then leaves it without a current state.
    Asset("anim/lost", R"({"type": "AnimatorController", "fields": {
        "states": [{"name": "Idle", "clip": "anim/still"}],
        "transitions": [{"from": "Idle", "to": "Run", "exitTime": 1}]}})");
    Asset("anim/noclip", R"({"type": "AnimatorController", "fields": {
        "states": [{"name": "Idle", "clip": "anim/none"}]}})");
    Asset("anim/good", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Start Move", "type": "bool"}],
        "states": [{"name": "Idle", "clip": "anim/still"}]}})");

    Object& lost = stage.CreateObject("Lost");
    Animator& broken = Animate(lost, "anim/lost");
    EXPECT_EQ(broken.CurrentState(), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Lost"), HasSubstr("anim/lost"),
                                                HasSubstr("state \"Run\", which it does not have"))));
    // A missing clip differs from a missing state in that loading the controller throws. The
    // exception's file is the controller that refers to the clip, and its text names the clip.
    try {
        stage.GetContent().Asset<AnimatorController>("anim/noclip");
        ADD_FAILURE() << "a missing clip was not reported";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.File(), "assets/anim/noclip.json");
        EXPECT_THAT(e.what(), HasSubstr("anim/none"));
    }

    // The event names its component, so the wrong method is reported without a frame being run,
    // although the object has no such component. Taking the controller away again leaves this
    // object nothing to play in the later Step, whose error list must hold a single entry.
    Animate(stage.CreateObject("Misspelt"), "anim/misspelling").SetController(nullptr);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("Misspelt"), HasSubstr("AnimatorTestEventTarget.Mrak"))));

    Object& figure = stage.CreateObject("Figure");
    Animator& animator = Animate(figure, "anim/good");
    // Each of the three wrong calls logs one error, in call order, and does not throw. The
    // animator stays in Idle.
    animator.Play("Jump");
    animator.SetBool("Start Mvoe", true);
    animator.SetTrigger("Start Move");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("no state \"Jump\""), HasSubstr("no parameter \"Start Mvoe\""),
                            HasSubstr("\"Start Move\" of controller \"anim/good\" is a bool")));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // The event at 0.1 s lies inside [0, 0.25), so this first frame tries to call the method and
    // logs the fault.
    Step(0.25f);
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Figure"), HasSubstr("anim/still"),
                                                HasSubstr("bindable method \"Vanish\""))));
}

}  // namespace
}  // namespace stage

namespace stage {
namespace {

/// The game's own animations, read from the content folder.
class AuthoredAnimationsTest : public ::testing::Test {
protected:
    // Reads the real content folder, so a change to the figure or flag animations can fail this
    // test. The build has to define KESTRANE_SOURCE_DIR.
    Stage stage{StageOptions{.contentRoot = std::filesystem::path(KESTRANE_SOURCE_DIR) / "content"}};
    // Makes any error logged during a test a failure, so the test bodies need no check of their
    // own.
    void TearDown() override {
        EXPECT_EQ(stage.Log().ErrorCount(), 0u) << ::testing::PrintToString(stage.Log().Errors());
    }
    /// The highest and lowest local y of `object` over `frames` frames of 1/60 s.
    std::pair<float, float> HeightRange(Object& object, int frames) {
        // Both seeds lie far outside any height used here, so the first frame replaces them. With
        // zero frames they would come back as they are, low above high.
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < frames; ++i) {
            stage.Tick(1.0f / 60);
            low = std::min(low, object.GetTransform().LocalPosition().y);
            high = std::max(high, object.GetTransform().LocalPosition().y);
        }
        return {low, high};
    }
};

TEST_F(AuthoredAnimationsTest, AFigureHopsWhileItMovesAndStandsWhenIdleAndAFlagWaves) {
    Object& figure = stage.CreateObject("Figure");
    auto& animator = figure.AddComponent<Animator>();
    animator.SetController(stage.GetContent().Asset<AnimatorController>("animations/figure"));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    auto [low, high] = HeightRange(figure, 60);
    EXPECT_NEAR(high, 0, 1e-4f) << "idling keeps the stand on the ground";

    animator.SetBool("Start Move", true);
    // The earlier pair is assigned again through std::tie. One second is also long enough for the
    // change to Move to finish, which the next check relies on.
    std::tie(low, high) = HeightRange(figure, 60);
    EXPECT_EQ(animator.CurrentState(), "Move");
    EXPECT_GT(high, 0.2f);
    EXPECT_GE(low, -1e-4f);

    animator.SetBool("Start Move", false);
    // Called only to let half a second pass; the range is not used.
    HeightRange(figure, 30);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_NEAR(figure.GetTransform().LocalPosition().y, 0, 1e-4f) << "it lands when it stops";

    Object& flag = stage.CreateObject("Flag");
    // Builds a chain in which each hinge is the child of the one before. After the loop the
    // pointer stands on the innermost hinge, whose motion is measured.
    Object* hinge = &flag;
    for (const char* name : {"Hinge 1", "Hinge 2", "Hinge 3"}) {
        Object& next = stage.CreateObject(name);
        next.SetParent(hinge);
        hinge = &next;
    }
    flag.AddComponent<Animator>().SetController(
        stage.GetContent().Asset<AnimatorController>("animations/flag"));
    std::vector<float> yaws;
    // Takes four samples 24 frames apart, 0.4 s each, and compares the extremes, so the test does
    // not depend on where in its wave the flag starts. The angles are local, so turns of the outer
    // hinges do not count.
    for (int i = 0; i < 4; ++i) {
        HeightRange(flag, 24);
        yaws.push_back(hinge->GetTransform().LocalEulerAngles().y);
    }
    EXPECT_GT(*std::max_element(yaws.begin(), yaws.end()) - *std::min_element(yaws.begin(), yaws.end()), 10);
}

}  // namespace
}  // namespace stage

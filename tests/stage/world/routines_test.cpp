/*
 * Tests routines, the coroutines that a component starts and the scheduler resumes: when each kind
 * of wait ends, and what stops a routine early. Runner holds small routines that append to its
 * steps list, and its own Update, LateUpdate and FixedUpdate write there too, so the list shows
 * where in the frame a routine resumed. The fixture makes one Runner, passes its first frame in
 * SetUp, and offers Take to read and empty the list and Routine to filter it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "stage/world/scheduler.h"
#include "stage/world/world_fixture.h"

namespace stage::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A finishable operation that tests finish by hand.
class Chore : public Operation {
public:
    // Set directly by the tests; a waiting routine finds out when a later frame asks IsDone.
    bool done = false;
    bool IsDone() const override { return done; }
};

/// Runs routines that write what they reach to a list of steps.
class Runner : public Probe {
public:
    std::vector<std::string> steps;
    // Set by the test once StartRoutine has returned, so a routine may read it only after its
    // first wait.
    RoutineHandle self;

    // With count 2 it writes "begin" while being started, "frame 1" a frame later and "frame 2"
    // the frame after, where it also ends.
    Routine Frames(int count) {
        steps.push_back("begin");
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            steps.push_back("frame " + std::to_string(i + 1));
        }
    }
    Routine Wait(Seconds seconds) {
        co_await seconds;
        steps.push_back("waited");
    }
    Routine WaitReal(RealSeconds seconds) {
        co_await seconds;
        steps.push_back("waited real");
    }
    // The flag belongs to the caller and is read again while waiting, so it must outlive the wait.
    Routine WaitUntil(const bool* flag) {
        co_await Until{[flag] { return *flag; }};
        steps.push_back("until");
    }
    // The parameter lives in the coroutine's frame, so the routine shares ownership of the
    // operation for as long as it waits.
    Routine WaitShared(std::shared_ptr<Chore> chore) {
        co_await chore;
        steps.push_back("shared done");
    }
    // Borrows the operation without owning it, so a test can destroy it in the middle of the wait.
    Routine WaitRef(Chore* chore) {
        co_await *chore;
        steps.push_back("ref done");
    }
    Routine WaitFor(RoutineHandle other) {
        co_await other;
        steps.push_back("other ended");
    }
    Routine Inner(int value) {
        steps.push_back("inner " + std::to_string(value));
        co_await NextFrame{};
        steps.push_back("inner after " + std::to_string(value));
    }
    // Waits on routines that were never started by themselves; they run as part of this one.
    Routine Outer() {
        co_await Inner(1);
        steps.push_back("outer after 1");
        co_await Inner(2);
        steps.push_back("outer after 2");
    }
    Routine StopsItself() {
        co_await NextFrame{};
        steps.push_back("before stop");
        // Stopping doesn't cut the routine off here: it runs on to its next co_await and is not
        // resumed from there.
        StopRoutine(self);
        steps.push_back("still running to its wait");
        co_await NextFrame{};
        steps.push_back("never");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
    Routine DestroysItsObject() {
        co_await NextFrame{};
        // Destruction waits for the end of the frame, so the runner and its steps can still be
        // used on the next line.
        GetStage().Destroy(Owner());
        steps.push_back("asked");
        co_await NextFrame{};
        steps.push_back("never");
    }
    Routine Phases() {
        co_await FixedFrame{};
        steps.push_back("fixed");
        co_await EndOfFrame{};
        steps.push_back("end of frame");
    }
    void Update() override {
        Probe::Update();
        steps.push_back("update");
    }
    void LateUpdate() override { steps.push_back("late"); }
    void FixedUpdate() override { steps.push_back("fixed update"); }
};

// steps refers into the runner, so neither may be touched once a test has destroyed the runner's
// object.
class Routines : public WorldTest {
protected:
    Runner& runner = stage.CreateObject("Runner").AddComponent<Runner>();
    std::vector<std::string>& steps = runner.steps;

    void SetUp() override { Frames(1); }  // past the first Start
    // Empties the list in place, so the steps reference stays bound and the next Take returns only
    // newer entries.
    std::vector<std::string> Take() { return std::exchange(steps, {}); }
    // Drops what the runner's own callbacks write frame by frame and keeps the routines' entries
    // in their order.
    std::vector<std::string> Routine(const std::vector<std::string>& all) {
        std::vector<std::string> result;
        for (const auto& s : all)
            if (s != "update" && s != "late" && s != "fixed update")
                result.push_back(s);
        return result;
    }
};

TEST_F(Routines, RunsToItsFirstWaitThenOncePerFrameAfterUpdates) {
    Take();
    RoutineHandle handle = runner.StartRoutine(runner.Frames(2));
    EXPECT_THAT(Take(), ElementsAre("begin"));
    EXPECT_TRUE(handle.IsRunning());
    stage.Tick(0.001f);  // no fixed step in this frame
    // Read unfiltered, because the position matters: the routine resumes after Update and before
    // LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("update", "frame 1", "late"));
    stage.Tick(0.001f);
    EXPECT_THAT(Routine(Take()), ElementsAre("frame 2"));
    EXPECT_FALSE(handle.IsRunning());
    // A finished routine must leave nothing behind in the scheduler.
    EXPECT_EQ(stage.GetScheduler().WaitingCount(), 0u);
}

TEST_F(Routines, FixedAndEndOfFrameWaits) {
    Take();
    runner.StartRoutine(runner.Phases());
    stage.Tick(0.001f);  // no fixed step yet
    EXPECT_THAT(Take(), ElementsAre("update", "late"));
    stage.Tick(0.01f);
    // Both waits end within one tick: the first right after FixedUpdate, the second after
    // LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("fixed update", "fixed", "update", "late", "end of frame"));
}

TEST_F(Routines, ScaledSecondsStandStillAtTimeScaleZeroAndRealSecondsDoNot) {
    runner.StartRoutine(runner.Wait(Seconds(0.5f)));
    runner.StartRoutine(runner.WaitReal(RealSeconds(0.5f)));
    Take();
    stage.GetClock().SetTimeScale(0);
    Frames(40);
    EXPECT_THAT(Routine(Take()), ElementsAre("waited real"));
    Frames(100);
    EXPECT_THAT(Routine(Take()), ElementsAre());
    stage.GetClock().SetTimeScale(1);
    // The scaled wait starts counting only now. 29 frames must be too few and 31 enough, so it may
    // end on either of the two frames in between.
    Frames(29);
    EXPECT_THAT(Routine(Take()), ElementsAre());
    Frames(2);
    EXPECT_THAT(Routine(Take()), ElementsAre("waited"));
}

TEST_F(Routines, WaitsForPredicatesOperationsAndOtherRoutines) {
    bool flag = false;
    auto shared = std::make_shared<Chore>();
    auto owned = std::make_unique<Chore>();
    auto doomed = std::make_unique<Chore>();
    runner.StartRoutine(runner.WaitUntil(&flag));
    runner.StartRoutine(runner.WaitShared(shared));
    runner.StartRoutine(runner.WaitRef(owned.get()));
    runner.StartRoutine(runner.WaitRef(doomed.get()));
    RoutineHandle other = runner.StartRoutine(runner.Frames(100));
    runner.StartRoutine(runner.WaitFor(other));
    Take();
    Frames(3);
    EXPECT_THAT(Routine(Take()), ElementsAre("frame 1", "frame 2", "frame 3"));
    flag = true;
    shared->done = true;
    owned->done = true;
    doomed.reset();  // a dead operation no longer holds anyone
    runner.StopRoutine(other);
    Frames(1);
    // All five resume in the same frame, in the order they were started. One "ref done" comes from
    // the finished operation and the other from the destroyed one, and a stopped routine counts as
    // ended for whoever waits on it.
    EXPECT_THAT(Routine(Take()), ElementsAre("until", "shared done", "ref done", "ref done", "other ended"));
}

TEST_F(Routines, InlineRoutinesRunUnderTheSameOwner) {
    Take();
    RoutineHandle handle = runner.StartRoutine(runner.Outer());
    EXPECT_THAT(Take(), ElementsAre("inner 1"));
    Frames(1);
    // When the first Inner ends, Outer goes on at once and starts the second, with no frame lost
    // in between.
    EXPECT_THAT(Routine(Take()), ElementsAre("inner after 1", "outer after 1", "inner 2"));
    // Deactivating the object ends Outer together with the Inner it waits on; activating it again
    // doesn't bring them back.
    runner.Owner().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    runner.Owner().SetActive(true);
    Frames(2);
    EXPECT_THAT(Routine(Take()), ElementsAre());
}

TEST_F(Routines, StopFromInsideEndsAtTheNextWait) {
    runner.self = runner.StartRoutine(runner.StopsItself());
    Frames(1);
    EXPECT_FALSE(runner.self.IsRunning());
    Frames(2);
    EXPECT_THAT(Routine(Take()), ElementsAre("before stop", "still running to its wait"));
}

TEST_F(Routines, EndSilentlyWhenTheObjectGoesButNotWhenTheComponentIsDisabled) {
    RoutineHandle handle = runner.StartRoutine(runner.Frames(3));
    Take();
    runner.SetEnabled(false);
    Frames(1);
    // Unfiltered, so this also shows that the disabled component got no Update, LateUpdate or
    // FixedUpdate while its routine went on.
    EXPECT_THAT(Take(), ElementsAre("frame 1"));
    runner.SetEnabled(true);
    runner.Owner().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    runner.Owner().SetActive(true);
    Frames(3);
    EXPECT_THAT(Routine(Take()), ElementsAre());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(Routines, DestroyingTheirObjectFromInsideIsSafe) {
    base::Ref<Runner> ref(runner);
    RoutineHandle handle = runner.StartRoutine(runner.DestroysItsObject());
    std::vector<std::string>* seen = &steps;
    // Checked from OnDestroy because the list dies with the runner and can't be read after the
    // frame.
    journal.hooks["Runner.OnDestroy"] = [&](Component&) {
        EXPECT_THAT(Routine(*seen), ElementsAre("asked"));
    };
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(journal.Only("OnDestroy"), ElementsAre("Runner.OnDestroy"));
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLoggedWithThePath) {
    Object& child = stage.CreateObject("Child", runner.Owner());
    Runner& inner = child.AddComponent<Runner>();
    RoutineHandle broken = inner.StartRoutine(inner.Throws());
    RoutineHandle fine = runner.StartRoutine(runner.Frames(2));
    Frames(2);
    EXPECT_FALSE(broken.IsRunning());
    EXPECT_THAT(Routine(Take()), ElementsAre("begin", "frame 1", "frame 2"));
    // Exactly one error, naming the object by its path; the parent's routine ran to its end
    // regardless.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Runner/Child: a routine of")));
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    runner.Owner().SetActive(false);
    // The returned handle is empty, and the refusal is logged rather than thrown.
    EXPECT_FALSE(runner.StartRoutine(runner.Frames(1)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("inactive")));
}

}  // namespace
}  // namespace stage::testing

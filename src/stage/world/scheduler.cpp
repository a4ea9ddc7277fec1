/*
 * Drives coroutines as stacks of frames held in shared states. Starting one runs it at once; at a
 * wait, Resume hands the state to Park, which picks one of three queues, and a later Drain of that
 * queue either resumes it or queues it again. Stopping marks a state as not running and leaves its
 * queue entry for the next drain to drop. The frame count must advance between calls of
 * ResumeFrame, or nothing parked there becomes ready.
 */
#include "stage/world/scheduler.h"

#include <algorithm>

#include "stage/world/stage.h"
#include "stage/world/world.h"

namespace stage {

// An empty handle counts as not running, so a routine that waits on one goes on.
bool RoutineHandle::IsRunning() const {
    return state_ && state_->running;
}

Scheduler::Scheduler(Stage& stage) : stage_(stage) {}

Scheduler::~Scheduler() {
    StopAll();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame)
        return {};
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->frames.reserve(4);
    frame.promise().state = state.get();
    state->frames.push_back(frame);
    // The routine may end inside this call; the handle then holds the only reference to a state
    // that is no longer running.
    Resume(state);
    return RoutineHandle(state);
}

// Loops until the innermost frame has a real wait. If A awaits B inline, B is pushed and run; when
// B is done it is popped and A continues, all within one call.
void Scheduler::Resume(const StatePtr& pointer) {
    RoutineState& state = *pointer;
    World& world = stage_.GetWorld();
    state.resuming = true;
    // During its first run a routine is in no queue, so StopOwnedBy and StopAll can reach it only
    // through this list.
    current_.push_back(&state);
    bool parked = false;
    while (!state.frames.empty() && !state.stopRequested) {
        Routine::Handle frame = state.frames.back();
        world.EnterCallback();
        frame.resume();
        world.LeaveCallback();
        if (frame.done()) {
            // The promise lives inside the frame, so the error is copied out before the frame is
            // destroyed.
            const std::exception_ptr error = frame.promise().error;
            frame.destroy();
            state.frames.pop_back();
            if (error) {
                world.LogFailure(*state.owner, "a routine", error);
                // An error in an inline routine is not rethrown in its caller: the loop ends and
                // Finish destroys the outer frames too.
                state.stopRequested = true;
            }
            continue;  // the caller of an inline routine goes on at once
        }
        if (state.stopRequested)
            break;
        Routine::Wait& wait = frame.promise().wait;
        if (auto* inner = std::get_if<Routine::Handle>(&wait)) {
            // Copied first, because resetting the wait destroys the handle that `inner` points to.
            const Routine::Handle child = *inner;
            wait = std::monostate{};
            if (child) {
                child.promise().state = &state;
                state.frames.push_back(child);
            }
            continue;
        }
        Park(pointer);
        parked = true;
        break;
    }
    state.resuming = false;
    current_.pop_back();
    if (!parked)
        Finish(state);
}

void Scheduler::Park(const StatePtr& pointer) {
    RoutineState& state = *pointer;
    const Clock& clock = stage_.GetClock();
    const Routine::Wait& wait = state.frames.back().promise().wait;
    state.parkedFrame = clock.FrameCount();
    if (std::holds_alternative<EndOfFrame>(wait)) {
        endQueue_.push_back(pointer);
    } else if (std::holds_alternative<FixedFrame>(wait)) {
        fixedQueue_.push_back(pointer);
    } else {
        // At time 10.0 a wait of 0.5 is due at 10.5; the first later frame whose time reaches that
        // resumes it.
        if (auto* seconds = std::get_if<Seconds>(&wait))
            state.due = clock.Time() + seconds->value;
        else if (auto* real = std::get_if<RealSeconds>(&wait))
            state.due = clock.UnscaledTime() + real->value;
        frameQueue_.push_back(pointer);
    }
}

Scheduler::Ready Scheduler::IsReady(RoutineState& state) {
    const Clock& clock = stage_.GetClock();
    // A frame wait ends in a later frame at the earliest.
    if (clock.FrameCount() <= state.parkedFrame)
        return Ready::No;
    Routine::Wait& wait = state.frames.back().promise().wait;
    if (auto* until = std::get_if<Until>(&wait)) {
        // An empty predicate, like a null operation below, counts as met once the frame has
        // changed.
        if (!until->predicate)
            return Ready::Yes;
        bool done = false;
        World& world = stage_.GetWorld();
        world.EnterCallback();
        try {
            done = until->predicate();
        } catch (...) {
            world.LeaveCallback();
            world.LogFailure(*state.owner, "the wait of a routine", std::current_exception());
            return Ready::Failed;
        }
        world.LeaveCallback();
        return done ? Ready::Yes : Ready::No;
    }
    if (std::holds_alternative<Seconds>(wait))
        return clock.Time() >= state.due ? Ready::Yes : Ready::No;
    if (std::holds_alternative<RealSeconds>(wait))
        return clock.UnscaledTime() >= state.due ? Ready::Yes : Ready::No;
    if (auto* shared = std::get_if<std::shared_ptr<Operation>>(&wait))
        return !*shared || (*shared)->IsDone() ? Ready::Yes : Ready::No;
    if (auto* ref = std::get_if<base::Ref<Operation>>(&wait))
        return !*ref || (*ref)->IsDone() ? Ready::Yes : Ready::No;
    if (auto* other = std::get_if<RoutineHandle>(&wait))
        return other->IsRunning() ? Ready::No : Ready::Yes;
    return Ready::Yes;  // NextFrame
}

void Scheduler::Finish(RoutineState& state) {
    // Innermost first: an inline routine's frame goes before its caller's.
    while (!state.frames.empty()) {
        Routine::Handle frame = state.frames.back();
        // Popped before it is destroyed, so a Stop reached from a local's destructor finds only
        // the frames that are left.
        state.frames.pop_back();
        frame.destroy();
    }
    state.running = false;
    state.stopRequested = false;
}

void Scheduler::Stop(RoutineState& state) {
    if (!state.running)
        return;
    if (state.resuming) {
        state.stopRequested = true;  // ends when it next waits
        return;
    }
    Finish(state);
}

void Scheduler::StopOwnedBy(std::span<Component* const> owners) {
    if (owners.empty())
        return;
    std::vector<Component*> sorted(owners.begin(), owners.end());
    std::sort(sorted.begin(), sorted.end());
    auto stopOwned = [&](RoutineState& state) {
        if (state.running && std::binary_search(sorted.begin(), sorted.end(), state.owner))
            Stop(state);
    };
    // The scratch lists matter when a stop comes from a routine resumed by Drain: entries not yet
    // reached are there. Entries moved back to their queue leave nulls behind.
    for (auto* list : {&frameQueue_, &frameScratch_, &fixedQueue_, &fixedScratch_, &endQueue_, &endScratch_})
        for (const StatePtr& state : *list)
            if (state)
                stopOwned(*state);
    for (RoutineState* state : current_)
        stopOwned(*state);
}

void Scheduler::StopAll() {
    for (auto* list : {&frameQueue_, &frameScratch_, &fixedQueue_, &fixedScratch_, &endQueue_, &endScratch_})
        for (const StatePtr& state : *list)
            if (state)
                Stop(*state);
    for (RoutineState* state : current_)
        Stop(*state);
}

void Scheduler::Drain(std::vector<StatePtr>& queue, std::vector<StatePtr>& scratch, bool checkReady) {
    // Routines that park during this pass land in `queue`, not in the list being walked, so each
    // waits for the next drain. Draining the same queue from inside a routine would swap that list
    // away.
    scratch.swap(queue);
    for (StatePtr& state : scratch) {
        if (!state || !state->running)
            continue;
        if (checkReady) {
            const Ready ready = IsReady(*state);
            if (ready == Ready::No) {
                queue.push_back(std::move(state));
                continue;
            }
            if (ready == Ready::Failed) {
                Finish(*state);
                continue;
            }
        }
        Resume(state);
    }
    scratch.clear();
}

void Scheduler::ResumeFrame() {
    Drain(frameQueue_, frameScratch_, true);
}

void Scheduler::ResumeFixed() {
    Drain(fixedQueue_, fixedScratch_, false);
}

// No readiness check: a routine that parks for the end of frame earlier in a frame resumes in that
// same frame.
void Scheduler::ResumeEndOfFrame() {
    Drain(endQueue_, endScratch_, false);
}

// With three entries queued and one of them stopped, this gives 2. During a drain, entries still
// in scratch are not counted.
std::size_t Scheduler::WaitingCount() const {
    std::size_t count = 0;
    for (const auto* list : {&frameQueue_, &fixedQueue_, &endQueue_})
        for (const StatePtr& state : *list)
            count += state && state->running ? 1 : 0;
    return count;
}

}  // namespace stage

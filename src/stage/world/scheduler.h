#pragma once
/// Runs the stage's routines: starts them, keeps each waiting one in the queue of the
/// point in the frame where its wait can end, and resumes it there.
///
/// Waiting costs no allocation: the queues are vectors that keep their storage from
/// frame to frame. A frame of a routine is never destroyed while it runs: a stop asked
/// from inside (or by the routine's own object going away) takes effect when the
/// routine next waits.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "stage/world/routine.h"

namespace stage {

class Component;
class Stage;

/// One started routine: its frames (a routine awaited inline sits above its caller)
/// and what it waits for.
struct RoutineState {
    Component* owner = nullptr;
    std::vector<Routine::Handle> frames;  // outermost first
    bool running = true;
    bool resuming = false;
    bool stopRequested = false;
    std::int64_t parkedFrame = 0;  // frame in which the wait began
    double due = 0;                // for timed waits, on the clock the wait counts
};

class Scheduler {
public:
    explicit Scheduler(Stage& stage);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Runs the routine to its first wait and returns its handle.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineState& state);
    /// Ends the routines of these components silently.
    void StopOwnedBy(std::span<Component* const> owners);
    void StopAll();

    /// Frame waits (next frame, seconds, until, operations, other routines).
    void ResumeFrame();
    void ResumeFixed();
    void ResumeEndOfFrame();

    /// Routines waiting, for tests and benchmarks.
    std::size_t WaitingCount() const;

private:
    using StatePtr = std::shared_ptr<RoutineState>;
    enum class Ready { No, Yes, Failed };

    void Resume(const StatePtr& state);
    void Park(const StatePtr& state);
    Ready IsReady(RoutineState& state);
    void Finish(RoutineState& state);
    void Drain(std::vector<StatePtr>& queue, std::vector<StatePtr>& scratch, bool checkReady);

    Stage& stage_;
    std::vector<StatePtr> frameQueue_, frameScratch_;
    std::vector<StatePtr> fixedQueue_, fixedScratch_;
    std::vector<StatePtr> endQueue_, endScratch_;
    std::vector<RoutineState*> current_;  // routines running now, innermost last
};

}  // namespace stage

#pragma once
/// Routines: C++20 coroutines that the stage resumes on later frames.
///
///     stage::Routine SplashHelper::ShowThenLeave() {
///         co_await stage::Seconds(1);
///         Scenes().Load("localization_loader");
///     }
///
/// A routine belongs to the component that started it. It runs to its first wait
/// inside `StartRoutine`, and ends silently when its object is deactivated or
/// destroyed, or when stopped by handle (from inside itself too). An exception ends
/// the routine and is logged with the object's path. Take parameters by value and
/// never write a routine as a capturing lambda: the frame outlives the call.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/ref.h"

namespace stage {

class Component;
class Scheduler;

/// Waits for the next frame's update.
struct NextFrame {};
/// Waits for the end of the current frame, after drawing.
struct EndOfFrame {};
/// Waits for the next fixed (physics) step.
struct FixedFrame {};
/// Waits game seconds, scaled by the time scale (stands still at scale 0).
struct Seconds {
    float value = 0;
    explicit Seconds(float seconds) : value(seconds) {}
};
/// Waits real seconds, whatever the time scale.
struct RealSeconds {
    float value = 0;
    explicit RealSeconds(float seconds) : value(seconds) {}
};
/// Waits until the predicate holds; asked once a frame.
struct Until {
    std::function<bool()> predicate;
};

/// Something that finishes in a later frame: a scene load, a download, a request.
class Operation : public base::Trackable {
public:
    virtual ~Operation() = default;
    virtual bool IsDone() const = 0;
    /// From 0 to 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

struct RoutineState;

/// Names a running routine; empty when it was never started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What the routine waits for when it is suspended.
    /// A `Handle` is a routine written inline (`co_await Fade(1)`): the scheduler starts it under
    /// the same owner, takes it over and resumes the parent when it ends.
    using Wait = std::variant<std::monostate, NextFrame, EndOfFrame, FixedFrame, Seconds, RealSeconds, Until,
                              std::shared_ptr<Operation>, base::Ref<Operation>, RoutineHandle, Handle>;

    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        RoutineState* state = nullptr;  // set by the scheduler when it takes the routine

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class W>
        requires(!std::is_base_of_v<Operation, std::remove_cvref_t<W>>) std::suspend_always
            await_transform(W w) {
            wait = Wait(std::move(w));
            return {};
        }
        std::suspend_always await_transform(Operation& operation) {
            wait = Wait(base::Ref<Operation>(operation));
            return {};
        }
        std::suspend_always await_transform(Routine&& routine) {
            wait = Wait(routine.Release());
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace stage

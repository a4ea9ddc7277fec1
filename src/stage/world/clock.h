#pragma once
/// The stage's clock. Game time is scaled by the time scale; real time is not.
/// Tests drive it with a simulated frame length: nothing reads the wall clock.

#include <cstdint>

namespace stage {

class Clock {
public:
    /// Game seconds since the stage began (scaled).
    double Time() const { return time_; }
    /// Game seconds of this frame (scaled, capped).
    float DeltaTime() const { return deltaTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Game time of the fixed step being run.
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    /// 0 freezes game time; negative values count as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    std::int64_t FrameCount() const { return frameCount_; }
    /// Set by the program to the frame rate it aims for; informs pacing only.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

    /// Moves the clock on by one frame of real time; returns the game seconds added.
    float Advance(float realSeconds, float maximumDelta);
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace stage

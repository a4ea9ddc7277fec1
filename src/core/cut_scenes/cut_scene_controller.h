#pragma once
/// The engine-free side of a cut scene: whether one is running. The component does not
/// consult it yet; it is there for callers that want the state without the engine.

#include "base/event.h"

namespace varnholt::kestrane::core {

using CutSceneStartedHandler = base::Event<>;
using CutSceneEndedHandler = base::Event<>;
using AnimatorCompleteHandler = base::Event<>;

class CutSceneController {
public:
    void StartCutScene() { isRunning_ = true; }
    void StopCutScene() { isRunning_ = false; }
    bool IsRunning() const { return isRunning_; }

private:
    bool isRunning_ = false;
};

/// The engine-free side of one animated part; it has no state of its own.
class CutSceneAnimorController {};

class ICutSceneAnimatorHelper {
public:
    virtual ~ICutSceneAnimatorHelper() = default;
    /// The part's animation has ended (an animation event calls it).
    virtual void SetIsComplete() = 0;
    virtual bool AnimationIsComplete() = 0;
    virtual void StartAnimation() = 0;
    virtual AnimatorCompleteHandler& OnAnimatorComplete() = 0;
};

class ICutSceneHelper {
public:
    virtual ~ICutSceneHelper() = default;
    virtual void StartCuteScene() = 0;
    virtual void StopCutScene() = 0;
    /// Not offered: always throws.
    virtual bool CutSceneIsComplete() = 0;
    virtual CutSceneStartedHandler& OnCutSceneStarted() = 0;
    virtual CutSceneEndedHandler& OnCutSceneEnded() = 0;
};

}  // namespace varnholt::kestrane::core

#pragma once
/// A cut scene: the animated parts under one object (`CutSceneAnimatorHelper`, found
/// when it wakes) play together, and the cut scene ends when every part has reported
/// the end of its animation, or when it is stopped. Reports that come after the end
/// keep counting and end it again each time the count is at least the number of parts.
/// A cut scene with no parts ends only when stopped.
///
/// `CutSceneAnimatorHelper` plays the state "state" of its "animator" when started and
/// reports its end through `SetIsComplete`, which an event at the end of that state's
/// clip calls (a bindable method).

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/cut_scenes/cut_scene_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Animator;
}

namespace varnholt::kestrane::core::stage_helpers {

enum class CutSceneState { Started = 0, Stopped = 1 };

class CutSceneAnimatorHelper : public ::stage::Component, public ICutSceneAnimatorHelper {
public:
    static void Describe(::stage::Schema<CutSceneAnimatorHelper>& schema);

    void SetIsComplete() override;
    bool AnimationIsComplete() override { return isComplete_; }
    void StartAnimation() override;
    AnimatorCompleteHandler& OnAnimatorComplete() override { return onAnimatorComplete_; }
    /// Plays the part; ends one frame after it has begun.
    virtual ::stage::Routine WaitForAnimation();

    void Awake() override;

private:
    bool isComplete_ = false;
    AnimatorCompleteHandler onAnimatorComplete_;
    base::Ref<::stage::Animator> animator_;
    std::string state_;
};

class CutSceneHelper : public ::stage::Component, public ICutSceneHelper {
public:
    static void Describe(::stage::Schema<CutSceneHelper>& schema);

    void StartCuteScene() override;
    void StopCutScene() override;
    bool CutSceneIsComplete() override;
    CutSceneStartedHandler& OnCutSceneStarted() override { return onCutSceneStarted_; }
    CutSceneEndedHandler& OnCutSceneEnded() override { return onCutSceneEnded_; }

    std::string CutSceneStateName() const {
        return cutSceneState_ == CutSceneState::Started ? "Started" : "Stopped";
    }
    CutSceneState GetState() const { return cutSceneState_; }
    int PartCount() const { return static_cast<int>(cutSceneAnimatorHelpers_.size()); }

    void Awake() override;

private:
    void HandleAnimatorComplete();

    CutSceneController cutSceneController_;
    CutSceneStartedHandler onCutSceneStarted_;
    CutSceneEndedHandler onCutSceneEnded_;
    std::vector<base::Ref<CutSceneAnimatorHelper>> cutSceneAnimatorHelpers_;
    CutSceneState cutSceneState_ = CutSceneState::Stopped;
    int animationsComplete_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers

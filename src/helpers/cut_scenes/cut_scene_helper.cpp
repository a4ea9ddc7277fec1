/*
 * Runs a cut scene by starting its parts and counting their reports. Each part plays an animator
 * state and raises its completion event from SetIsComplete; CutSceneHelper subscribes to those
 * events in Awake and ends the scene through HandleAnimatorComplete. Parts added after Awake are
 * neither started nor counted.
 */
#include "helpers/cut_scenes/cut_scene_helper.h"

#include <stdexcept>

#include "stage/animation/animator.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool animatorRegistered = ::stage::RegisterComponent<CutSceneAnimatorHelper>("CutSceneAnimatorHelper");
const bool registered = ::stage::RegisterComponent<CutSceneHelper>("CutSceneHelper");
}  // namespace

void CutSceneAnimatorHelper::Describe(::stage::Schema<CutSceneAnimatorHelper>& schema) {
    schema.Field("animator", &CutSceneAnimatorHelper::animator_)
        .Field("state", &CutSceneAnimatorHelper::state_)
        .Method("SetIsComplete", &CutSceneAnimatorHelper::SetIsComplete)
        .Method("StartAnimation", &CutSceneAnimatorHelper::StartAnimation);
}

void CutSceneAnimatorHelper::Awake() {
    isComplete_ = false;
}

void CutSceneAnimatorHelper::SetIsComplete() {
    // Set before the event, so a handler that asks AnimationIsComplete already gets true.
    isComplete_ = true;
    onAnimatorComplete_.Raise();
}

void CutSceneAnimatorHelper::StartAnimation() {
    StartRoutine(WaitForAnimation());
}

::stage::Routine CutSceneAnimatorHelper::WaitForAnimation() {
    // A part with no animator or no state name plays nothing, yet it still counts as a part, so
    // the cut scene goes on waiting for its report.
    if (::stage::Animator* animator = animator_.Get(); animator && !state_.empty())
        animator->Play(state_);
    co_await ::stage::NextFrame{};
}

void CutSceneHelper::Describe(::stage::Schema<CutSceneHelper>& schema) {
    schema.Method("StartCuteScene", &CutSceneHelper::StartCuteScene)
        .Method("StopCutScene", &CutSceneHelper::StopCutScene);
}

void CutSceneHelper::Awake() {
    for (CutSceneAnimatorHelper* part : Owner().GetComponentsInChildren<CutSceneAnimatorHelper>(true)) {
        cutSceneAnimatorHelpers_.emplace_back(part);
        part->OnAnimatorComplete().Add(*this, [this] { HandleAnimatorComplete(); });
    }
}

void CutSceneHelper::StartCuteScene() {
    for (const auto& part : cutSceneAnimatorHelpers_)
        if (part)
            part->StartAnimation();
    // The state and the count are set before the event, so listeners see a started scene. Zeroing
    // the count lets the scene be played again.
    cutSceneState_ = CutSceneState::Started;
    animationsComplete_ = 0;
    onCutSceneStarted_.Raise();
}

void CutSceneHelper::StopCutScene() {
    cutSceneState_ = CutSceneState::Stopped;
    onCutSceneEnded_.Raise();
}

bool CutSceneHelper::CutSceneIsComplete() {
    throw std::logic_error("CutSceneIsComplete is not implemented.");
}

void CutSceneHelper::HandleAnimatorComplete() {
    ++animationsComplete_;
    // With three parts, the first two reports only raise the count; the third makes it 3 and ends
    // the scene.
    if (animationsComplete_ >= PartCount()) {
        cutSceneState_ = CutSceneState::Stopped;
        onCutSceneEnded_.Raise();
    }
}

}  // namespace varnholt::kestrane::core::stage_helpers

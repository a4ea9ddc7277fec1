/*
 * Supplies a fake step and a fake tutorial around a real tutorial controller, all writing to a log
 * that the test owns. An advance of the controller calls the steps, then the tutorial's
 * `HandleTutorialStepChanged`, which raises the real events that other controllers listen to. The
 * log must outlive both fakes, as they keep only a reference to it.
 */
#pragma once
/// Stand-ins for a tutorial and its steps that write what is done to them into one
/// shared log, so that a test can read the order of events across them.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/tutorials/i_tutorial_helper.h"
#include "core/tutorials/i_tutorial_step_helper.h"
#include "core/tutorials/tutorial_controller.h"

namespace tutorial_fakes {

namespace core = varnholt::kestrane::core;

using Log = std::vector<std::string>;

class StepStub : public base::Trackable, public core::ITutorialStepHelper {
public:
    StepStub(Log& log, int id) : log(log), id(id) {}
    void Init() override { log.push_back("init " + std::to_string(id)); }
    // Clears the completion mark, so a step that is entered again starts as not done.
    void Reset() override {
        complete = false;
        log.push_back("reset " + std::to_string(id));
    }
    void Enable() override {
        enabled = true;
        log.push_back("enable " + std::to_string(id));
    }
    void Disable() override {
        enabled = false;
        log.push_back("disable " + std::to_string(id));
    }
    bool IsEnabled() override { return enabled; }
    base::Ref<core::ITeamHelper> GetActiveTeam() override { return team; }
    int GetId() override { return id; }
    std::string GetTutorialText() override { return text; }
    // Empty unless a test sets `target`, which stands for a step that points at nothing.
    std::optional<core::Vector3> GetPointerTarget() override { return target; }
    bool TutorialStepIsComplete() override { return complete; }
    void CompleteTutorialStep() override { complete = true; }

    Log& log;
    int id;
    bool enabled = false;
    bool complete = false;
    std::string text = "Do it";
    std::optional<core::Vector3> target;
    base::Ref<core::ITeamHelper> team;
};

/// A tutorial whose step routine is the test itself: it calls Advance.
class TutorialStub : public base::Trackable, public core::ITutorialHelper {
public:
    // The controller member already exists when the constructor body runs, so it can be given its
    // tutorial here.
    explicit TutorialStub(Log& log) : log(log) { controller.SetTutorialHelper(this); }
    int GetTutorialId() override { return id; }
    std::vector<base::Ref<core::ITutorialStepHelper>> GetStepsAll() override { return steps; }
    base::Ref<core::ITutorialStepHelper> GetCurrentStep() override { return controller.GetCurrentStep(); }
    void StartTutorial() override { controller.Start(); }
    // Only notes the call; no step begins until the test advances the controller.
    void DoTutorial() override { log.push_back("routine"); }
    // A null step means the end. Listeners of the step change then run before "game quit" is
    // written and listeners of the completion after it, so the place of an entry in the log tells
    // which event caused it.
    void HandleTutorialStepChanged(base::Ref<core::ITutorialStepHelper> step) override {
        log.push_back(step ? "changed " + std::to_string(step->GetId()) : "changed none");
        stepChanged.Raise(step);
        if (!step) {
            log.push_back("game quit");
            // The completion event shares the handler type of the step change and has no step to
            // pass.
            complete.Raise(nullptr);
        }
    }
    core::TutorialStepChangedHandler& OnTutorialStepChanged() override { return stepChanged; }
    core::TutorialStepChangedHandler& OnTutorialComplete() override { return complete; }
    std::int64_t GetCompletionExperiecePointsValue() override { return experience; }

    Log& log;
    int id = 0;
    std::int64_t experience = 50;
    std::vector<base::Ref<core::ITutorialStepHelper>> steps;
    core::TutorialStepChangedHandler stepChanged, complete;
    // Declared last, so it is destroyed before the steps and events it works with.
    core::TutorialController controller;
};

}  // namespace tutorial_fakes

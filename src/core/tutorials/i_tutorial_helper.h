#pragma once
/// A tutorial of a tutorial arena: its steps, the step shown now, and the events of
/// moving on and of completion. An empty step means the tutorial has finished.

#include <cstdint>
#include <vector>

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITutorialStepHelper;

/// OnTutorialStepChanged and OnTutorialComplete: the step now, empty at the end.
using TutorialStepChangedHandler = base::Event<base::Ref<ITutorialStepHelper>>;

class ITutorialHelper {
public:
    virtual ~ITutorialHelper() = default;
    virtual int GetTutorialId() = 0;
    virtual std::vector<base::Ref<ITutorialStepHelper>> GetStepsAll() = 0;
    /// Empty without a current step.
    virtual base::Ref<ITutorialStepHelper> GetCurrentStep() = 0;
    virtual void StartTutorial() = 0;
    /// Runs the steps over later frames.
    virtual void DoTutorial() = 0;
    /// Raises OnTutorialStepChanged; an empty step then completes the tutorial.
    virtual void HandleTutorialStepChanged(base::Ref<ITutorialStepHelper> currentStep) = 0;
    virtual TutorialStepChangedHandler& OnTutorialStepChanged() = 0;
    virtual TutorialStepChangedHandler& OnTutorialComplete() = 0;
    /// Experience points granted at completion. The name keeps the spelling the rest
    /// of the game uses.
    virtual std::int64_t GetCompletionExperiecePointsValue() = 0;
};

}  // namespace varnholt::kestrane::core

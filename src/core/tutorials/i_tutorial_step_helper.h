#pragma once
/// One step of a tutorial: what it asks of the player, the team whose turn it is about,
/// where the pointer shows, and whether the player has done it.

#include <optional>
#include <string>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class ITeamHelper;

class ITutorialStepHelper {
public:
    virtual ~ITutorialStepHelper() = default;
    /// Sets the step up each time it becomes current: input locks, highlights, subscriptions.
    virtual void Init() = 0;
    /// Clears the complete flag.
    virtual void Reset() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool IsEnabled() = 0;
    /// The player's team, or the AI's team for a step that waits for the AI.
    virtual base::Ref<ITeamHelper> GetActiveTeam() = 0;
    virtual int GetId() = 0;
    /// Localized.
    virtual std::string GetTutorialText() = 0;
    /// The world point the pointer marks; none for a step without one.
    virtual std::optional<Vector3> GetPointerTarget() = 0;
    virtual bool TutorialStepIsComplete() = 0;
    virtual void CompleteTutorialStep() = 0;
};

}  // namespace varnholt::kestrane::core

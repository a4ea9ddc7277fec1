#pragma once
/// The suggestion shown to a person in their own turn: when the local player's turn
/// begins, the AI's own trees are evaluated for the player's team, at the hardest
/// difficulty, and the action the AI would take is told to the guidance overlay as
/// the acting unit (the source), where the action goes (the target) and a hint text.
/// The suggestion ends when any team's turn completes. The guidance never acts: it
/// only evaluates, and changes nothing but the AI records of its own team and that
/// team's difficulty.
///
/// It sits on the object of every human team (creating a human team adds and enables
/// it), beside the AI turn and AI team components, which play only AI teams and here
/// serve the guidance. Without an AI turn component it suggests nothing.

#include <optional>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/turn_controller/turn_event_args.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IAIAction;
class IAITeamHelper;
class IAIUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class TeamAITurnHelper;
class TeamHelper;
class TurnControllerHelper;

/// OnBeginSuggestedAction: the acting unit's position (none for a team action), where
/// the action goes (none when it has no point of its own) and the hint text (empty
/// without one). World positions.
using PlayerGuidanceEventHandler = base::Event<std::optional<Vector3>, std::optional<Vector3>, std::string>;
/// OnEndSuggestedAction.
using PlayerGuidanceEndEventHandler = base::Event<>;

class PlayerGuidanceHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<PlayerGuidanceHelper>& schema);

    PlayerGuidanceEventHandler OnBeginSuggestedAction;
    PlayerGuidanceEndEventHandler OnEndSuggestedAction;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Evaluates the team as the AI would; the suggestion follows once the unit trees
    /// have been evaluated, one unit a frame.
    void EvaluateSuggestedAction();
    void ShowSuggestedUnitAction(base::Ref<IAIUnitHelper> aiUnit);
    void ShowSuggestedTeamAction(base::Ref<IAIAction> action, base::Ref<IAITeamHelper> aiTeam);

    void PlayerGuidanceHelper_OnTurnBegin(const TurnEventArgs& args);
    void PlayerGuidanceHelper_OnTurnComplete(const TurnEventArgs& args);

private:
    void Subscribe();
    void Unsubscribe();
    void HandleUnitChosen(base::Ref<IAIAction> teamAction, base::Ref<IAIUnitHelper> aiUnit);

    base::Ref<TeamHelper> teamHelper_;
    base::Ref<TeamAITurnHelper> teamAITurnHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    bool subscribed_ = false;
    /// Counts evaluations and completed turns, so that a choice that arrives after the
    /// turn it was made for has completed is not shown.
    int evaluation_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers

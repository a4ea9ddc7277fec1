#pragma once
/// The turn of an AI team as its squads, decisions and actions see it: the AI team,
/// its difficulty, whether this client runs the AI, the unit trees evaluated over
/// frames, the squads of the turn, and the log of the action taken.

#include <functional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/expertise_config.h"
#include "core/identity/guid.h"

namespace varnholt::kestrane::core {

class IAIAction;
class IAITeamHelper;
class IAIUnitHelper;
class Squad;

class ITeamAITurnHelper {
public:
    virtual ~ITeamAITurnHelper() = default;
    virtual base::Ref<IAITeamHelper> GetAITeamHelper() = 0;
    /// The difficulty preset the team plays at; an override, where one is set, wins.
    virtual ExpertiseConfig GetTeamExpertise(int teamId) = 0;
    /// Whether this client runs the AI: the room's master client online, else always.
    virtual bool IsMine() = 0;
    /// Runs `steps` one a frame, the first now, and `done` in the frame after the last.
    /// A step that throws is logged and ends the turn early; the rest are dropped.
    virtual void RunOverFrames(std::vector<std::function<void()>> steps, std::function<void()> done) = 0;
    /// Evaluates every AI unit's tree, one unit a frame, then hands the units to
    /// `result`.
    virtual void GetAIUnitDecisionsAsync(
        std::function<void(std::vector<base::Ref<IAIUnitHelper>>)> result) = 0;
    /// The squad of that id in this turn; null for the empty id or an unknown one.
    virtual Squad* FindSquad(const Guid& squadId) = 0;
    virtual int GetSquadCount() = 0;
    /// Writes the action taken to the log.
    virtual void LogAction(base::Ref<IAIAction> action) = 0;
    /// Writes the text to the error log.
    virtual void LogError(const std::string& text) = 0;
};

}  // namespace varnholt::kestrane::core

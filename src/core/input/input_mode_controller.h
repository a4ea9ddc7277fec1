#pragma once
/// The common part of every input mode's logic: the action panel, the turn order and
/// the teams, and the team whose turn began last.

#include "base/ref.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::kestrane::core {

class IPlayerInputViewHelper;
class ITeamHelper;
class ITeamsHelper;
class ITurnControllerHelper;

class InputModeController : public base::Trackable {
public:
    virtual ~InputModeController();
    /// True once a turn has begun.
    bool WaitForInput() const { return static_cast<bool>(activeTeam_); }
    base::Ref<ITeamHelper> GetActiveTeam() const { return activeTeam_; }
    /// Stores it and follows its turn begin and turn complete.
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value);
    void SetTeamsHelper(base::Ref<ITeamsHelper> value) { teamsHelper_ = std::move(value); }
    void SetPlayerInputViewHelper(base::Ref<IPlayerInputViewHelper> value) {
        playerInputViewHelper_ = std::move(value);
    }

protected:
    InputModeController() = default;
    base::Ref<IPlayerInputViewHelper> playerInputViewHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<ITeamHelper> activeTeam_;

private:
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void Unsubscribe();
};

}  // namespace varnholt::kestrane::core

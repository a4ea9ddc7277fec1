#pragma once
/// When the kit panel slides: in at the begin of the local player's team's turn, out at
/// that turn's end, only while the panel is enabled.

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::kestrane::core {

class IGameKitPowerupViewHelper;
class IKitPowerupButtonHelper;
class ITeamsHelper;
class ITurnControllerHelper;

class GameKitPowerupViewController : public base::Trackable {
public:
    ~GameKitPowerupViewController() override { HandleDestroy(); }
    void SetGUIHelper(base::Ref<IGameKitPowerupViewHelper> value) {
        powerupGameGUIHelper_ = std::move(value);
    }
    /// Stores it and follows its turn begin and end (in place of an earlier one's).
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> value);
    void SetTeamsControllerHelper(base::Ref<ITeamsHelper> value) {
        teamsControllerHelper_ = std::move(value);
    }
    /// The panel's buttons whose powerup's record has that type, in panel order.
    std::vector<base::Ref<IKitPowerupButtonHelper>> GetByPowerupsByType(const std::string& type);
    /// Stops following the turns.
    void HandleDestroy();

private:
    bool IsPlayerTeam(int teamId);

    base::Ref<IGameKitPowerupViewHelper> powerupGameGUIHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<ITeamsHelper> teamsControllerHelper_;
    base::HandlerId turnBegin_{}, turnEnd_{};
};

}  // namespace varnholt::kestrane::core

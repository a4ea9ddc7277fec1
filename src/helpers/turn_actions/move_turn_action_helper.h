#pragma once
/// Moving one unit as the team's turn. In an online game the client that owns the
/// unit tells the others ("RpcStartAutoNavigate": the unit's network id and the world
/// destination, buffered); they move their copy the same way and run the end check
/// when it arrives, while only the team's owner commits and hands the turn on.

#include <array>
#include <functional>

#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/turn_actions/move_turn_action_controller.h"
#include "helpers/turn_actions/turn_action_helper.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core::stage_helpers {

class TeamTurnActionHelper;

class MoveTurnActionHelper : public TurnActionHelper, public IMoveTurnActionHelper {
public:
    static void Describe(::stage::Schema<MoveTurnActionHelper>& schema);

    void Awake() override;
    void OnEnable() override;

    void StartAutoNavigate(base::Ref<IUnitHelper> unit, const Vector3& moveToXYZ) override;
    void StartMove(base::Ref<IUnitHelper> unit, std::function<void()> done) override;

    void RpcStartAutoNavigate(int networkId, std::array<float, 3> moveToXYZ);

private:
    ::stage::Routine DoMove(base::Ref<IUnitHelper> unit, std::function<void()> done);

    MoveTurnActionController moveTurnActionController_;
    base::Ref<TeamTurnActionHelper> teamTurnActionHelper_;
    base::Ref<services::NetworkView> lanyardView_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

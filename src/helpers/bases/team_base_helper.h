#pragma once
/// A base on the stage: a capturable point owned by a team (0 to 3) or by nobody (-1).
/// Below its object lie one capture-area marker (whose local x scale is the capture
/// circle's diameter), one capture-area view, its base views and the spawn points where
/// its team's units deploy. At the end of every turn the units standing in its circle
/// (physics layer "Unit") decide whether it changes hands; a taken base moves under its
/// new team's object and shows that team's colour.
///
/// Networked bases keep their view in `lanyardView`. Every client runs the capture; a
/// change of owner also goes to the others as "RpcSetOwner", buffered, and whichever of
/// the two reaches a client first hands the base over there and tells of the capture,
/// so each client hears of one capture once. The master client, which builds the
/// bases, sends each base's number too ("RpcSetTeamBaseId"), so that every client
/// numbers them alike.

#include <vector>

#include "base/ref.h"
#include "core/bases/i_team_base_helper.h"
#include "core/bases/team_base_controller.h"
#include "core/network/i_network_entity_helper.h"
#include "core/turn_controller/turn_event_args.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core::stage_helpers {

class CaptureAreaHelper;
class CaptureAreaViewHelper;
class TurnControllerHelper;

class TeamBaseHelper : public ::stage::Component,
                       public ITeamBaseHelper,
                       public virtual INetworkEntityHelper {
public:
    static void Describe(::stage::Schema<TeamBaseHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // ITeamBaseHelper
    int GetTeamBaseId() override { return id_; }
    /// Online the master client numbers the bases and sends "RpcSetTeamBaseId", buffered.
    void SetTeamBaseId(int id) override;
    int GetInstanceId() override;
    void SetUnitTemplate(base::Ref<IUnitHelper> unit) override { unitTemplate_ = std::move(unit); }
    int GetOwner() override { return controller_.GetOwner(); }
    /// Takes the base over here and, for a networked base, on the other clients.
    void SetOwner(int teamId) override;
    void HandleBaseCaptured(int lastOwner) override;
    base::Ref<ITeamHelper> GetTeam() override;
    void UpdateView() override;
    std::vector<base::Ref<IUnitHelper>> GetTeamUnitsAtBase(int teamId) override;
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsAtBase(int teamId) override;
    Vector3 GetPosition() override;
    float GetCaptureRadius() override;
    std::vector<base::Ref<ISpawnPointHelper>> GetSpawnPointsAll() override;
    base::Ref<IPlacementHelper> GetPlacementHelper() override;
    TeamBaseEventHandler& OnBaseCaptured() override { return baseCaptured_; }

    // INetworkEntityHelper
    int GetNetworkId() override;
    /// Hands the view to the room, then to the player of a human team.
    void TransferOwner(int teamId) override;
    bool IsMine() override;

    /// Remote call: the owner another client has given the base.
    void RpcSetOwner(int teamId);
    void RpcSetTeamBaseId(int id);

private:
    void HandlePreTurnEnd(const TurnEventArgs& args);
    std::vector<base::Ref<IUnitHelper>> UnitsAtBase(int teamId, bool sameTeam);
    bool GameIsRunning();

    TeamBaseController controller_;
    TeamBaseEventHandler baseCaptured_;
    base::Ref<CaptureAreaHelper> captureAreaHelper_;
    base::Ref<CaptureAreaViewHelper> captureAreaViewHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<IUnitHelper> unitTemplate_;
    base::Ref<services::NetworkView> lanyardView_;
    int id_ = 0;
    int instanceId_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers

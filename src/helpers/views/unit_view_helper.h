#pragma once
/// The visible figure of a unit: a child of the unit with the figure's meshes, a
/// "Highlight" child shown while the unit is picked, and the unit's ghost (a sibling
/// of the view, so hiding the figure leaves the ghost shown). Positions are world
/// points, rotations x, y, z, w. Waking outside a unit is a scene fault. The figure's
/// trigger is where another unit runs into this one.
///
/// Team colours: `UpdateTeamMaterial` paints the figure and the ghost with the team's
/// material from the scene's `ObjectPoolHelper` (for the colour set of the game
/// configuration) and, from the client that owns the unit, has the other players do
/// the same ("RpcUpdateGhostMaterial", "RpcUpdateUnitMaterial", buffered). The calls
/// reach the unit's root, which carries the networked view, and are handed on here;
/// one from a player who does not act for the unit, or naming no team slot, is logged
/// and dropped. The figure is `unitLODGroup` (a baked model: its "team" material on
/// every detail level) or else `unitMeshRenderer`; the ghost is `ghostMeshRenderer`,
/// which keeps its own see-through look.

#include <memory>
#include <string>

#include "base/ref.h"
#include "core/network/i_network_entity_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "stage/physics/physics_listener.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}
namespace stage {
class MeshModel;
class MeshRenderer;
class Material;
}  // namespace stage

namespace varnholt::kestrane::core {
class IUnitHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class UnitGhostViewHelper;

class UnitViewHelper : public ::stage::Component,
                       public IUnitViewHelper,
                       public INetworkEntityHelper,
                       public ::stage::ITriggerListener {
public:
    static void Describe(::stage::Schema<UnitViewHelper>& schema);

    void ShowHighlight() override;
    void HideHighlight() override;
    Vector3 GetPosition() override;
    std::array<float, 4> GetRotation() override;
    std::string GetUnitDescriptiveName() override { return unitDecriptiveName_; }
    void ActvivateGhost() override;
    void DeactivateGhost() override;
    base::Ref<IUnitGhostViewHelper> GetGhostView() override;

    int GetNetworkId() override;
    bool IsMine() override;
    /// A view follows its unit's owner; it is never handed on by itself.
    void TransferOwner(int teamId) override;

    /// Appends the team to the view object's name: "Rifleman" becomes "Rifleman : Team(2)".
    void UpdateUnitName(int teamId);
    /// Keeps the colour set, paints ghost and figure, and tells the other players.
    void UpdateTeamMaterial(int teamId, int materialSetId);
    void UpdateGhostTeamMaterial(int teamId, int materialSetId);
    void UpdateUnitTeamMaterial(int teamId, int materialSetId);
    /// The team's material on the "team" parts of every detail level of the figure.
    void UpdateUnitLODGroupTeamMaterial(int teamId);
    /// The colour set of the last `UpdateTeamMaterial`; -1 before any.
    int GetMaterialSetId() const { return materialSetId_; }
    void RpcUpdateUnitMaterial(int teamId);
    void RpcUpdateGhostMaterial(int teamId);

    void Awake() override;
    void Start() override;
    /// Whatever enters the figure's trigger may have run into the unit: its unit decides.
    void OnTriggerEnter(::stage::Collider& other) override;

private:
    std::shared_ptr<::stage::Material> TeamMaterial(int teamId);
    void PaintGhost(int teamId);
    void PaintUnit(int teamId);
    bool SendsToOthers();
    /// A received call may be taken: from the unit's owner, naming a team slot.
    bool AcceptsTeamCall(const char* call, int teamId);

    base::Ref<UnitGhostViewHelper> ghostViewHelper_;
    base::Ref<::stage::MeshModel> unitLODGroup_;
    base::Ref<::stage::MeshRenderer> unitMeshRenderer_;
    base::Ref<::stage::MeshRenderer> ghostMeshRenderer_;
    int materialSetId_ = -1;
    bool warnedNoPool_ = false;
    std::string unitDecriptiveName_;
    base::Ref<services::NetworkView> lanyardView_;
    base::Ref<IUnitHelper> unitHelper_;
    base::Ref<::stage::Object> highlight_;
    base::Ref<::stage::Object> meshLodGroup_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

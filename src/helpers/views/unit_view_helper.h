#pragma once
/// The visible figure of a unit: a child of the unit with the figure's meshes, a
/// "Highlight" child shown while the unit is picked, and the unit's ghost (a sibling
/// of the view, so hiding the figure leaves the ghost shown). Positions are world
/// points, rotations x, y, z, w. Waking outside a unit is a scene fault. The figure's
/// trigger is where another unit runs into this one.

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

    void Awake() override;
    void Start() override;
    /// Whatever enters the figure's trigger may have run into the unit: its unit decides.
    void OnTriggerEnter(::stage::Collider& other) override;

private:
    base::Ref<UnitGhostViewHelper> ghostViewHelper_;
    std::string unitDecriptiveName_;
    base::Ref<services::NetworkView> lanyardView_;
    base::Ref<IUnitHelper> unitHelper_;
    base::Ref<::stage::Object> highlight_;
    base::Ref<::stage::Object> meshLodGroup_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

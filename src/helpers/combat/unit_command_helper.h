#pragma once
/// A unit's rank and command on the stage, beside its `UnitHelper`. Kills are counted
/// on the client that computes the killing damage; the new rank reaches the others
/// through the unit's view ("RpcSetUnitRank", buffered), from the unit's owner.

#include "base/ref.h"
#include "core/combat/unit_command_controller.h"
#include "core/unit/i_unit_command_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core::stage_helpers {

class UnitHelper;

class UnitCommandHelper : public ::stage::Component, public IUnitCommandHelper {
public:
    static void Describe(::stage::Schema<UnitCommandHelper>& schema);

    void Awake() override;
    void OnEnable() override;

    base::Ref<IUnitHelper> GetUnit() override;
    UnitRank GetUnitRank() override { return controller_.GetCurrentRank(); }
    /// Stored here and, from the unit's owner in a multiplayer game, sent to the others.
    void SetUnitRank(UnitRank rank) override;
    float GetCommandRange() override { return controller_.GetCommandRange(); }
    base::Ref<IUnitHelper> GetCommandUnit() override { return controller_.GetCommandUnit(); }
    void SetCommandUnit(base::Ref<IUnitHelper> commandUnit) override;
    void InitSubUnits(const std::vector<base::Ref<IUnitHelper>>& teamUnits) override;
    void InitSubUnits() override { controller_.InitSubUnits(); }
    std::optional<std::vector<base::Ref<IUnitHelper>>> GetCurrentSubUnits() override;
    std::vector<base::Ref<IUnitHelper>> GetSubUnits() override { return controller_.GetSubUnits(); }
    void CancelCurrentSubUnits() override { controller_.CancelCurrentSubUnits(); }

    int GetUnitKills() const { return controller_.GetUnitKills(); }

    void RpcSetUnitRank(int rank);
    void RpcSetCommandUnit(int networkId);
    void RpcInitSubUnits();

private:
    UnitCommandController controller_;
    UnitHelper* unitHelper_ = nullptr;
    base::Ref<services::NetworkView> lanyardView_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

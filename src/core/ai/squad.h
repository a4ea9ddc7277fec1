#pragma once
/// A squad of an AI turn: its id, its leader and, for most difficulties, the
/// formation its members fill. Squads are formed afresh at every AI turn.

#include <memory>

#include "base/ref.h"
#include "core/ai/i_formation_controller.h"
#include "core/identity/guid.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;

class Squad {
public:
    explicit Squad(Guid id) : guid_(id) {}
    Squad(Guid id, std::unique_ptr<IFormationController> formationController)
        : formationController_(std::move(formationController)), guid_(id) {}

    const Guid& GetId() const { return guid_; }
    base::Ref<IAIUnitHelper> GetLeader() const { return leader_; }
    /// Null for a squad without a formation.
    IFormationController* GetFormationController() const { return formationController_.get(); }
    /// Only a valid unit becomes the leader (and its formation's); otherwise nothing changes.
    void SetLeader(base::Ref<IAIUnitHelper> aiUnit);
    /// The leader is valid and is the same unit as aiUnit.
    bool UnitIsLeader(const base::Ref<IAIUnitHelper>& aiUnit) const;

private:
    base::Ref<IAIUnitHelper> leader_;
    std::unique_ptr<IFormationController> formationController_;
    Guid guid_;
};

}  // namespace varnholt::kestrane::core

#pragma once
/// Deploying units: what a unit kind costs, handing a deployment to the team's spawn
/// action, and paying for it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/unit/unit_type.h"

namespace varnholt::kestrane::core {

class IResourceCostHelper;
class ITeamHelper;
class IUnitHelper;

/// OnUnitDeployed of the deployment manager component, raised after each deployment.
using UnitDeployedEventHandler = base::Event<>;

class IDeploymentManagerHelper {
public:
    virtual ~IDeploymentManagerHelper() = default;
    /// The costs of the unit kind of that exact name; none for an unknown kind.
    virtual std::optional<std::vector<base::Ref<IResourceCostHelper>>> GetUnitResourceCosts(
        const std::string& unitName) = 0;
    virtual std::optional<std::vector<base::Ref<IResourceCostHelper>>> GetUnitResourceCosts(
        UnitType unitType) = 0;
    /// Hands the deployment to the team's spawn action (the team's action for the turn)
    /// and tells of it. It checks nothing, and answers true.
    virtual bool DeployUnit(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                            const Vector3& spawnXYZ, const std::string& unitName,
                            std::function<void(base::Ref<IUnitHelper>)> spawnComplete) = 0;
    /// Takes the unit kind's costs from the team's resources, which may go below 0.
    virtual void RemoveResources(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate) = 0;
};

}  // namespace varnholt::kestrane::core

#pragma once
/// One deploy button as its controller sees it: the unit kind it deploys with its
/// costs, the drag's pointer and invalid mark, the map and deploy-area tests, and
/// whether the button may be pressed.
///
/// Screen points are pixels from the bottom left; map points are world points.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IPointer3DHelper;
class IResourceCostHelper;
class ITeamHelper;
class IUnitHelper;

class IDeployUnitButtonHelper {
public:
    virtual ~IDeployUnitButtonHelper() = default;
    virtual base::Ref<IUnitHelper> GetUnitTemplate() = 0;
    /// The deployment table's maximum for the kind; 0 for a kind it does not list.
    virtual int GetUnitCountDeploymentMax() = 0;
    /// Shows or hides the label that says the team has as many units as it may.
    virtual void HandleUnitCountMax(bool value) = 0;
    /// The kind's name, which keys its costs and the allowed units.
    virtual std::string GetUnitName() = 0;
    /// The name the new unit is given.
    virtual std::string GetTemplateName() = 0;
    /// Pays for the unit (outside the scenario editor) and deploys it at the point.
    virtual void DeployUnit(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                            const Vector3& spawnXYZ, const std::string& unitName) = 0;
    /// None without a deployment table or for a kind it does not list.
    virtual std::optional<std::vector<base::Ref<IResourceCostHelper>>> GetUnitResourceCosts() = 0;
    /// The pointer, shown; empty when the button has none.
    virtual base::Ref<IPointer3DHelper> ShowPointer3D() = 0;
    virtual void HidePointer3D() = 0;
    /// The map point under the screen point, else none.
    virtual std::optional<Vector3> IsPressedOverMap(const Vector3& pressXYZ) = 0;
    /// Whether the map point lies in the deploy area of a base of that team.
    virtual bool IsPressedOverDeployArea(const Vector3& mapXYZ, int teamId) = 0;
    /// The mark under the pointer that says a drop here deploys nothing.
    virtual void ShowInvalidDeploymentView(const Vector3& touchXYZ) = 0;
    virtual void HideInvalidDeploymentView() = 0;
    /// The button may be pressed.
    virtual void Activate() = 0;
    /// The button is greyed out.
    virtual void Deactivate() = 0;
};

}  // namespace varnholt::kestrane::core

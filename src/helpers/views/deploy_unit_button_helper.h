#pragma once
/// One button of the deploy panel on the stage: it owns the button's controller, finds
/// the running game's peers, makes the unit kind's 3D pointer, and answers the map and
/// deploy-area tests with rays. The concrete button (`DefaultDeployUnitButtonHelper`)
/// holds the widgets.
///
/// Its set-up never throws: each step writes one line through the analytics component
/// (`CoreAnalyticsHelper`; the stage's log when there is none), and a
/// peer that is missing stays empty (a button without a deployment table has no costs
/// and never deploys; one without a pointer template never shows a pointer).
///
/// Scene fields: "unitImage" (the kind's picture, tinted by the panel), "unitTemplateName"
/// (the kind's template in the arena's "Templates", also its entry in the deployment
/// table), "unitName" (the name the new unit is given), "pointer3DTemplate" (a template
/// name), "mapLayerMask", "deployAreaLayerMask" (layer names), "playerInputHelper".

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/views/deploy_unit_button_controller.h"
#include "core/views/i_deploy_unit_button_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
}

class GameGUIHelper;

namespace varnholt::kestrane::core::stage_helpers {

class DeploymentManagerHelper;
class IArenaGameBuilder;
class GameConfigHelper;
class PlayerInputHelper;
class Pointer3DHelper;
class TurnControllerHelper;
class UserDataHelper;

class DeployUnitButtonHelper : public ::stage::Component, public IDeployUnitButtonHelper {
public:
    /// How far above a map point the ray that looks for a deploy area starts.
    static constexpr float kDeployAreaRayHeight = 2.5f;
    static constexpr float kRayLength = 1000;

    template <class Button>
    static void DescribeButton(::stage::Schema<Button>& schema) {
        schema.Field("unitImage", &DeployUnitButtonHelper::unitImage)
            .Field("unitTemplateName", &DeployUnitButtonHelper::unitTemplateName)
            .Field("unitName", &DeployUnitButtonHelper::unitName)
            .Field("pointer3DTemplate", &DeployUnitButtonHelper::pointer3DTemplate)
            .Field("mapLayerMask", &DeployUnitButtonHelper::mapLayerMask)
            .Field("deployAreaLayerMask", &DeployUnitButtonHelper::deployAreaLayerMask)
            .Field("playerInputHelper", &DeployUnitButtonHelper::playerInputHelper);
    }

    void Awake() override;
    /// Wires the controller.
    void OnEnable() override;
    void OnDestroy() override;

    base::Ref<IUnitHelper> GetUnitTemplate() override;
    int GetUnitCountDeploymentMax() override;
    std::string GetUnitName() override;
    std::string GetTemplateName() override { return unitName; }
    void DeployUnit(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate, const Vector3& spawnXYZ,
                    const std::string& unitName) override;
    std::optional<std::vector<base::Ref<IResourceCostHelper>>> GetUnitResourceCosts() override;
    base::Ref<IPointer3DHelper> ShowPointer3D() override;
    void HidePointer3D() override;
    std::optional<Vector3> IsPressedOverMap(const Vector3& pressXYZ) override;
    /// Throws `KestraneException` for a deploy area with no base above it.
    bool IsPressedOverDeployArea(const Vector3& mapXYZ, int teamId) override;

    void Freeze() { deployUnitButtonController_.Freeze(); }
    void Unfreeze() { deployUnitButtonController_.Unfreeze(); }

    DeployUnitButtonController& GetController() { return deployUnitButtonController_; }
    ::stage::ui::Image* GetUnitImage() const { return unitImage.Get(); }

    base::Ref<::stage::ui::Image> unitImage;
    std::string unitTemplateName;
    std::string unitName;
    std::string pointer3DTemplate;
    std::vector<std::string> mapLayerMask{"Map"};
    std::vector<std::string> deployAreaLayerMask{"deploy area"};
    base::Ref<PlayerInputHelper> playerInputHelper;

protected:
    DeployUnitButtonHelper() = default;

    DeployUnitButtonController deployUnitButtonController_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<DeploymentManagerHelper> deploymentManagerHelper_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::Ref<Pointer3DHelper> pointer3DHelper_;
    base::Ref<::GameGUIHelper> gameGUIHelper_;

private:
    void LogInfo(const std::string& tag, const std::string& message);
    void LogError(const std::string& tag, const std::string& message);
    void HandleBuildComplete();
    bool IsScenarioEditor() const;
    std::uint32_t Mask(const std::vector<std::string>& layers) const;

    base::Ref<IUnitHelper> unitTemplate_;
    base::Ref<IArenaGameBuilder> gameBuilder_;
    base::HandlerId buildCompleteHandler_;
    base::HandlerId unitDeployedHandler_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

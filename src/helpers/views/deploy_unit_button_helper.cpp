/*
 * Links one deploy button to the running game. Awake gathers the peers and subscribes to two
 * events, and OnEnable hands the peers to the controller, so Awake has to come first. The
 * controller is initialised when the game builder reports a finished build. From then on the rest
 * of the class answers the controller's interface: template, name, limit and costs from the
 * deployment manager, pointer display, two ray tests, and the deployment itself. OnDestroy undoes
 * the subscriptions and removes the pointer.
 */
#include "helpers/views/deploy_unit_button_helper.h"

#include "core/bases/i_team_base_helper.h"
#include "core/game_config/game_type_id.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/unit_type.h"
#include "helpers/analytics/core_analytics_helper.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/game_manager/i_arena_game_builder.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/input/pointer_3d_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/game_gui_helper.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/render/camera.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

// The analytics component is looked up again at each call, so a line goes to it as soon as one
// exists and to the stage's log until then.
void DeployUnitButtonHelper::LogInfo(const std::string& tag, const std::string& message) {
    if (CoreAnalyticsHelper* analytics = CoreAnalyticsHelper::Instance(GetStage()))
        analytics->LogInfo(tag, message);
    else
        GetStage().Log().Info(tag + ": " + message);
}

// Without analytics the message goes to the stage's log as a warning, one level below what the
// method's name says.
void DeployUnitButtonHelper::LogError(const std::string& tag, const std::string& message) {
    // A missing peer leaves the button inert but the game whole: it is reported, not raised.
    if (CoreAnalyticsHelper* analytics = CoreAnalyticsHelper::Instance(GetStage()))
        analytics->LogError(tag, message);
    else
        GetStage().Log().Warning(tag + ": " + message);
}

// The turn controller, configuration, builder and deployment manager come from the game manager,
// the user data from the reference register, and the GUI from the parents of this object. The
// methods below use what is found here and do not search again, so the manager must already be
// able to give these peers when this runs.
void DeployUnitButtonHelper::Awake() {
    LogInfo("DeployUnitButtonHelper.Awake",
            "Starting Initialization in scene '" + GetStage().GetScenes().Active().Name() + "'");
    // May be null. Each later use tests it and then stores an empty peer, so one missing manager
    // is reported once for every peer that depends on it.
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());

    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (turnControllerHelper_)
        LogInfo("DeployUnitButtonHelper.InitializeTurnControllerHelper",
                std::string("DeployUnitButtonHelper: TurnControllerHelper initialized: ") +
                    turnControllerHelper_->Owner().Name());
    else
        LogError(
            "DeployUnitButtonHelper.InitializeTurnControllerHelper",
            std::string(
                "DeployUnitButtonHelper: The Turn Controller Helper was not found in the scene. Check if GameManagerHelper is properly set up and initialized."));

    // The player input stands beside the views; a button authored without it takes the scene's one.
    if (!playerInputHelper)
        playerInputHelper = GetStage().FindObjectOfType<PlayerInputHelper>();
    if (playerInputHelper)
        LogInfo("DeployUnitButtonHelper.CheckPlayerInputHelper",
                std::string("DeployUnitButtonHelper: PlayerInputHelper checked: ") +
                    playerInputHelper->Owner().Name());
    else
        LogError(
            "DeployUnitButtonHelper.CheckPlayerInputHelper",
            std::string(
                "DeployUnitButtonHelper: The Player Input Helper was not found in the scene. Verify if PlayerInputHelper should be set or attached."));

    // The user data has its own source, so it can be present when the game manager is missing, and
    // the other way round.
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(GetStage());
    userDataHelper_ = reg ? reg->GetUserDataHelper() : nullptr;
    if (userDataHelper_)
        LogInfo("DeployUnitButtonHelper.InitializeUserDataHelper",
                std::string("DeployUnitButtonHelper: UserDataHelper initialized: ") +
                    userDataHelper_->Owner().Name());
    else
        // The button keeps the profile for its controller but reads nothing from it, and a
        // game may run without one: its absence is told, not counted as a fault.
        LogInfo(
            "DeployUnitButtonHelper.InitializeUserDataHelper",
            std::string(
                "DeployUnitButtonHelper: The User Data Helper was not found in the scene. Ensure ReferenceRegisterHelper is correctly initialized."));

    gameConfigHelper_ = manager ? manager->GetGameConfigHelper() : nullptr;
    if (gameConfigHelper_)
        LogInfo("DeployUnitButtonHelper.InitializeGameConfigHelper",
                std::string("DeployUnitButtonHelper: GameConfigHelper initialized: ") +
                    gameConfigHelper_->Owner().Name());
    else
        LogError(
            "DeployUnitButtonHelper.InitializeGameConfigHelper",
            std::string(
                "DeployUnitButtonHelper: The Game Config Helper was not found in the scene. Confirm GameManagerHelper is initialized before calling this method."));

    gameBuilder_ = manager ? manager->GetGameBuilder() : nullptr;
    if (gameBuilder_) {
        // Only the subscription happens here; the controller waits for the event because the unit
        // templates do not exist before the build. The id is kept so that the handler can be taken
        // off again.
        buildCompleteHandler_ = gameBuilder_->OnBuildComplete().Add(*this, [this] { HandleBuildComplete(); });
        LogInfo("DeployUnitButtonHelper.SubscribeToGameBuilderEvents",
                std::string("DeployUnitButtonHelper: Subscribed to OnBuildComplete event."));
    } else {
        LogError(
            "DeployUnitButtonHelper.SubscribeToGameBuilderEvents",
            std::string("DeployUnitButtonHelper: GameBuilder is null. Cannot subscribe to OnBuildComplete."));
    }

    // The manager's getter result is narrowed to the concrete class that the member needs. An
    // empty result or another implementation both give null here and end in the error branch
    // below.
    deploymentManagerHelper_ =
        manager ? dynamic_cast<DeploymentManagerHelper*>(manager->GetDeploymentManagerHelper().Get())
                : nullptr;
    if (deploymentManagerHelper_) {
        // The controller is told that a deployment took place, but not which unit or team it was
        // for, so it has to work out for itself what changed.
        unitDeployedHandler_ = deploymentManagerHelper_->OnUnitDeployed().Add(
            *this, [this] { deployUnitButtonController_.HandleUnitDeployed(); });
        LogInfo("DeployUnitButtonHelper.InitializeDeploymentManagerHelper",
                std::string("DeployUnitButtonHelper: Subscribed to OnUnitDeployed event: ") +
                    deploymentManagerHelper_->Owner().Name());
    } else {
        LogError(
            "DeployUnitButtonHelper.InitializeDeploymentManagerHelper",
            std::string(
                "DeployUnitButtonHelper: DeploymentManagerHelper is null. Verify GameManagerHelper initialization."));
    }

    gameGUIHelper_ = GetComponentInParent<::GameGUIHelper>(true);
    if (gameGUIHelper_)
        LogInfo("DeployUnitButtonHelper.InitializeGameGUIHelper",
                std::string("DeployUnitButtonHelper: GameGUIHelper initialized: ") +
                    gameGUIHelper_->Owner().Name());
    else
        LogError(
            "DeployUnitButtonHelper.InitializeGameGUIHelper",
            std::string(
                "DeployUnitButtonHelper: GameGUIHelper is null. Make sure GameGUIHelper is attached to a parent object."));

    if (pointer3DTemplate.empty()) {
        LogError(
            "DeployUnitButtonHelper.InstantiatePointer3DHelper",
            std::string(
                "DeployUnitButtonHelper: Pointer3DPrefab is null. Make sure it's assigned in the Inspector."));
    } else {
        // A world object: it lies on the map, not on the canvas.
        ::stage::Object& pointer = GetStage().Instantiate(pointer3DTemplate);
        // The template may name an object that lacks the pointer component. Such an instance is
        // destroyed below, so that no stray object stays on the map; a good one is switched off
        // until ShowPointer3D is called.
        pointer3DHelper_ = pointer.GetComponent<Pointer3DHelper>();
        if (pointer3DHelper_) {
            pointer.SetActive(false);
            LogInfo("DeployUnitButtonHelper.InstantiatePointer3DHelper",
                    std::string("DeployUnitButtonHelper: Pointer3DHelper instantiated: ") + pointer.Name());
        } else {
            GetStage().Destroy(pointer);
            LogError("DeployUnitButtonHelper.InstantiatePointer3DHelper",
                     std::string("DeployUnitButtonHelper: Failed to instantiate Pointer3DHelper."));
        }
    }
    LogInfo("DeployUnitButtonHelper.Awake", "Awake - Initialization complete");
}

// Each concrete peer is passed as the interface the controller knows, and a missing one is passed
// as null. The deployment manager and the game builder are left out: the controller reaches
// deployment through this button instead.
void DeployUnitButtonHelper::OnEnable() {
    deployUnitButtonController_.SetGameConfigHelper(base::Ref<IGameConfigHelper>(gameConfigHelper_.Get()));
    deployUnitButtonController_.SetDeployUnitButtonHelper(base::Ref<IDeployUnitButtonHelper>(this));
    deployUnitButtonController_.SetPlayerInputHelper(base::Ref<IPlayerInputHelper>(playerInputHelper.Get()));
    deployUnitButtonController_.SetTurnControllerHelper(
        base::Ref<ITurnControllerHelper>(turnControllerHelper_.Get()));
    // The same object plays two parts: the turn controller also serves as the controller's source
    // of teams.
    deployUnitButtonController_.SetTeamsHelper(base::Ref<ITeamsHelper>(turnControllerHelper_.Get()));
    deployUnitButtonController_.SetUserDataHelper(base::Ref<IUserDataHelper>(userDataHelper_.Get()));
}

// The controller is cleaned up first, while the pointer and the peers are still there, so a call
// back into this button during CleanUp, such as HidePointer3D, still has something to act on.
void DeployUnitButtonHelper::OnDestroy() {
    deployUnitButtonController_.CleanUp();
    if (deploymentManagerHelper_)
        deploymentManagerHelper_->OnUnitDeployed().Remove(unitDeployedHandler_);
    // This matters when the button goes before any build has finished. After a build,
    // HandleBuildComplete has already removed the handler and the same id is passed a second time.
    if (gameBuilder_)
        gameBuilder_->OnBuildComplete().Remove(buildCompleteHandler_);
    if (pointer3DHelper_)
        pointer3DHelper_->Destroy();
}

// Works once: the handler takes itself off after the first build, so a later build event does not
// initialise the controller again. The removal happens while the event is still calling this
// handler.
void DeployUnitButtonHelper::HandleBuildComplete() {
    deployUnitButtonController_.Initialise();
    if (gameBuilder_)
        gameBuilder_->OnBuildComplete().Remove(buildCompleteHandler_);
}

// Without a configuration the answer is false, so the game counts as an ordinary one and
// DeployUnit charges for units.
bool DeployUnitButtonHelper::IsScenarioEditor() const {
    return gameConfigHelper_ && gameConfigHelper_->GetGameType() == GameTypeId::ScenarioEditor;
}

// Looked up on first use and then kept. A name that is no unit type, or a lookup that yields no
// template, leaves the cache empty, so the next call tries again; callers must be ready for an
// empty result.
base::Ref<IUnitHelper> DeployUnitButtonHelper::GetUnitTemplate() {
    // The arena holds the templates; it is there once a game is built.
    if (!unitTemplate_ && deploymentManagerHelper_)
        if (std::optional<UnitType> type = ParseUnitType(unitTemplateName))
            unitTemplate_ = deploymentManagerHelper_->GetUnitInfo(*type).unitTemplate;
    return unitTemplate_;
}

// This name is the key for both the deployment limit and the costs. It is the template's own name
// once there is one, and the scene's template name until then.
std::string DeployUnitButtonHelper::GetUnitName() {
    if (base::Ref<IUnitHelper> unit = GetUnitTemplate())
        return unit->GetName();
    return unitTemplateName;
}

// With no deployment manager the limit is 0, which means that no unit may be deployed, not that
// there is no limit.
int DeployUnitButtonHelper::GetUnitCountDeploymentMax() {
    return deploymentManagerHelper_ ? deploymentManagerHelper_->GetUnitCountDeploymentMax(GetUnitName()) : 0;
}

// A missing deployment manager gives nullopt, which a caller can tell apart from a list that holds
// no costs.
std::optional<std::vector<base::Ref<IResourceCostHelper>>> DeployUnitButtonHelper::GetUnitResourceCosts() {
    if (!deploymentManagerHelper_)
        return std::nullopt;
    return deploymentManagerHelper_->GetUnitResourceCosts(GetUnitName());
}

// Neither the team's means nor the spot is tested here, so the caller has to settle both
// beforehand. The cost is taken before the unit is made, and the scenario editor deploys without
// any charge.
void DeployUnitButtonHelper::DeployUnit(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                                        const Vector3& spawnXYZ, const std::string& name) {
    if (!deploymentManagerHelper_)
        return;
    if (!IsScenarioEditor())
        deploymentManagerHelper_->RemoveResources(team, unitTemplate);
    deploymentManagerHelper_->DeployUnit(team, unitTemplate, spawnXYZ, name, {});
}

// Returns null when Awake made no pointer, so the result has to be tested before use.
base::Ref<IPointer3DHelper> DeployUnitButtonHelper::ShowPointer3D() {
    if (!pointer3DHelper_)
        return nullptr;
    pointer3DHelper_->Show();
    return base::Ref<IPointer3DHelper>(pointer3DHelper_.Get());
}

void DeployUnitButtonHelper::HidePointer3D() {
    if (pointer3DHelper_)
        pointer3DHelper_->Hide();
}

// Turns a screen position into the world point of the map under it. The result is empty when no
// object tagged as the main camera carries a camera, or when the ray meets no map within its
// length.
std::optional<Vector3> DeployUnitButtonHelper::IsPressedOverMap(const Vector3& pressXYZ) {
    ::stage::Object* main = GetStage().FindWithTag("MainCamera");
    auto* camera = main ? main->GetComponent<::stage::Camera>() : nullptr;
    if (!camera)
        return std::nullopt;
    const ::stage::Ray ray = camera->ScreenPointToRay(::stage::ToVec3(pressXYZ));
    // The mask limits the ray to the map's layers, so a unit or other collider on another layer
    // does not block the view of the ground behind it.
    std::optional<::stage::RaycastHit> hit =
        GetStage().Get<::stage::Physics>().Raycast(ray.origin, ray.direction, kRayLength, Mask(mapLayerMask));
    if (!hit)
        return std::nullopt;
    return ::stage::ToArray(hit->point);
}

bool DeployUnitButtonHelper::IsPressedOverDeployArea(const Vector3& mapXYZ, int teamId) {
    // The ray starts above the map point and goes straight down: for (3, 0, 4) it starts at (3,
    // 2.5, 4). An area lying wholly more than 2.5 above the point is therefore missed.
    const ::stage::Vec3 start = ::stage::ToVec3(mapXYZ) + ::stage::Vec3(0, kDeployAreaRayHeight, 0);
    std::optional<::stage::RaycastHit> hit = GetStage().Get<::stage::Physics>().Raycast(
        start, ::stage::Vec3(0, -1, 0), kRayLength, Mask(deployAreaLayerMask));
    if (!hit || !hit->collider)
        return false;
    // The collider may sit on a child of the base, so the base is sought up the hierarchy. No area
    // is an ordinary false, while an area without a base is a mistake in the scene and throws.
    base::Ref<ITeamBaseHelper> teamBase = hit->collider->Owner().GetComponentInParent<ITeamBaseHelper>();
    if (!teamBase)
        throw KestraneException("Deploy Area must have a Base Helper in its parent.");
    base::Ref<ITeamHelper> team = teamBase->GetTeam();
    // A base that belongs to no team accepts nobody's units.
    return team && team->GetTeamId() == teamId;
}

// Sets one bit for each known layer: indexes 3 and 8 give 8 + 256 = 264. Unknown names are
// skipped, and an empty list gives 0, which selects no layer. An index must stay below 32, the
// width of the mask.
std::uint32_t DeployUnitButtonHelper::Mask(const std::vector<std::string>& layers) const {
    std::uint32_t mask = 0;
    for (const std::string& name : layers)
        if (const int index = GetStage().LayerIndex(name); index >= 0)
            mask |= 1u << index;
    return mask;
}

}  // namespace varnholt::kestrane::core::stage_helpers

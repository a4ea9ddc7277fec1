/*
 * Connects the reward pacing controller to the scene, floats a video button over a chosen unit and
 * turns a watched video into resources, a heal or an air-dropped unit. An offer's Validate draws a
 * candidate at random and stores it; showing, Validate2 and ApplyReward then work on that stored
 * candidate, so Validate has to run first. While shown, a view asks its offer's Validate2 on every
 * Update and hides itself once the answer is no. A rewarded video travels from the view's callback
 * through RewardsManagerHelper to the controller. A dropped unit takes longer: a routine sends the
 * aircraft, and the unit is made when the fly-over is reported complete.
 */
#include "helpers/views/reward_video_offers.h"

#include <algorithm>
#include <cmath>

#include "core/deployment/i_deployment_manager_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/non_player_actions/i_unit_drop_fly_over_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/results/reward_offer_rules.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_spawn_effect_helper.h"
#include "core/unit/unit_spawn_controller.h"
#include "helpers/adverts/ads_server_collection_helper.h"
#include "helpers/adverts/ads_server_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/spawn_effect_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/screen_point.h"
#include "stage/ui/button.h"
#include "stage/ui/rect_transform.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Initialising this constant is what registers the components under their scene names. The &&
// chain stops at the first registration that returns false, so the ones after it would not run.
const bool registered =
    ::stage::RegisterComponent<RewardsManagerHelper>("RewardsManagerHelper") &&
    ::stage::RegisterComponent<RewardVideoViewHelper>("RewardVideoViewHelper") &&
    ::stage::RegisterComponent<ResourceRewardVideoHelper>("ResourceRewardVideoHelper") &&
    ::stage::RegisterComponent<UnitHealthRewardVideoHelper>("UnitHealthRewardVideoHelper") &&
    ::stage::RegisterComponent<UnitRewardVideoHelper>("UnitRewardVideoHelper");

/// How far below a release point the ground is looked for.
constexpr float kGroundSearch = 750.0f;
/// Drop points a fly-over report belongs to: the aircraft is above the point asked for.
constexpr float kSamePoint = 0.01f;

// Prefers the game manager's turn controller and searches the stage only when there is no manager
// or the manager has none yet. The result can still be null.
TurnControllerHelper* FindTurns(::stage::Stage& stage) {
    if (GameManagerHelper* manager = GameManagerHelper::Instance(stage))
        if (TurnControllerHelper* turns = manager->GetTurnControllerHelper())
            return turns;
    return stage.FindObjectOfType<TurnControllerHelper>(true);
}

// Null when the stage has no ads collection, so callers test the result before use.
AdsServerHelper* FindAdsServer(::stage::Stage& stage) {
    AdsServerCollectionHelper* ads = AdsServerCollectionHelper::Instance(stage);
    return ads ? ads->GetAdsServerHelper() : nullptr;
}
}  // namespace

// Each step may come up empty: no manager, a deployment helper of another type, or a template that
// is not a UnitHelper. Both casts turn a wrong type into null instead of failing.
UnitHelper* FindArenaRiflemanTemplate(::stage::Stage& stage) {
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    auto* deployment =
        manager ? dynamic_cast<DeploymentManagerHelper*>(manager->GetDeploymentManagerHelper().Get())
                : nullptr;
    return deployment
               ? dynamic_cast<UnitHelper*>(deployment->GetUnitInfo(UnitType::Rifleman).unitTemplate.Get())
               : nullptr;
}

// ---- rewards manager

void RewardsManagerHelper::Describe(::stage::Schema<RewardsManagerHelper>& schema) {
    schema.Field("WAIT_ROUNDS_MIN", &RewardsManagerHelper::waitRoundsMin);
}

// Collects the offers that sit on the same object. The list is emptied first so that a repeated
// call does not enter an offer twice, and it has to be filled before OnEnable hands it to the
// controller.
void RewardsManagerHelper::Awake() {
    rewardVideoHelpers.clear();
    for (IRewardVideoHelper* offer : Owner().GetComponents<IRewardVideoHelper>())
        rewardVideoHelpers.emplace_back(offer);
}

// Hands the controller its collaborators and settings, and calls Init last so that it starts with
// all of them in place.
void RewardsManagerHelper::OnEnable() {
    ::stage::Stage& stage = GetStage();
    TurnControllerHelper* turns = FindTurns(stage);
    rewardsManagerController.SetRewardsManagerHelper(this);
    rewardsManagerController.SetRewardVideoHelpers(rewardVideoHelpers);
    rewardsManagerController.SetTurnControllerHelper(turns);
    // The turn controller also answers the controller's questions about teams, so the same object
    // is passed twice.
    rewardsManagerController.SetTeamsHelper(turns);
    rewardsManagerController.SetRandom(&stage.Random());
    // The setter is skipped when no ads server is found; the controller is then initialised
    // without being given one here.
    if (AdsServerHelper* server = FindAdsServer(stage))
        rewardsManagerController.SetAdsServerHelper(server);
    // A negative scene value counts as no waiting: -3 becomes 0, while the default 6 stays 6.
    rewardsManagerController.WAIT_ROUNDS_MIN = std::max(waitRoundsMin, 0);
    rewardsManagerController.Init();
}

void RewardsManagerHelper::OnDestroy() {
    rewardsManagerController.Destroy();
}

void RewardsManagerHelper::HandleVideoRewarded(IRewardVideoHelper& rewardVideoHelper) {
    rewardsManagerController.HandleVideoRewarded(&rewardVideoHelper);
}

// ---- the floating button

void RewardVideoViewHelper::Describe(::stage::Schema<RewardVideoViewHelper>& schema) {
    schema.Field("rewardVideoButton", &RewardVideoViewHelper::rewardVideoButton);
}

// The click handler captures a bare this, which is why OnDestroy has to remove it. Hiding comes
// last and switches off the view's own object until an offer calls Show.
void RewardVideoViewHelper::Awake() {
    if (rewardVideoButton)
        click_ = rewardVideoButton->Clicked.Add([this](::stage::ui::Button&) { HandleClick(); });
    Hide();
}

void RewardVideoViewHelper::OnDestroy() {
    if (rewardVideoButton)
        rewardVideoButton->Clicked.Remove(click_);
}

// Stores both answers before the object is activated, and clears the waiting mark so that each
// showing starts ready for a tap.
void RewardVideoViewHelper::Show(std::function<void(bool)> rewardedCb, std::function<void()> closedCb) {
    rewardVideoRewardedCb = std::move(rewardedCb);
    rewardVideoClosedCb = std::move(closedCb);
    waiting_ = false;
    Owner().SetActive(true);
    // Places the button at once instead of leaving it at its old position until the next frame. If
    // the offer no longer holds, this same call hides the view again.
    Update();
}

// Dropping the reward callback means that a video answer arriving after the view was hidden grants
// nothing. The closed callback is kept; the one set by ShowView only hides the view again.
void RewardVideoViewHelper::Hide() {
    rewardVideoRewardedCb = nullptr;
    Owner().SetActive(false);
}

void RewardVideoViewHelper::Update() {
    // The candidate can be lost while the button floats, for instance when its unit stops being
    // valid, so the offer is asked again on each update.
    if (!rewardVideoHelper || !rewardVideoHelper->Validate2()) {
        Hide();
        return;
    }
    base::Ref<IUnitHelper> unit = rewardVideoHelper->GetActiveUnit();
    auto* rect = GetComponent<::stage::ui::RectTransform>();
    if (!unit || !rect)
        return;
    // Without a screen point for the unit the button keeps its last position; it is not hidden.
    if (std::optional<Vector3> screen = MainCameraScreenPoint(GetStage(), unit->GetPosition()))
        PlaceAtScreenPoint(*rect, *screen);
}

// The tap sound comes before the checks, so a tap is heard even when it starts no video.
void RewardVideoViewHelper::HandleClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // One video per tap: further taps are ignored until the running one reports a reward result or
    // is closed.
    if (waiting_)
        return;
    AdsServerHelper* server = FindAdsServer(GetStage());
    // Leaves waiting_ unset, so a later tap can try again once a server exists.
    if (!server)
        return;
    // Set before the call, because a server that answers from inside StartRewardVideo clears the
    // mark. Setting it afterwards would overwrite that and leave the button deaf to taps.
    waiting_ = true;
    base::Ref<RewardVideoViewHelper> self(this);
    server->StartRewardVideo(
        [self](bool rewarded) {
            // The answer may come after the view is gone, so the reference is tested before any
            // member is touched.
            if (!self)
                return;
            self->waiting_ = false;
            // The callback is copied before it is called. Granting the reward may lead to Hide,
            // which clears the member, and a function must not be destroyed while it runs.
            if (auto callback = self->rewardVideoRewardedCb)
                callback(rewarded);
        },
        [self] {
            if (!self)
                return;
            self->waiting_ = false;
            // Copied for the same reason: the callback may change the view that holds it.
            if (auto callback = self->rewardVideoClosedCb)
                callback();
        });
}

// ---- what the offers share

void RewardVideoOfferHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    rewardsManagerHelper = stage.FindObjectOfType<RewardsManagerHelper>(true);
    turnControllerHelper = FindTurns(stage);
}

// Looks for the turn controller again if Awake ran before there was one. A non-null team therefore
// implies that turnControllerHelper is set, which ResourceRewardVideoHelper::Validate relies on.
base::Ref<ITeamHelper> RewardVideoOfferHelper::GetPlayerTeam() {
    if (!turnControllerHelper)
        turnControllerHelper = FindTurns(GetStage());
    return turnControllerHelper ? turnControllerHelper->GetPlayerTeam() : nullptr;
}

// Both callbacks outlive this call, so they hold references to the offer and the view and test
// them when the answer arrives.
void RewardVideoOfferHelper::ShowView(RewardVideoViewHelper& view) {
    base::Ref<RewardVideoOfferHelper> self(this);
    base::Ref<RewardVideoViewHelper> shown(&view);
    view.Show(
        [self](bool rewarded) {
            // A video that reports no reward grants nothing.
            if (rewarded && self && self->rewardsManagerHelper)
                self->rewardsManagerHelper->HandleVideoRewarded(*self);
        },
        [shown] {
            if (shown)
                shown->Hide();
        });
}

// ---- resources

void ResourceRewardVideoHelper::Describe(::stage::Schema<ResourceRewardVideoHelper>& schema) {
    schema.Field("provisionsRewardVideoView", &ResourceRewardVideoHelper::provisionsRewardVideoView)
        .Field("oilRewardVideoView", &ResourceRewardVideoHelper::oilRewardVideoView);
}

// The base Awake is overridden here, so it must be called explicitly to find the rewards manager
// and the turn controller.
void ResourceRewardVideoHelper::Awake() {
    RewardVideoOfferHelper::Awake();
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage()))
        deploymentManagerHelper = manager->GetDeploymentManagerHelper();
    // The list holds copies of the two references, but they point at the same views, so the
    // assignment reaches the real objects. The views need this link to call Validate2 and
    // GetActiveUnit.
    for (auto& view : {provisionsRewardVideoView, oilRewardVideoView})
        if (view)
            view->rewardVideoHelper = this;
}

// Draws one scarce resource and, independently, one valid unit to float the button over. Both old
// candidates are cleared first so that an early return leaves no stale offer behind.
bool ResourceRewardVideoHelper::Validate() {
    lowResource = nullptr;
    activeUnit = nullptr;
    base::Ref<ITeamHelper> team = GetPlayerTeam();
    if (!team)
        return false;
    // The game manager may not have had its deployment helper when Awake ran, so the lookup is
    // repeated until it succeeds.
    if (!deploymentManagerHelper)
        if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage()))
            deploymentManagerHelper = manager->GetDeploymentManagerHelper();
    std::vector<base::Ref<IResourceCostHelper>> costs;
    // Unknown costs are no failure: the list then stays empty and the rules work with the team's
    // resources and bases alone.
    if (deploymentManagerHelper)
        costs = deploymentManagerHelper->GetUnitResourceCosts(RewardOfferRules::CostUnitName).value_or(costs);
    // GetPlayerTeam returned a team, so turnControllerHelper is set and needs no test of its own.
    const int bases = static_cast<int>(turnControllerHelper->GetTeamBases(team->GetTeamId()).size());
    lowResource = Draw(RewardOfferRules::LowResources(team->GetResourcesAll(), costs, bases));
    std::vector<base::Ref<IUnitHelper>> units;
    for (auto& unit : team->GetTeamUnits())
        if (unit && unit->Validate())
            units.push_back(unit);
    activeUnit = Draw(units);
    // Both are required, since a resource without a unit would leave the button with no place to
    // float.
    return lowResource && activeUnit;
}

// Rechecks the stored candidates without drawing new ones, so the offer does not jump to another
// unit while it is on screen.
bool ResourceRewardVideoHelper::Validate2() {
    return lowResource && activeUnit && activeUnit->Validate();
}

// Asks for the team afresh, as time has passed since Validate while the video played.
void ResourceRewardVideoHelper::ApplyReward() {
    base::Ref<ITeamHelper> team = GetPlayerTeam();
    if (team && lowResource)
        team->AddResourceDelta(lowResource->GetResourceName(), RewardOfferRules::ResourceReward);
    // Clearing the candidates makes Validate2 fail, so the view hides at its next update, and a
    // second call without a new Validate adds nothing.
    activeUnit = nullptr;
    lowResource = nullptr;
}

// Matches the resource name exactly. A resource other than these two has no view, and null tells
// the callers to show nothing.
RewardVideoViewHelper* ResourceRewardVideoHelper::ViewOf(const base::Ref<IResourceHelper>& resource) {
    if (!resource)
        return nullptr;
    const std::string name = resource->GetResourceName();
    if (name == "provisions")
        return provisionsRewardVideoView.Get();
    if (name == "oil")
        return oilRewardVideoView.Get();
    return nullptr;
}

void ResourceRewardVideoHelper::ShowRewardVideoView() {
    if (RewardVideoViewHelper* view = ViewOf(lowResource)) {
        shownView_ = view;
        ShowView(*view);
    }
}

// ApplyReward clears lowResource, after which ViewOf finds nothing; shownView_ still reaches the
// visible view then. When both name the same view it is hidden twice, which changes nothing
// further.
void ResourceRewardVideoHelper::HideRewardVideoView() {
    if (RewardVideoViewHelper* view = ViewOf(lowResource))
        view->Hide();
    if (shownView_)
        shownView_->Hide();
    shownView_ = nullptr;
}

// ---- health

void UnitHealthRewardVideoHelper::Describe(::stage::Schema<UnitHealthRewardVideoHelper>& schema) {
    schema.Field("unitHealthRewardVideoView", &UnitHealthRewardVideoHelper::unitHealthRewardVideoView);
}

void UnitHealthRewardVideoHelper::Awake() {
    RewardVideoOfferHelper::Awake();
    if (unitHealthRewardVideoView)
        unitHealthRewardVideoView->rewardVideoHelper = this;
}

// Draw gives null for an empty list, so a missing team and a team without hurt units both end as
// no offer.
bool UnitHealthRewardVideoHelper::Validate() {
    base::Ref<ITeamHelper> team = GetPlayerTeam();
    activeUnit = team ? Draw(RewardOfferRules::HurtUnits(team->GetTeamUnits())) : nullptr;
    return static_cast<bool>(activeUnit);
}

bool UnitHealthRewardVideoHelper::Validate2() {
    return activeUnit && activeUnit->Validate();
}

// Heals the unit drawn by Validate, and does nothing for a unit without a destructible helper. The
// candidate stays stored until the next Validate replaces it.
void UnitHealthRewardVideoHelper::ApplyReward() {
    if (!activeUnit)
        return;
    if (base::Ref<IDestructibleHelper> health = activeUnit->GetDestructibleHelper())
        health->ResetHealth();
}

void UnitHealthRewardVideoHelper::ShowRewardVideoView() {
    if (unitHealthRewardVideoView)
        ShowView(*unitHealthRewardVideoView);
}

void UnitHealthRewardVideoHelper::HideRewardVideoView() {
    if (unitHealthRewardVideoView)
        unitHealthRewardVideoView->Hide();
}

// ---- a dropped unit

void UnitRewardVideoHelper::Describe(::stage::Schema<UnitRewardVideoHelper>& schema) {
    schema.Field("unitRewardVideoView", &UnitRewardVideoHelper::unitRewardVideoView)
        .Field("unitTemplate", &UnitRewardVideoHelper::unitTemplate);
}

// Apart from the base lookups, this finds what a drop needs. Each item may be missing; without an
// aircraft, Validate turns the offer down.
void UnitRewardVideoHelper::Awake() {
    RewardVideoOfferHelper::Awake();
    ::stage::Stage& stage = GetStage();
    arenaBoundary = stage.FindObjectOfType<ArenaBoundary>(true);
    gameConfigHelper = GameConfigHelper::Instance(stage);
    unitDropAction = stage.FindObjectOfType<IUnitDropFlyOverHelper>(true);
    // Subscribes to every finished flight of the aircraft, including those that were not started
    // here; the handler sorts them by drop point.
    if (unitDropAction)
        flyOver_ = unitDropAction->OnFlyOverActionComplete().Add(
            *this, [this](const Vector3& at) { HandleFlyOverActionComplete(at); });
    if (unitRewardVideoView)
        unitRewardVideoView->rewardVideoHelper = this;
}

void UnitRewardVideoHelper::OnDestroy() {
    Destroy();
}

// Can be called ahead of OnDestroy. Resetting the id keeps a second call from passing the old one
// to Remove again.
void UnitRewardVideoHelper::Destroy() {
    if (unitDropAction)
        unitDropAction->OnFlyOverActionComplete().Remove(flyOver_);
    flyOver_ = {};
}

bool UnitRewardVideoHelper::Validate() {
    activeUnit = nullptr;
    // A template found this way is kept in the field, so the search runs only until it first
    // succeeds.
    if (!unitTemplate)
        unitTemplate = FindArenaRiflemanTemplate(GetStage());
    if (!unitDropAction || !unitTemplate)
        return false;
    base::Ref<ITeamHelper> team = GetPlayerTeam();
    if (!team)
        return false;
    // Picks among the units that the rules count as standing alone; an empty list gives null and
    // therefore no offer.
    activeUnit = Draw(RewardOfferRules::LoneUnits(team->GetTeamUnits(), transformationHelper_));
    return static_cast<bool>(activeUnit);
}

bool UnitRewardVideoHelper::Validate2() {
    return activeUnit && activeUnit->Validate();
}

// Draws a random distance and direction from the unit, lets the rules fit the point to the arena,
// and then moves it onto the navigation mesh.
Vector3 UnitRewardVideoHelper::GetDropPoint(const Vector3& unitXYZ) {
    const float distance =
        Random().Range(RewardOfferRules::DropDistanceMin, RewardOfferRules::DropDistanceMax);
    const float angle = Random().Range(0.0f, 360.0f);
    Vector3 centre{0, 0, 0};
    // Without an arena boundary the rules receive this size together with a centre at the origin.
    float size = -1;
    if (arenaBoundary) {
        centre = ::stage::ToArray(arenaBoundary->Owner().GetTransform().Position());
        size = arenaBoundary->GetArenaSize();
    }
    const Vector3 point = RewardOfferRules::DropPoint(unitXYZ, centre, size, distance, angle);
    return MapUtils::GetPointOnNavMesh(GetStage(), point, -1);
}

void UnitRewardVideoHelper::ApplyReward() {
    if (!unitDropAction || !activeUnit)
        return;
    // The point is chosen now and passed by value, so the routine keeps its own copy. The unit may
    // move or die while the aircraft is busy without changing where the drop goes.
    StartRoutine(Drop(GetDropPoint(activeUnit->GetPosition())));
}

::stage::Routine UnitRewardVideoHelper::Drop(Vector3 dropPoint) {
    // The aircraft flies one drop at a time: a watched video is not lost to a flight
    // that is still under way, it waits for it.
    while (unitDropAction && unitDropAction->IsRunning())
        co_await ::stage::NextFrame{};
    if (!unitDropAction)
        co_return;
    // Recorded before the flight starts, so that a completion reported from inside StartFlyOver
    // already finds its entry.
    pendingDrops_.push_back(dropPoint);
    unitDropAction->StartFlyOver(dropPoint);
    // Tells whether this drop is still unmade. Only x and z are compared: for a point at x 12, z
    // 40, a report at x 12.005, z 40 differs by 0.005, below 0.01, and matches at whatever height
    // the aircraft flies.
    auto pending = [this, dropPoint] {
        return std::any_of(pendingDrops_.begin(), pendingDrops_.end(), [&](const Vector3& p) {
            return std::abs(p[0] - dropPoint[0]) < kSamePoint && std::abs(p[2] - dropPoint[2]) < kSamePoint;
        });
    };
    // Ends when the completion handler has removed the entry, or when the aircraft is gone or no
    // longer running.
    while (pending() && unitDropAction && unitDropAction->IsRunning())
        co_await ::stage::NextFrame{};
    if (pending()) {
        // The aircraft was lost or refused the flight: the unit jumps in without it.
        Log().Warningf("{}: the drop aircraft did not reach the drop point; the unit lands without it",
                       Owner().Path());
        // Goes through the normal handler, which also removes the entry, so a late report for the
        // same point does not make a second unit.
        HandleFlyOverActionComplete(dropPoint);
    }
}

void UnitRewardVideoHelper::HandleFlyOverActionComplete(const Vector3& at) {
    auto match = std::find_if(pendingDrops_.begin(), pendingDrops_.end(), [&](const Vector3& p) {
        return std::abs(p[0] - at[0]) < kSamePoint && std::abs(p[2] - at[2]) < kSamePoint;
    });
    // Another delivery of the aircraft, not a reward of ours.
    if (match == pendingDrops_.end())
        return;
    // Removed before the unit is made, so that one entry yields at most one unit even if the same
    // point is reported again.
    pendingDrops_.erase(match);
    base::Ref<ITeamHelper> team = GetPlayerTeam();
    if (!team || !unitTemplate)
        return;
    const int materialSet = gameConfigHelper ? gameConfigHelper->GetMaterialSetId() : 0;
    // The unit is made on the ground below the aircraft, so that its navigation starts on
    // the mesh; its effect then brings it down from where it jumped.
    const ::stage::Vec3 ground = ::stage::ToVec3(MapUtils::GetPointOnNavMesh(GetStage(), at, kGroundSearch));
    // Without a game config the game counts as local, and the unit is made by CreateUnit.
    const bool multiplayer = gameConfigHelper && gameConfigHelper->GetIsMultiplayer();
    UnitHelper& unit = multiplayer
                           ? UnitHelper::CreateNetworkUnit(*unitTemplate, team, team->GetTeamId(),
                                                           materialSet, ground, ground)
                           : UnitHelper::CreateUnit(*unitTemplate, team, team->GetTeamId(), materialSet,
                                                    ground, ground, unitTemplate->Owner().Name());
    unit.Owner().GetTransform().SetRotation(::stage::Quat{1, 0, 0, 0});
    base::Ref<IUnitHelper> made(&unit);
    base::Ref<ISpawnEffectHelper> effect = unit.GetSpawnEffectHelper();
    // A parachute effect on the unit takes precedence over the effect the unit itself names.
    if (auto* canopy = unit.GetComponent<ParachuteSpawnEffectHelper>())
        effect = base::Ref<ISpawnEffectHelper>(canopy);
    base::Ref<UnitRewardVideoHelper> self(this);
    // The unit already stands at ground level; the aircraft's point goes in separately as the
    // place the effect starts from.
    UnitSpawnController::Begin(*this, made, effect, at, onSpawnComplete_,
                               [self](base::Ref<IUnitHelper> landed) {
                                   // Landing comes later than this call, so both the offer and the
                                   // unit are tested before listeners are told.
                                   if (self && landed)
                                       self->OnUnitSpawn.Raise(landed);
                               });
}

// ---- views of the three offers

void UnitRewardVideoHelper::ShowRewardVideoView() {
    if (unitRewardVideoView)
        ShowView(*unitRewardVideoView);
}

// Hides only the view; the drawn unit and any drop under way are left alone.
void UnitRewardVideoHelper::HideRewardVideoView() {
    if (unitRewardVideoView)
        unitRewardVideoView->Hide();
}

}  // namespace varnholt::kestrane::core::stage_helpers

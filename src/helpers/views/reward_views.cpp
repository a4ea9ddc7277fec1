/*
 * Runs a timed offer panel: showing it activates the root child and arms a timer, Update steps
 * that timer, and hiding switches the child off again. RewardViewHelper holds this flow and
 * reaches the timer through the virtual Timer(), so each derived class brings its own controller.
 * Awake has to succeed first, because Start, ShowRewardVideoView and HideRewardVideoView use the
 * root child without testing it. The health and unit views add the reward itself, applied to the
 * unit the caller passes in.
 */
#include "helpers/views/reward_views.h"

#include "core/destruction/i_destructible_helper.h"
#include "core/non_player_actions/i_unit_drop_fly_over_helper.h"
#include "core/results/reward_offer_rules.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/map/map_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/reward_video_offers.h"
#include "helpers/views/screen_point.h"
#include "stage/ui/button.h"
#include "stage/ui/rect_transform.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Registration happens as a side effect of initialising this constant; a false result skips the
// registrations after it.
const bool registered = ::stage::RegisterComponent<ResourceRewardHelper>("ResourceRewardHelper") &&
                        ::stage::RegisterComponent<UnitHealthRewardHelper>("UnitHealthRewardHelper") &&
                        ::stage::RegisterComponent<UnitRewardHelper>("UnitRewardHelper");

// The button belongs to the shared base class, but each view has its own Schema type, so a
// template describes the field once for all three.
template <class T>
void DescribeView(::stage::Schema<T>& schema) {
    schema.Field("rewardVideoStartButton", &T::rewardVideoStartButton);
}
}  // namespace

void ResourceRewardHelper::Describe(::stage::Schema<ResourceRewardHelper>& schema) {
    DescribeView(schema);
}
void UnitHealthRewardHelper::Describe(::stage::Schema<UnitHealthRewardHelper>& schema) {
    DescribeView(schema);
}
void UnitRewardHelper::Describe(::stage::Schema<UnitRewardHelper>& schema) {
    DescribeView(schema);
}

// The root child is checked before the click handler is added, so a throw leaves no handler
// behind. The button itself is optional.
void RewardViewHelper::Awake() {
    rewardsManagerHelper = GetStage().FindObjectOfType<RewardsManagerHelper>(true);
    adsServerViewRoot = Owner().FindChild("Root");
    if (!adsServerViewRoot)
        throw KestraneException("The Root was not found in the Reward Helper.");
    if (rewardVideoStartButton)
        click_ = rewardVideoStartButton->Clicked.Add(
            [this](::stage::ui::Button&) { HandleRewardVideoStartButtonClick(); });
}

// Runs at each enabling and passes on what Awake found, so Awake's lookup has to come first.
void RewardViewHelper::OnEnable() {
    Timer().SetRewardsManagerHelper(rewardsManagerHelper.Get());
}

// Closes the panel whatever its state, so a call to ShowRewardVideoView made before Start would be
// undone here.
void RewardViewHelper::Start() {
    adsServerViewRoot->SetActive(false);
    OnHide();
}

// Only the root child is switched off by hiding, not this object, so the timer is still stepped
// while the panel is closed.
void RewardViewHelper::Update() {
    if (!InOnlineGame())
        Timer().Update(GetStage().GetClock().DeltaTime());
}

// The click handler captured a bare this and must not outlive the view.
void RewardViewHelper::OnDestroy() {
    if (rewardVideoStartButton)
        rewardVideoStartButton->Clicked.Remove(click_);
}

void RewardViewHelper::HandleRewardVideoStartButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
}

// A missing game config counts as a local game, so offers and the timer stay enabled.
bool RewardViewHelper::InOnlineGame() {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    return config && config->GetIsMultiplayer();
}

void RewardViewHelper::ShowRewardVideoView() {
    if (InOnlineGame())
        return;
    // Logged before the camera test, so the entry appears even when the panel then stays closed.
    if (GameConfigHelper* config = GameConfigHelper::Instance(GetStage()))
        Log().Infof("{}: an offer in a game of type {}", Owner().Path(),
                    static_cast<int>(config->GetGameType()));
    // Returns before anything is activated, so the timer is not armed for a panel that no camera
    // could place.
    if (!GetStage().FindWithTag("MainCamera"))
        return;
    adsServerViewRoot->SetActive(true);
    OnShow();
}

// Has no online check, unlike showing, so an open panel can be closed in whatever game is running.
void RewardViewHelper::HideRewardVideoView() {
    adsServerViewRoot->SetActive(false);
    OnHide();
}

void RewardViewHelper::OnShow() {
    Timer().Init();
}

// Moves this object's own rectangle, which carries the root child along. Without a rectangle or a
// screen point the view stays where it was.
void RewardViewHelper::UpdateRewardVideoView(std::array<float, 3> unitXYZ) {
    auto* rect = GetComponent<::stage::ui::RectTransform>();
    if (!rect)
        return;
    if (std::optional<Vector3> screen = MainCameraScreenPoint(GetStage(), unitXYZ))
        PlaceAtScreenPoint(*rect, *screen);
}

// Works on the unit passed in, not on the one stored by SetUnit; null or a unit without a
// destructible helper is ignored.
void UnitHealthRewardHelper::ApplyReward(base::Ref<IUnitHelper> target) {
    if (!target)
        return;
    if (base::Ref<IDestructibleHelper> health = target->GetDestructibleHelper())
        health->ResetHealth();
}

// The base Awake comes first and throws when the root child is missing, in which case none of
// these lookups run.
void UnitRewardHelper::Awake() {
    RewardViewHelper::Awake();
    ::stage::Stage& stage = GetStage();
    if (GameManagerHelper* manager = GameManagerHelper::Instance(stage)) {
        deploymentManagerHelper_ = manager->GetDeploymentManagerHelper();
        turnControllerHelper_ = manager->GetTurnControllerHelper();
    }
    arenaBoundary_ = stage.FindObjectOfType<ArenaBoundary>(true);
    gameConfigHelper_ = GameConfigHelper::Instance(stage);
}

bool UnitRewardHelper::Validate() {
    return unitDropAction && !unitDropAction->IsRunning();
}

// Null when the game manager or its turn controller was not there during Awake; the lookup is not
// repeated.
base::Ref<ITeamHelper> UnitRewardHelper::GetPlayerTeam() {
    return turnControllerHelper_ ? turnControllerHelper_->GetPlayerTeam() : nullptr;
}

// Does not look at whether the aircraft is already flying; Validate answers that, so it should be
// asked first.
void UnitRewardHelper::ApplyReward(base::Ref<IUnitHelper> target) {
    if (!target || !unitDropAction)
        return;
    Vector3 centre{0, 0, 0};
    // Kept, with the centre at the origin, when the stage has no arena boundary.
    float size = -1;
    if (arenaBoundary_) {
        centre = ::stage::ToArray(arenaBoundary_->Owner().GetTransform().Position());
        size = arenaBoundary_->GetArenaSize();
    }
    const float distance =
        Random().Range(RewardOfferRules::DropDistanceMin, RewardOfferRules::DropDistanceMax);
    const float angle = Random().Range(0.0f, 360.0f);
    // The random distance and angle are measured from the target's position at this moment; later
    // movement of the unit does not shift the drop.
    const Vector3 point = RewardOfferRules::DropPoint(target->GetPosition(), centre, size, distance, angle);
    unitDropAction->StartFlyOver(MapUtils::GetPointOnNavMesh(GetStage(), point, 300));
}

}  // namespace varnholt::kestrane::core::stage_helpers

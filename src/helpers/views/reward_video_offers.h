#pragma once
/// The in-game rewarded-video offers and their pacing. `RewardsManagerHelper` runs the
/// pacing rules (`RewardsManagerController`) over the offers on its own object:
///
/// - `ResourceRewardVideoHelper`: 5 of a resource the player's team is short of, with a
///   view for provisions and one for oil;
/// - `UnitHealthRewardVideoHelper`: a badly hurt unit healed to full;
/// - `UnitRewardVideoHelper`: a new unit dropped by the arena's drop aircraft next to a
///   unit that stands alone (only where the arena has a drop aircraft).
///
/// Each offer floats its `RewardVideoViewHelper` (a video button) above its chosen unit;
/// a tap plays a rewarded video, and the reward is granted when the video reports it
/// earned. The candidate rules are `RewardOfferRules`.
///
/// Scene fields: "provisionsRewardVideoView", "oilRewardVideoView" (resource offer),
/// "unitHealthRewardVideoView" (health offer), "unitRewardVideoView" and "unitTemplate"
/// (unit offer; the arena's rifleman when unset), "rewardVideoButton" (view); "WAIT_ROUNDS_MIN" of the
/// rewards manager. The views hide themselves when they wake.

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/results/i_reward_video_helper.h"
#include "core/results/rewards_manager_controller.h"
#include "core/unit/spawn_event_args.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core {
class IDeploymentManagerHelper;
class IResourceHelper;
class ITeamHelper;
class IUnitDropFlyOverHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class ArenaBoundary;
class GameConfigHelper;
class TurnControllerHelper;
class UnitHelper;

/// The arena's template of the rifleman (the deployment manager's), for rewards whose
/// scene cannot name the arena's objects; null before a game is built.
UnitHelper* FindArenaRiflemanTemplate(::stage::Stage& stage);

class RewardsManagerHelper : public ::stage::Component, public IRewardsManagerHelper {
public:
    static void Describe(::stage::Schema<RewardsManagerHelper>& schema);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// An offer's video reported its reward earned.
    void HandleVideoRewarded(IRewardVideoHelper& rewardVideoHelper);

    RewardsManagerController rewardsManagerController;
    std::vector<base::Ref<IRewardVideoHelper>> rewardVideoHelpers;
    /// Round ends between two offers.
    int waitRoundsMin = 6;
};

/// The floating video button of one offer.
class RewardVideoViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<RewardVideoViewHelper>& schema);
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Init(base::Ref<IRewardVideoHelper> offer) { rewardVideoHelper = offer; }
    void Show(std::function<void(bool)> rewardedCb, std::function<void()> closedCb);
    void Hide();

    base::Ref<::stage::ui::Button> rewardVideoButton;
    std::function<void(bool)> rewardVideoRewardedCb;
    std::function<void()> rewardVideoClosedCb;
    base::Ref<IRewardVideoHelper> rewardVideoHelper;
    base::Ref<IUnitHelper> activeUnit;

private:
    void HandleClick();

    base::HandlerId click_{};
    /// A tap is waiting for its video's answer.
    bool waiting_ = false;
};

/// What the three offers share: the rewards manager, the turn order and the way a
/// view is shown and answered.
class RewardVideoOfferHelper : public ::stage::Component, public IRewardVideoHelper {
public:
    void Awake() override;

    base::Ref<IUnitHelper> GetActiveUnit() override { return activeUnit; }

    base::Ref<RewardsManagerHelper> rewardsManagerHelper;
    base::Ref<TurnControllerHelper> turnControllerHelper;
    base::Ref<IUnitHelper> activeUnit;

protected:
    base::Ref<ITeamHelper> GetPlayerTeam();
    /// Shows the view with the offer's two answers: a rewarded video grants the reward
    /// through the rewards manager, a closed one hides the view.
    void ShowView(RewardVideoViewHelper& view);
    template <typename T>
    base::Ref<T> Draw(const std::vector<base::Ref<T>>& list) {
        if (list.empty())
            return nullptr;
        // Every candidate has the same chance, the last one included.
        return list[static_cast<std::size_t>(Random().Range(0, static_cast<int>(list.size())))];
    }
};

class ResourceRewardVideoHelper : public RewardVideoOfferHelper {
public:
    static void Describe(::stage::Schema<ResourceRewardVideoHelper>& schema);
    void Awake() override;

    bool Validate() override;
    bool Validate2() override;
    void ApplyReward() override;
    void ShowRewardVideoView() override;
    void HideRewardVideoView() override;

    base::Ref<RewardVideoViewHelper> provisionsRewardVideoView;
    base::Ref<RewardVideoViewHelper> oilRewardVideoView;
    base::Ref<IDeploymentManagerHelper> deploymentManagerHelper;
    base::Ref<IResourceHelper> lowResource;

private:
    RewardVideoViewHelper* ViewOf(const base::Ref<IResourceHelper>& resource);
    /// The view on screen, so that it is hidden even after the candidate was cleared.
    base::Ref<RewardVideoViewHelper> shownView_;
};

class UnitHealthRewardVideoHelper : public RewardVideoOfferHelper {
public:
    static void Describe(::stage::Schema<UnitHealthRewardVideoHelper>& schema);
    void Awake() override;

    bool Validate() override;
    bool Validate2() override;
    void ApplyReward() override;
    void ShowRewardVideoView() override;
    void HideRewardVideoView() override;

    base::Ref<RewardVideoViewHelper> unitHealthRewardVideoView;
};

/// The new unit has landed.
using UnitRewardEventHandler = base::Event<base::Ref<IUnitHelper>>;

class UnitRewardVideoHelper : public RewardVideoOfferHelper {
public:
    static void Describe(::stage::Schema<UnitRewardVideoHelper>& schema);
    void Awake() override;
    void OnDestroy() override;

    bool Validate() override;
    bool Validate2() override;
    /// Sends the drop aircraft to a point near the lone unit; the new unit jumps where
    /// the aircraft is above it.
    void ApplyReward() override;
    void ShowRewardVideoView() override;
    void HideRewardVideoView() override;
    void Destroy();

    /// The drop point: 5 to 30 from the unit, inside the arena, on the navigation mesh.
    Vector3 GetDropPoint(const Vector3& unitXYZ);

    base::Ref<RewardVideoViewHelper> unitRewardVideoView;
    base::Ref<UnitHelper> unitTemplate;
    UnitRewardEventHandler OnUnitSpawn;
    base::Ref<IUnitDropFlyOverHelper> unitDropAction;
    base::Ref<ArenaBoundary> arenaBoundary;
    base::Ref<GameConfigHelper> gameConfigHelper;

private:
    void HandleFlyOverActionComplete(const Vector3& at);
    ::stage::Routine Drop(Vector3 dropPoint);

    TransformationHelper transformationHelper_;
    SpawnEventHandler onSpawnComplete_;
    base::HandlerId flyOver_{};
    /// Drops asked for by a watched video and not yet made, by their points; the
    /// aircraft also carries the arena's own paratroopers, which are not ours to make.
    std::vector<Vector3> pendingDrops_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

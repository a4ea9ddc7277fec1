#pragma once
/// The first generation of in-game offer views, kept for scenes that were made with
/// them: a start button over a "Root" child that shows above a figure, with a timer
/// (`VideoRewardController`) that closes it after a while. No offer of the game shows
/// them any more; the current offers are `reward_video_offers.h`.
///
/// Scene field of each: "rewardVideoStartButton". The view needs a child named "Root",
/// hides it on its first frame and shows it only outside online games.

#include <array>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/results/video_reward_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}  // namespace stage
namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core {
class IDeploymentManagerHelper;
class ITeamHelper;
class IUnitDropFlyOverHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class ArenaBoundary;
class GameConfigHelper;
class RewardsManagerHelper;
class TurnControllerHelper;

class RewardViewHelper : public ::stage::Component {
public:
    /// "The Root was not found in the Reward Helper." without a "Root" child.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    /// Steps the timer, outside online games.
    void Update() override;
    void OnDestroy() override;

    void HandleRewardVideoStartButtonClick();
    /// Nothing in an online game; else shows "Root" where a main camera can show it.
    void ShowRewardVideoView();
    void HideRewardVideoView();
    /// Puts the view on the main camera's screen point of the world point.
    void UpdateRewardVideoView(std::array<float, 3> unitXYZ);
    virtual void ApplyReward(base::Ref<IUnitHelper> /*unit*/) {}
    virtual void Reset() {}
    virtual bool Validate() = 0;

    void SetValid(bool value) { valid = value; }
    void SetUnit(base::Ref<IUnitHelper> value) { unit = value; }
    void SetResource(std::string value) { resourceName = std::move(value); }

    base::Ref<::stage::ui::Button> rewardVideoStartButton;
    base::Ref<RewardsManagerHelper> rewardsManagerHelper;
    base::Ref<::stage::Object> adsServerViewRoot;
    bool valid = false;
    base::Ref<IUnitHelper> unit;
    std::string resourceName;

protected:
    /// Arms the timer.
    virtual void OnShow();
    virtual void OnHide() {}
    virtual VideoRewardController& Timer() = 0;
    bool InOnlineGame();

private:
    base::HandlerId click_{};
};

class ResourceRewardHelper : public RewardViewHelper {
public:
    static void Describe(::stage::Schema<ResourceRewardHelper>& schema);
    bool Validate() override { return true; }

    ResourceVideoRewardController timer;

protected:
    VideoRewardController& Timer() override { return timer; }
};

class UnitHealthRewardHelper : public RewardViewHelper {
public:
    static void Describe(::stage::Schema<UnitHealthRewardHelper>& schema);
    bool Validate() override { return true; }
    /// Heals the unit to full.
    void ApplyReward(base::Ref<IUnitHelper> unit) override;

    HealthVideoRewardController timer;

protected:
    VideoRewardController& Timer() override { return timer; }
};

class UnitRewardHelper : public RewardViewHelper {
public:
    static void Describe(::stage::Schema<UnitRewardHelper>& schema);
    void Awake() override;
    /// Only with a drop aircraft that is not flying; this view is never given one.
    bool Validate() override;
    /// Sends the drop aircraft to a point 5 to 30 from the unit, inside the arena.
    void ApplyReward(base::Ref<IUnitHelper> unit) override;
    base::Ref<ITeamHelper> GetPlayerTeam();

    base::Event<base::Ref<IUnitHelper>> OnUnitSpawn;
    base::Ref<IUnitDropFlyOverHelper> unitDropAction;
    UnitVideoRewardController timer;

protected:
    VideoRewardController& Timer() override { return timer; }

private:
    base::Ref<IDeploymentManagerHelper> deploymentManagerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<ArenaBoundary> arenaBoundary_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

#pragma once
/// The campaign's revive offer after a knock-out: a five-second countdown on a button.
/// A tap plays a rewarded video; an earned reward brings the player's team back into
/// the game with a new rifleman at one of its bases. Once taken it is not offered
/// again in the same game. A video that reports no reward, is closed before it, or
/// cannot start at all counts as refused.
///
/// Scene fields of "ReviveRewardViewHelper": "button", "countDownText",
/// "reviveRewardVideoHelper". Of "ReviveRewardVideoHelper": "unitTemplate" (the arena's
/// rifleman when unset). The view hides itself when it wakes.

#include <functional>
#include <string>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class TurnControllerHelper;
class UnitHelper;

class ReviveRewardVideoHelper : public ::stage::Component {
public:
    static constexpr const char* defaultUnitName = "Rifleman Unit";
    static void Describe(::stage::Schema<ReviveRewardVideoHelper>& schema);
    void Awake() override;
    /// Deploys the revive unit at the first free point around a random base of the team.
    void ApplyReward();

    base::Ref<UnitHelper> unitTemplate;

private:
    base::Ref<TurnControllerHelper> turnControllerHelper;
    TransformationHelper transformationHelper;
};

class ReviveRewardViewHelper : public ::stage::Component {
public:
    static constexpr float CountdownSeconds = 5.0f;
    static void Describe(::stage::Schema<ReviveRewardViewHelper>& schema);
    void Awake() override;
    void OnDestroy() override;

    void Show(std::function<void(bool)> countdownComplete, std::function<void(bool)> rewardApplied);
    void Hide();
    bool RewardApplied() const { return rewardApplied; }

    base::Ref<::stage::ui::Button> button;
    base::Ref<::stage::ui::Text> countDownText;
    base::Ref<ReviveRewardVideoHelper> reviveRewardVideoHelper;
    float timeRemaining = 0;

private:
    ::stage::Routine StartCountdown(std::function<void(bool)> complete,
                                    std::function<void(bool)> rewardAppliedCb);
    void HandleClick();
    void HandleVideoComplete(bool rewarded);
    void Refuse();
    void ShowTime();

    std::function<void(bool)> rewardAppliedCb;
    bool rewardApplied = false;
    /// A tap is waiting for the video's answer.
    bool waiting_ = false;
    ::stage::RoutineHandle countdown_;
    base::HandlerId click_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

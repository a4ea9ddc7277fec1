#pragma once
/// The result screen of every game: hidden during play, it shows the win view when the
/// player's team has won and the lose view otherwise, and in a campaign first offers a
/// revive to a knocked-out team (the rules are `GameResultViewController`). Continue
/// leaves an online room, else returns to the main menu.
///
/// Scene fields: "gamResultView" (the screen's root; the win and lose views are
/// components in its children), "continueButton", "reviveRewardViewHelper" (may be
/// absent: then no revive is offered).

#include "base/ref.h"
#include "core/results/game_result_view_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}  // namespace stage

namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class DefaultGameLoseViewHelper;
class GameControllerHelper;
class GameWinViewHelper;
class ReviveRewardViewHelper;
class TurnControllerHelper;
class UserDataHelper;

class GameResultViewHelper : public ::stage::Component, public IGameResultViewHelper {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowGameResultWinView() override;
    void ShowGameResultLoseView() override;
    bool ShowReviveRewardView(std::function<void(bool)> countdownComplete,
                              std::function<void(bool)> rewardApplied) override;
    void HandleLoadMainMenu() override;
    void HandleContinueButtonPress();

    GameResultViewController gameResultGUIController;
    base::Ref<::stage::Object> gamResultView;
    base::Ref<GameWinViewHelper> winViewHelper;
    base::Ref<DefaultGameLoseViewHelper> loseViewHelper;
    base::Ref<ReviveRewardViewHelper> reviveRewardViewHelper;

protected:
    base::Ref<GameControllerHelper> gameControllerHelper;
    base::Ref<TurnControllerHelper> turnControllerHelper;
    base::Ref<UserDataHelper> userDataHelper;
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper;
};

class DefaultGameResultViewHelper : public GameResultViewHelper {
public:
    static void Describe(::stage::Schema<DefaultGameResultViewHelper>& schema);
    void Awake() override;
    void OnDestroy() override;

    base::Ref<::stage::ui::Button> continueButton;

private:
    base::HandlerId continueClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

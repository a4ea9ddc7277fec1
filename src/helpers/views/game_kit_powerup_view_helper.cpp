/*
 * Finds the kit buttons for the view controller and slides their panel in and out. Awake finds the
 * turn controller and the panel's rectangle, and OnEnable then hands the view and that turn
 * controller to the view controller. Activate and Deactivate merely choose a direction and reset
 * the progress; Update moves the panel a step each frame until it rests. Destroying the view also
 * destroys the kit.
 */
#include "helpers/views/game_kit_powerup_view_helper.h"

#include <cmath>

#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/kit_powerup_button_helper.h"
#include "stage/ui/rect_transform.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<GameKitPowerupViewHelper>("GameKitPowerupViewHelper");
}  // namespace

void GameKitPowerupViewHelper::Describe(::stage::Schema<GameKitPowerupViewHelper>& schema) {
    schema.Field("powerupGUIPanel", &GameKitPowerupViewHelper::powerupGUIPanel_)
        .Field("powerUpButtons", &GameKitPowerupViewHelper::powerUpButtons_)
        .Field("hiddenPositionX", &GameKitPowerupViewHelper::hiddenPositionX_)
        .Field("visiblePositonX", &GameKitPowerupViewHelper::visiblePositonX_)
        .Field("animationSpeed", &GameKitPowerupViewHelper::animationSpeed_);
}

void GameKitPowerupViewHelper::Awake() {
    if (powerUpButtons_.empty())
        throw KestraneException("There are no Powerup Button Helpers in the scene.");
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    // The panel is optional: without its rectangle the slide still runs its course, but SetPanelX
    // moves nothing.
    if (powerupGUIPanel_)
        rect_ = powerupGUIPanel_->GetComponent<::stage::ui::RectTransform>();
}

void GameKitPowerupViewHelper::OnEnable() {
    gameKitPowerupViewController_.SetGUIHelper(this);
    // One object fills both roles, teams and turn order, and it comes from Awake, which must have
    // run.
    gameKitPowerupViewController_.SetTeamsControllerHelper(turnControllerHelper_);
    gameKitPowerupViewController_.SetTurnControllerHelper(turnControllerHelper_);
}

void GameKitPowerupViewHelper::OnDestroy() {
    gameKitPowerupViewController_.HandleDestroy();
    // Each kit serves one game.
    if (KitPowerupSelectorHelper* kit = KitPowerupSelectorHelper::Instance(GetStage()))
        kit->Destroy();
}

std::vector<base::Ref<IKitPowerupButtonHelper>> GameKitPowerupViewHelper::GetPowerupButtonsAll() {
    std::vector<base::Ref<IKitPowerupButtonHelper>> all;
    // Unassigned entries are dropped, so a position in the result can differ from the position in
    // the scene's list.
    for (const base::Ref<KitPowerupButtonHelper>& button : powerUpButtons_)
        if (button)
            all.emplace_back(button.Get());
    return all;
}

base::Ref<IKitPowerupButtonHelper> GameKitPowerupViewHelper::GetPowerupButton(int index) {
    // The index is matched with the button's own id, not its place in the list; if two share an
    // id, the first is returned.
    for (const base::Ref<KitPowerupButtonHelper>& button : powerUpButtons_)
        if (button && button->GetId() == index)
            return button.Get();
    throw KestraneException("The Powerup Button Helper for the given index was not found.");
}

void GameKitPowerupViewHelper::Activate() {
    // An empty kit keeps its panel off the screen.
    bool anyPowerup = false;
    for (const base::Ref<KitPowerupButtonHelper>& button : powerUpButtons_)
        anyPowerup = anyPowerup || (button && button->GetPowerup());
    if (!anyPowerup)
        return;
    shown_ = true;
    slide_ = 1;
    t_ = 0;
}

void GameKitPowerupViewHelper::Deactivate() {
    // Activate leaves `shown_` false for an empty kit, so the end of that turn starts no slide.
    if (!shown_)
        return;
    shown_ = false;
    slide_ = -1;
    t_ = 0;
}

void GameKitPowerupViewHelper::Update() {
    if (slide_ == 0)
        return;
    const float from = slide_ > 0 ? hiddenPositionX_ : visiblePositonX_;
    const float to = slide_ > 0 ? visiblePositonX_ : hiddenPositionX_;
    // Progress seldom lands on exactly 1, so the last step places the panel on its target before
    // the slide stops.
    if (t_ > 1) {
        SetPanelX(to);
        slide_ = 0;
        return;
    }
    // With the default ends of -120 and 12, progress 0.5 puts the panel at -54.
    SetPanelX(from + t_ * (to - from));
    // A step a frame; the distance is taken whichever way the panel hides.
    const float distance = std::abs(visiblePositonX_ - hiddenPositionX_);
    // At speed 1 over the default 132 units, progress grows by 1/132 a frame. When both ends are
    // equal there is nothing to divide by, and 2 ends the slide on the next frame.
    t_ = distance > 0 ? t_ + animationSpeed_ / distance : 2;
}

void GameKitPowerupViewHelper::SetPanelX(float x) {
    if (rect_)
        rect_->position.x = x;
}

}  // namespace varnholt::kestrane::core::stage_helpers

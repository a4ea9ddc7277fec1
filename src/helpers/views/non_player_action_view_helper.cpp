/*
 * Turns each timed action's world target and countdown into a marker on the canvas, and the clock
 * into text. The panel's `Awake` makes the views and hands each its action through `Init`, which
 * subscribes to the action's two events. Those events set `active_` and switch the view's object
 * on or off; while it is on, `Update` projects the target again and reads the remaining time, so
 * nothing about position or progress is cached between frames. The clock shares no state with the
 * rest.
 */
#include "helpers/views/non_player_action_view_helper.h"

#include <chrono>
#include <ctime>
#include <string_view>

#include <fmt/format.h>

#include "helpers/non_player_actions/timed_combat_action.h"
#include "helpers/views/game_gui_helper.h"
#include "stage/render/camera.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

// ---------------------------------------------------------------- one action's view

void NonPlayerActionViewHelper::Describe(::stage::Schema<NonPlayerActionViewHelper>& schema) {
    schema.Field("root", &NonPlayerActionViewHelper::root_)
        .Field("actionImage", &NonPlayerActionViewHelper::actionImage_)
        .Field("progressImage", &NonPlayerActionViewHelper::progressImage_);
}

void NonPlayerActionViewHelper::Awake() {
    // A missing parent is only logged: placing the view, filling the ring and handling the events
    // all work without it.
    gameGUIHelper_ = GetComponentInParent<::GameGUIHelper>(true);
    if (!gameGUIHelper_)
        Log().Error("The Game GUI Helper was not found in parent.");
}

void NonPlayerActionViewHelper::OnDestroy() {
    // Undoes the two subscriptions of `Init`, so the action can't call into a destroyed view. A
    // view that never got an action has nothing to undo.
    if (TimedCombatAction* action = timedCombatAction_.Get()) {
        action->OnTargetSet.Remove(this, &NonPlayerActionViewHelper::HandleTargetSet);
        action->OnTimerEnd.Remove(this, &NonPlayerActionViewHelper::HandleTimerEnd);
    }
}

// Call this once per view: a second action would replace the first in `timedCombatAction_`, and
// `OnDestroy` could then no longer unhook the first. An action with an empty icon leaves the
// template's own sprite in place.
void NonPlayerActionViewHelper::Init(TimedCombatAction& action) {
    timedCombatAction_ = &action;
    action.OnTargetSet.Add(this, &NonPlayerActionViewHelper::HandleTargetSet);
    action.OnTimerEnd.Add(this, &NonPlayerActionViewHelper::HandleTimerEnd);
    if (actionImage_ && !action.icon.empty())
        actionImage_->sprite = action.icon;
}

void NonPlayerActionViewHelper::Show() {
    // Placed before it is switched on, so the view doesn't appear for a moment where its previous
    // target was.
    RefreshScreenPosition();
    Owner().SetActive(true);
}

void NonPlayerActionViewHelper::Hide() {
    Owner().SetActive(false);
}

void NonPlayerActionViewHelper::RefreshScreenPosition() {
    TimedCombatAction* action = timedCombatAction_.Get();
    ::stage::Object* cameraObject = GetStage().FindWithTag("MainCamera");
    auto* camera = cameraObject ? cameraObject->GetComponent<::stage::Camera>() : nullptr;
    auto* rect = GetComponent<::stage::ui::RectTransform>();
    if (!action || !camera || !rect)
        return;
    const ::stage::Vec3 screen = camera->WorldToScreenPoint(::stage::ToVec3(action->GetTargetPosition()));
    // A point behind the camera would project mirrored into the view.
    if (actionImage_)
        actionImage_->Owner().SetActive(screen.z > 0);
    // The camera's pixels, as a share of its target, on this canvas's own size.
    const auto pixels = camera->PixelSize();
    auto* canvas = GetComponentInParent<::stage::ui::Canvas>();
    ::stage::ui::Ui& ui = GetStage().Get<::stage::ui::Ui>();
    const float scale = canvas ? ui.ScaleOf(*canvas) : 1.0f;
    // Camera pixels become a share of the view, then screen pixels, then canvas units. For
    // example, x = 960 on a camera 1920 wide is one half; on a screen 1280 wide that is 640, and
    // at a canvas scale of 2 the position is 320.
    const ::stage::Vec2 onScreen{screen.x / static_cast<float>(pixels[0]) * ui.ScreenSize().x,
                                 screen.y / static_cast<float>(pixels[1]) * ui.ScreenSize().y};
    // With both anchors at zero the position counts from the parent's zero corner, as the
    // projected point does, and not from an anchor set in the template.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->position = onScreen / scale;
}

float NonPlayerActionViewHelper::GetFill() const {
    TimedCombatAction* action = timedCombatAction_.Get();
    // Covers a view without an action, and keeps a target time of zero out of the division below.
    if (!action || action->targetTime <= 0)
        return 0;
    return action->GetTimeRemaining() / action->targetTime;
}

void NonPlayerActionViewHelper::Update() {
    // Catches a view that is switched on while its action has no target: it goes off again before
    // anything is projected.
    if (!active_) {
        Hide();
        return;
    }
    RefreshScreenPosition();
    const float fill = GetFill();
    if (progressImage_) {
        progressImage_->fillAmount = fill;
        // The limit itself is already red: 3 seconds left of 12 give exactly 0.25.
        progressImage_->colour = fill <= 0.25f ? kRunningOut : kPlentyLeft;
    }
}

void NonPlayerActionViewHelper::HandleTargetSet() {
    // Set before the object comes on, because `Update` hides any view whose flag is still false.
    active_ = true;
    Show();
}

void NonPlayerActionViewHelper::HandleTimerEnd() {
    active_ = false;
    Hide();
}

// ---------------------------------------------------------------- the panel

void NonPlayerActionPanel::Describe(::stage::Schema<NonPlayerActionPanel>& schema) {
    schema.Field("viewTemplate", &NonPlayerActionPanel::viewTemplate_);
}

void NonPlayerActionPanel::Awake() {
    if (viewTemplate_.empty())
        return;
    ::stage::Stage& stage = GetStage();
    for (TimedCombatAction* action : stage.FindObjectsOfType<TimedCombatAction>()) {
        ::stage::Object& view = stage.Instantiate(viewTemplate_, &Owner());
        view.SetName(action->Owner().Name());
        // A template without the helper on its top object still leaves an instance under the
        // panel, but one tied to no action.
        if (auto* helper = view.GetComponent<NonPlayerActionViewHelper>())
            helper->Init(*action);
    }
}

// ---------------------------------------------------------------- the clock

void TimePanel::Describe(::stage::Schema<TimePanel>& schema) {
    schema.Field("timeText", &TimePanel::timeText_);
}

// Walks the format, replacing two-letter tokens and copying the rest: 9, 5, 7 becomes "09:05:07".
// Arguments must not be negative, since a negative value marks "no token here" and the format's
// letter would be copied instead.
std::string TimePanel::FormatTime(int hours, int minutes, int seconds) {
    const std::string_view format = kTimeFormat;
    std::string shown;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // At the last character this yields a single character, which matches no token and is
        // copied.
        const std::string_view pair = format.substr(i, 2);
        const int value = pair == "HH" ? hours : pair == "mm" ? minutes : pair == "ss" ? seconds : -1;
        if (value < 0) {
            shown += format[i];
            continue;
        }
        shown += fmt::format("{:02}", value);
        // Steps over the token's second letter; the loop's own increment steps over the first.
        ++i;
    }
    return shown;
}

void TimePanel::SetTimeText() {
    if (!timeText_)
        return;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // Fills the caller's own `tm`, where `localtime` would use a buffer shared by the whole
    // process.
    localtime_r(&now, &local);
    timeText_->SetText(FormatTime(local.tm_hour, local.tm_min, local.tm_sec));
}

namespace {
// These constants exist for their initialisers, which register the component types during static
// initialisation, without an explicit call.
const bool registeredView =
    ::stage::RegisterComponent<NonPlayerActionViewHelper>("NonPlayerActionViewHelper");
const bool registeredPanel = ::stage::RegisterComponent<NonPlayerActionPanel>("NonPlayerActionPanel");
const bool registeredTime = ::stage::RegisterComponent<TimePanel>("TimePanel");
}  // namespace

}  // namespace varnholt::kestrane::core::stage_helpers

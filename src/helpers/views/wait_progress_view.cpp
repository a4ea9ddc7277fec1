/*
 * Steps a spinner image round and shades its dots to match. Show resets the rotation and the
 * countdown, Update turns the image each time the countdown runs out, and both then repaint the
 * dots. The image's own rotation is the only record of progress: the shading is worked out from it
 * each time.
 */
#include "helpers/views/wait_progress_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "helpers/views/game_gui_helper.h"
#include "stage/ui/graphic.h"
#include "stage/ui/rect_transform.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void WaitProgressView::Describe(::stage::Schema<WaitProgressView>& schema) {
    schema.Field("timerImage", &WaitProgressView::timerImage_);
}

namespace {
const bool registered = ::stage::RegisterComponent<WaitProgressView>("WaitProgressView");
}

void WaitProgressView::Awake() {
    if (timerImage_)
        ShowAngle();
}

void WaitProgressView::Update() {
    if (!timerImage_ || !timerImage_->ActiveSelf())
        return;
    timerRefreshTime_ -= GetStage().GetClock().DeltaTime();
    // The countdown restarts from a full interval after a step, so a long frame gives one step and
    // not several.
    if (timerRefreshTime_ > 0)
        return;
    ::stage::Transform& image = timerImage_->GetTransform();
    image.RotateAround(image.Position(), image.Forward(), StepDegrees);
    timerRefreshTime_ = GetRefreshTimerInterval();
    ShowAngle();
}

void WaitProgressView::SetPosition(const std::array<float, 3>& xyz) {
    if (!timerImage_)
        return;
    auto* rect = timerImage_->GetComponent<::stage::ui::RectTransform>();
    if (!rect)
        return;
    const auto* gui = GetComponentInParent<GameGUIHelper>(true);
    // Without a GUI helper among the parents, the screen pixels are used as the canvas position.
    // The third coordinate is ignored.
    rect->position = gui ? gui->ScreenToCanvas({xyz[0], xyz[1]}) : ::stage::Vec2{xyz[0], xyz[1]};
}

void WaitProgressView::Show() {
    if (!timerImage_)
        return;
    timerImage_->GetTransform().SetLocalRotation(::stage::Quat{1, 0, 0, 0});
    timerImage_->SetActive(true);
    timerRefreshTime_ = GetRefreshTimerInterval();
    ShowAngle();
}

void WaitProgressView::Hide() {
    if (timerImage_)
        timerImage_->SetActive(false);
}

bool WaitProgressView::IsShown() const {
    return timerImage_ && timerImage_->ActiveInHierarchy();
}

float WaitProgressView::GetAngle() const {
    if (!timerImage_)
        return 0;
    // The turn about the image's own forward axis (z): Euler z in [0, 360).
    const float z = timerImage_->GetTransform().LocalEulerAngles().z;
    const float angle = std::fmod(z, 360.0f);
    // Half a degree of tolerance keeps a rounding error just above 0 from reading as almost a full
    // turn. A z of 330 gives -30.
    return angle > 0.5f ? angle - 360.0f : 0.0f;
}

void WaitProgressView::ShowAngle() {
    // The dots go round clockwise from the top; the lead dot is the one the turn has
    // reached, and each earlier dot is dimmer.
    std::vector<::stage::ui::Graphic*> dots;
    for (::stage::Object* child : timerImage_->Children())
        if (auto* dot = child->GetComponent<::stage::ui::Graphic>())
            dots.push_back(dot);
    if (dots.empty())
        return;
    const int count = static_cast<int>(dots.size());
    // An angle of -90 gives 90 / 30 = 3 steps, so the fourth dot leads in a ring of 12.
    const int steps = static_cast<int>(std::lround(-GetAngle() / -StepDegrees));
    const int lead = steps % count;
    for (int i = 0; i < count; ++i) {
        // Adding the count keeps the remainder from going negative: with lead 1 of 12, dot 11 is
        // (1 - 11 + 12) % 12 = 2 behind.
        const int behind = (lead - i + count) % count;
        // The opacity runs 1, 0.83, 0.66, 0.49, 0.32 and stays at 0.15 from the fifth dot behind.
        dots[i]->colour.a = std::max(0.15f, 1.0f - 0.17f * static_cast<float>(behind));
    }
}

}  // namespace varnholt::kestrane::core::stage_helpers

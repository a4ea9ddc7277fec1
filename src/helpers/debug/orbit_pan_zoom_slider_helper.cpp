/*
 * Ties six sliders and their labels to the live camera settings: three dampening values on the
 * touch input helper and three lerp speeds on the orbit, zoom and pan helper. Pairs is the shared
 * table of slider, label and handler, used to subscribe, unsubscribe and refresh. Values flow both
 * ways: ShowCurrentValues copies the camera settings into the controls, and the handlers write
 * slider changes back.
 */
#include "helpers/debug/orbit_pan_zoom_slider_helper.h"

#include <fmt/format.h>

#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/touch_player_camera_input_helper.h"
#include "stage/ui/slider.h"
#include "stage/ui/text.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<OrbitPanZoomSliderHelper>("OrbitPanZoomSliderHelper");
}

void OrbitPanZoomSliderHelper::Describe(::stage::Schema<OrbitPanZoomSliderHelper>& schema) {
    using S = OrbitPanZoomSliderHelper;
    schema.Field("orbitXSlider", &S::orbitXSlider_)
        .Field("orbitXText", &S::orbitXText_)
        .Field("orbitLerpSlider", &S::orbitLerpSlider_)
        .Field("orbitLerpText", &S::orbitLerpText_)
        .Field("zoomSlider", &S::zoomSlider_)
        .Field("zoomText", &S::zoomText_)
        .Field("zoomLerpSlider", &S::zoomLerpSlider_)
        .Field("zoomLerpText", &S::zoomLerpText_)
        .Field("panSlider", &S::panSlider_)
        .Field("panText", &S::panText_)
        .Field("panLerpSlider", &S::panLerpSlider_)
        .Field("panLerpText", &S::panLerpText_);
}

std::array<OrbitPanZoomSliderHelper::Pair, 6> OrbitPanZoomSliderHelper::Pairs() {
    using S = OrbitPanZoomSliderHelper;
    // The order matters beyond this table. ShowCurrentValues picks rows by number, even ones for
    // dampening and odd ones for lerp speeds, and subscriptions_ stores each handler id under its
    // row's index. Moving a row means changing those numbers too.
    return {{
        {&orbitXSlider_, &orbitXText_, &S::HandleOrbitSliderValueChangedX},
        {&orbitLerpSlider_, &orbitLerpText_, &S::HandleOrbitLerpSliderValueChanged},
        {&zoomSlider_, &zoomText_, &S::HandleZoomValueChanged},
        {&zoomLerpSlider_, &zoomLerpText_, &S::HandleZoomLerpSliderValueChanged},
        {&panSlider_, &panText_, &S::HandlePanValueChanged},
        {&panLerpSlider_, &panLerpText_, &S::HandlePanLerpSliderValueChanged},
    }};
}

void OrbitPanZoomSliderHelper::FindCameras() {
    // Searches only while the reference is empty, so a camera already found is kept and a missing
    // one is looked for again at the next enable.
    if (!playerCameraInputHelper_)
        playerCameraInputHelper_ = GetStage().FindObjectOfType<TouchPlayerCameraInputHelper>(true);
    if (!cameraOrbitZoomPanHelper_)
        cameraOrbitZoomPanHelper_ =
            GetStage().FindObjectOfType<::varnholt::core::stage::CameraOrbitZoomPanHelper>(true);
}

void OrbitPanZoomSliderHelper::Awake() {
    FindCameras();
    const auto pairs = Pairs();
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (::stage::ui::Slider* slider = pairs[i].slider->Get()) {
            // Copied out of the local table so that the lambda holds its own value; the table is
            // gone when Awake returns.
            const Handler handler = pairs[i].handler;
            subscriptions_[i] = slider->Changed.Add(
                [this, handler](::stage::ui::Slider&, float value) { (this->*handler)(value); });
        }
}

void OrbitPanZoomSliderHelper::OnEnable() {
    // The panel is kept across scene loads: a game's cameras come and go while it is hidden.
    FindCameras();
    // Before Start has run this does nothing, as Start shows the values itself. Later enables
    // refresh them, since the settings may have changed while the panel was hidden.
    if (started_)
        ShowCurrentValues();
}

void OrbitPanZoomSliderHelper::OnDestroy() {
    const auto pairs = Pairs();
    // Runs over the rows in the same order as Awake, so each slider gets back the id it handed
    // out. Sliders that are unset are skipped in both.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (::stage::ui::Slider* slider = pairs[i].slider->Get())
            slider->Changed.Remove(subscriptions_[i]);
}

void OrbitPanZoomSliderHelper::Start() {
    started_ = true;
    ShowCurrentValues();
}

void OrbitPanZoomSliderHelper::ShowCurrentValues() {
    const auto pairs = Pairs();
    // The two sources are checked apart: without the touch input helper, its three rows keep what
    // they showed while the lerp rows are still refreshed, and the other way round.
    if (TouchPlayerCameraInputHelper* input = playerCameraInputHelper_.Get()) {
        Show(pairs[0], input->GetOrbitDampeningX());
        Show(pairs[2], input->GetZoomDampening());
        Show(pairs[4], input->GetPanDampening());
    }
    if (auto* camera = cameraOrbitZoomPanHelper_.Get()) {
        Show(pairs[1], camera->GetOrbitLerpSpeed());
        Show(pairs[3], camera->GetZoomLerpSpeed());
        Show(pairs[5], camera->GetPanLerpSpeed());
    }
}

void OrbitPanZoomSliderHelper::Show(const Pair& pair, float value) {
    if (::stage::ui::Slider* slider = pair.slider->Get())
        slider->SetValue(value, false);
    // Written here directly, so the label is right without relying on the slider's handler. Slider
    // and label are each optional.
    SetValue(pair.text->Get(), value);
}

void OrbitPanZoomSliderHelper::SetValue(::stage::ui::Text* text, float value) {
    // Fixed at three decimals: 0.12345 shows as 0.123 and 2 as 2.000.
    if (text)
        text->SetText(fmt::format("{:.3f}", value));
}

void OrbitPanZoomSliderHelper::HandleOrbitSliderValueChangedX(float value) {
    // The label changes only when there is a helper to take the value, so it doesn't show a
    // dampening that was never applied. The zoom and pan handlers keep the same rule.
    if (TouchPlayerCameraInputHelper* input = playerCameraInputHelper_.Get()) {
        input->SetOrbitDampeningX(value);
        SetValue(orbitXText_.Get(), value);
    }
}

void OrbitPanZoomSliderHelper::HandleZoomValueChanged(float value) {
    if (TouchPlayerCameraInputHelper* input = playerCameraInputHelper_.Get()) {
        input->SetZoomDampening(value);
        SetValue(zoomText_.Get(), value);
    }
}

void OrbitPanZoomSliderHelper::HandlePanValueChanged(float value) {
    if (TouchPlayerCameraInputHelper* input = playerCameraInputHelper_.Get()) {
        input->SetPanDampening(value);
        SetValue(panText_.Get(), value);
    }
}

void OrbitPanZoomSliderHelper::HandleOrbitLerpSliderValueChanged(float value) {
    // Unlike the dampening handlers, the lerp handlers update the label even without a camera; it
    // then follows the slider alone, until ShowCurrentValues next finds a camera and overwrites
    // both.
    if (auto* camera = cameraOrbitZoomPanHelper_.Get())
        camera->SetOrbitLerpSpeed(value);
    SetValue(orbitLerpText_.Get(), value);
}

void OrbitPanZoomSliderHelper::HandleZoomLerpSliderValueChanged(float value) {
    if (auto* camera = cameraOrbitZoomPanHelper_.Get())
        camera->SetZoomLerpSpeed(value);
    SetValue(zoomLerpText_.Get(), value);
}

void OrbitPanZoomSliderHelper::HandlePanLerpSliderValueChanged(float value) {
    if (auto* camera = cameraOrbitZoomPanHelper_.Get())
        camera->SetPanLerpSpeed(value);
    SetValue(panLerpText_.Get(), value);
}

}  // namespace varnholt::kestrane::core::stage_helpers

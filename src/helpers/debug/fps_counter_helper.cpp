/*
 * Feeds the clock's frame times to an FPSCounterController, which is given this helper as its
 * display and can write the label through UpdateFPSView.
 */
#include "helpers/debug/fps_counter_helper.h"

#include "helpers/kestrane_exception.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<FPSCounterHelper>("FPSCounterHelper");
}

void FPSCounterHelper::Describe(::stage::Schema<FPSCounterHelper>& schema) {
    schema.Field("FPSText", &FPSCounterHelper::FPSText_);
}

void FPSCounterHelper::UpdateFPSView(const std::string& fpsString) {
    if (FPSText_)
        FPSText_->SetText(fpsString);
}

void FPSCounterHelper::Awake() {
    Owner().SetActive(false);
    ::stage::Object* root = &Owner();
    // Climbs to the topmost parent, so the whole tree that holds the display is kept, not just
    // this object.
    while (root->Parent())
        root = root->Parent();
    GetStage().KeepAcrossLoads(*root);
    // UpdateFPSView skips a missing label silently, so this is where a forgotten one shows up.
    if (!FPSText_)
        throw KestraneException("The Text component has not been assigned.");
}

void FPSCounterHelper::OnEnable() {
    fpsCounterController_.SetFPSCounterHelper(base::Ref<IFPSCounterHelper>(this));
}

void FPSCounterHelper::Start() {
    fpsCounterController_.Init();
}

void FPSCounterHelper::Update() {
    const ::stage::Clock& clock = GetStage().GetClock();
    fpsCounterController_.Update(clock.DeltaTime(), clock.TimeScale());
}

}  // namespace varnholt::kestrane::core::stage_helpers

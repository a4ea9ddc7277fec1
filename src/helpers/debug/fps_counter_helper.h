#pragma once
/// The frame-rate display: a label showing the frames a second, updated twice a
/// second. It deactivates its own object when it wakes and keeps it across scene
/// loads; it counts only while something (the debug panel's toggle) has it active.
///
/// Scene field: "FPSText", the label (required).

#include <string>

#include "base/ref.h"
#include "core/debug/fps_counter_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Text;
}

namespace varnholt::kestrane::core::stage_helpers {

class FPSCounterHelper : public ::stage::Component, public IFPSCounterHelper {
public:
    static void Describe(::stage::Schema<FPSCounterHelper>& schema);

    void UpdateFPSView(const std::string& fpsString) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    FPSCounterController fpsCounterController_;
    base::Ref<::stage::ui::Text> FPSText_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

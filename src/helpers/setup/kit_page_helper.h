#pragma once
/// Packing the powerup kit from a set-up screen: "Pack your kit" opens the kit screen
/// ("powerup_select") over the set-up screen, which steps aside meanwhile ("hidden");
/// "Done" closes it again. The kit screen's own camera and cards are moved "offset"
/// away, clear of the arena on show, and drawn over everything.

#include <array>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
namespace ui {
class Button;
}
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class KitPageHelper : public ::stage::Component {
public:
    static constexpr const char* KitScene = "powerup_select";

    static void Describe(::stage::Schema<KitPageHelper>& schema);

    void Awake() override;
    void OnDestroy() override;

    void OpenKit();
    void CloseKit();
    bool IsOpen() const { return open_; }

private:
    ::stage::Routine DoOpenKit();
    void ShowSetup(bool shown);

    base::Ref<::stage::ui::Button> openButton_;
    base::Ref<::stage::ui::Button> doneButton_;
    /// Shown only while the kit screen is open.
    base::Ref<::stage::Object> kitOverlay_;
    std::vector<base::Ref<::stage::Object>> hidden_;
    std::array<float, 3> offset_{0, -8000, 0};
    float kitCameraDepth_ = 8;
    base::HandlerId openClick_{};
    base::HandlerId doneClick_{};
    bool open_ = false;
    bool busy_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers

#pragma once
/// Two debug buttons that speed the game up or slow it down, one whole step of the time
/// scale a click, between 1 and 10.
///
/// Scene fields: "increaseSpeedButton", "decreaseSpeedButton".

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}

namespace varnholt::kestrane::core::stage_helpers {

class DefaultGameDebugGUIHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<DefaultGameDebugGUIHelper>& schema);

    static constexpr float kMaximumSpeed = 10;
    static constexpr float kMinimumSpeed = 1;

    /// Below 10: one more.
    void HandleIncreaseSpeedButtonClick();
    /// Above 1: one less.
    void HandleDecreaseSpeedButtonClick();

    void Awake() override;
    void OnDestroy() override;

private:
    base::Ref<::stage::ui::Button> increaseSpeedButton_;
    base::Ref<::stage::ui::Button> decreaseSpeedButton_;
    base::HandlerId increaseSubscription_{};
    base::HandlerId decreaseSubscription_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

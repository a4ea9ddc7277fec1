#pragma once
/// The panel a locked powerup's lock button opens: its picture, its name, and the tier
/// that unlocks it ("Hollow Points" + the text of "UNLOCK_INFO_KEY" + "2", joined as they
/// stand), with a close button. Hidden when it starts.
///
/// Scene fields: "powerupUnlockView" (the panel's object), "powerupImage",
/// "powerupNameText", "infoText", "closeButton". Without the panel or the close button
/// it throws when it wakes.

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/powerups/powerup_metadata.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}
namespace stage::ui {
class Button;
class Image;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core {
class IPowerupViewHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class PowerupUnlockInfoViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<PowerupUnlockInfoViewHelper>& schema);
    static constexpr const char* kUnlockInfoKey = "UNLOCK_INFO_KEY";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Shows the panel for an inventory view; throws a KestraneException for any other view.
    void Show(IPowerupViewHelper& view);
    void Hide();
    bool IsShown() const;
    void HandleCloseButtonClick();
    /// The record's name, the localized unlock text and its tier, without separators.
    std::string GetInfoText(const PowerupMetadata& metadata) const;

private:
    base::Ref<::stage::Object> powerupUnlockView_;
    base::Ref<::stage::ui::Image> powerupImage_;
    base::Ref<::stage::ui::Text> powerupNameText_;
    base::Ref<::stage::ui::Text> infoText_;
    base::Ref<::stage::ui::Button> closeButton_;
    base::HandlerId closeClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

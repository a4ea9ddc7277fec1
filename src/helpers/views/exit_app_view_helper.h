#pragma once
/// The quit-application dialog of the main menu: the menu's exit button shows
/// it, cancel closes it and confirm asks the stage to quit, which the program
/// then does. Sits on the dialog's own object; authored active, it hides itself
/// when it starts.
///
/// Scene fields: "cancelButton", "confirmButton"; made without one it throws.

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class ExitAppViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ExitAppViewHelper>& schema);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    /// For a scene button: the tap, then `Show`.
    void HandleExitButtonClick();

private:
    void HandleCancelButtonClick();
    void HandleConfirmButtonClick();

    base::Ref<::stage::ui::Button> cancelButton_;
    base::Ref<::stage::ui::Button> confirmButton_;
    base::HandlerId cancelClick_{};
    base::HandlerId confirmClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

#pragma once
/// The quit-game dialog: the exit button opens it, cancel closes it and confirm
/// leaves the running game through the game manager (an online game leaves its
/// room first), which loads the main menu. The component sits on the dialog's
/// own object, which it shows and hides; the exit button lives outside it.
/// Authored active: it hides itself when it starts.
///
/// Scene fields: "exitButton", "cancelButton", "confirmButton"; made without
/// one of them it throws naming the first one missing.

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class GameManagerHelper;

class ExitGameViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ExitGameViewHelper>& schema);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();

private:
    void HandleExitButtonClick();
    void HandleCancelButtonClick();
    void HandleConfirmButtonClick();

    base::Ref<::stage::ui::Button> exitButton_;
    base::Ref<::stage::ui::Button> cancelButton_;
    base::Ref<::stage::ui::Button> confirmButton_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::HandlerId exitClick_{};
    base::HandlerId cancelClick_{};
    base::HandlerId confirmClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

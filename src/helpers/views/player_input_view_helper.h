#pragma once
/// The unit action panel on the in-game canvas: the widgets of
/// `PlayerInputViewController`. It sits on the object of the player input,
/// whose `PlayerInputHelper` it serves; its child "Root" holds the widgets and
/// is shown and hidden, while the component stays active. Of the mode buttons
/// (scene field "inputModeButtons", element i the button of mode i) only the
/// one of the next mode after the current one shows. The panel is placed where
/// the game camera projects the followed unit, in screen pixels turned into
/// canvas units, on the unit's right or left, whichever hides less of itself under
/// the screen's edges and the views named in "keepClearOf", and within the
/// screen's height.
///
/// Scene fields: "inputModeButtons", "waitProgressView" (the hold spinner),
/// "cancelButton", "confirmButton", "keepClearOf" (names of the in-game views,
/// children of the views' canvas object, that draw over the panel). Made without the player input on its
/// object, the turn controller, "Root", or either button, it throws naming the
/// first one missing.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/views/player_input_view_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace stage

namespace varnholt::core::stage {
class CameraHelper;
}  // namespace varnholt::core::stage

namespace varnholt::kestrane::core::stage_helpers {

class PlayerInputHelper;
class PlayerInputModeButtonHelper;
class TurnControllerHelper;
class WaitProgressView;

class PlayerInputViewHelper : public ::stage::Component, public IPlayerInputViewHelper {
public:
    static void Describe(::stage::Schema<PlayerInputViewHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void EnableInputMode(PlayerInputModeId playerInputModeId) override;
    void DisableInputMode(PlayerInputModeId playerInputModeId) override;
    void FreezeInput() override;
    void UnfreezeInput() override;
    void Show(base::Ref<IUnitHelper> activeUnit) override;
    void Hide() override;
    void ShowTimer(const Vector3& xyz) override;
    void HideTimer() override;
    void Validate() override;
    void Invalidate() override;
    void UpdatePosition(const Vector3& activeUnitXYZ) override;
    void SetPosition(const Vector3& activeUnitXYZ) override;
    void EnableConfirm();
    void EnableCancel();

    PlayerInputViewController& GetController() { return playerInputViewController_; }
    ::stage::Object* GetRoot() const { return playerInputViewRoot_.Get(); }

private:
    void RefreshInputModeButtons();
    void HandleInputModeButtonClick(PlayerInputModeId inputMode);
    void HandleConfirmButtonClick();
    void HandleCancelButtonClick();
    PlayerInputModeButtonHelper* ButtonOf(PlayerInputModeId mode) const;

    /// A widget of "Root" and how far right of the unit's point it was authored.
    struct SideWidget {
        base::Ref<::stage::ui::RectTransform> rect;
        float x = 0;
    };

    PlayerInputViewController playerInputViewController_;
    std::vector<SideWidget> sideWidgets_;
    std::vector<std::string> keepClearOf_;
    std::vector<base::Ref<PlayerInputModeButtonHelper>> inputModeButtons_;
    base::Ref<WaitProgressView> waitProgressView_;
    base::Ref<::stage::ui::Button> cancelButton_;
    base::Ref<::stage::ui::Button> confirmButton_;
    base::Ref<PlayerInputHelper> playerTeamHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<::stage::Object> playerInputViewRoot_;
    base::Ref<::varnholt::core::stage::CameraHelper> gameCamera_;
    base::HandlerId cancelClick_{};
    base::HandlerId confirmClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

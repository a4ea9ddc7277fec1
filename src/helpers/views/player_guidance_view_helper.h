#pragma once
/// The overlay of the player's guidance: a button that shows or hides the suggestion
/// of the local player's team (`PlayerGuidanceHelper`), a hint text, and two markers
/// on the screen, one on the acting unit (the source) and one where the action goes
/// (the target). Guidance is given in campaign games only; elsewhere the text says
/// that none is available and no marker shows.
///
/// The overlay wakes hidden and inactive, becomes active when the game starts, and
/// shows nothing until the player presses the button. The markers follow their world
/// points on the main camera's screen.
///
/// Scene fields: "guidanceButton" (a button, whose click is bound to
/// "OnGuidanceButtonClick"), "targetHighlight", "sourceHightlight", "sourceImage" (the
/// source image is hidden with the others and never shown), "guidanceTextRoot",
/// "guidanceText".

#include <optional>
#include <string>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}
namespace stage::ui {
class Button;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core {
class IGameControllerHelper;
struct GameEventArgs;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class PlayerGuidanceHelper;
class TurnControllerHelper;
class UserDataHelper;

class PlayerGuidanceViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<PlayerGuidanceViewHelper>& schema);

    void Awake() override;
    void OnDestroy() override;
    /// Keeps the markers on their points while the camera moves.
    void LateUpdate() override;

    /// The shared button tap, then as `ToggleShow`.
    void OnGuidanceButtonClick();
    /// Shows the suggestion when it was hidden and hides it when it was shown.
    void ToggleShow();
    /// Guidance is given in campaign games.
    bool CanShow();
    /// Shows the text (the one shown already when none is given, or the localized
    /// "no guidance" text outside a campaign) and the markers, as far as the player's
    /// toggle and the suggestion allow.
    void TryShow(std::optional<std::string> guidanceText = std::nullopt);
    void Hide();
    void Initialise(base::Ref<IGameControllerHelper> gameController);
    void Destroy(base::Ref<IGameControllerHelper> gameController);

    void PlayerGuidanceHelper_OnBeginSuggestedAction(std::optional<Vector3> source,
                                                     std::optional<Vector3> target, std::string guidanceText);
    void PlayerGuidanceHelper_OnEndSuggestedAction();
    void GameController_OnGameStarted(const GameEventArgs& args);

    bool IsShown() const { return show_; }
    const std::optional<Vector3>& GetSource() const { return source_; }
    const std::optional<Vector3>& GetTarget() const { return target_; }

private:
    /// Puts the marker on the screen point of the world point; off the screen while
    /// the point lies behind the camera.
    void PlaceMarker(::stage::Object& marker, const Vector3& world);

    base::Ref<::stage::ui::Button> guidanceButton_;
    base::Ref<::stage::Object> targetHighlight_;
    base::Ref<::stage::Object> sourceHightlight_;
    base::Ref<::stage::Object> sourceImage_;
    base::Ref<::stage::Object> guidanceTextRoot_;
    base::Ref<::stage::ui::Text> guidanceText_;
    base::Ref<PlayerGuidanceHelper> playerGuidanceHelper_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<IGameControllerHelper> gameControllerHelper_;
    std::optional<Vector3> source_;
    std::optional<Vector3> target_;
    bool show_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers

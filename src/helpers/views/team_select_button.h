#pragma once
/// A team button of the scenario editor: a click ("OnClick", bound by the scene
/// data) makes its team ("teamId") the active one, with that team's turn begin,
/// so that the deploy buttons place that team's units. Once the game is created
/// the button of a team beyond the game's active teams stops taking presses.

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class GameManagerHelper;
class TurnControllerHelper;

class TeamSelectButton : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TeamSelectButton>& schema);

    void Awake() override;
    void OnDestroy() override;

    void OnClick();

private:
    void HandleGameCreated();

    int teamId_ = 0;
    base::Ref<::stage::ui::Button> button_;
    ::stage::Vec4 teamColor_{1, 1, 1, 1};
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::HandlerId gameCreated_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

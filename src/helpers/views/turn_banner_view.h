#pragma once
/// The banner under the resource counters that says whose turn it is: "Your turn" in
/// the colour of the player's team, or the playing team's name in its colour
/// ("Blue's turn"), from every turn begin on. The rules are `TurnBannerLineFor`'s.
///
/// Scene fields: "chip" (an image tinted in the team's colour), "label" (the text),
/// "teamColors" and "teamNames" (localization keys), four for every colour set in use:
/// team t of colour set s takes entry t + 4 x s.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/turn_controller/turn_event_args.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class TurnControllerHelper;

class TurnBannerView : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TurnBannerView>& schema);

    /// Hides the banner until the first turn; without a turn controller it stays hidden.
    void Awake() override;
    void OnDestroy() override;

    /// What the label shows now.
    const std::string& Line() const { return line_; }

private:
    void HandleTurnBegin(const TurnEventArgs& args);

    base::Ref<::stage::ui::Image> chip_;
    base::Ref<::stage::ui::Text> label_;
    std::vector<::stage::Vec4> teamColors_;
    std::vector<std::string> teamNames_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::HandlerId turnBeginHandler_;
    std::string line_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

#pragma once
/// The banner under the resource counters that says whose turn it is: "Your turn" in
/// the colour of the player's team, or the playing team's name in its colour
/// ("Blue's turn"), from every turn begin on; when the game ends, who has won ("You
/// win", "Blue wins"). The rules are `TurnBannerLineFor`'s and `GameOverLineFor`'s.
///
/// Scene fields: "chip" (an image tinted in the team's colour), "label" (the text),
/// "teamColors" and "teamNames" (localization keys), four for every colour set in use:
/// team t of colour set s takes entry t + 4 x s.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_controller/game_event_args.h"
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
class GameControllerHelper;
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
    void HandleGameEnded();
    /// The team played at this screen, or -1 (an AI-only game, people sharing it).
    int LocalTeamId() const;
    /// The team's name, by colour set, from the localization.
    std::string TeamName(int teamId) const;
    std::size_t ColourIndex(int teamId) const;
    /// The localized line of `key` with the team's name for "{team}".
    std::string Filled(const std::string& key, const std::string& team) const;
    /// Shows the line, with the chip in the team's colour (kept for -1).
    void Show(std::string line, int teamId);

    base::Ref<::stage::ui::Image> chip_;
    base::Ref<::stage::ui::Text> label_;
    std::vector<::stage::Vec4> teamColors_;
    std::vector<std::string> teamNames_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::HandlerId turnBeginHandler_;
    base::HandlerId gameEndedHandler_;
    bool over_ = false;
    std::string line_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

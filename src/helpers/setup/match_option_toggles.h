#pragma once
/// The values behind the match set-up's own option toggles, one small component on each
/// toggle's object; the set-up screen reads the one of the toggle that is on:
/// - `GameModeViewHelper`: the game mode;
/// - `UnitCountToggleHelper`: the starting units per placement;
/// - `TeamTypeViewHelper`: who plays a team slot;
/// - `PlayerTeamToggleHelper`: the team slot the local player takes.
/// Each one's `OnTogglePressed` plays the button tap; the scene binds it to the toggle.
/// (The colour-set and unit-kind toggles are shared with the other set-up screens.)
///
/// `TeamTypesViewHelper` shows each team slot's picture in the configured colour set.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"
#include "helpers/views/menu_widgets.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
class Toggle;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

/// The tap every option toggle plays.
class OptionToggleHelper : public ::stage::Component {
public:
    void OnTogglePressed();
};

class GameModeViewHelper : public OptionToggleHelper {
public:
    static void Describe(::stage::Schema<GameModeViewHelper>& schema);
    GameModeId gameMode = GameModeId::CaptureTheBase;
};

class UnitCountToggleHelper : public OptionToggleHelper {
public:
    static void Describe(::stage::Schema<UnitCountToggleHelper>& schema);
    int unitCount = 0;
};

class TeamTypeViewHelper : public OptionToggleHelper {
public:
    static void Describe(::stage::Schema<TeamTypeViewHelper>& schema);
    PlayerTypeId playerType = PlayerTypeId::None;
};

class PlayerTeamToggleHelper : public OptionToggleHelper {
public:
    static void Describe(::stage::Schema<PlayerTeamToggleHelper>& schema);
    int teamIndex = 0;
};

/// Each team image shows sprite i of the configured colour set when it starts
/// (`teamSprites` for set -1); a later change of the colour set is not shown.
class TeamTypesViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<TeamTypesViewHelper>& schema);
    void Start() override;

private:
    std::vector<base::Ref<::stage::ui::Image>> teamImages_;
    std::vector<std::string> teamSprites_;
    std::vector<TeamSpriteSet> teamSpritesSet_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

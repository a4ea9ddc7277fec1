#pragma once
/// The rules of the match set-up's team options, on the state of its toggles: who
/// plays each of the four team slots, which slot the local player takes, which AI
/// difficulty is chosen, and which unit kinds may be deployed. The set-up screen reads
/// its toggles into `TeamSlot`s, asks these rules, and sets its toggles from the answers.
///
/// A game needs two played slots (not `None`), at least one `Human` slot, and the local
/// player's team on one of the `Human` slots.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/game_config/expertise_setting.h"
#include "core/game_config/player_type_id.h"

namespace varnholt::kestrane::core {

/// A team slot as its toggles stand.
struct TeamSlot {
    /// The player type of the slot's first toggle that is on; none when none is.
    std::optional<PlayerTypeId> type;
    /// The slot has a player-team toggle, and whether it is on.
    bool hasPlayerToggle = false;
    bool playerToggleOn = false;
};

/// What a toggle is to become.
struct ToggleState {
    bool interactable = false;
    bool on = false;
    bool operator==(const ToggleState&) const = default;
};

class MatchSetupRules {
public:
    /// The slot's player type; `KestraneException` "No active toggles." when none of
    /// its toggles is on (or there is no such slot).
    static PlayerTypeId GetTeamType(std::span<const TeamSlot> slots, int slot);
    /// Slots that are played (not `None`), and slots played by a person.
    static int GetTeamCount(std::span<const TeamSlot> slots);
    static int GetHumanTeamCount(std::span<const TeamSlot> slots);
    /// The first slot whose player-team toggle is on; -1 when there is none.
    static int GetPlayerTeam(std::span<const TeamSlot> slots);
    /// Some `Human` slot has its player-team toggle on.
    static bool ValidatePlayerTeamSet(std::span<const TeamSlot> slots);
    /// Two played slots, one of them `Human`, and the player's team set on a `Human` slot.
    static bool ValidateTeams(std::span<const TeamSlot> slots);
    /// Play can be pressed: on the last option page, with valid teams. The screen asks
    /// again after every change of the teams, not only on a page change.
    static bool CanPlay(bool onLastPage, std::span<const TeamSlot> slots);
    /// The player-team toggles for a `defaultPlayer`: a `Human` slot's toggle can be
    /// pressed, and is switched on when it is that slot (`on` false: left as it is);
    /// any other slot's is off and cannot be pressed. None for a slot without one.
    static std::vector<std::optional<ToggleState>> PlayerTeamToggles(std::span<const TeamSlot> slots,
                                                                     int defaultPlayer);
    /// When no `Human` slot holds the player's team, the first `Human` slot with a
    /// player-team toggle, whose toggle is to be switched on; none otherwise.
    static std::optional<int> TryPlayerTeamSet(std::span<const TeamSlot> slots);
    /// The difficulty toggles of a slot: for an `AI` slot each can be pressed and the
    /// one of the configured difficulty is on; for any other slot all are off and
    /// cannot be pressed.
    static std::vector<ToggleState> DifficultyToggles(PlayerTypeId slotType, ExpertiseSetting configured,
                                                      std::span<const ExpertiseSetting> toggles);
    /// The configuration's allowed unit names after the unit-kind toggles: name i is
    /// toggle i's name when it is on, the empty text when it is off; names past the
    /// toggles stay. `KestraneException` when there are more toggles than names, or a
    /// toggle names a kind the game does not have.
    static std::vector<std::string> AllowedUnitNames(std::vector<std::string> current,
                                                     std::span<const std::string> names,
                                                     const std::vector<bool>& on);
};

}  // namespace varnholt::kestrane::core

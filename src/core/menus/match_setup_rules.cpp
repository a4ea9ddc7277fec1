/*
 * Answers each question from the slots passed in and keeps nothing between calls. The counts and
 * validations read types through GetTeamType, which throws on a slot without one, so an unset slot
 * ends the scan instead of being skipped. GetPlayerTeam looks at the player toggles alone.
 */
#include "core/menus/match_setup_rules.h"

#include "core/kestrane_exception.h"
#include "core/unit/unit_type.h"

namespace varnholt::kestrane::core {

PlayerTypeId MatchSetupRules::GetTeamType(std::span<const TeamSlot> slots, int slot) {
    // The range tests run first, so a negative slot is never cast to a huge index.
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[static_cast<std::size_t>(slot)].type)
        throw KestraneException("No active toggles.");
    return *slots[static_cast<std::size_t>(slot)].type;
}

int MatchSetupRules::GetTeamCount(std::span<const TeamSlot> slots) {
    int count = 0;
    for (int t = 0; t < static_cast<int>(slots.size()); ++t)
        if (GetTeamType(slots, t) != PlayerTypeId::None)
            ++count;
    return count;
}

int MatchSetupRules::GetHumanTeamCount(std::span<const TeamSlot> slots) {
    int count = 0;
    for (int t = 0; t < static_cast<int>(slots.size()); ++t)
        if (GetTeamType(slots, t) == PlayerTypeId::Human)
            ++count;
    return count;
}

// The slot's type is not considered: an AI slot with its player toggle on is returned here, yet
// does not satisfy ValidatePlayerTeamSet.
int MatchSetupRules::GetPlayerTeam(std::span<const TeamSlot> slots) {
    for (int t = 0; t < static_cast<int>(slots.size()); ++t)
        if (slots[static_cast<std::size_t>(t)].hasPlayerToggle &&
            slots[static_cast<std::size_t>(t)].playerToggleOn)
            return t;
    return -1;
}

bool MatchSetupRules::ValidatePlayerTeamSet(std::span<const TeamSlot> slots) {
    for (int t = 0; t < static_cast<int>(slots.size()); ++t) {
        const TeamSlot& slot = slots[static_cast<std::size_t>(t)];
        if (GetTeamType(slots, t) == PlayerTypeId::Human && slot.hasPlayerToggle && slot.playerToggleOn)
            return true;
    }
    return false;
}

bool MatchSetupRules::ValidateTeams(std::span<const TeamSlot> slots) {
    // Human with its player toggle on, AI, None, None gives 2 played and 1 human, so it passes.
    // Human and three None gives 1 played and fails at the first test.
    return GetTeamCount(slots) >= 2 && GetHumanTeamCount(slots) >= 1 && ValidatePlayerTeamSet(slots);
}

bool MatchSetupRules::CanPlay(bool onLastPage, std::span<const TeamSlot> slots) {
    // Before the last page the slots are not read, so unset ones do not throw there.
    return onLastPage && ValidateTeams(slots);
}

std::vector<std::optional<ToggleState>> MatchSetupRules::PlayerTeamToggles(std::span<const TeamSlot> slots,
                                                                           int defaultPlayer) {
    // Every entry starts empty and stays so for a slot without a toggle. For Human, AI, Human, all
    // with toggles, and default 2, the results are {true, false}, {false, false}, {true, true}.
    std::vector<std::optional<ToggleState>> states(slots.size());
    for (int t = 0; t < static_cast<int>(slots.size()); ++t) {
        if (!slots[static_cast<std::size_t>(t)].hasPlayerToggle)
            continue;
        if (GetTeamType(slots, t) == PlayerTypeId::Human)
            states[static_cast<std::size_t>(t)] = ToggleState{true, t == defaultPlayer};
        else
            states[static_cast<std::size_t>(t)] = ToggleState{false, false};
    }
    return states;
}

std::optional<int> MatchSetupRules::TryPlayerTeamSet(std::span<const TeamSlot> slots) {
    // An empty result has two meanings: the team is already set, or no Human slot has a toggle to
    // switch on.
    if (ValidatePlayerTeamSet(slots))
        return std::nullopt;
    for (int t = 0; t < static_cast<int>(slots.size()); ++t)
        if (slots[static_cast<std::size_t>(t)].hasPlayerToggle &&
            GetTeamType(slots, t) == PlayerTypeId::Human)
            return t;
    return std::nullopt;
}

std::vector<ToggleState> MatchSetupRules::DifficultyToggles(PlayerTypeId slotType,
                                                            ExpertiseSetting configured,
                                                            std::span<const ExpertiseSetting> toggles) {
    std::vector<ToggleState> states;
    states.reserve(toggles.size());
    // The results keep the order of `toggles`. If none matches the configured difficulty, none is
    // on.
    for (ExpertiseSetting setting : toggles)
        states.push_back(slotType == PlayerTypeId::AI ? ToggleState{true, setting == configured}
                                                      : ToggleState{false, false});
    return states;
}

std::vector<std::string> MatchSetupRules::AllowedUnitNames(std::vector<std::string> current,
                                                           std::span<const std::string> names,
                                                           const std::vector<bool>& on) {
    // Checked up front because the loop writes current[i] for each toggle.
    if (names.size() > current.size())
        throw KestraneException("There are more unit type toggles than allowed unit names.");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A name is checked even when its toggle is off. `current` is the function's own copy, so
        // a throw returns no half-changed list.
        if (!ParseUnitType(names[i]))
            throw KestraneException("Unknown unit type on a Unit Type Toggle: " + names[i]);
        // Matching is by position, and a missing entry in `on` counts as off. With three current
        // names, two toggles and `on` = {true}, entry 0 takes its toggle's name, entry 1 becomes
        // empty and entry 2 stays.
        current[i] = i < on.size() && on[i] ? names[i] : std::string();
    }
    return current;
}

}  // namespace varnholt::kestrane::core

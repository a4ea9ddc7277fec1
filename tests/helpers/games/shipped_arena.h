#pragma once
/// The shipped Forest arena ("arena_forest") with the shipped unit kinds, for whole
/// games: the built content folder (real physics, the baked navigation mesh, the real
/// start-up and "game_managers" scenes), plus the one thing a headless stage lacks: a
/// main menu to return to.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/configured_battle.h"
#include "helpers/arenas/arena_helper.h"
#include "stage/world/component.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace shipped_arena {

inline constexpr const char* kScene = "arena_forest";

inline ::stage::StageOptions Options() {
    return {.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)};
}

/// The scene a quit game returns to.
inline void AddContent(::stage::Stage& stage) {
    stage.GetContent().AddText("scenes/main_menu_vr.json", R"({"objects": [{"name": "Menu"}]})");
}

/// Starts a match on the arena between the players of the four slots, each played
/// placement with `startUnitCount` units, and ticks until it runs; false when it does
/// not within 900 frames. `AddContent` first.
inline bool StartMatch(::stage::Stage& stage, game::ConfiguredBattle& battle,
                       const std::array<varnholt::kestrane::core::PlayerTypeId, 4>& players,
                       int startUnitCount, std::uint64_t seed) {
    game::BattleSettings settings;
    settings.arenaScene = kScene;
    settings.playerTypes = players;
    settings.startUnitCount = startUnitCount;
    settings.seed = seed;
    battle.Start(settings);
    for (int frame = 0; frame < 900 && !battle.IsRunning(); ++frame)
        stage.Tick(1.0f / 60);
    return battle.IsRunning();
}

/// A quiet stage with the main menu to return to, and a match of two people with
/// `startUnitCount` units a placement, running; false when it does not start.
inline bool StartTwoPlayerMatch(::stage::Stage& stage, game::ConfiguredBattle& battle, int startUnitCount = 1,
                                std::uint64_t seed = game::BattleSettings{}.seed) {
    using varnholt::kestrane::core::PlayerTypeId;
    stage.Log().ClearSinks();
    AddContent(stage);
    return StartMatch(stage, battle,
                      {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None},
                      startUnitCount, seed);
}

/// The logged errors: a shipped game logs none.
inline std::vector<std::string> UnexpectedErrors(::stage::Stage& stage) {
    return stage.Log().Errors();
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

/// The arena's template (in its "Templates", which placements and deployments copy) of a shipped kind
/// ("Rifleman", "Gunner", ...).
inline ::stage::Object* Template(::stage::Stage& stage, const std::string& kind) {
    auto* arena = stage.FindObjectOfType<varnholt::kestrane::core::stage_helpers::ArenaHelper>(true);
    return arena ? arena->Owner().FindChild("Templates/" + kind) : nullptr;
}

}  // namespace shipped_arena

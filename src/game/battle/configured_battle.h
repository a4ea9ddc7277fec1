#pragma once
/// Starts a battle the way the set-up screens will: given an arena scene, a game mode,
/// the player types of the four slots, the player's team and a seed, it loads the
/// start-up scene (an online game the "multiplayer" scene before it, unless its room is
/// already there), "game_managers" and the arena, fills the game configuration,
/// enables the arena, loads the in-game views ("game_gui") beside it and has the game
/// manager create the game. `End` quits it through
/// the game manager, which returns to the main menu and takes the running game's
/// components with it, so that the next `Start` on the same stage begins from nothing.
///
/// The caller owns the clock: after `Start` it ticks the stage until `IsRunning`,
/// after `End` until `HasEnded`. The stage outlives this object.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_config/expertise_setting.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/map_type_id.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"

namespace stage {
class Stage;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {
class GameManagerHelper;
}  // namespace varnholt::kestrane::core::stage_helpers

namespace game {

struct BattleSettings {
    /// The scene with the register, the configuration and the profile.
    std::string startupScene = "preload";
    std::string arenaScene;
    varnholt::kestrane::core::GameTypeId gameType = varnholt::kestrane::core::GameTypeId::Match;
    varnholt::kestrane::core::GameModeId gameMode = varnholt::kestrane::core::GameModeId::CaptureTheBase;
    std::array<varnholt::kestrane::core::PlayerTypeId, 4> playerTypes{
        varnholt::kestrane::core::PlayerTypeId::Human, varnholt::kestrane::core::PlayerTypeId::AI,
        varnholt::kestrane::core::PlayerTypeId::None, varnholt::kestrane::core::PlayerTypeId::None};
    int playerTeam = 0;
    /// The difficulty of each slot's AI team; Unknown keeps the configuration's own.
    std::array<varnholt::kestrane::core::ExpertiseSetting, 4> expertise{
        varnholt::kestrane::core::ExpertiseSetting::Unknown,
        varnholt::kestrane::core::ExpertiseSetting::Unknown,
        varnholt::kestrane::core::ExpertiseSetting::Unknown,
        varnholt::kestrane::core::ExpertiseSetting::Unknown};
    /// Scoring and the rewards of a win depend on it.
    varnholt::kestrane::core::MapTypeId mapType = varnholt::kestrane::core::MapTypeId::Free;
    /// Units each played placement starts with; 0 keeps the configuration's own.
    int startUnitCount = 0;
    /// The in-game views, loaded once the arena is enabled; empty for none.
    std::string guiScene = "game_gui";
    /// Views loaded after those, in order: "tutorial_gui" for a tutorial.
    std::vector<std::string> moreGuiScenes;
    std::uint64_t seed = 0x5eed;
};

class ConfiguredBattle {
public:
    explicit ConfiguredBattle(stage::Stage& stage) : stage_(stage) {}

    /// `Load`, then `Create`.
    void Start(const BattleSettings& settings);
    /// Loads the scenes, fills the configuration and enables the arena, within this
    /// call. An online game brings its networked teams and turn order between `Load`
    /// and `Create`. Throws `std::runtime_error` naming a scene or part that is missing.
    void Load(const BattleSettings& settings);
    /// Has the game manager create the configured game; it builds over the next frames.
    void Create();
    /// The game controller has started the game.
    bool IsRunning() const;
    /// Quits the running game through the game manager.
    void End();
    /// The main menu has loaded and the game manager with the running game is gone.
    bool HasEnded() const;

    varnholt::kestrane::core::stage_helpers::GameManagerHelper* Manager() const;

    static constexpr const char* kManagersScene = "game_managers";
    static constexpr const char* kMainMenuScene = "main_menu_vr";
    /// The room layer of online games; loaded first when the stage has no room yet.
    static constexpr const char* kMultiplayerScene = "multiplayer";

private:
    stage::Stage& stage_;
    /// What `Load` was given; Replay starts from it again.
    BattleSettings settings_;
    varnholt::kestrane::core::GameTypeId gameType_ = varnholt::kestrane::core::GameTypeId::Match;
    bool ending_ = false;
};

}  // namespace game

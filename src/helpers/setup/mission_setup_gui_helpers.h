#pragma once
/// The set-up screens with fixed teams, the local player (slot 0) against one computer
/// team (slot 1):
/// - `DefaultMissionSetupGUIHelper`, a campaign's missions: each arena of the map is a
///   mission, never shown locked. Its pages choose the computer's difficulty, the unit
///   kinds allowed and the colour set; Play is pressed on the carousel's last page.
/// - `DefaultTutorialSetupGUIHelper`, the tutorials: each arena of the tutorial map's
///   collection is a lesson, locked until the one before it is done. Play can be
///   pressed once the first lesson is on show; the game brings "tutorial_gui" with it.
///
/// Both builds write the fixed teams and the game mode, load "game_gui" beside the
/// arena, ask the game manager for the game and then remove the preview and the screen.

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "helpers/setup/arena_setup_gui_helper.h"
#include "stage/world/routine.h"

namespace stage::ui {
class Toggle;
class ToggleGroup;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;

class DefaultMissionSetupGUIHelper : public DefaultArenaSetupGUIHelper {
public:
    static void Describe(::stage::Schema<DefaultMissionSetupGUIHelper>& schema);

    void Awake() override;
    void OnDisable() override {}
    void OnDestroy() override;

    void UpdateGameOptionContainers(int optionIndex) override;
    void BuildGame() override;
    void UpdateArenaView(base::Ref<IArenaHelper> arena) override;

    void InitialiseControls();
    void InitialiseDefaults();
    void UpdateUnitTypes();
    void UpdateColorSet();
    void UpdateGameDifficulty();
    void SetUnitTypes(GameConfigHelper& config);
    void SetColorSet(GameConfigHelper& config);
    void SetAITeamDifficulty(GameConfigHelper& config);
    void HandleUnitTypeToggleChanged(bool on);
    void HandleToggleValueChanged(bool on);
    void HandleColorSetToggleChanged(bool on);
    void RemoveListeners();

private:
    ::stage::Routine DoBuildGame();
    void Bind(const base::Ref<::stage::ui::ToggleGroup>& group,
              void (DefaultMissionSetupGUIHelper::*handler)(bool));

    base::Ref<::stage::ui::ToggleGroup> teamDifficultyToggleGroup_;
    base::Ref<::stage::ui::ToggleGroup> unitTypesToggleGroup_;
    base::Ref<::stage::ui::ToggleGroup> colorSetToggleGroup_;
    std::vector<std::pair<base::Ref<::stage::ui::Toggle>, base::HandlerId>> toggleChanges_;
};

class DefaultTutorialSetupGUIHelper : public DefaultArenaSetupGUIHelper {
public:
    static constexpr const char* TutorialGUIScene = "tutorial_gui";

    static void Describe(::stage::Schema<DefaultTutorialSetupGUIHelper>& schema);

    /// The tutorials are reached from the main menu, and Back returns there.
    void Awake() override;
    void Start() override;
    std::vector<base::Ref<IArenaHelper>> GetArenaCollection() override;
    void BuildGame() override;
    void HandleArenaLoaded() override;

private:
    ::stage::Routine DoBuildGame();
};

}  // namespace varnholt::kestrane::core::stage_helpers

#pragma once
/// The match set-up screen: besides the arena the player picks the game mode, the
/// starting units, the colour set, the unit kinds that may be deployed, who plays each
/// of the four team slots, which slot is the player's own and each AI's difficulty.
/// Every choice goes into the game configuration as it is made, and all of them again
/// on every page change. Play can be pressed on the carousel's last page while the
/// teams are valid, and is checked again whenever the teams change. The arena shown is
/// open once the map's mission after it is unlocked; a locked arena hides Play and Next.
/// The online set-up builds on it with its own pages and build.

#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/menus/match_setup_rules.h"
#include "helpers/setup/arena_setup_gui_helper.h"

namespace stage::ui {
class Toggle;
class ToggleGroup;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class DefaultMatchSetupGUIHelper : public DefaultArenaSetupGUIHelper {
public:
    static void Describe(::stage::Schema<DefaultMatchSetupGUIHelper>& schema);

    void Awake() override;
    void OnDestroy() override;

    void BuildGame() override;
    void UpdateArenaView(base::Ref<IArenaHelper> arena) override;
    void HandleMenuChanged(int menu) override;

    virtual void HandlePlayerTypeToggleChanged(bool value);
    virtual void HandleTeamTypeToggleChanged(bool value);
    virtual void HandleTeamDifficultyToggleChanged(bool value);

    void HandlGameModeToggleChanged(bool value);
    void HandleUnitCountToggleChanged(bool value);
    void HandleUnitTypeToggleChanged(bool value);
    void HandleColorSetToggleChanged(bool value);

    void UpdateUnitCount();
    void UpdateColorSet();
    void UpdateGameMode();
    void UpdatePlayerTypes();
    void UpdateUnitTypes();
    void UpdateTeamDifficulties();

    void SetGameType(GameConfigHelper& config);
    void SetUnitCount(GameConfigHelper& config);
    void SetColorSet(GameConfigHelper& config);
    void SetUnitTypes(GameConfigHelper& config);
    void SetPlayerTypes(GameConfigHelper& config);
    void SetTeamDifficulties(GameConfigHelper& config);

    PlayerTypeId GetTeamType(int teamIndex);
    int GetTeamCount();
    int GetHumanTeamCount();
    ::stage::ui::Toggle* GetTeamPlayerToggle(int teamIndex);
    int GetPlayerTeam();
    bool ValidatePlayerTeamSet();
    bool ValidateTeams();
    void ValidatePlayerTeamToggles(int defaultPlayer);
    void TryPlayerTeamSet();
    void ValidateGameStart();

    int GetTeamTogglesIndex() const { return teamTogglesIndex_; }

protected:
    void InitialiseControls();
    void InitialiseDefaults();
    void RemoveListeners();
    /// The team slots as their toggles stand.
    std::vector<TeamSlot> ReadTeamSlots();
    /// The carousel shows its last page (or there is no carousel to page).
    bool OnLastPage() const;

    base::Ref<::stage::ui::ToggleGroup> gameTypeToggleGroup_;
    std::vector<base::Ref<::stage::ui::ToggleGroup>> teamTypeToggleGroups_;
    base::Ref<::stage::ui::ToggleGroup> playerTeamToggleGroup_;
    std::vector<base::Ref<::stage::ui::ToggleGroup>> teamDifficultyToggleGroups_;
    base::Ref<::stage::ui::ToggleGroup> startUnitsToggleGroup_;
    base::Ref<::stage::ui::ToggleGroup> colorSetToggleGroup_;
    base::Ref<::stage::ui::ToggleGroup> unitTypesToggleGroup_;
    int teamTogglesIndex_ = 3;

private:
    struct Binding {
        base::Ref<::stage::ui::Toggle> toggle;
        base::HandlerId id{};
    };
    void Bind(const base::Ref<::stage::ui::ToggleGroup>& group,
              void (DefaultMatchSetupGUIHelper::*handler)(bool), std::vector<Binding>& into);
    static void Unbind(std::vector<Binding>& bindings);
    ::stage::Routine DoBuildGame();

    /// While the screen sets its own toggles, their handlers stay quiet.
    struct SettingToggles {
        explicit SettingToggles(DefaultMatchSetupGUIHelper& screen)
            : screen(screen), was(screen.settingToggles_) {
            screen.settingToggles_ = true;
        }
        ~SettingToggles() { screen.settingToggles_ = was; }
        DefaultMatchSetupGUIHelper& screen;
        bool was;
    };

    bool settingToggles_ = false;
    std::vector<Binding> optionBindings_;
    std::vector<Binding> teamBindings_;
    std::vector<Binding> difficultyBindings_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

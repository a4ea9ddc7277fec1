/*
 * Drives two set-up screens that turn the player's choices into a game configuration and then
 * start the game. The mission screen binds handlers to its toggles in Awake; a handler rereads its
 * whole group and writes the result to gameConfigHelper_. The tutorial screen has no toggles of
 * its own and holds Play back until the arena has loaded. On either screen BuildGame starts a
 * routine that writes the fixed teams, waits for the game scene, creates the game and then removes
 * the screen.
 */
#include "helpers/setup/mission_setup_gui_helpers.h"

#include "core/game_config/expertise_setting.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"
#include "helpers/arenas/arena_collection_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/setup/option_toggles.h"
#include "helpers/views/back_button_gui_helper.h"
#include "helpers/views/menu_widgets.h"
#include "stage/ui/button.h"
#include "stage/ui/carousel_menu.h"
#include "stage/ui/image.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/text.h"
#include "stage/ui/toggle.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// The constant is there for its initialiser, which registers both components as the program's
// statics are set up. The second call is made only if the first returns true.
const bool registered =
    ::stage::RegisterComponent<DefaultMissionSetupGUIHelper>("DefaultMissionSetupGUIHelper") &&
    ::stage::RegisterComponent<DefaultTutorialSetupGUIHelper>("DefaultTutorialSetupGUIHelper");

constexpr std::string_view GameGUIScene = "game_gui";
constexpr std::string_view MainMenuScene = "main_menu_vr";

}  // namespace

// ---------------------------------------------------------------- missions

void DefaultMissionSetupGUIHelper::Describe(::stage::Schema<DefaultMissionSetupGUIHelper>& schema) {
    DescribeDefaultArenaSetup(schema);
    schema.Field("teamDifficultyToggleGroup", &DefaultMissionSetupGUIHelper::teamDifficultyToggleGroup_)
        .Field("unitTypesToggleGroup", &DefaultMissionSetupGUIHelper::unitTypesToggleGroup_)
        .Field("colorSetToggleGroup", &DefaultMissionSetupGUIHelper::colorSetToggleGroup_);
}

void DefaultMissionSetupGUIHelper::Awake() {
    // The base part goes first: both steps after it go through gameConfigHelper_, so that
    // reference has to be set by the time the base Awake returns.
    DefaultArenaSetupGUIHelper::Awake();
    InitialiseControls();
    InitialiseDefaults();
}

void DefaultMissionSetupGUIHelper::OnDestroy() {
    DefaultArenaSetupGUIHelper::OnDestroy();
    // After a successful build the list is already empty and this does nothing. Otherwise it
    // detaches the handlers, which hold a bare this pointer and must not outlive the helper.
    RemoveListeners();
}

// Attaches one member function to each toggle below the group and keeps the toggle with its
// handler id, the pair RemoveListeners needs to undo it.
void DefaultMissionSetupGUIHelper::Bind(const base::Ref<::stage::ui::ToggleGroup>& group,
                                        void (DefaultMissionSetupGUIHelper::*handler)(bool)) {
    if (!group)
        return;
    for (::stage::ui::Toggle* toggle : TogglesUnder(group))
        toggleChanges_.emplace_back(
            toggle,
            toggle->Changed.Add([this, handler](::stage::ui::Toggle&, bool on) { (this->*handler)(on); }));
}

void DefaultMissionSetupGUIHelper::InitialiseControls() {
    // Units start out allowed: each toggle's unit name goes to the slot with the toggle's
    // position, so the third toggle fills allowed[2]. The list grows when it is shorter than the
    // toggles, and entries past the last toggle keep what they held.
    if (unitTypesToggleGroup_) {
        std::vector<std::string> allowed = gameConfigHelper_->GetAllowedUnitTypes();
        const std::vector<::stage::ui::Toggle*> toggles = TogglesUnder(unitTypesToggleGroup_);
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            auto* unitType = toggles[i]->GetComponent<UnitTypeToggleHelper>();
            if (!unitType)
                throw KestraneException("Unit Type Toggle must have a Unit Type Toggle Helper.");
            // Enable switches the toggle on before Bind has attached the handlers below, so this
            // does not set off UpdateUnitTypes while the list is half filled.
            unitType->Enable();
            if (allowed.size() <= i)
                allowed.resize(i + 1);
            allowed[i] = unitType->GetUnitName();
        }
        gameConfigHelper_->SetAllowedUnits(allowed);
    }
    Bind(unitTypesToggleGroup_, &DefaultMissionSetupGUIHelper::HandleUnitTypeToggleChanged);
    Bind(teamDifficultyToggleGroup_, &DefaultMissionSetupGUIHelper::HandleToggleValueChanged);
    Bind(colorSetToggleGroup_, &DefaultMissionSetupGUIHelper::HandleColorSetToggleChanged);
}

void DefaultMissionSetupGUIHelper::InitialiseDefaults() {
    gameConfigHelper_->SetTeam(0, PlayerTypeId::Human);
    gameConfigHelper_->SetTeam(1, PlayerTypeId::AI);
    // Slot 1 keeps Normal until a difficulty toggle changes and SetAITeamDifficulty finds one that
    // is on.
    gameConfigHelper_->SetTeamDifficulty(1, ExpertiseSetting::Normal);
}

void DefaultMissionSetupGUIHelper::RemoveListeners() {
    for (auto& [toggle, id] : toggleChanges_)
        if (toggle)
            toggle->Changed.Remove(id);
    toggleChanges_.clear();
}

void DefaultMissionSetupGUIHelper::UpdateGameOptionContainers(int) {
    UpdateUnitTypes();
    UpdateColorSet();
}

void DefaultMissionSetupGUIHelper::UpdateUnitTypes() {
    SetUnitTypes(*gameConfigHelper_);
}

void DefaultMissionSetupGUIHelper::UpdateColorSet() {
    SetColorSet(*gameConfigHelper_);
}

void DefaultMissionSetupGUIHelper::UpdateGameDifficulty() {
    SetAITeamDifficulty(*gameConfigHelper_);
}

// Rebuilds the list from the toggles' present state. A toggle that is off blanks its slot instead
// of dropping it, so the others keep their positions: with three toggles and the middle one off,
// slots 0 and 2 hold names and slot 1 does not.
void DefaultMissionSetupGUIHelper::SetUnitTypes(GameConfigHelper& config) {
    if (!unitTypesToggleGroup_)
        return;
    std::vector<std::string> allowed = config.GetAllowedUnitTypes();
    const std::vector<::stage::ui::Toggle*> toggles = TogglesUnder(unitTypesToggleGroup_);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        auto* unitType = toggles[i]->GetComponent<UnitTypeToggleHelper>();
        if (!unitType)
            throw KestraneException("Unit Type Toggle must have a Unit Type Toggle Helper.");
        if (allowed.size() <= i)
            allowed.resize(i + 1);
        allowed[i] = toggles[i]->isOn ? unitType->GetUnitName() : std::string();
    }
    config.SetAllowedUnits(allowed);
}

void DefaultMissionSetupGUIHelper::SetColorSet(GameConfigHelper& config) {
    ::stage::ui::Toggle* toggle = FirstOn(colorSetToggleGroup_);
    // With no group, or no toggle on, the colour set already in the configuration stays.
    if (!toggle)
        return;
    auto* colorSet = toggle->GetComponent<ColorSetViewHelper>();
    if (!colorSet)
        throw KestraneException("The Color Set Toggle did not have a Color Set View Helper component.");
    config.SetMaterialSetId(colorSet->GetColorSetId());
}

void DefaultMissionSetupGUIHelper::SetAITeamDifficulty(GameConfigHelper& config) {
    ::stage::ui::Toggle* toggle = FirstOn(teamDifficultyToggleGroup_);
    if (!toggle)
        return;
    auto* difficulty = toggle->GetComponent<TeamDifficultyToggleHelper>();
    if (!difficulty)
        throw KestraneException(
            "The Team Difficulty Toggle did not have a Team Difficulty GUI Helper component.");
    config.SetTeamDifficulty(1, difficulty->GetExpertiseSetting());
}

void DefaultMissionSetupGUIHelper::HandleUnitTypeToggleChanged(bool) {
    UpdateUnitTypes();
}

// The new value is ignored because the group is read afresh. Moving from one toggle to another
// changes two of them, and the last event finds the final choice whichever comes first.
void DefaultMissionSetupGUIHelper::HandleToggleValueChanged(bool) {
    UpdateGameDifficulty();
}

void DefaultMissionSetupGUIHelper::HandleColorSetToggleChanged(bool) {
    UpdateColorSet();
}

void DefaultMissionSetupGUIHelper::UpdateArenaView(base::Ref<IArenaHelper> arena) {
    DefaultArenaSetupGUIHelper::UpdateArenaView(arena);
    ShowPlayButton();
}

void DefaultMissionSetupGUIHelper::BuildGame() {
    StartRoutine(DoBuildGame());
}

::stage::Routine DefaultMissionSetupGUIHelper::DoBuildGame() {
    GameConfigHelper& config = *gameConfigHelper_;
    // The arena's index serves as the mission id, so the arena at index 2 is played as mission 2.
    // If loading fails these values stay, and the next press writes them again.
    config.SetMissionId(arenaSetupGUIController_.GetCurrentArenaIndex());
    config.SetGameMode(GameModeId::Campaign);
    config.SetTeam(0, PlayerTypeId::Human);
    config.SetTeam(1, PlayerTypeId::AI);
    config.SetPlayerTeamId(0);

    auto gui = GetScenes().Load(GameGUIScene, ::stage::LoadMode::Additive);
    co_await std::shared_ptr<::stage::Operation>(gui);
    // Without the game scene no game is created: Play and Back are restored and the screen keeps
    // its listeners, so the player can try again.
    if (!gui->Error().empty()) {
        RestorePlayAndBack();
        co_return;
    }
    CreateGame(GameTypeId::Campaign);
    // The handlers go before the screen does, so that a toggle changing during the removal cannot
    // write to the configuration of the game just created.
    RemoveListeners();
    RemoveSetupScreen();
}

// ---------------------------------------------------------------- tutorials

void DefaultTutorialSetupGUIHelper::Describe(::stage::Schema<DefaultTutorialSetupGUIHelper>& schema) {
    DescribeDefaultArenaSetup(schema);
}

void DefaultTutorialSetupGUIHelper::Awake() {
    DefaultArenaSetupGUIHelper::Awake();
    backButtonGUIHelper_->SetPreviousSceneName(std::string(MainMenuScene));
}

void DefaultTutorialSetupGUIHelper::Start() {
    DefaultArenaSetupGUIHelper::Start();
    // Campaign -1 stands for the tutorials: the lock then reads the tutorial progress.
    gameConfigHelper_->SetCampaignId(-1);
    // The tutorial map is a free map; scoring needs a map type.
    if (gameConfigHelper_->GetMapType() == MapTypeId::None)
        gameConfigHelper_->SetMapType(MapTypeId::Free);
    // Play is visible but cannot be pressed until HandleArenaLoaded enables it, so a game is not
    // started before its arena is there.
    ShowPlayButton();
    DisablePlayButton();
}

void DefaultTutorialSetupGUIHelper::HandleArenaLoaded() {
    DefaultArenaSetupGUIHelper::HandleArenaLoaded();
    EnablePlayButton();
}

std::vector<base::Ref<IArenaHelper>> DefaultTutorialSetupGUIHelper::GetArenaCollection() {
    TutorialCollectionHelper* collection = GetStage().FindObjectOfType<TutorialCollectionHelper>(true);
    if (!collection)
        throw KestraneException("The Tutorial Collection Helper was not found in the scene.");
    std::vector<base::Ref<IArenaHelper>> arenas;
    // An empty entry becomes an empty reference instead of being left out, so positions stay those
    // of the collection. DoBuildGame uses the index as the mission id: with the second of three
    // entries empty, the third still has index 2.
    for (const base::Ref<ArenaHelper>& arena : collection->GetArenasAll())
        arenas.emplace_back(arena ? base::Ref<IArenaHelper>(*arena) : base::Ref<IArenaHelper>());
    return arenas;
}

void DefaultTutorialSetupGUIHelper::BuildGame() {
    StartRoutine(DoBuildGame());
}

::stage::Routine DefaultTutorialSetupGUIHelper::DoBuildGame() {
    GameConfigHelper& config = *gameConfigHelper_;
    config.SetMaterialSetId(0);
    config.SetMissionId(arenaSetupGUIController_.GetCurrentArenaIndex());
    config.SetGameMode(GameModeId::Tutorial);
    config.SetTeam(0, PlayerTypeId::Human);
    config.SetTeam(1, PlayerTypeId::AI);
    config.SetPlayerTeamId(0);

    auto gui = GetScenes().Load(GameGUIScene, ::stage::LoadMode::Additive);
    co_await std::shared_ptr<::stage::Operation>(gui);
    if (!gui->Error().empty()) {
        RestorePlayAndBack();
        co_return;
    }
    // The two scenes load one after the other, and the game is created after both waits and the
    // end of the frame.
    auto tutorial = GetScenes().Load(TutorialGUIScene, ::stage::LoadMode::Additive);
    co_await std::shared_ptr<::stage::Operation>(tutorial);
    co_await ::stage::EndOfFrame{};
    CreateGame(GameTypeId::Tutorial);
    RemoveSetupScreen();
}

}  // namespace varnholt::kestrane::core::stage_helpers

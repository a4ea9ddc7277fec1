/*
 * Carries choices from the set-up toggles into the game configuration. Awake binds listeners and
 * stores starting values; after that a toggle change runs a Handle method, which calls an Update
 * method, which calls a Set method that reads the toggles and stores what their components hold.
 * Team rules are left to MatchSetupRules, which is given a fresh snapshot from ReadTeamSlots for
 * each question. Handlers and page changes also decide whether Play is enabled, and BuildGame
 * loads the game scene and then replaces this screen.
 */
#include "helpers/setup/default_match_setup_gui_helper.h"

#include <string>

#include "core/kestrane_exception.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/setup/arena_preview_gui_helper.h"
#include "helpers/setup/match_option_toggles.h"
#include "helpers/setup/option_toggles.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/back_button_gui_helper.h"
#include "helpers/views/menu_widgets.h"
#include "stage/ui/button.h"
#include "stage/ui/carousel_menu.h"
#include "stage/ui/image.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/text.h"
#include "stage/ui/toggle.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// The registration runs when this constant is initialised; the bool only gives the call a place to
// run.
const bool registered = ::stage::RegisterComponent<DefaultMatchSetupGUIHelper>("DefaultMatchSetupGUIHelper");

constexpr const char* kGameGuiScene = "game_gui";

// Looks up component T on the object that owns the toggle. A toggle set up without it raises the
// given message at once, so callers can use the reference without a null check.
template <class T>
T& Carried(::stage::ui::Toggle& toggle, const char* missing) {
    T* found = toggle.Owner().GetComponent<T>();
    if (!found)
        throw KestraneException(missing);
    return *found;
}

constexpr const char* kNoGameMode = "The Game Mode Toggle did not have a Game Mode GUI Helper component.";
constexpr const char* kNoUnitCount =
    "The Unit Count Toggle did not have aUnit Count Toggle Helper component.";
constexpr const char* kNoColorSet = "The Color Set Toggle did not have a Color Set View Helper component.";
constexpr const char* kNoUnitType = "Unit Type Toggle must have a Unit Type Toggle Helper.";
constexpr const char* kNoTeamType = "The Team Type Toggle did not have a Team Type GUI Helper component.";
constexpr const char* kNoDifficulty =
    "The Team Difficulty Toggle did not have a Team Difficulty GUI Helper component.";

}  // namespace

// The base class describes its own fields first; the strings here are separate from the member
// names, so renaming a member does not change them.
void DefaultMatchSetupGUIHelper::Describe(::stage::Schema<DefaultMatchSetupGUIHelper>& schema) {
    DescribeDefaultArenaSetup(schema);
    schema.Field("gameTypeToggleGroup", &DefaultMatchSetupGUIHelper::gameTypeToggleGroup_)
        .Field("teamTypeToggleGroups", &DefaultMatchSetupGUIHelper::teamTypeToggleGroups_)
        .Field("playerTeamToggleGroup", &DefaultMatchSetupGUIHelper::playerTeamToggleGroup_)
        .Field("teamDifficultyToggleGroups", &DefaultMatchSetupGUIHelper::teamDifficultyToggleGroups_)
        .Field("startUnitsToggleGroup", &DefaultMatchSetupGUIHelper::startUnitsToggleGroup_)
        .Field("colorSetToggleGroup", &DefaultMatchSetupGUIHelper::colorSetToggleGroup_)
        .Field("unitTypesToggleGroup", &DefaultMatchSetupGUIHelper::unitTypesToggleGroup_)
        .Field("teamTogglesIndex", &DefaultMatchSetupGUIHelper::teamTogglesIndex_);
}

// Both later steps dereference gameConfigHelper_ without a check and this class never assigns it,
// so it must be set by the time the base Awake returns.
void DefaultMatchSetupGUIHelper::Awake() {
    DefaultArenaSetupGUIHelper::Awake();
    InitialiseControls();
    InitialiseDefaults();
}

// RemoveListeners leaves the team bindings in place, so they are released separately; together the
// two calls empty all three lists. The listeners capture this screen and must not outlive it.
void DefaultMatchSetupGUIHelper::OnDestroy() {
    DefaultArenaSetupGUIHelper::OnDestroy();
    RemoveListeners();
    Unbind(teamBindings_);
}

// Adds one listener per toggle and stores its id beside the toggle, because Unbind needs both to
// remove it. A group of three toggles adds three entries to the list passed in.
void DefaultMatchSetupGUIHelper::Bind(const base::Ref<::stage::ui::ToggleGroup>& group,
                                      void (DefaultMatchSetupGUIHelper::*handler)(bool),
                                      std::vector<Binding>& into) {
    for (::stage::ui::Toggle* toggle : TogglesUnder(group))
        into.push_back(Binding{base::Ref<::stage::ui::Toggle>(toggle),
                               toggle->Changed.Add(*this, [this, handler](::stage::ui::Toggle&, bool value) {
                                   // The screen's own settings of its toggles are not choices.
                                   if (!settingToggles_)
                                       (this->*handler)(value);
                               })});
}

// A toggle that is already gone is skipped. Clearing the list makes a second call do nothing.
void DefaultMatchSetupGUIHelper::Unbind(std::vector<Binding>& bindings) {
    for (Binding& binding : bindings)
        if (binding.toggle)
            binding.toggle->Changed.Remove(binding.id);
    bindings.clear();
}

void DefaultMatchSetupGUIHelper::InitialiseControls() {
    Bind(gameTypeToggleGroup_, &DefaultMatchSetupGUIHelper::HandlGameModeToggleChanged, optionBindings_);
    Bind(startUnitsToggleGroup_, &DefaultMatchSetupGUIHelper::HandleUnitCountToggleChanged, optionBindings_);
    Bind(colorSetToggleGroup_, &DefaultMatchSetupGUIHelper::HandleColorSetToggleChanged, optionBindings_);

    GameConfigHelper& config = *gameConfigHelper_;
    std::vector<std::string> allowed = config.GetAllowedUnitTypes();
    const std::vector<::stage::ui::Toggle*> unitToggles = TogglesUnder(unitTypesToggleGroup_);
    // The list only ever grows here, so that allowed[i] exists for every toggle. With two names
    // and four toggles it becomes four long; with five names and three toggles, entries 3 and 4
    // keep their names.
    if (unitToggles.size() > allowed.size())
        allowed.resize(unitToggles.size());
    for (std::size_t i = 0; i < unitToggles.size(); ++i) {
        UnitTypeToggleHelper& unit = Carried<UnitTypeToggleHelper>(*unitToggles[i], kNoUnitType);
        unit.Enable();
        allowed[i] = unit.GetUnitName();
    }
    config.SetAllowedUnits(allowed);
    // Bound after the loop, so a toggle changed by Enable cannot run the handler before the names
    // above are stored.
    Bind(unitTypesToggleGroup_, &DefaultMatchSetupGUIHelper::HandleUnitTypeToggleChanged, optionBindings_);

    // Team listeners go into their own list, which lets RemoveListeners drop the others and keep
    // these.
    for (const auto& group : teamTypeToggleGroups_)
        Bind(group, &DefaultMatchSetupGUIHelper::HandleTeamTypeToggleChanged, teamBindings_);
    if (playerTeamToggleGroup_)
        Bind(playerTeamToggleGroup_, &DefaultMatchSetupGUIHelper::HandlePlayerTypeToggleChanged,
             teamBindings_);
    // The flag is read once here: in multiplayer the difficulty toggles get no listener at all,
    // even if the flag changes later.
    if (!config.GetIsMultiplayer())
        for (const auto& group : teamDifficultyToggleGroups_)
            Bind(group, &DefaultMatchSetupGUIHelper::HandleTeamDifficultyToggleChanged, difficultyBindings_);
}

void DefaultMatchSetupGUIHelper::RemoveListeners() {
    Unbind(optionBindings_);
    Unbind(difficultyBindings_);
}

// Writes to the configuration only and moves no toggle, so the next HandleMenuChanged replaces
// these values with whatever the toggles show. Slots 0 and 1 get a player type and slots 2 and 3
// are left as they were, while all four get a difficulty.
void DefaultMatchSetupGUIHelper::InitialiseDefaults() {
    GameConfigHelper& config = *gameConfigHelper_;
    config.SetGameMode(GameModeId::CaptureTheBase);
    config.SetMaterialSetId(0);
    config.SetPlayerTeamId(0);
    config.SetStartUnitCount(3);
    config.SetTeam(0, PlayerTypeId::Human);
    config.SetTeam(1, config.GetIsMultiplayer() ? PlayerTypeId::Human : PlayerTypeId::AI);
    for (int team = 0; team < 4; ++team)
        config.SetTeamDifficulty(team, ExpertiseSetting::Normal);
}

// The Update methods hand the screen's own configuration to the matching Set methods, which take
// the target as a parameter and so do not depend on which one it is.
void DefaultMatchSetupGUIHelper::UpdateUnitCount() {
    SetUnitCount(*gameConfigHelper_);
}
void DefaultMatchSetupGUIHelper::UpdateColorSet() {
    SetColorSet(*gameConfigHelper_);
}
void DefaultMatchSetupGUIHelper::UpdateGameMode() {
    SetGameType(*gameConfigHelper_);
}
void DefaultMatchSetupGUIHelper::UpdatePlayerTypes() {
    SetPlayerTypes(*gameConfigHelper_);
}
void DefaultMatchSetupGUIHelper::UpdateUnitTypes() {
    SetUnitTypes(*gameConfigHelper_);
}
void DefaultMatchSetupGUIHelper::UpdateTeamDifficulties() {
    SetTeamDifficulties(*gameConfigHelper_);
}

// When no toggle in the group is on, the stored mode stays as it was. The unit count and colour
// set below follow the same rule.
void DefaultMatchSetupGUIHelper::SetGameType(GameConfigHelper& config) {
    if (::stage::ui::Toggle* toggle = FirstOn(gameTypeToggleGroup_))
        config.SetGameMode(Carried<GameModeViewHelper>(*toggle, kNoGameMode).gameMode);
}

void DefaultMatchSetupGUIHelper::SetUnitCount(GameConfigHelper& config) {
    if (::stage::ui::Toggle* toggle = FirstOn(startUnitsToggleGroup_))
        config.SetStartUnitCount(Carried<UnitCountToggleHelper>(*toggle, kNoUnitCount).unitCount);
}

// TeamTypesViewHelper reads this id back when it starts and uses it as an index into its sprite
// sets.
void DefaultMatchSetupGUIHelper::SetColorSet(GameConfigHelper& config) {
    if (::stage::ui::Toggle* toggle = FirstOn(colorSetToggleGroup_))
        config.SetMaterialSetId(Carried<ColorSetViewHelper>(*toggle, kNoColorSet).GetColorSetId());
}

// Several unit toggles can count at once, so this reads all of them instead of the first one on.
// Entry i of names and of on describes the same toggle, and the configuration's current list is
// both an input and what gets replaced.
void DefaultMatchSetupGUIHelper::SetUnitTypes(GameConfigHelper& config) {
    std::vector<std::string> names;
    std::vector<bool> on;
    for (::stage::ui::Toggle* toggle : TogglesUnder(unitTypesToggleGroup_)) {
        names.push_back(Carried<UnitTypeToggleHelper>(*toggle, kNoUnitType).GetUnitName());
        on.push_back(toggle->isOn);
    }
    config.SetAllowedUnits(MatchSetupRules::AllowedUnitNames(config.GetAllowedUnitTypes(), names, on));
}

// Builds one slot per team type group, with the position in the list as the team number. A group
// with no toggle on leaves the slot's default type. hasPlayerToggle keeps a slot without a player
// toggle apart from one whose toggle is off.
std::vector<TeamSlot> DefaultMatchSetupGUIHelper::ReadTeamSlots() {
    std::vector<TeamSlot> slots;
    for (std::size_t t = 0; t < teamTypeToggleGroups_.size(); ++t) {
        TeamSlot slot;
        if (::stage::ui::Toggle* toggle = FirstOn(teamTypeToggleGroups_[t]))
            slot.type = Carried<TeamTypeViewHelper>(*toggle, kNoTeamType).playerType;
        if (::stage::ui::Toggle* player = GetTeamPlayerToggle(static_cast<int>(t))) {
            slot.hasPlayerToggle = true;
            slot.playerToggleOn = player->isOn;
        }
        slots.push_back(slot);
    }
    return slots;
}

// A team whose group has no toggle on keeps its stored type. The player's team is worked out from
// the toggles, not from the types just written.
void DefaultMatchSetupGUIHelper::SetPlayerTypes(GameConfigHelper& config) {
    for (std::size_t t = 0; t < teamTypeToggleGroups_.size(); ++t)
        if (::stage::ui::Toggle* toggle = FirstOn(teamTypeToggleGroups_[t]))
            config.SetTeam(static_cast<int>(t), Carried<TeamTypeViewHelper>(*toggle, kNoTeamType).playerType);
    config.SetPlayerTeamId(GetPlayerTeam());
}

// Stores each team's chosen difficulty, then sets that team's toggles to match. Player types come
// from the configuration, not from the toggles, so UpdatePlayerTypes has to run first after a team
// change.
void DefaultMatchSetupGUIHelper::SetTeamDifficulties(GameConfigHelper& config) {
    const std::vector<PlayerTypeId> types = config.GetPlayerTypes();
    for (std::size_t t = 0; t < teamDifficultyToggleGroups_.size(); ++t) {
        const int team = static_cast<int>(t);
        if (::stage::ui::Toggle* toggle = FirstOn(teamDifficultyToggleGroups_[t]))
            config.SetTeamDifficulty(
                team, Carried<TeamDifficultyToggleHelper>(*toggle, kNoDifficulty).GetExpertiseSetting());
        // Settings are collected in toggle order, because settings[i], states[i] and toggles[i]
        // must all refer to the same toggle.
        const std::vector<::stage::ui::Toggle*> toggles = TogglesUnder(teamDifficultyToggleGroups_[t]);
        std::vector<ExpertiseSetting> settings;
        for (::stage::ui::Toggle* toggle : toggles)
            settings.push_back(
                Carried<TeamDifficultyToggleHelper>(*toggle, kNoDifficulty).GetExpertiseSetting());
        // A group beyond the end of the list counts as an empty slot: with two types and four
        // groups, teams 2 and 3 get None.
        const PlayerTypeId type = t < types.size() ? types[t] : PlayerTypeId::None;
        // The expertise is read back after the store above, so the states reflect the choice just
        // made.
        const std::vector<ToggleState> states =
            MatchSetupRules::DifficultyToggles(type, config.GetExpertiseConfig(team).expertise, settings);
        // Without this guard, SetIsOn could run HandleTeamDifficultyToggleChanged, which leads
        // straight back into this method. It lasts for one team's pass of the loop.
        const SettingToggles setting(*this);
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            toggles[i]->SetInteractable(states[i].interactable);
            toggles[i]->SetIsOn(states[i].on);
        }
    }
    config.SetPlayerTeamId(GetPlayerTeam());
}

PlayerTypeId DefaultMatchSetupGUIHelper::GetTeamType(int teamIndex) {
    return MatchSetupRules::GetTeamType(ReadTeamSlots(), teamIndex);
}
int DefaultMatchSetupGUIHelper::GetTeamCount() {
    return MatchSetupRules::GetTeamCount(ReadTeamSlots());
}
int DefaultMatchSetupGUIHelper::GetHumanTeamCount() {
    return MatchSetupRules::GetHumanTeamCount(ReadTeamSlots());
}

::stage::ui::Toggle* DefaultMatchSetupGUIHelper::GetTeamPlayerToggle(int teamIndex) {
    if (!playerTeamToggleGroup_)
        return nullptr;
    // Matches on the component's teamIndex, not on the toggle's position, and the first match
    // wins. A toggle without the component is passed over, where Carried would throw.
    for (::stage::ui::Toggle* toggle : TogglesUnder(playerTeamToggleGroup_))
        if (auto* player = toggle->Owner().GetComponent<PlayerTeamToggleHelper>();
            player && player->teamIndex == teamIndex)
            return toggle;
    return nullptr;
}

int DefaultMatchSetupGUIHelper::GetPlayerTeam() {
    return MatchSetupRules::GetPlayerTeam(ReadTeamSlots());
}
bool DefaultMatchSetupGUIHelper::ValidatePlayerTeamSet() {
    return MatchSetupRules::ValidatePlayerTeamSet(ReadTeamSlots());
}
bool DefaultMatchSetupGUIHelper::ValidateTeams() {
    return MatchSetupRules::ValidateTeams(ReadTeamSlots());
}

// Applies the rules' answer for each slot's player toggle. defaultPlayer is passed on to the
// rules; the handlers give it the current GetPlayerTeam.
void DefaultMatchSetupGUIHelper::ValidatePlayerTeamToggles(int defaultPlayer) {
    const std::vector<std::optional<ToggleState>> states =
        MatchSetupRules::PlayerTeamToggles(ReadTeamSlots(), defaultPlayer);
    // HandlePlayerTypeToggleChanged calls this method, so the changes below must not reach it.
    const SettingToggles setting(*this);
    for (std::size_t t = 0; t < states.size(); ++t) {
        // An empty entry means the slot is left alone. An entry that is present is taken to mean
        // that the slot has a player toggle, as the pointer is used directly.
        if (!states[t])
            continue;
        ::stage::ui::Toggle* toggle = GetTeamPlayerToggle(static_cast<int>(t));
        toggle->SetInteractable(states[t]->interactable);
        // A usable toggle is never switched off here. Interactable with on false keeps its present
        // value, interactable with on true is switched on, and a disabled one takes the given
        // value either way.
        if (states[t]->on || !states[t]->interactable)
            toggle->SetIsOn(states[t]->on);
    }
}

// Switches on a player toggle only if the rules name a slot. The change is silent, so the caller
// must store the new player team itself, as HandleTeamTypeToggleChanged does.
void DefaultMatchSetupGUIHelper::TryPlayerTeamSet() {
    if (const std::optional<int> slot = MatchSetupRules::TryPlayerTeamSet(ReadTeamSlots())) {
        const SettingToggles setting(*this);
        GetTeamPlayerToggle(*slot)->SetIsOn(true);
    }
}

bool DefaultMatchSetupGUIHelper::OnLastPage() const {
    const ::stage::ui::CarouselMenu* carousel = carouselMenu_.Get();
    // Page numbers are compared with the count itself, so in a carousel of four pages the last one
    // is number 4.
    return !carousel || carousel->PageNumber() == carousel->PageCount();
}

// Changes only whether Play is enabled; whether it is shown is decided separately in
// UpdateArenaView.
void DefaultMatchSetupGUIHelper::ValidateGameStart() {
    if (ValidateTeams() && ValidatePlayerTeamSet())
        EnablePlayButton();
    else
        DisablePlayButton();
}

// The value passed in is ignored here and in the handlers below: each reads its toggles again, so
// it makes no difference which toggle reported the change.
void DefaultMatchSetupGUIHelper::HandlGameModeToggleChanged(bool) {
    UpdateGameMode();
}
void DefaultMatchSetupGUIHelper::HandleUnitCountToggleChanged(bool) {
    UpdateUnitCount();
}
void DefaultMatchSetupGUIHelper::HandleUnitTypeToggleChanged(bool) {
    UpdateUnitTypes();
}
void DefaultMatchSetupGUIHelper::HandleColorSetToggleChanged(bool) {
    UpdateColorSet();
}

void DefaultMatchSetupGUIHelper::HandlePlayerTypeToggleChanged(bool) {
    // The toggles are settled before UpdatePlayerTypes reads them, otherwise the stored player
    // team could differ from the one shown.
    ValidatePlayerTeamToggles(GetPlayerTeam());
    UpdatePlayerTypes();
    // Play follows the teams as they are now, not as they were at the last page turn.
    if (OnLastPage())
        ValidateGameStart();
}

// The order matters: a player slot is picked if needed, the player toggles are adjusted to it, the
// types are stored, and only then are the difficulties worked out from the stored types. In
// multiplayer it stops after storing, leaving Play untouched.
void DefaultMatchSetupGUIHelper::HandleTeamTypeToggleChanged(bool) {
    TryPlayerTeamSet();
    ValidatePlayerTeamToggles(GetPlayerTeam());
    UpdatePlayerTypes();
    if (!gameConfigHelper_->GetIsMultiplayer()) {
        UpdateTeamDifficulties();
        if (OnLastPage())
            ValidateGameStart();
    }
}

void DefaultMatchSetupGUIHelper::HandleTeamDifficultyToggleChanged(bool) {
    if (!gameConfigHelper_->GetIsMultiplayer())
        UpdateTeamDifficulties();
}

// Stores every option again, including those no toggle event has reported yet. Player types go
// before difficulties, which depend on them.
void DefaultMatchSetupGUIHelper::HandleMenuChanged(int menu) {
    DefaultArenaSetupGUIHelper::HandleMenuChanged(menu);
    UpdateUnitCount();
    UpdateColorSet();
    UpdateGameMode();
    UpdatePlayerTypes();
    UpdateUnitTypes();
    if (!gameConfigHelper_->GetIsMultiplayer())
        UpdateTeamDifficulties();
    // OnLastPage is also true without a carousel, so the extra test keeps a menu change from
    // touching Play in that case.
    if (carouselMenu_ && OnLastPage())
        ValidateGameStart();
}

void DefaultMatchSetupGUIHelper::UpdateArenaView(base::Ref<IArenaHelper> arena) {
    // The base goes first so that the button changes below have the last word.
    DefaultArenaSetupGUIHelper::UpdateArenaView(arena);
    if (userDataHelper_->MissionIsUnlocked(gameConfigHelper_->GetCampaignId(),
                                           arenaSetupGUIController_.GetValidateArenaIndex(),
                                           gameConfigHelper_->GetMapType())) {
        ShowPlayButton();
    } else {
        HideNextButton();
        HidePlayButton();
    }
}

// Returns as soon as the routine is started; the build goes on while the scene loads.
void DefaultMatchSetupGUIHelper::BuildGame() {
    StartRoutine(DoBuildGame());
}

::stage::Routine DefaultMatchSetupGUIHelper::DoBuildGame() {
    // Stored before the load begins, so objects in the new scene can already find the mission in
    // the configuration.
    gameConfigHelper_->SetMissionId(arenaSetupGUIController_.GetCurrentArenaIndex());
    // An additive load keeps this screen alive, which the failure path needs in order to give its
    // buttons back.
    auto load = GetScenes().Load(kGameGuiScene, ::stage::LoadMode::Additive);
    co_await *load;
    if (!load->Error().empty()) {
        RestorePlayAndBack();
        co_return;
    }
    // Reached only after a load without error. The screen is removed last, once the game has been
    // created.
    CreateGame(GameTypeId::Match);
    RemoveSetupScreen();
}

}  // namespace varnholt::kestrane::core::stage_helpers

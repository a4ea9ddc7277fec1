/*
 * Connects a unit information panel to its controller and turns a unit's parts into label texts.
 * The base class finds the player input and turn controller in Awake, hands them with itself to
 * the controller in OnEnable, and has the controller clean up on destruction. SetUnitInfo reads
 * the unit and calls one setter per value; the derived class formats each value into its label and
 * skips labels the scene leaves unset. The unit last shown is remembered, and DestroyUnit acts on
 * it.
 */
#include "helpers/views/unit_info_view_helper.h"

#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/game_config/game_type_id.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/unit_rank.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void DefaultUnitInfoViewHelper::Describe(::stage::Schema<DefaultUnitInfoViewHelper>& schema) {
    DescribeView(schema);
    schema.Field("unitNameText", &DefaultUnitInfoViewHelper::unitNameText)
        .Field("healthText", &DefaultUnitInfoViewHelper::healthText)
        .Field("rankText", &DefaultUnitInfoViewHelper::rankText)
        .Field("accuracyText", &DefaultUnitInfoViewHelper::accuracyText)
        .Field("roundsText", &DefaultUnitInfoViewHelper::roundsText)
        .Field("destroyUnitButton", &DefaultUnitInfoViewHelper::destroyUnitButton);
}

namespace {
const bool registered = ::stage::RegisterComponent<DefaultUnitInfoViewHelper>("DefaultUnitInfoViewHelper");
/// The table's answer for a key it lacks.
constexpr const char* kTextNotFound = "Text not found";
}  // namespace

void UnitInfoViewHelper::Awake() {
    // The player input stands beside the views; a panel authored without it takes the scene's one.
    if (!playerInputHelper)
        playerInputHelper = GetStage().FindObjectOfType<PlayerInputHelper>(true);
    if (!playerInputHelper)
        throw KestraneException("The Player Input Helper was not found in the scene.");
    turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>(true);
    // Both lookups throw when they fail, so OnEnable needs Awake to have succeeded: it passes
    // these references on without a check.
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
}

void UnitInfoViewHelper::OnEnable() {
    unitInfoViewController_.SetUnitInfoViewHelper(base::Ref<IUnitInfoViewHelper>(this));
    unitInfoViewController_.SetPlayerInputHelper(base::Ref<IPlayerInputHelper>(playerInputHelper.Get()));
    unitInfoViewController_.SetTurnControllHelper(
        base::Ref<ITurnControllerHelper>(turnControllerHelper_.Get()));
}

void UnitInfoViewHelper::Start() {
    Hide();
}

void UnitInfoViewHelper::OnDestroy() {
    unitInfoViewController_.CleanUp();
}

void UnitInfoViewHelper::Show() {
    if (unitStatsGUIRoot)
        unitStatsGUIRoot->SetActive(true);
}

void UnitInfoViewHelper::Hide() {
    // Only the widgets' root is switched off. This component's own object stays active, and
    // IsShown reads the root's own flag, giving false when no root is set.
    if (unitStatsGUIRoot)
        unitStatsGUIRoot->SetActive(false);
}

bool UnitInfoViewHelper::IsShown() const {
    return unitStatsGUIRoot && unitStatsGUIRoot->ActiveSelf();
}

void UnitInfoViewHelper::SetUnitInfo(base::Ref<IUnitHelper> unit) {
    // The unit must not be null, as its name is read straight away. One that is not a UnitHelper
    // can still be displayed, but activeUnit_ is then null and DestroyUnit only hides the panel.
    activeUnit_ = dynamic_cast<UnitHelper*>(unit.Get());
    SetUnitName(unit->GetName());
    base::Ref<IUnitDestructHelper> health = unit->GetDestructHelper();
    // A unit may lack any of its parts: no destruct part shows health 0, no command part an
    // unknown rank, no combat part accuracy 0 and 0 rounds.
    SetHealth(health ? health->GetHealth() : 0);
    base::Ref<IUnitCommandHelper> command = unit->GetCommandHelper();
    const int rank = command ? static_cast<int>(command->GetUnitRank()) : static_cast<int>(UnitRank::Unknown);
    SetRank(rank);
    base::Ref<IUnitCombatHelper> combat = unit->GetCombatHelper();
    // A unit of no known rank shows its accuracy undivided rather than a negative spread.
    SetAccuracy(combat ? combat->GetAccuracyModifier() / static_cast<float>(rank >= 1 ? rank : 1) : 0);
    SetRounds(combat ? combat->GetMaxRounds() : 0);
}

void UnitInfoViewHelper::DestroyUnit() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // Destroys the whole object that carries the unit, not just the component.
    if (activeUnit_)
        GetStage().Destroy(activeUnit_->Owner());
    Hide();
}

void DefaultUnitInfoViewHelper::Awake() {
    // The base lookup comes first and may throw, in which case the button is left as authored.
    UnitInfoViewHelper::Awake();
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    GameConfigHelper* config = manager ? manager->GetGameConfigHelper() : nullptr;
    // A missing manager or config counts as not being in the scenario editor, so the button is
    // hidden in doubt.
    if (destroyUnitButton && !(config && config->GetGameType() == GameTypeId::ScenarioEditor))
        destroyUnitButton->Owner().SetActive(false);
}

void DefaultUnitInfoViewHelper::SetUnitName(const std::string& unitName) {
    if (!unitNameText)
        return;
    // A kind's name reads in the player's language when the table has it ("Rifleman": UNIT_RIFLEMAN).
    std::string key = "UNIT_";
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // plain char can hold. Spaces stay in the key: "Field Gun" looks up "UNIT_FIELD GUN".
    for (char c : unitName)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string text = GameLocalizationHelper::Text(GetStage(), key);
    // The lookup reports a missing key through its text, not an error, so this comparison must
    // match that text exactly or the player sees the message instead of the name.
    unitNameText->SetText(text == kTextNotFound ? unitName : text);
}

void DefaultUnitInfoViewHelper::SetHealth(float health) {
    // The value is taken as a percentage already and is not scaled: 99.9 shows "99%", and 0.4
    // shows "0%".
    if (healthText)
        healthText->SetText(fmt::format("{}%", static_cast<int>(std::trunc(health))));
}

void DefaultUnitInfoViewHelper::SetRank(int rank) {
    if (rankText)
        rankText->SetText(std::to_string(rank));
}

void DefaultUnitInfoViewHelper::SetAccuracy(float accuracyDegrees) {
    if (accuracyText)
        accuracyText->SetText(fmt::format("{:.2f}", accuracyDegrees));
}

void DefaultUnitInfoViewHelper::SetRounds(int rounds) {
    if (roundsText)
        roundsText->SetText(std::to_string(rounds));
}

}  // namespace varnholt::kestrane::core::stage_helpers

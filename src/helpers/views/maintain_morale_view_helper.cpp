/*
 * Draws the morale strip from the state of the running game. Awake collects the peers, subscribes
 * to game start and end, and hides the strip and the grace panel. A start in maintain-morale mode
 * calls Initialise, which fixes meterStartWidth_ and offset_; Update then scales that stored width
 * by each team's morale and places the bars from that offset. Game end and destruction both go
 * through Stop, which hides the strip and unsubscribes.
 */
#include "helpers/views/maintain_morale_view_helper.h"

#include <algorithm>

#include "core/game_controller/game_mode_id.h"
#include "core/teams/i_team_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_controller/game_mode_helpers.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/morale/team_morale_meter_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_peers.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

::stage::ui::RectTransform* RectOf(const ::stage::Component* component) {
    // Accepts null so that callers can pass an unset field straight in and make one check on the
    // result.
    return component ? component->GetComponent<::stage::ui::RectTransform>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- one team's bar

void MaintainMoraleMeterViewHelper::Describe(::stage::Schema<MaintainMoraleMeterViewHelper>& schema) {
    schema.Field("backgroundBar", &MaintainMoraleMeterViewHelper::backgroundBar_)
        .Field("foregroundBar", &MaintainMoraleMeterViewHelper::foregroundBar_)
        .Field("foregroundMeterOffset", &MaintainMoraleMeterViewHelper::foregroundMeterOffset_);
}

// Colours the foreground only; the background keeps the colour it has in the scene.
void MaintainMoraleMeterViewHelper::Init(::stage::Vec2 meterSize, ::stage::Vec4 teamColor) {
    SetSize(meterSize);
    if (foregroundBar_)
        foregroundBar_->colour = teamColor;
}

// The background takes the full size and the foreground loses foregroundMeterOffset_ on each axis.
// With the default offset of 2 by 4, a size of 100 by 20 gives a foreground of 98 by 16, and a
// width of 1 gives 0.
void MaintainMoraleMeterViewHelper::SetSize(::stage::Vec2 size) {
    if (auto* rect = RectOf(backgroundBar_.Get()))
        rect->size = size;
    // A bar narrower than its frame shows no colour rather than a negative width.
    if (auto* rect = RectOf(foregroundBar_.Get()))
        rect->size = glm::max(size - foregroundMeterOffset_, ::stage::Vec2(0, 0));
}

// ---------------------------------------------------------------- the strip

void MaintainMoraleViewHelper::Describe(::stage::Schema<MaintainMoraleViewHelper>& schema) {
    schema.Field("moralMeterView", &MaintainMoraleViewHelper::moralMeterView_)
        .Field("moraleMeterViews", &MaintainMoraleViewHelper::moraleMeterViews_)
        .Field("teamColors", &MaintainMoraleViewHelper::teamColors_)
        .Field("waitForHumanUIPanel", &MaintainMoraleViewHelper::waitForHumanUIPanel_)
        .Field("waitForHumanUIImage", &MaintainMoraleViewHelper::waitForHumanUIImage_);
}

// Each missing peer throws at once, before anything is subscribed or hidden. The morale manager
// and the game configuration are optional: without the first the strip is never laid out or
// updated, without the second colour set 0 is used.
void MaintainMoraleViewHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    gameBuilderHelper_ = manager ? manager->GetGameBuilder() : nullptr;
    if (!gameBuilderHelper_)
        throw KestraneException("The Game Builder Helper was not found in the scene.");
    gameControllerHelper_ = FindGameController(stage);
    if (!gameControllerHelper_)
        throw KestraneException("The Game Controller Helkper was not found in the scene.");
    turnControllerHelper_ = FindTurnController(stage);
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    maintainMoraleGameModeHelper_ = stage.FindObjectOfType<MaintainMoraleGameModeHelper>(true);
    if (!maintainMoraleGameModeHelper_)
        throw KestraneException("Maintain Morale Game Mode Helper not found in the scene.");
    teamMoraleMeterManagerHelper_ = stage.FindObjectOfType<TeamMoraleMeterManagerHelper>(true);
    gameConfigHelper_ = GameConfigHelper::Instance(stage);

    gameControllerHelper_->OnGameStarted().Add(this, &MaintainMoraleViewHelper::HandleGameStarted);
    gameControllerHelper_->OnGameEnded().Add(this, &MaintainMoraleViewHelper::HandleGameEnded);
    // Set only after both handlers are added. If a throw above cut Awake short, Stop sees false
    // and does not try to remove handlers that were never added.
    subscribed_ = true;
    // The full width has to be read here, before UpdateGraceBar starts overwriting the same
    // size.x.
    if (auto* rect = RectOf(waitForHumanUIImage_.Get()))
        waitForHumanImageMaxWidth_ = rect->size.x;
    if (waitForHumanUIPanel_)
        waitForHumanUIPanel_->SetActive(false);
    if (moralMeterView_)
        moralMeterView_->Owner().SetActive(false);
}

void MaintainMoraleViewHelper::Initialise() {
    if (!teamMoraleMeterManagerHelper_ || !moralMeterView_)
        return;
    moralMeterView_->Owner().SetActive(true);
    // At least 1, so the division below cannot be by zero when no team is active.
    const int teams = std::max(1, turnControllerHelper_->ActiveTeamCount());
    const ::stage::Vec2 strip = StripSize();
    meterStartWidth_ = strip.x / teams;
    // Minus half of the whole strip. A strip 400 wide with 4 teams gives a start width of 100 and
    // an offset of -200, which puts the bars at -200, -100, 0 and 100.
    offset_ = -meterStartWidth_ * teams * 0.5f;
    for (std::size_t i = 0; i < moraleMeterViews_.size(); ++i) {
        MaintainMoraleMeterViewHelper* meter = moraleMeterViews_[i].Get();
        if (!meter)
            continue;
        const int slot = static_cast<int>(i);
        // The index in moraleMeterViews_ is also the team slot, so the order of that list in the
        // scene decides which bar belongs to which team.
        if (!TeamActive(slot)) {
            meter->Owner().SetActive(false);
            continue;
        }
        meter->Init({meterStartWidth_, strip.y}, TeamColour(slot));
        if (auto* rect = RectOf(meter))
            rect->position = {offset_ + meterStartWidth_ * static_cast<float>(i), 0};
        meter->Owner().SetActive(true);
    }
}

// Can be called repeatedly: after the first call subscribed_ is false and only the hiding is
// repeated. Once unsubscribed, this component no longer reacts to a later game start.
void MaintainMoraleViewHelper::Stop() {
    if (moralMeterView_)
        moralMeterView_->Owner().SetActive(false);
    if (subscribed_ && gameControllerHelper_) {
        gameControllerHelper_->OnGameStarted().Remove(this, &MaintainMoraleViewHelper::HandleGameStarted);
        gameControllerHelper_->OnGameEnded().Remove(this, &MaintainMoraleViewHelper::HandleGameEnded);
    }
    subscribed_ = false;
}

// The size of the strip's own rectangle, or 0 without one. It does not shrink as the bars do,
// because UpdateMeters never resizes the strip.
float MaintainMoraleViewHelper::GetWidth() const {
    return StripSize().x;
}

float MaintainMoraleViewHelper::GetHeight() const {
    return StripSize().y;
}

::stage::Vec2 MaintainMoraleViewHelper::GetPosition() const {
    // The minimum corner of the strip in canvas space, or the origin when the strip has no
    // rectangle.
    auto* rect = RectOf(moralMeterView_.Get());
    return rect ? rect->CanvasRect().min : ::stage::Vec2(0, 0);
}

void MaintainMoraleViewHelper::Update() {
    // These conditions are checked every frame, so the bars freeze at their last size when the
    // game stops running.
    if (!teamMoraleMeterManagerHelper_ || !gameControllerHelper_ || !gameControllerHelper_->IsRunning() ||
        gameControllerHelper_->GetGameMode() != GameModeId::MaintainMorale)
        return;
    UpdateGraceBar();
    UpdateMeters();
}

void MaintainMoraleViewHelper::UpdateGraceBar() {
    const float left = teamMoraleMeterManagerHelper_->GetWaitForHumanTime();
    if (!waitForHumanUIPanel_)
        return;
    if (left > 0) {
        // Checks the current state first so that SetActive is called on a change and not on every
        // frame.
        if (!waitForHumanUIPanel_->ActiveSelf())
            waitForHumanUIPanel_->SetActive(true);
        // Linear in the time left: at 5 the image has its recorded full width, at 2.5 half of it.
        // Above 5 it would grow wider than recorded, as nothing clamps it.
        if (auto* rect = RectOf(waitForHumanUIImage_.Get()))
            rect->size.x = left * waitForHumanImageMaxWidth_ / 5;
    } else if (waitForHumanUIPanel_->ActiveSelf()) {
        waitForHumanUIPanel_->SetActive(false);
    }
}

// Packs the bars without gaps by adding up the widths so far. With a start width of 100, an offset
// of -200 and morale of 100, 50, 80 and 100, the widths are 100, 50, 80 and 100 and the positions
// -200, -100, -50 and 30. Until Initialise has run the start width is 0, and so is every bar.
void MaintainMoraleViewHelper::UpdateMeters() {
    const float height = StripSize().y;
    float sum = 0;
    for (std::size_t i = 0; i < moraleMeterViews_.size(); ++i) {
        MaintainMoraleMeterViewHelper* meter = moraleMeterViews_[i].Get();
        if (!meter)
            continue;
        const int slot = static_cast<int>(i);
        // A team out of the game gets width 0 instead of being deactivated, so the next bar moves
        // up into its place. Morale is not queried for such a slot.
        const float width = TeamActive(slot)
                                ? meterStartWidth_ * teamMoraleMeterManagerHelper_->GetTeamMorale(slot) / 100
                                : 0;
        meter->SetSize({width, height});
        if (auto* rect = RectOf(meter))
            rect->position = {offset_ + sum, 0};
        sum += width;
    }
}

// An empty slot and a team that has left the game both count as inactive.
bool MaintainMoraleViewHelper::TeamActive(int slot) const {
    base::Ref<ITeamHelper> team = turnControllerHelper_ ? turnControllerHelper_->GetTeam(slot) : nullptr;
    return team && team->IsActiveInGame();
}

::stage::Vec2 MaintainMoraleViewHelper::StripSize() const {
    auto* rect = RectOf(moralMeterView_.Get());
    return rect ? rect->size : ::stage::Vec2(0, 0);
}

::stage::Vec4 MaintainMoraleViewHelper::TeamColour(int slot) const {
    const int set = gameConfigHelper_ ? gameConfigHelper_->GetMaterialSetId() : 0;
    // Colours lie in one flat list, four to a set: set 1, slot 2 reads index 6. A negative result
    // turns into a huge unsigned value and so is caught by the same bounds check.
    const std::size_t index = static_cast<std::size_t>(set * 4 + slot);
    if (index >= teamColors_.size()) {
        // White keeps the bar visible when the list is too short; the log names the index that was
        // missing.
        Log().Errorf("The morale strip has no colour {} for team {} of colour set {}.", index, slot, set);
        return {1, 1, 1, 1};
    }
    return teamColors_[index];
}

void MaintainMoraleViewHelper::HandleGameStarted(const GameEventArgs&) {
    // In other modes nothing happens, and the strip stays hidden as Awake left it.
    if (gameControllerHelper_->GetGameMode() == GameModeId::MaintainMorale)
        Initialise();
}

void MaintainMoraleViewHelper::HandleGameEnded(const GameEventArgs&) {
    Stop();
}

namespace {
// Two separate constants, so registering the view does not depend on the result for the meter.
const bool registeredMeter =
    ::stage::RegisterComponent<MaintainMoraleMeterViewHelper>("MaintainMoraleMeterViewHelper");
const bool registeredView = ::stage::RegisterComponent<MaintainMoraleViewHelper>("MaintainMoraleViewHelper");
}  // namespace

}  // namespace varnholt::kestrane::core::stage_helpers

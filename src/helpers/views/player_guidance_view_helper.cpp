/*
 * Shows the player where a suggested action starts and ends, with a text beside it. A game's start
 * leads from the turn controller to the player's team and its `PlayerGuidanceHelper`, whose begin
 * and end events fill and clear `source_` and `target_`. The button flips `show_`, which is kept
 * apart from the suggestion, so either can change first. `TryShow` combines both with the game
 * type to switch the objects, and `LateUpdate` keeps the visible markers on their world points.
 */
#include "helpers/views/player_guidance_view_helper.h"

#include "core/game_controller/game_event_args.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/teams/i_team_helper.h"
#include "helpers/ai/player_guidance_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/game_peers.h"
#include "helpers/views/screen_point.h"
#include "stage/ui/button.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<PlayerGuidanceViewHelper>("PlayerGuidanceViewHelper");

// A reference without an object is skipped, so callers needn't test the optional parts of the
// view.
void SetActive(const base::Ref<::stage::Object>& object, bool active) {
    if (::stage::Object* found = object.Get())
        found->SetActive(active);
}
}  // namespace

void PlayerGuidanceViewHelper::Describe(::stage::Schema<PlayerGuidanceViewHelper>& schema) {
    schema.Field("guidanceButton", &PlayerGuidanceViewHelper::guidanceButton_)
        .Field("targetHighlight", &PlayerGuidanceViewHelper::targetHighlight_)
        .Field("sourceHightlight", &PlayerGuidanceViewHelper::sourceHightlight_)
        .Field("sourceImage", &PlayerGuidanceViewHelper::sourceImage_)
        .Field("guidanceTextRoot", &PlayerGuidanceViewHelper::guidanceTextRoot_)
        .Field("guidanceText", &PlayerGuidanceViewHelper::guidanceText_)
        .Method("OnGuidanceButtonClick", &PlayerGuidanceViewHelper::OnGuidanceButtonClick);
}

void PlayerGuidanceViewHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    userDataHelper_ = stage.FindObjectOfType<UserDataHelper>(true);
    turnControllerHelper_ = FindTurnController(stage);
    // The order matters: the parts are hidden and the game's start is subscribed to before the
    // object switches itself off, because that event is what switches it on again.
    Hide();
    Initialise(base::Ref<IGameControllerHelper>(FindGameController(stage)));
    Owner().SetActive(false);
}

void PlayerGuidanceViewHelper::OnDestroy() {
    Destroy(gameControllerHelper_);
}

void PlayerGuidanceViewHelper::Initialise(base::Ref<IGameControllerHelper> gameController) {
    // Without a controller nothing is subscribed, and the view then stays off after `Awake`.
    gameControllerHelper_ = gameController;
    if (gameController)
        gameController->OnGameStarted().Add(this, &PlayerGuidanceViewHelper::GameController_OnGameStarted);
}

// Unhooks the given controller and also the guidance helper of the current game, so no event
// reaches a destroyed view. Every handler added in `Initialise` or at a game's start needs its
// counterpart here.
void PlayerGuidanceViewHelper::Destroy(base::Ref<IGameControllerHelper> gameController) {
    if (gameController)
        gameController->OnGameStarted().Remove(this, &PlayerGuidanceViewHelper::GameController_OnGameStarted);
    if (PlayerGuidanceHelper* guidance = playerGuidanceHelper_.Get()) {
        guidance->OnBeginSuggestedAction.Remove(
            this, &PlayerGuidanceViewHelper::PlayerGuidanceHelper_OnBeginSuggestedAction);
        guidance->OnEndSuggestedAction.Remove(
            this, &PlayerGuidanceViewHelper::PlayerGuidanceHelper_OnEndSuggestedAction);
    }
}

void PlayerGuidanceViewHelper::GameController_OnGameStarted(const GameEventArgs& /*args*/) {
    // Searches again in case the turn controller did not exist yet when this view woke.
    if (!turnControllerHelper_)
        turnControllerHelper_ = FindTurnController(GetStage());
    base::Ref<ITeamHelper> playerTeam =
        turnControllerHelper_ ? turnControllerHelper_->GetPlayerTeam() : nullptr;
    // The team is held by its interface, so the cast crosses over to the component that implements
    // it. A null team casts to null, and the game then simply runs without guidance.
    auto* teamComponent = dynamic_cast<::stage::Component*>(playerTeam.Get());
    PlayerGuidanceHelper* guidance =
        teamComponent ? teamComponent->GetComponent<PlayerGuidanceHelper>() : nullptr;
    // A later game of the same stage brings its own teams.
    if (PlayerGuidanceHelper* previous = playerGuidanceHelper_.Get(); previous && previous != guidance) {
        previous->OnBeginSuggestedAction.Remove(
            this, &PlayerGuidanceViewHelper::PlayerGuidanceHelper_OnBeginSuggestedAction);
        previous->OnEndSuggestedAction.Remove(
            this, &PlayerGuidanceViewHelper::PlayerGuidanceHelper_OnEndSuggestedAction);
    }
    // If a later start finds the same helper, neither this branch nor the one above runs, and its
    // handlers are not added a second time.
    if (guidance && guidance != playerGuidanceHelper_.Get()) {
        guidance->OnBeginSuggestedAction.Add(
            this, &PlayerGuidanceViewHelper::PlayerGuidanceHelper_OnBeginSuggestedAction);
        guidance->OnEndSuggestedAction.Add(
            this, &PlayerGuidanceViewHelper::PlayerGuidanceHelper_OnEndSuggestedAction);
    }
    playerGuidanceHelper_ = guidance;
    // Each game starts with no suggestion and with guidance switched off, so the player has to
    // press the button again.
    source_.reset();
    target_.reset();
    show_ = false;
    Hide();
    Owner().SetActive(true);
}

// Touches only the objects. `show_` keeps its value, so after one suggestion ends the next appears
// without another press.
void PlayerGuidanceViewHelper::Hide() {
    SetActive(targetHighlight_, false);
    SetActive(sourceImage_, false);
    SetActive(sourceHightlight_, false);
    SetActive(guidanceTextRoot_, false);
}

bool PlayerGuidanceViewHelper::CanShow() {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    // No configuration counts as no campaign.
    return config && config->GetGameType() == GameTypeId::Campaign;
}

// The text is written even while `show_` is false, so a suggestion that arrives unseen is ready at
// the next press. A call without a text, as from `ToggleShow`, keeps the one already there.
void PlayerGuidanceViewHelper::TryShow(std::optional<std::string> guidanceText) {
    const bool canShow = CanShow();
    if (guidanceText_) {
        if (!canShow)
            guidanceText_->SetText(GameLocalizationHelper::Text(GetStage(), "NO_GUIDANCE_KEY"));
        else if (guidanceText)
            guidanceText_->SetText(std::move(*guidanceText));
    }
    // The text depends on `show_` alone, so outside a campaign a press still brings up the "no
    // guidance" message, while both markers stay off.
    SetActive(guidanceTextRoot_, show_);
    // Each marker also needs its own point: a suggestion with a target but no source shows only
    // the target's marker.
    SetActive(sourceHightlight_, show_ && source_ && canShow);
    SetActive(targetHighlight_, show_ && target_ && canShow);
    // Places the markers at once, so that one just switched on doesn't wait at its old position
    // for the next frame.
    LateUpdate();
}

void PlayerGuidanceViewHelper::PlayerGuidanceHelper_OnBeginSuggestedAction(std::optional<Vector3> source,
                                                                           std::optional<Vector3> target,
                                                                           std::string guidanceText) {
    source_ = source;
    target_ = target;
    TryShow(std::move(guidanceText));
}

void PlayerGuidanceViewHelper::PlayerGuidanceHelper_OnEndSuggestedAction() {
    // Clearing the points keeps a later press from bringing back the markers of a finished
    // suggestion.
    source_.reset();
    target_.reset();
    Hide();
}

void PlayerGuidanceViewHelper::OnGuidanceButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    ToggleShow();
}

void PlayerGuidanceViewHelper::ToggleShow() {
    show_ = !show_;
    TryShow();
}

// The world points stay as the suggestion gave them, but their screen points move with the camera,
// so they are projected anew each frame. The game type isn't tested here: outside a campaign this
// only moves markers that are switched off.
void PlayerGuidanceViewHelper::LateUpdate() {
    if (::stage::Object* marker = targetHighlight_.Get(); marker && target_ && show_)
        PlaceMarker(*marker, *target_);
    if (::stage::Object* marker = sourceHightlight_.Get(); marker && source_ && show_)
        PlaceMarker(*marker, *source_);
}

// Without a rectangle or a screen point the marker keeps its last place. A depth of exactly zero
// counts as behind the camera.
void PlayerGuidanceViewHelper::PlaceMarker(::stage::Object& marker, const Vector3& world) {
    auto* rect = marker.GetComponent<::stage::ui::RectTransform>();
    std::optional<Vector3> screen = MainCameraScreenPoint(GetStage(), world);
    if (!rect || !screen)
        return;
    // A point behind the camera would project mirrored into the view: the marker waits
    // off the screen until the point comes back in front.
    if ((*screen)[2] <= 0)
        screen = Vector3{-10000, -10000, 0};
    PlaceAtScreenPoint(*rect, *screen);
}

}  // namespace varnholt::kestrane::core::stage_helpers

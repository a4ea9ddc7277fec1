/*
 * Ties the tutorial's views on the screen to the controllers that hold their rules. The text
 * panel, the pointer and the complete view hand themselves to a controller, and the first two pass
 * it the length of each frame they update in. What lasts longer than a frame runs as a routine:
 * the slide, the blink, the wait for the game's builder and the load of the menu. The text panel
 * needs the tutorial builder to exist already when it is enabled, whereas the complete view waits
 * for it.
 */
#include "helpers/tutorials/tutorial_views.h"

#include <fmt/format.h>

#include "core/game_builders/i_tutorial_builder_helper.h"
#include "helpers/adverts/ads_server_collection_helper.h"
#include "helpers/adverts/ads_server_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/game_manager/i_arena_game_builder.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/screen_point.h"
#include "stage/render/camera.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/ui.h"
#include "stage/world/clock.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Runs at static initialisation. The chain stops at the first registration that returns false, so
// the ones after it would then not be made.
const bool registered =
    ::stage::RegisterComponent<DefaultTutorialGUIHelper>("DefaultTutorialGUIHelper") &&
    ::stage::RegisterComponent<DefaultTutorialPointerViewHelper>("DefaultTutorialPointerViewHelper") &&
    ::stage::RegisterComponent<DefaultTutorialHighlightViewHelper>("DefaultTutorialHighlightViewHelper") &&
    ::stage::RegisterComponent<DefaultTutorialCompleteViewHelper>("DefaultTutorialCompleteViewHelper");

/// Each half of a blink.
constexpr float kBlinkSeconds = 0.5f;
}  // namespace

void TutorialPointerViewHelper::OnEnable() {
    tutorialPointerViewController_.SetTutorialPointerHelper(this);
}

// The controller's clock stands still while the pointer is hidden, so its animation does not run
// on unseen.
void TutorialPointerViewHelper::Update() {
    if (IsVisible())
        tutorialPointerViewController_.Update(GetStage().GetClock().DeltaTime());
}

void TutorialPointerViewHelper::Show() {
    Owner().SetActive(true);
    tutorialPointerViewController_.Reset();
}

void TutorialPointerViewHelper::Hide() {
    Owner().SetActive(false);
}

// Reads the object's own active flag, the one Show and Hide set, so no separate flag has to be
// kept in step with it.
bool TutorialPointerViewHelper::IsVisible() {
    return Owner().ActiveSelf();
}

int TutorialPointerViewHelper::GetScreenHeight() {
    return static_cast<int>(GetStage().Get<::stage::ui::Ui>().ScreenSize().y);
}

void TutorialPointerViewHelper::UpdatePointerPosition(const Vector3& focusWorldPositionXYZ) {
    // The game camera registers once the game is built; it is looked for until then.
    if (!gameCamera_)
        gameCamera_ = GetStage().FindObjectOfType<::varnholt::core::stage::CameraHelper>(true);
    // Until a camera is found the pointer is simply not placed. No error is raised, because a
    // later call looks again.
    const ::stage::Camera* camera = gameCamera_ ? gameCamera_->GetCamera() : nullptr;
    auto* rect = GetComponent<::stage::ui::RectTransform>();
    if (!camera || !rect)
        return;
    const ::stage::Vec3 screen = camera->WorldToScreenPoint(::stage::ToVec3(focusWorldPositionXYZ));
    if (screen.z <= 0)  // behind the camera: it stays where it was
        return;
    const Vector3 offset = tutorialPointerViewController_.GetCurrentAnimationPosition();
    // The offset shifts the pointer only across the screen; the depth stays the camera's. A focus
    // at (400, 300, 12) with an offset of 15 in y is placed at (400, 315, 12).
    pointerScreenPosition_ = {screen.x + offset[0], screen.y + offset[1], screen.z};
    PlaceAtScreenPoint(*rect, pointerScreenPosition_);
}

// A missing game manager ends in the same exception as a missing turn controller. The reference
// kept here is the one OnEnable hands to the controller, so this has to succeed first.
void TutorialGUIHelper::Awake() {
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    if (!tutorialPointerHelper_)
        throw KestraneException("The Tutorial Pointer Helper was not found in the scene.");
}

void TutorialGUIHelper::OnEnable() {
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    // No manager, no builder and a builder of another kind all leave the cast below with null, so
    // one check covers the three cases.
    base::Ref<IArenaGameBuilder> builder = manager ? manager->GetGameBuilder() : nullptr;
    auto* tutorialBuilder = dynamic_cast<ITutorialBuilderHelper*>(builder.Get());
    if (!tutorialBuilder)
        throw KestraneException("The Tutorial Builder Helper was not found in the scene.");
    tutorialGUIController_.SetTutorialGUIHelper(this);
    tutorialGUIController_.SetTutorialBuilderHelper(tutorialBuilder);
    tutorialGUIController_.SetTutorialPointerHelper(tutorialPointerHelper_.Get());
    tutorialGUIController_.SetTurnControllerHelper(turnControllerHelper_.Get());
    // The turn controller fills two roles for the panel's controller: it gives the turns and also
    // the teams.
    tutorialGUIController_.SetTeamsHelper(turnControllerHelper_.Get());
}

void TutorialGUIHelper::Update() {
    tutorialGUIController_.Update(GetStage().GetClock().DeltaTime());
}

void TutorialGUIHelper::OnDestroy() {
    tutorialGUIController_.Destroy();
}

void DefaultTutorialGUIHelper::Describe(::stage::Schema<DefaultTutorialGUIHelper>& schema) {
    DescribeGUI(schema);
    schema.Field("tutorialPanel", &DefaultTutorialGUIHelper::tutorialPanel_)
        .Field("tutorialTextPanel", &DefaultTutorialGUIHelper::tutorialTextPanel_)
        .Field("panelHiddenPosition", &DefaultTutorialGUIHelper::panelHiddenPosition_)
        .Field("panelShowPosition", &DefaultTutorialGUIHelper::panelShowPosition_)
        .Field("slideSpeed", &DefaultTutorialGUIHelper::slideSpeed_)
        .Field("tutorialText", &DefaultTutorialGUIHelper::tutorialText_);
}

// The base checks run first, then the panel's own. Only the root and the text are required: a
// missing text panel or a root without a rect is tolerated by the code that uses them.
void DefaultTutorialGUIHelper::Awake() {
    TutorialGUIHelper::Awake();
    if (!tutorialPanel_)
        throw KestraneException("The Tutorial root has not been assigned.");
    if (!tutorialText_)
        throw KestraneException("The Tutorial Text object has not been assigned.");
    panelRect_ = tutorialPanel_->GetComponent<::stage::ui::RectTransform>();
}

// The image behind the text starts switched off; Slide switches it on once the panel has arrived.
void DefaultTutorialGUIHelper::Start() {
    if (tutorialTextPanel_)
        tutorialTextPanel_->SetActive(false);
}

void DefaultTutorialGUIHelper::Enable() {
    tutorialPanel_->SetActive(true);
}

void DefaultTutorialGUIHelper::Disable() {
    tutorialPanel_->SetActive(false);
}

// The base sets the visible flag at once, so IsVisible already answers true while the panel is
// still on its way in. Hide likewise answers false before the panel has left.
void DefaultTutorialGUIHelper::Show() {
    TutorialGUIHelper::Show();
    StartSlide(true);
}

void DefaultTutorialGUIHelper::Hide() {
    TutorialGUIHelper::Hide();
    StartSlide(false);
}

void DefaultTutorialGUIHelper::UpdateTutorialText(const std::string& text) {
    tutorialText_->SetText(text);
}

// Only one slide may move the panel, so the running one is stopped before the next is started. A
// call made while the panel rests begins at the opposite end, wherever the panel was last placed.
void DefaultTutorialGUIHelper::StartSlide(bool showing) {
    StopRoutine(slide_);
    // A slide that turns back starts from where the panel stands.
    const ::stage::Vec2 to = showing ? panelShowPosition_ : panelHiddenPosition_;
    ::stage::Vec2 from = showing ? panelHiddenPosition_ : panelShowPosition_;
    // A slide stopped midway never reaches its last line, so the flag is still true here and tells
    // that the panel stands between its two ends.
    if (sliding_ && panelRect_)
        from = panelRect_->position;
    slide_ = StartRoutine(Slide(from, to, showing));
}

::stage::Routine DefaultTutorialGUIHelper::Slide(::stage::Vec2 from, ::stage::Vec2 to, bool showing) {
    sliding_ = true;
    // Going out, the image disappears before the panel moves; coming in, it appears only after the
    // panel has stopped.
    if (!showing && tutorialTextPanel_)
        tutorialTextPanel_->SetActive(false);
    // Progress t runs from 0 to 1, and dividing by the distance keeps the speed the same for long
    // and short slides. At speed 10 a path of 200 units takes 20 seconds, and one turned back
    // after 50 units takes 5. With equal ends t starts at 1, which skips the loop and avoids a
    // division by zero.
    const float distance = glm::length(to - from);
    const float step = distance > 0 ? 1.0f / distance : 0;
    float t = distance > 0 ? 0.0f : 1.0f;
    while (t < 1) {
        // Capped at 1, so a long frame cannot carry the panel past its end.
        t = std::min(1.0f, t + step * GetStage().GetClock().DeltaTime() * slideSpeed_);
        if (panelRect_)
            panelRect_->position = from + (to - from) * t;
        co_await ::stage::NextFrame{};
    }
    // Sets the exact end position, also when the distance was zero and the loop never ran.
    if (panelRect_)
        panelRect_->position = to;
    if (showing && tutorialTextPanel_)
        tutorialTextPanel_->SetActive(true);
    sliding_ = false;
}

void DefaultTutorialHighlightViewHelper::Awake() {
    highlightImage_ = GetComponent<::stage::ui::Image>();
    if (!highlightImage_)
        throw KestraneException("AN Image component must be attached.");
}

// Stops the former blink before starting a new one. A routine left waiting from before a quick
// Hide and Show would find the flag true again and blink alongside the new one, out of step.
void DefaultTutorialHighlightViewHelper::Show() {
    highlightImage_->SetEnabled(true);
    doBlink_ = true;
    StopRoutine(blinking_);
    blinking_ = StartRoutine(Blink());
}

// Does not stop the routine: the image goes off at once, and the routine ends by itself when its
// current wait is over and it sees the cleared flag.
void DefaultTutorialHighlightViewHelper::Hide() {
    if (highlightImage_)
        highlightImage_->SetEnabled(false);
    doBlink_ = false;
}

void DefaultTutorialHighlightViewHelper::SetGUIPosition(const Vector3& positionXYZ) {
    // A screen point, as the kit buttons give theirs.
    if (auto* rect = highlightImage_->GetComponent<::stage::ui::RectTransform>())
        PlaceAtScreenPoint(*rect, positionXYZ);
}

::stage::Routine DefaultTutorialHighlightViewHelper::Blink() {
    while (doBlink_) {
        highlightImage_->SetEnabled(true);
        co_await ::stage::Seconds{kBlinkSeconds};
        // Hide may have come during the lit half; leaving here saves the dark half's wait.
        if (!doBlink_)
            break;
        highlightImage_->SetEnabled(false);
        co_await ::stage::Seconds{kBlinkSeconds};
    }
}

// The wiring is a routine because the game's builder may not exist yet when the view starts.
void TutorialCompleteViewHelper::Start() {
    StartRoutine(WireToTutorial());
}

void TutorialCompleteViewHelper::OnDestroy() {
    tutorialCompleteGUIController_.Destroy();
}

::stage::Routine TutorialCompleteViewHelper::WireToTutorial() {
    const auto builder = [this]() -> base::Ref<IArenaGameBuilder> {
        GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
        return manager ? manager->GetGameBuilder() : nullptr;
    };
    // Asks the manager afresh at each check, so a manager that appears later is found as well. The
    // builder is then fetched once more for the cast.
    co_await ::stage::Until{[builder] { return static_cast<bool>(builder()); }};
    auto* tutorialBuilder = dynamic_cast<ITutorialBuilderHelper*>(builder().Get());
    if (!tutorialBuilder)
        throw KestraneException("The Tutorial Helper was not found in the scene.");
    tutorialCompleteGUIController_.SetTutorialCompleteViewHelper(this);
    tutorialCompleteGUIController_.SetTutorialBuilderHelper(tutorialBuilder);
    tutorialCompleteGUIController_.SetUserDataHelper(GetStage().FindObjectOfType<UserDataHelper>(true));
    // Called last, when the controller has all its partners. The default view hides its panel
    // here, not in Awake.
    HandleWired();
}

void TutorialCompleteViewHelper::HandleLoadLevel() {
    StartRoutine(LoadMenu());
}

::stage::Routine TutorialCompleteViewHelper::LoadMenu() {
    // The routine holds the operation in a local pointer, which keeps it alive for the whole wait.
    std::shared_ptr<::stage::SceneOperation> load =
        GetScenes().Load("main_menu_vr", ::stage::LoadMode::Single);
    co_await *load;
    // The view's object goes only after the load is complete, since the routine waiting for that
    // load was started by this component.
    GetStage().Destroy(Owner());
}

void DefaultTutorialCompleteViewHelper::Describe(::stage::Schema<DefaultTutorialCompleteViewHelper>& schema) {
    schema.Field("tutorialCompleteGUIPanel", &DefaultTutorialCompleteViewHelper::tutorialCompleteGUIPanel_)
        .Field("continueButton", &DefaultTutorialCompleteViewHelper::continueButton_)
        .Field("xpText", &DefaultTutorialCompleteViewHelper::xpText_);
}

void DefaultTutorialCompleteViewHelper::Awake() {
    if (!tutorialCompleteGUIPanel_)
        throw KestraneException("The Tutorial Complete GUI panel not been assigned.");
    if (!continueButton_)
        throw KestraneException("The Continue Button has not been assigned.");
    continueButton_->Clicked.Add(*this, [this](::stage::ui::Button&) { HandleContinueButtonClick(); });
}

// Pads to two digits: 5 is shown as 05, 0 as 00, and 120 stays 120. The text is optional, so
// without one nothing is written.
void DefaultTutorialCompleteViewHelper::UpdateXPText(std::int64_t xp) {
    if (xpText_)
        xpText_->SetText(fmt::format("{:02}", xp));
}

// The advert is asked for before the panel comes up. Either part of the ad server may be missing;
// the panel is shown all the same.
void DefaultTutorialCompleteViewHelper::Show() {
    if (AdsServerCollectionHelper* ads = AdsServerCollectionHelper::Instance(GetStage()))
        if (AdsServerHelper* server = ads->GetAdsServerHelper())
            server->ShowFullScreenAd();
    tutorialCompleteGUIPanel_->SetActive(true);
}

void DefaultTutorialCompleteViewHelper::Hide() {
    tutorialCompleteGUIPanel_->SetActive(false);
}

}  // namespace varnholt::kestrane::core::stage_helpers

#include "helpers/tutorials/tutorial_views.h"

#include <fmt/format.h>

#include "core/game_builders/i_tutorial_builder_helper.h"
#include "helpers/adverts/ads_server_collection_helper.h"
#include "helpers/adverts/ads_server_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/game_manager/i_arena_game_builder.h"
#include "helpers/kestrane_exception.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<DefaultTutorialHighlightViewHelper>("DefaultTutorialHighlightViewHelper") &&
    ::stage::RegisterComponent<DefaultTutorialCompleteViewHelper>("DefaultTutorialCompleteViewHelper");

/// Each half of a blink.
constexpr float kBlinkSeconds = 0.5f;
}  // namespace

void DefaultTutorialHighlightViewHelper::Awake() {
    highlightImage_ = GetComponent<::stage::ui::Image>();
    if (!highlightImage_)
        throw KestraneException("AN Image component must be attached.");
}

void DefaultTutorialHighlightViewHelper::Show() {
    highlightImage_->SetEnabled(true);
    doBlink_ = true;
    StopRoutine(blinking_);
    blinking_ = StartRoutine(Blink());
}

void DefaultTutorialHighlightViewHelper::Hide() {
    if (highlightImage_)
        highlightImage_->SetEnabled(false);
    doBlink_ = false;
}

void DefaultTutorialHighlightViewHelper::SetGUIPosition(const Vector3& positionXYZ) {
    highlightImage_->GetTransform().SetPosition(::stage::ToVec3(positionXYZ));
}

::stage::Routine DefaultTutorialHighlightViewHelper::Blink() {
    while (doBlink_) {
        highlightImage_->SetEnabled(true);
        co_await ::stage::Seconds{kBlinkSeconds};
        if (!doBlink_)
            break;
        highlightImage_->SetEnabled(false);
        co_await ::stage::Seconds{kBlinkSeconds};
    }
}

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
    co_await ::stage::Until{[builder] { return static_cast<bool>(builder()); }};
    auto* tutorialBuilder = dynamic_cast<ITutorialBuilderHelper*>(builder().Get());
    if (!tutorialBuilder)
        throw KestraneException("The Tutorial Helper was not found in the scene.");
    tutorialCompleteGUIController_.SetTutorialCompleteViewHelper(this);
    tutorialCompleteGUIController_.SetTutorialBuilderHelper(tutorialBuilder);
    tutorialCompleteGUIController_.SetUserDataHelper(GetStage().FindObjectOfType<UserDataHelper>(true));
    HandleWired();
}

void TutorialCompleteViewHelper::HandleLoadLevel() {
    StartRoutine(LoadMenu());
}

::stage::Routine TutorialCompleteViewHelper::LoadMenu() {
    std::shared_ptr<::stage::SceneOperation> load =
        GetScenes().Load("main_menu_vr", ::stage::LoadMode::Single);
    co_await *load;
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

void DefaultTutorialCompleteViewHelper::UpdateXPText(std::int64_t xp) {
    if (xpText_)
        xpText_->SetText(fmt::format("{:02}", xp));
}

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

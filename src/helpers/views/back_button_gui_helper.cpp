#include "helpers/views/back_button_gui_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "stage/ui/button.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<DefaultBackButtonGUIHelper>("DefaultBackButtonGUIHelper");

::stage::Object& RootOf(::stage::Object& object) {
    ::stage::Object* root = &object;
    while (root->Parent())
        root = root->Parent();
    return *root;
}
}  // namespace

void BackButtonGUIHelper::LoadPreviousScene() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // A second press while the first is on its way would load the menu twice over.
    if (goingBack_)
        return;
    goingBack_ = true;
    onBackButtonClick_.Raise();
    // The load replaces every scene but the kept one: keep this screen until it is done.
    GetStage().KeepAcrossLoads(RootOf(Owner()));
    StartRoutine(LoadPreviousSceneAsync(previousSceneName_));
}

::stage::Routine BackButtonGUIHelper::LoadPreviousSceneAsync(std::string sceneName) {
    auto load = GetScenes().Load(sceneName, ::stage::LoadMode::Single);
    co_await *load;
    if (!load->Error().empty()) {
        // Logged by the load; the screen stays, and the player may try again.
        goingBack_ = false;
        co_return;
    }
    onPreviousSceneLoad_.Raise();
    GetStage().Destroy(RootOf(Owner()));
}

void DefaultBackButtonGUIHelper::Describe(::stage::Schema<DefaultBackButtonGUIHelper>& schema) {
    DescribeBackButton(schema);
    schema.Field("backButton", &DefaultBackButtonGUIHelper::backButton_);
}

void DefaultBackButtonGUIHelper::Awake() {
    if (backButton_)
        backClick_ = backButton_->Clicked.Add([this](::stage::ui::Button&) { LoadPreviousScene(); });
}

void DefaultBackButtonGUIHelper::OnDestroy() {
    if (backButton_)
        backButton_->Clicked.Remove(backClick_);
}

}  // namespace varnholt::kestrane::core::stage_helpers

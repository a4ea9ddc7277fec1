/*
 * Opens a second scene on top of the current one and closes it again. OpenKit starts a routine
 * that loads the scene, shifts its root objects and hides the set-up objects; CloseKit unloads it
 * and brings them back. busy_ covers the loading time and open_ the time from then until closing,
 * so a second press in either state opens nothing more.
 */
#include "helpers/setup/kit_page_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "stage/render/camera.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<KitPageHelper>("KitPageHelper");
}

void KitPageHelper::Describe(::stage::Schema<KitPageHelper>& schema) {
    schema.Field("openButton", &KitPageHelper::openButton_)
        .Field("doneButton", &KitPageHelper::doneButton_)
        .Field("kitOverlay", &KitPageHelper::kitOverlay_)
        .Field("hidden", &KitPageHelper::hidden_)
        .Field("offset", &KitPageHelper::offset_)
        .Field("kitCameraDepth", &KitPageHelper::kitCameraDepth_)
        .Method("OpenKit", &KitPageHelper::OpenKit)
        .Method("CloseKit", &KitPageHelper::CloseKit);
}

void KitPageHelper::Awake() {
    if (openButton_)
        openClick_ = openButton_->Clicked.Add([this](::stage::ui::Button&) { OpenKit(); });
    if (doneButton_)
        doneClick_ = doneButton_->Clicked.Add([this](::stage::ui::Button&) { CloseKit(); });
    // ShowSetup first runs when the kit opens, so the overlay has to be hidden here.
    if (kitOverlay_)
        kitOverlay_->SetActive(false);
}

void KitPageHelper::OnDestroy() {
    if (openButton_)
        openButton_->Clicked.Remove(openClick_);
    if (doneButton_)
        doneButton_->Clicked.Remove(doneClick_);
    // A kit screen still open leaves with the set-up screen.
    if (open_ && GetScenes().IsLoaded(KitScene))
        GetScenes().Unload(KitScene);
}

void KitPageHelper::OpenKit() {
    GameAudioHelper::PlayButtonTap(GetStage());
    if (open_ || busy_)
        return;
    busy_ = true;
    StartRoutine(DoOpenKit());
}

::stage::Routine KitPageHelper::DoOpenKit() {
    auto load = GetScenes().Load(KitScene, ::stage::LoadMode::Additive);
    co_await std::shared_ptr<::stage::Operation>(load);
    // Cleared before the error check, so that after a failed load the button can be pressed again.
    busy_ = false;
    // Logged by the load; the set-up screen stays as it was.
    if (!load->Error().empty())
        co_return;
    if (::stage::Scene* scene = GetScenes().Find(KitScene)) {
        const ::stage::Vec3 by{offset_[0], offset_[1], offset_[2]};
        for (::stage::Object* root : scene->RootObjects()) {
            if (root->GetComponent<::stage::ui::Canvas>())
                continue;  // the screen's own canvases stay where the screen is
            ::stage::Transform& transform = root->GetTransform();
            // The offset is added to the position the root already has: with the default, a root
            // at height 5 ends up at -7995. Children move along with their root.
            transform.SetLocalPosition(transform.LocalPosition() + by);
            if (auto* camera = root->GetComponent<::stage::Camera>())
                camera->depth = kitCameraDepth_;
        }
    }
    open_ = true;
    ShowSetup(false);
}

void KitPageHelper::CloseKit() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // open_ is still false while the scene loads, so closing during that time plays the tap and
    // does nothing else.
    if (!open_)
        return;
    open_ = false;
    GetScenes().Unload(KitScene);
    ShowSetup(true);
}

// The hidden objects and the overlay always get opposite states; empty references are skipped.
void KitPageHelper::ShowSetup(bool shown) {
    for (const base::Ref<::stage::Object>& object : hidden_)
        if (object)
            object->SetActive(shown);
    if (kitOverlay_)
        kitOverlay_->SetActive(!shown);
}

}  // namespace varnholt::kestrane::core::stage_helpers

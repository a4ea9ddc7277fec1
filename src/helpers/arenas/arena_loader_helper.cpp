/*
 * Turns an arena index into a scene name, loads that scene in place of the current ones and hands
 * the arena found in it to the caller. The operation in flight is shared between the loader, which
 * reads its progress, and the waiting routine, which uses it to recognise its own load. Results
 * are stored before the completion runs, so a callback can query the loader or start the next
 * load.
 */
#include "helpers/arenas/arena_loader_helper.h"

#include <fmt/format.h>

#include "core/menus/i_back_button_gui_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<ArenaLoaderHelper>("ArenaLoaderHelper");
}

void ArenaLoaderHelper::Describe(::stage::Schema<ArenaLoaderHelper>& schema) {
    schema.Field("arenaSceneNames", &ArenaLoaderHelper::arenaSceneNames_);
}

void ArenaLoaderHelper::Awake() {
    // The set-up screen's back button; a loader without one (a tool, a test) lives on.
    backButtonViewHelper_ = GetStage().FindObjectOfType<IBackButtonGUIHelper>(true);
    if (backButtonViewHelper_)
        backButtonViewHelper_->OnBackButtonClick().Add(this, &ArenaLoaderHelper::HandleBackButtonClick);
}

void ArenaLoaderHelper::Start() {
    GetStage().KeepAcrossLoads(Owner());
}

void ArenaLoaderHelper::OnDestroy() {
    // Mirrors the subscription made in Awake; otherwise the button's event would go on holding a
    // handler for a destroyed loader.
    if (backButtonViewHelper_)
        backButtonViewHelper_->OnBackButtonClick().Remove(this, &ArenaLoaderHelper::HandleBackButtonClick);
}

void ArenaLoaderHelper::HandleBackButtonClick() {
    Destroy();
}

void ArenaLoaderHelper::Destroy() {
    GetStage().Destroy(Owner());
}

float ArenaLoaderHelper::GetProgress() {
    // The operation is dropped once its load ends, so progress falls back to 0 then, and 0 does
    // not tell "not started" from "finished".
    return currentAsyncOp_ ? currentAsyncOp_->Progress() : 0.0f;
}

std::string ArenaLoaderHelper::GetArenaSceneName(int arenaIndex) const {
    // The negative test comes first because the cast would turn -1 into a huge index. With three
    // names, both -1 and 3 give an empty string.
    if (arenaIndex < 0 || static_cast<std::size_t>(arenaIndex) >= arenaSceneNames_.size())
        return {};
    return arenaSceneNames_[static_cast<std::size_t>(arenaIndex)];
}

void ArenaLoaderHelper::LoadSceneAsync(int sceneIndex,
                                       std::function<void(base::Ref<IArenaHelper>)> complete) {
    const std::string name = GetArenaSceneName(sceneIndex);
    // An entry in range whose name is empty throws as well.
    if (name.empty())
        throw KestraneException(fmt::format("{}: there is no arena scene {} (the map has {})", Owner().Path(),
                                            sceneIndex, arenaSceneNames_.size()));
    // A load asked for before the first frame must not replace the loader itself.
    GetStage().KeepAcrossLoads(Owner());
    currentAsyncOp_ = GetStage().GetScenes().Load(name, ::stage::LoadMode::Single);
    StartRoutine(AwaitLoad(currentAsyncOp_, std::move(complete)));
}

::stage::Routine ArenaLoaderHelper::AwaitLoad(std::shared_ptr<::stage::SceneOperation> load,
                                              std::function<void(base::Ref<IArenaHelper>)> complete) {
    co_await std::shared_ptr<::stage::Operation>(load);
    base::Ref<IArenaHelper> arena;
    if (!load->Error().empty()) {
        Log().Errorf("{}: the arena scene \"{}\" could not be loaded: {}", Owner().Path(), load->SceneName(),
                     load->Error());
    } else if (const ::stage::Scene* scene = GetStage().GetScenes().Find(load->SceneName())) {
        // Objects kept from earlier scenes may hold arenas too, so only one belonging to the
        // loaded scene is accepted, and the first match is taken.
        for (ArenaHelper* found : GetStage().FindObjectsOfType<ArenaHelper>(true))
            if (&found->Owner().GetScene() == scene) {
                arena = found;
                break;
            }
        if (!arena)
            Log().Errorf("{}: the arena scene \"{}\" holds no arena", Owner().Path(), load->SceneName());
    }
    // Also assigned when nothing was found, so a failed load clears the previous arena.
    currentArena_ = arena;
    // A newer request may have replaced the operation meanwhile. If load B starts while A is
    // pending, the end of A leaves B in place and progress goes on following B.
    if (currentAsyncOp_ == load)
        currentAsyncOp_.reset();
    if (complete)
        complete(arena);
}

}  // namespace varnholt::kestrane::core::stage_helpers

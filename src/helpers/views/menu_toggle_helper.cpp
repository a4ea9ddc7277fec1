/*
 * Switches between menu panels by activating and deactivating their owner objects. Each panel
 * keeps its own list of the toggles in the stage, rebuilt in Awake, at each scene load and at the
 * start of OnShow. OnShow clears the way for a panel that is still inactive, Show makes it
 * visible, and OnHide hands over to the core panel.
 */
#include "helpers/views/menu_toggle_helper.h"

#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {
const bool registered = stage::RegisterComponent<MenuToggleHelper>("MenuToggleHelper");
}  // namespace

void MenuToggleHelper::Describe(stage::Schema<MenuToggleHelper>& schema) {
    schema.Field("isCoreMenu", &MenuToggleHelper::isCoreMenu_)
        .Method("Show", &MenuToggleHelper::Show)
        .Method("Hide", &MenuToggleHelper::Hide)
        .Method("OnShow", &MenuToggleHelper::OnShow)
        .Method("OnHide", &MenuToggleHelper::OnHide);
}

void MenuToggleHelper::Awake() {
    FindSceneMenuToggles();
    sceneLoaded_ =
        GetScenes().OnSceneLoaded.Add([this](stage::Scene&, stage::LoadMode) { FindSceneMenuToggles(); });
}

void MenuToggleHelper::OnDestroy() {
    GetScenes().OnSceneLoaded.Remove(sceneLoaded_);
}

void MenuToggleHelper::Start() {
    if (isCoreMenu_)
        Show();
}

void MenuToggleHelper::FindSceneMenuToggles() {
    menuToggles_.clear();
    // Reset first, so a core panel that has gone is not kept; if several are marked as core, the
    // last one found wins.
    coreMenuToggle_ = nullptr;
    // Closed panels are inactive, and they are the ones to find.
    for (MenuToggleHelper* toggle : GetStage().FindObjectsOfType<MenuToggleHelper>(true)) {
        menuToggles_.emplace_back(toggle);
        if (toggle->isCoreMenu_)
            coreMenuToggle_ = toggle;
    }
}

void MenuToggleHelper::Show() {
    Owner().SetActive(true);
}

void MenuToggleHelper::Hide() {
    Owner().SetActive(false);
}

void MenuToggleHelper::OnShow() {
    // An active panel leaves its peers alone, so this has to come before Show.
    if (Owner().ActiveSelf())
        return;
    FindSceneMenuToggles();
    for (base::Ref<MenuToggleHelper>& toggle : menuToggles_)
        if (toggle && toggle.Get() != this)
            toggle->Hide();
}

void MenuToggleHelper::OnHide() {
    if (coreMenuToggle_)
        coreMenuToggle_->Show();
}

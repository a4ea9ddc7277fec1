#pragma once
/// The back button of a menu screen. Going back plays the tap, raises
/// `OnBackButtonClick` (screens let go of what they hold for this one), loads
/// "previousSceneName" in single mode and, once it has loaded, raises
/// `OnPreviousSceneLoad` and removes the button's own screen.
///
/// The button's screen may be kept across scene loads (the set-up screens are, so they
/// outlive their map and arena scenes), or be an ordinary scene that the load replaces.
/// Either way the button keeps its root object until the previous scene has loaded, so
/// that `OnPreviousSceneLoad` is always raised, and then destroys that root: going back
/// never leaves the screen it came from over the menu.
///
/// `DefaultBackButtonGUIHelper` binds "backButton" to the back action.

#include <string>

#include "base/ref.h"
#include "core/menus/i_back_button_gui_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class BackButtonGUIHelper : public ::stage::Component, public IBackButtonGUIHelper {
public:
    void LoadPreviousScene() override;
    PreviousSceneLoadHandler& OnPreviousSceneLoad() override { return onPreviousSceneLoad_; }
    PreviousSceneLoadHandler& OnBackButtonClick() override { return onBackButtonClick_; }

    const std::string& GetPreviousSceneName() const { return previousSceneName_; }
    /// A screen shared by several ways in returns to the one it came from.
    void SetPreviousSceneName(std::string sceneName) { previousSceneName_ = std::move(sceneName); }

protected:
    template <class T>
    static void DescribeBackButton(::stage::Schema<T>& schema) {
        schema.Field("previousSceneName", &BackButtonGUIHelper::previousSceneName_)
            .Method("LoadPreviousScene", &BackButtonGUIHelper::LoadPreviousScene);
    }

private:
    ::stage::Routine LoadPreviousSceneAsync(std::string sceneName);

    std::string previousSceneName_;
    PreviousSceneLoadHandler onPreviousSceneLoad_;
    PreviousSceneLoadHandler onBackButtonClick_;
    bool goingBack_ = false;
};

class DefaultBackButtonGUIHelper : public BackButtonGUIHelper {
public:
    static void Describe(::stage::Schema<DefaultBackButtonGUIHelper>& schema);

    void Awake() override;
    void OnDestroy() override;

private:
    base::Ref<::stage::ui::Button> backButton_;
    base::HandlerId backClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers

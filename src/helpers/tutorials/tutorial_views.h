#pragma once
/// The views of "tutorial_gui": the text panel that slides in with the current step's
/// text, the pointer over the tutorial unit, the blinking highlight on a kit button, and
/// the view at the end of a tutorial. The complete view reports the experience the
/// completion earned, shows an interstitial advert when an ad server exists, and
/// Continue leads back to the main menu. The rules of the panel and pointer are
/// `TutorialGUIController`'s, those of the complete view
/// `TutorialCompleteViewController`'s.

#include <cstdint>

#include "base/ref.h"
#include "core/tutorials/i_tutorial_views.h"
#include "core/tutorials/tutorial_complete_view_controller.h"
#include "core/tutorials/tutorial_gui_controller.h"
#include "core/tutorials/tutorial_pointer_view_controller.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace stage::ui

namespace stage {
class Object;
}

namespace varnholt::core::stage {
class CameraHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class TurnControllerHelper;
class UserDataHelper;

/// The pointer that marks the tutorial unit on the screen. It hides itself on its first
/// frame; the panel shows it at the player's turns.
class TutorialPointerViewHelper : public ::stage::Component, public ITutorialPointerViewHelper {
public:
    void OnEnable() override;
    void Start() override { Hide(); }
    void Update() override;
    /// Activates the pointer and puts it back at rest on its focus point.
    void Show() override;
    void Hide() override;
    bool IsVisible() override;
    int GetScreenHeight() override;
    /// The game camera's screen point of the world position, plus the bobbing offset.
    void UpdatePointerPosition(const Vector3& focusWorldPositionXYZ) override;

protected:
    TutorialPointerViewController tutorialPointerViewController_;
    /// Where the pointer was last put, in screen pixels (y up).
    Vector3 pointerScreenPosition_{0, 0, 0};

private:
    base::Ref<::varnholt::core::stage::CameraHelper> gameCamera_;
};

class DefaultTutorialPointerViewHelper : public TutorialPointerViewHelper {
public:
    static void Describe(::stage::Schema<DefaultTutorialPointerViewHelper>&) {}
};

/// The text panel of the tutorial: it follows the tutorial's steps through
/// `TutorialGUIController` and slides in and out.
class TutorialGUIHelper : public ::stage::Component, public ITutorialGUIHelper {
public:
    /// Raises without the game's turn controller or the pointer view.
    void Awake() override;
    /// Raises "The Tutorial Builder Helper was not found in the scene." when the game
    /// has no tutorial builder.
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    bool IsVisible() override { return isVisible_; }
    void Show() override { isVisible_ = true; }
    void Hide() override { isVisible_ = false; }
    TutorialGUIController& GetController() { return tutorialGUIController_; }

protected:
    template <class T>
    static void DescribeGUI(::stage::Schema<T>& schema) {
        schema.Field("tutorialPointerHelper", &TutorialGUIHelper::tutorialPointerHelper_);
    }

    TutorialGUIController tutorialGUIController_;
    base::Ref<TutorialPointerViewHelper> tutorialPointerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    bool isVisible_ = false;
};

/// The panel slides along the line between its two anchored positions at `slideSpeed`
/// canvas units a second; the image behind the text shows only while it stands shown.
class DefaultTutorialGUIHelper : public TutorialGUIHelper {
public:
    static void Describe(::stage::Schema<DefaultTutorialGUIHelper>& schema);
    /// Raises without the panel's root or the text.
    void Awake() override;
    void Start() override;
    void Enable() override;
    void Disable() override;
    void Show() override;
    void Hide() override;
    void UpdateTutorialText(const std::string& text) override;
    /// A slide is under way.
    bool IsSliding() const { return sliding_; }

private:
    ::stage::Routine Slide(::stage::Vec2 from, ::stage::Vec2 to, bool showing);
    void StartSlide(bool showing);

    base::Ref<::stage::Object> tutorialPanel_;
    base::Ref<::stage::Object> tutorialTextPanel_;
    ::stage::Vec2 panelHiddenPosition_{0, 0};
    ::stage::Vec2 panelShowPosition_{0, 0};
    float slideSpeed_ = 10;
    base::Ref<::stage::ui::Text> tutorialText_;
    base::Ref<::stage::ui::RectTransform> panelRect_;
    ::stage::RoutineHandle slide_;
    bool sliding_ = false;
};

class TutorialHighlightViewHelper : public ::stage::Component, public ITutorialHighlightViewHelper {
public:
    static void Describe(::stage::Schema<TutorialHighlightViewHelper>&) {}

protected:
    TutorialHighlightViewController tutorialHighlightViewController_;
};

/// Half a second on, half a second off, until hidden.
class DefaultTutorialHighlightViewHelper : public TutorialHighlightViewHelper {
public:
    static void Describe(::stage::Schema<DefaultTutorialHighlightViewHelper>&) {}
    /// Raises "AN Image component must be attached." without an image on its object.
    void Awake() override;
    void Start() override { Hide(); }
    void Show() override;
    void Hide() override;
    void SetGUIPosition(const Vector3& positionXYZ) override;
    bool IsBlinking() const { return doBlink_; }

private:
    ::stage::Routine Blink();
    base::Ref<::stage::ui::Image> highlightImage_;
    bool doBlink_ = false;
    ::stage::RoutineHandle blinking_;
};

class TutorialCompleteViewHelper : public ::stage::Component, public ITutorialCompleteViewHelper {
public:
    void Start() override;
    void OnDestroy() override;
    void HandleContinueButtonClick() { tutorialCompleteGUIController_.HandleContinueButtonClick(); }
    void HandleLoadLevel() override;

protected:
    /// Waits for the game's builder, which must be a tutorial builder.
    ::stage::Routine WireToTutorial();
    virtual void HandleWired() {}

    TutorialCompleteViewController tutorialCompleteGUIController_;

private:
    ::stage::Routine LoadMenu();
};

class DefaultTutorialCompleteViewHelper : public TutorialCompleteViewHelper {
public:
    static void Describe(::stage::Schema<DefaultTutorialCompleteViewHelper>& schema);
    /// Raises without the panel or the Continue button.
    void Awake() override;
    void UpdateXPText(std::int64_t xp) override;
    void Show() override;
    void Hide() override;

protected:
    void HandleWired() override { Hide(); }

private:
    base::Ref<::stage::Object> tutorialCompleteGUIPanel_;
    base::Ref<::stage::ui::Button> continueButton_;
    base::Ref<::stage::ui::Text> xpText_;
};

}  // namespace varnholt::kestrane::core::stage_helpers

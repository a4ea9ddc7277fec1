#pragma once
/// The blinking highlight on a kit button and the view at the end of a tutorial, in
/// "tutorial_gui". The complete view reports the experience the completion earned,
/// shows an interstitial advert when an ad server exists, and Continue leads back to the
/// main menu; its rules are `TutorialCompleteViewController`'s.

#include <cstdint>

#include "base/ref.h"
#include "core/tutorials/i_tutorial_views.h"
#include "core/tutorials/tutorial_complete_view_controller.h"
#include "core/tutorials/tutorial_pointer_view_controller.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
class Image;
class Text;
}  // namespace stage::ui

namespace stage {
class Object;
}

namespace varnholt::kestrane::core::stage_helpers {

class UserDataHelper;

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

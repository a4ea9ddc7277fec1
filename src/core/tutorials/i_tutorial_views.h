#pragma once
/// The four views of a tutorial game: the text panel with the current step's text, the
/// pointer over the tutorial unit, the blinking highlight on a kit button, and the
/// complete view with the experience earned.

#include <cstdint>
#include <string>

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class ITutorialGUIHelper {
public:
    virtual ~ITutorialGUIHelper() = default;
    /// The panel's root on or off.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool IsVisible() = 0;
    /// Slides the panel in or out.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void UpdateTutorialText(const std::string& text) = 0;
};

class ITutorialPointerViewHelper {
public:
    virtual ~ITutorialPointerViewHelper() = default;
    /// Shows the pointer and resets its offset.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() = 0;
    /// In pixels.
    virtual int GetScreenHeight() = 0;
    /// Places the pointer at the screen point of a world position, plus its offset.
    virtual void UpdatePointerPosition(const Vector3& focusWorldPositionXYZ) = 0;
};

class ITutorialHighlightViewHelper {
public:
    virtual ~ITutorialHighlightViewHelper() = default;
    /// Starts blinking: half a second on, half a second off.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// A screen point in pixels from the bottom left, such as a kit button's position.
    virtual void SetGUIPosition(const Vector3& positionXYZ) = 0;
};

class ITutorialCompleteViewHelper {
public:
    virtual ~ITutorialCompleteViewHelper() = default;
    virtual void UpdateXPText(std::int64_t xp) = 0;
    /// Goes back to the main menu.
    virtual void HandleLoadLevel() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace varnholt::kestrane::core

#pragma once
/// A 3D carousel of pages (world canvases) on a circle, turned by dragging with the
/// mouse or a finger. A drag that starts over one of its pages speeds it up, by
/// `acceleration` times the drag, up to `maxRotationSpeed` degrees a second; on release
/// it slows by `deceleration` degrees a second each second, and once slower than
/// `snapSpeed` it glides to the nearest page and reports that page's number (from 1)
/// through `OnMenuChanged` and `onMenuChanged`. The page in front is at full `scale`,
/// interactable, takes the pointer and sorts on top; the others shrink by
/// `inactiveScale` and let the pointer through.
///
/// Pages are the objects in `canvases` (less those listed in `canvasesToIgnore`), after
/// any added with `AddCanvas`; they should be children of the carousel, placed on its
/// local circle: the page in front at the carousel's origin, the others behind it on -z.
/// A drag reads as degrees through `mouseSensitivity` (degrees of input per pixel of a
/// 720-pixel-high screen, so that a swipe across the same share of any screen turns it
/// alike); horizontal carousels turn with horizontal drags, vertical ones with vertical
/// drags.
/// `scale` is also the snap's tolerance in degrees.
///
/// The turn is in degrees, the speeds in degrees a second, the rates per second of game
/// time. Scene fields: the tuning values below by name, "layoutDirection"
/// ("clockwise" or "counterclockwise") and "currentLayout" ("horizontal" or "vertical").

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "stage/ui/pointer_target.h"
#include "stage/ui/rect.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
class Transform;
}  // namespace stage

namespace stage::ui {

enum class CarouselLayout { Horizontal = 0, Vertical = 1 };
enum class LayoutDirection { Clockwise = 0, Counterclockwise = 1 };

/// What the set-up screens switch on and off while another panel covers the carousel.
class ICarousel {
public:
    virtual ~ICarousel() = default;
    virtual void SetActiveCarousel(bool isActive) = 0;
};

class CarouselMenu : public Component, public ICarousel, public PointerTarget {
public:
    static void Describe(Schema<CarouselMenu>& schema);

    std::vector<base::Ref<Object>> canvases;
    float radius = 5;
    float inactiveScale = 0.8f;
    float scale = 0.01f;
    float scaleSpeed = 5;
    float maxRotationSpeed = 50;
    float acceleration = 10;
    float deceleration = 15;
    std::string layoutDirection = "clockwise";
    std::string currentLayout = "horizontal";
    float mouseSensitivity = 0.1f;
    bool clampRotation = true;
    float snapSpeed = 5;
    std::vector<int> canvasesToIgnore;
    /// Runs with the page number (from 1) when a snap completes.
    Binding onMenuChanged;

    /// The page number (from 1) when a snap completes.
    base::Event<int> OnMenuChanged;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// The page in front, or null without pages.
    Transform* Page() const;
    int PageNumber() const { return frontCanvasIndex_ + 1; }
    int PageCount() const { return GetCanvasCount(); }
    int GetCanvasCount() const { return static_cast<int>(allCanvases_.size()); }

    /// Gathers the pages and places them; call it again after adding pages.
    void Initialise();
    /// Appends a page; `Initialise` afterwards.
    void AddCanvas(Object& page);
    /// Leaves these indices of `canvases` out from the next `Initialise` on.
    void SetCanvasesToIgnore(const std::vector<int>& indices);
    void SetLayout(CarouselLayout layout);
    CarouselLayout GetLayout() const { return layout_; }
    void SetActiveCarousel(bool isActive) override { isActive_ = isActive; }
    bool IsActiveCarousel() const { return isActive_; }

    static float NormalizeAngle(float angle);

    float CurrentAngle() const { return currentCarouselAngle_; }
    /// Degrees a second, positive as the angle grows.
    float CurrentSpeed() const { return currentRotationSpeed_; }
    bool IsRotating() const { return isRotating_; }
    bool IsSnapping() const { return isSnapping_; }
    float AngleStep() const { return angleStep_; }
    float MinAngle() const { return minCarouselAngle_; }
    float MaxAngle() const { return maxCarouselAngle_; }
    bool IsMouseOver() const { return isMouseOver_; }
    /// For the headset's ray: the carousel does not take it.
    bool HasHitMe() const { return false; }

    // The pointer over one of its own graphics; over the pages' widgets it checks itself.
    // A press on a page that becomes a drag is the carousel's (it reads the mouse
    // itself): a swipe that starts on a page's button or toggle does not also click it.
    bool AcceptsPress() const override { return true; }
    bool WantsDrag() const override { return true; }
    void OnPointerEnter() override { isMouseOver_ = true; }
    void OnPointerExit() override { isMouseOver_ = false; }

private:
    void SetInitialCanvasAngles();
    void CalculateAngleLimits();
    void UpdateCarouselPosition();
    Vec3 CalculatePosition(float radians) const;
    int CalculateFrontCanvasIndex(float angle) const;
    float GetRotationInput() const;
    void HandleRotation();
    void SnapToNearestCanvas();
    /// Whether the pointer is over a graphic of the carousel or of one of its pages.
    bool PointerOverCarousel() const;
    Vec2 PointerPosition() const;

    CarouselLayout layout_ = CarouselLayout::Horizontal;
    LayoutDirection direction_ = LayoutDirection::Clockwise;
    float currentRotationSpeed_ = 0;
    float currentCarouselAngle_ = 0;
    std::vector<float> initialCanvasAngles_;
    float angleStep_ = 0;
    bool isRotating_ = false;
    bool isSnapping_ = false;
    Vec2 lastMousePosition_{0, 0};
    bool isActive_ = true;
    int frontCanvasIndex_ = 0;
    float minCarouselAngle_ = 0;
    float maxCarouselAngle_ = 0;
    std::vector<Vec3> targetScales_;
    bool isMouseOver_ = false;
    std::vector<base::Ref<Object>> allCanvases_;
    /// A drag that began over the carousel may turn it.
    bool canRotate2_ = false;
};

}  // namespace stage::ui

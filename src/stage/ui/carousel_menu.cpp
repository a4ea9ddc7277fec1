/*
 * Sets pages on a ring and turns it by drag, with coasting and a snap to the nearest page.
 * `Initialise` gathers the pages and gives each a fixed angle; after that one shared angle,
 * `currentCarouselAngle_`, moves them all. Each `Update` reads the press, lets `HandleRotation`
 * change speed and angle, then has `UpdateCarouselPosition` derive positions, scales and the front
 * page from that angle. Menu listeners hear of a page when a snap lands, not while pages pass by.
 */
#include "stage/ui/carousel_menu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "stage/input/input.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/graphic.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage::ui {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
/// The screen height whose pixels a drag is counted in.
constexpr float kReferenceHeight = 720.0f;

/// To the nearest whole number, halves to the even neighbour.
float RoundHalfEven(float value) {
    // `floor` keeps `rest` between 0 and 1 for negatives too: 2.5 gives 2, 3.5 gives 4, and -1.5
    // gives -2.
    const float down = std::floor(value);
    const float rest = value - down;
    if (rest > 0.5f)
        return down + 1;
    if (rest < 0.5f)
        return down;
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

}  // namespace

void CarouselMenu::Describe(Schema<CarouselMenu>& schema) {
    schema.Field("canvases", &CarouselMenu::canvases)
        .Field("radius", &CarouselMenu::radius)
        .Field("inactiveScale", &CarouselMenu::inactiveScale)
        .Field("scale", &CarouselMenu::scale)
        .Field("scaleSpeed", &CarouselMenu::scaleSpeed)
        .Field("maxRotationSpeed", &CarouselMenu::maxRotationSpeed)
        .Field("acceleration", &CarouselMenu::acceleration)
        .Field("deceleration", &CarouselMenu::deceleration)
        .Field("layoutDirection", &CarouselMenu::layoutDirection)
        .Field("currentLayout", &CarouselMenu::currentLayout)
        .Field("mouseSensitivity", &CarouselMenu::mouseSensitivity)
        .Field("clampRotation", &CarouselMenu::clampRotation)
        .Field("snapSpeed", &CarouselMenu::snapSpeed)
        .Field("canvasesToIgnore", &CarouselMenu::canvasesToIgnore)
        .Field("onMenuChanged", &CarouselMenu::onMenuChanged)
        .Method("SetActiveCarousel", &CarouselMenu::SetActiveCarousel);
}
const bool registeredCarousel = RegisterComponent<CarouselMenu>("CarouselMenu");

// The texts are checked and turned into enums here; the geometry below reads the enums. An unknown
// word throws.
void CarouselMenu::Awake() {
    if (layoutDirection == "clockwise")
        direction_ = LayoutDirection::Clockwise;
    else if (layoutDirection == "counterclockwise")
        direction_ = LayoutDirection::Counterclockwise;
    else
        throw std::invalid_argument("carousel layoutDirection \"" + layoutDirection +
                                    "\" is neither clockwise nor counterclockwise");
    if (currentLayout == "horizontal")
        layout_ = CarouselLayout::Horizontal;
    else if (currentLayout == "vertical")
        layout_ = CarouselLayout::Vertical;
    else
        throw std::invalid_argument("carousel currentLayout \"" + currentLayout +
                                    "\" is neither horizontal nor vertical");
}

void CarouselMenu::Start() {
    // With an empty list nothing is laid out yet: pages given through `AddCanvas` alone need a
    // call to `Initialise`.
    if (!canvases.empty())
        Initialise();
}

Transform* CarouselMenu::Page() const {
    // Null when there is no such page or its object is gone, so callers must check.
    if (frontCanvasIndex_ < 0 || frontCanvasIndex_ >= GetCanvasCount())
        return nullptr;
    Object* page = allCanvases_[static_cast<std::size_t>(frontCanvasIndex_)].Get();
    return page ? &page->GetTransform() : nullptr;
}

void CarouselMenu::AddCanvas(Object& page) {
    allCanvases_.emplace_back(page);
}

void CarouselMenu::SetCanvasesToIgnore(const std::vector<int>& indices) {
    // Adds to the list rather than replacing it, and counts only if done before `Initialise` reads
    // it.
    canvasesToIgnore.insert(canvasesToIgnore.end(), indices.begin(), indices.end());
}

void CarouselMenu::Initialise() {
    // Pages added in code stay first.
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        // The indices count places in `canvases`, not in the final ring. Four canvases with index
        // 1 ignored leave three pages, 120 degrees apart.
        const bool ignored = std::find(canvasesToIgnore.begin(), canvasesToIgnore.end(),
                                       static_cast<int>(i)) != canvasesToIgnore.end();
        if (!ignored && canvases[i])
            allCanvases_.push_back(canvases[i]);
    }
    // These arrays run parallel to `allCanvases_` and are indexed without a check, so the page
    // list must not grow later without them.
    initialCanvasAngles_.assign(allCanvases_.size(), 0.0f);
    targetScales_.assign(allCanvases_.size(), Vec3(scale, scale, scale));
    SetInitialCanvasAngles();
    UpdateCarouselPosition();
    lastMousePosition_ = PointerPosition();
    // Last, because `SetInitialCanvasAngles` gives `angleStep_` a sign that the limits drop again.
    if (clampRotation)
        CalculateAngleLimits();
}

void CarouselMenu::SetInitialCanvasAngles() {
    const std::size_t n = allCanvases_.size();
    if (n == 0)
        return;
    const float step = 360.0f / static_cast<float>(n);
    // Four pages sit at 0, 90, 180, 270 counterclockwise, or at 0, -90, -180, -270 clockwise.
    angleStep_ = direction_ == LayoutDirection::Counterclockwise ? step : -step;
    for (std::size_t i = 0; i < n; ++i)
        initialCanvasAngles_[i] = angleStep_ * static_cast<float>(i);
}

void CarouselMenu::CalculateAngleLimits() {
    const std::size_t n = allCanvases_.size();
    if (n == 0)
        return;
    // The pages keep their signed angles; the limits, the snap and the front page count
    // the positive step.
    minCarouselAngle_ = 0;
    angleStep_ = 360.0f / static_cast<float>(n);
    // Four pages stop at 270, so a clamped ring cannot turn on from the last stop to the first.
    maxCarouselAngle_ = angleStep_ * static_cast<float>(n - 1);
}

void CarouselMenu::SetLayout(CarouselLayout layout) {
    layout_ = layout;
    currentLayout = layout == CarouselLayout::Vertical ? "vertical" : "horizontal";
    // Needs the arrays that `Initialise` sizes. The shared angle is kept, so the same page stays
    // in front.
    SetInitialCanvasAngles();
    UpdateCarouselPosition();
}

float CarouselMenu::NormalizeAngle(float angle) {
    // `fmod` keeps the sign, so -30 becomes 330. A tiny negative plus 360 can round to exactly
    // 360, which the last line turns into 0 to keep the result below 360.
    float a = std::fmod(angle, 360.0f);
    if (a < 0)
        a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

Vec3 CarouselMenu::CalculatePosition(float radians) const {
    switch (layout_) {
        case CarouselLayout::Horizontal:
            // Angle 0 is the front, at z = `radius`. The caller then takes `radius` off z, so the
            // front page rests at the carousel's own origin and the others lie behind it: with
            // radius 2, 90 degrees ends at (2, 0, -2).
            return {std::sin(radians) * radius, 0, std::cos(radians) * radius};
        case CarouselLayout::Vertical:
            return {0, std::sin(radians) * radius, std::cos(radians) * radius};
    }
    return {0, 0, 0};
}

int CarouselMenu::CalculateFrontCanvasIndex(float angle) const {
    const int n = GetCanvasCount();
    // No pages, or no step to divide by yet.
    if (n == 0 || angleStep_ == 0)
        return 0;
    float a = angle;
    // Counterclockwise, page i is in front when the angle plus its own comes to a full turn. With
    // four pages at 90, 270 / 90 picks page 3; clockwise, 90 / 90 picks page 1.
    if (direction_ == LayoutDirection::Counterclockwise)
        a = 360.0f - std::fmod(a, 360.0f);
    const int k = static_cast<int>(RoundHalfEven(a / std::abs(angleStep_)));
    // Angle 0 counterclockwise gives 360 / 90 = 4, which wraps to page 0.
    return ((k % n) + n) % n;
}

void CarouselMenu::UpdateCarouselPosition() {
    const float a = NormalizeAngle(currentCarouselAngle_);
    frontCanvasIndex_ = CalculateFrontCanvasIndex(a);
    // Capped at 1 so that a long frame reaches the target scale but does not overshoot it.
    const float blend = std::clamp(scaleSpeed * GetStage().GetClock().DeltaTime(), 0.0f, 1.0f);
    for (std::size_t i = 0; i < allCanvases_.size(); ++i) {
        Object* page = allCanvases_[i].Get();
        // A page that is gone keeps its slot, so the others hold their angles.
        if (!page)
            continue;
        const float theta = NormalizeAngle(a + initialCanvasAngles_[i]);
        const Vec3 p = CalculatePosition(theta * kDegreesToRadians);
        Transform& transform = page->GetTransform();
        transform.SetLocalPosition({p.x, p.y, p.z - radius});

        const bool front = static_cast<int>(i) == frontCanvasIndex_;
        targetScales_[i] = front ? Vec3(scale, scale, scale) : Vec3(scale, scale, scale) * inactiveScale;
        const Vec3 now = transform.LocalScale();
        transform.SetLocalScale(now + (targetScales_[i] - now) * blend);

        // Only the front page takes presses, provided it has a group; pages without one are left
        // as they are.
        if (auto* group = page->GetComponent<CanvasGroup>()) {
            group->interactable = front;
            group->blocksRaycasts = front;
        }
        for (Canvas* canvas : page->GetComponentsInChildren<Canvas>(true))
            canvas->sortingOrder = front ? 1 : 0;
    }
}

Vec2 CarouselMenu::PointerPosition() const {
    const auto position = GetStage().Get<Input>().GetPointer().Position();
    return {position[0], position[1]};
}

bool CarouselMenu::PointerOverCarousel() const {
    const Ui* ui = GetStage().TryGet<Ui>();
    if (!ui)
        return false;
    const std::optional<Ui::Hit> hit = ui->HitTest(GetStage().Get<Input>().GetPointer());
    if (!hit)
        return false;
    const Object& under = hit->graphic->Owner();
    // The hit must be the carousel or something below it, so a widget reported from elsewhere
    // keeps a drag from starting.
    return &under == &Owner() || under.IsChildOf(Owner());
}

float CarouselMenu::GetRotationInput() const {
    const Input& input = GetStage().Get<Input>();
    // A finger on the screen holds the pointer as the left button does.
    const bool held = input.GetMouseButton(0) || input.TouchCount() > 0;
    // `canRotate2_` is set by a press that began over the carousel, so holding the button and
    // sliding onto it turns nothing.
    if (!canRotate2_ || !held)
        return 0;
    // Drags count in pixels of a 720-pixel-high screen, so that one swipe turns the
    // carousel as far on every screen.
    const Ui* ui = GetStage().TryGet<Ui>();
    const float height = ui ? ui->ScreenSize().y : 0.0f;
    // On a screen 1440 pixels high, 20 pixels of drag count as 10.
    const float perPixel = height > 0 ? kReferenceHeight / height : 1.0f;
    const Vec2 now = PointerPosition();
    if (layout_ == CarouselLayout::Vertical)
        return mouseSensitivity * -(now.y - lastMousePosition_.y) * perPixel;
    return mouseSensitivity * -(now.x - lastMousePosition_.x) * perPixel;
}

void CarouselMenu::Update() {
    if (allCanvases_.empty())
        return;
    isMouseOver_ = PointerOverCarousel();
    const Input& input = GetStage().Get<Input>();
    // Touches go before the mouse button, and the first touch alone decides whether a drag starts
    // or ends.
    if (input.TouchCount() > 0) {
        const Touch& touch = input.Touches().front();
        if (touch.phase == TouchPhase::Began && isMouseOver_) {
            canRotate2_ = true;
            lastMousePosition_ = {touch.position[0], touch.position[1]};
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            canRotate2_ = false;
            lastMousePosition_ = {0, 0};
        }
    } else if (input.GetMouseButtonDown(0) && isMouseOver_) {
        canRotate2_ = true;
        // From where it was pressed, so that a press that jumped there is no drag.
        lastMousePosition_ = PointerPosition();
    }
    if (input.GetMouseButtonUp(0)) {
        canRotate2_ = false;
        lastMousePosition_ = {0, 0};
    }
    HandleRotation();
    UpdateCarouselPosition();
    // Stored after `HandleRotation` has used the old value, so the next frame sees one frame's
    // movement. Stored sooner, the difference would be zero.
    lastMousePosition_ = PointerPosition();
}

void CarouselMenu::HandleRotation() {
    if (!isActive_)
        return;
    const float dt = GetStage().GetClock().DeltaTime();
    const float input = GetRotationInput();
    // A finger held still falls below this and lets the ring slow down as if released.
    if (std::abs(input) > 0.01f) {
        isRotating_ = true;
        // A new drag takes over from a snap in progress.
        isSnapping_ = false;
        // The drag changes speed, not angle: input 10 with acceleration 5 over 0.02 seconds adds 1
        // degree per second.
        currentRotationSpeed_ = std::clamp(currentRotationSpeed_ + input * acceleration * dt,
                                           -maxRotationSpeed, maxRotationSpeed);
    } else if (isRotating_ && !isSnapping_) {
        currentRotationSpeed_ -= (currentRotationSpeed_ >= 0 ? deceleration : -deceleration) * dt;
        // `snapSpeed` serves twice: here as the speed below which coasting ends, and in
        // `SnapToNearestCanvas` as the rate of the pull.
        if (std::abs(currentRotationSpeed_) < snapSpeed) {
            isRotating_ = false;
            isSnapping_ = true;
            SnapToNearestCanvas();
        }
    }
    if (isSnapping_)
        SnapToNearestCanvas();
    currentCarouselAngle_ += currentRotationSpeed_ * dt;
    // After the move, so that no step leaves the angle past a limit when the pages are placed.
    if (clampRotation)
        currentCarouselAngle_ = std::clamp(currentCarouselAngle_, minCarouselAngle_, maxCarouselAngle_);
}

void CarouselMenu::SnapToNearestCanvas() {
    if (angleStep_ == 0)
        return;
    // With four pages, 130 goes to 90 and 135, a tie, to the even multiple 180. A negative step
    // gives the same targets, since its sign cancels.
    const float target = RoundHalfEven(currentCarouselAngle_ / angleStep_) * angleStep_;
    const float f = std::clamp(snapSpeed * GetStage().GetClock().DeltaTime(), 0.0f, 1.0f);
    // Angle and speed fade by the same share each frame, so leftover spin dies out as the page
    // settles.
    currentCarouselAngle_ += (target - currentCarouselAngle_) * f;
    currentRotationSpeed_ += (0 - currentRotationSpeed_) * f;
    if (std::abs(currentCarouselAngle_ - target) < scale) {
        currentCarouselAngle_ = target;
        currentRotationSpeed_ = 0;
        isSnapping_ = false;
        // Worked out again because the stored index still dates from the last placement, and
        // listeners need the page landed on.
        frontCanvasIndex_ = CalculateFrontCanvasIndex(NormalizeAngle(target));
        // Listeners count pages from 1. They are told after each finished snap, even one that
        // returns to the same page, and the angle and speed are already settled by then.
        const int page = frontCanvasIndex_ + 1;
        OnMenuChanged.Raise(page);
        onMenuChanged.Invoke(base::Value(page));
    }
}

}  // namespace stage::ui

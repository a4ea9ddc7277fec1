/*
 * Three independent menu components that work on stage UI rectangles and images. One drives the
 * alpha of a swipe hint from page changes of the menu above it, one shifts the items of a scroll
 * area back whenever its content has moved past a threshold, and one scales an item by its
 * parent's distance from a reference rectangle. They share no state, and each does without its
 * optional peers by checking for null.
 */
#include "helpers/views/menu_motion_widgets.h"

#include <algorithm>
#include <cmath>

#include "stage/ui/image.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/scroll_rect.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {
const bool registered = stage::RegisterComponent<SwipeIndicatorHelper>("SwipeIndicatorHelper") &&
                        stage::RegisterComponent<HorizontalLoopScrollRect>("HorizontalLoopScrollRect") &&
                        stage::RegisterComponent<ItemPageScaleHelper>("ItemPageScaleHelper");
}  // namespace

void SwipeIndicatorHelper::Describe(stage::Schema<SwipeIndicatorHelper>& schema) {
    schema.Field("swipeDelayMax", &SwipeIndicatorHelper::swipeDelayMax_);
}

void SwipeIndicatorHelper::Awake() {
    swipeImage_ = GetComponent<stage::ui::Image>();
    // The menu is looked up among the parents, so the indicator has to sit below it in the
    // hierarchy; otherwise no page change reaches it.
    swipeMenu_ = GetComponentInParent<stage::ui::PagedMenu>(true);
    if (swipeMenu_)
        menuChanged_ =
            swipeMenu_->MenuChanged.Add([this](stage::ui::PagedMenu&, int) { HandleMenuChanged(); });
    SetAlpha(0);
    swipeDelay_ = swipeDelayMax_;
}

void SwipeIndicatorHelper::OnDestroy() {
    if (swipeMenu_)
        swipeMenu_->MenuChanged.Remove(menuChanged_);
}

void SwipeIndicatorHelper::Update() {
    // Counts down and stops at 0. swipeDelayMax_ must not be negative, because std::clamp requires
    // its lower bound not to exceed the upper one.
    swipeDelay_ = std::clamp(swipeDelay_ - GetStage().GetClock().DeltaTime(), 0.0f, swipeDelayMax_);
}

void SwipeIndicatorHelper::HandleMenuChanged() {
    if (fading_) {
        // A stopped routine does not reach its own last line, so the flag and the alpha are reset
        // by hand.
        StopRoutine(fadeRoutine_);
        fading_ = false;
        SetAlpha(0);
    }
    swipeDelay_ = swipeDelayMax_;
    fadeRoutine_ = StartRoutine(Fade());
}

stage::Routine SwipeIndicatorHelper::Fade() {
    fading_ = true;
    while (swipeDelay_ <= 0) {
        co_await FadeIn();
        co_await FadeOut();
    }
    fading_ = false;
}

// Alpha rises by 5 per second, so a full fade takes about 0.2 seconds: frames of 0.05 seconds add
// 0.25 each and finish in four steps.
stage::Routine SwipeIndicatorHelper::FadeIn() {
    while (Alpha() < 1) {
        SetAlpha(Alpha() + 5 * GetStage().GetClock().DeltaTime());
        co_await stage::NextFrame{};
    }
}

stage::Routine SwipeIndicatorHelper::FadeOut() {
    while (Alpha() > 0) {
        SetAlpha(Alpha() - 5 * GetStage().GetClock().DeltaTime());
        co_await stage::NextFrame{};
    }
}

void SwipeIndicatorHelper::SetAlpha(float alpha) {
    if (swipeImage_)
        swipeImage_->colour.a = alpha;
}

float SwipeIndicatorHelper::Alpha() const {
    return swipeImage_ ? swipeImage_->colour.a : 0.0f;
}

void HorizontalLoopScrollRect::Describe(stage::Schema<HorizontalLoopScrollRect>& schema) {
    schema.Field("scrollRect", &HorizontalLoopScrollRect::scrollRect_)
        .Field("threshold", &HorizontalLoopScrollRect::threshold_)
        .Field("itemCount", &HorizontalLoopScrollRect::itemCount_);
}

void HorizontalLoopScrollRect::Start() {
    // A rectangle set in the scene wins; the one on the same object is the fallback.
    if (!scrollRect_)
        scrollRect_ = GetComponent<stage::ui::ScrollRect>();
    if (scrollRect_)
        contentRectTransform_ = scrollRect_->content;
    if (contentRectTransform_)
        recordOffsetX_ = contentRectTransform_->position.x;
}

// Moves the children against the content's motion, leaving the content itself where the scrolling
// put it. With a threshold of 100, content that went from 0 to 120 has its children moved by -100.
void HorizontalLoopScrollRect::Update() {
    if (!contentRectTransform_)
        return;
    const float difference = contentRectTransform_->position.x - recordOffsetX_;
    if (std::abs(difference) <= threshold_)
        return;
    const float shift = difference >= 0 ? threshold_ : -threshold_;
    for (stage::Object* child : contentRectTransform_->Owner().Children())
        if (auto* item = child->GetComponent<stage::ui::RectTransform>())
            item->position.x -= shift;
    // The content still stands past the old reference, so without this line the children would be
    // shifted again on the next frame.
    recordOffsetX_ = contentRectTransform_->position.x;
}

void ItemPageScaleHelper::Describe(stage::Schema<ItemPageScaleHelper>& schema) {
    schema.Field("center", &ItemPageScaleHelper::center_)
        .Field("maxSize", &ItemPageScaleHelper::maxSize_)
        .Field("minSize", &ItemPageScaleHelper::minSize_);
}

// Measures the parent but scales its own object, so the scale written here does not feed back into
// the distance.
void ItemPageScaleHelper::Update() {
    stage::Object* parent = Owner().Parent();
    auto* parentRect = parent ? parent->GetComponent<stage::ui::RectTransform>() : nullptr;
    if (!center_ || !parentRect)
        return;
    // The parent's place measured from the centre rectangle's pivot, canvas units.
    const stage::ui::Rect& centre = center_->CanvasRect();
    const float pivotX = centre.min.x + centre.Width() * center_->pivot.x;
    const float x = parentRect->CanvasRect().Centre().x - pivotX;
    const float w = centre.Width();
    // An empty rectangle would lead to a division by zero below.
    if (w <= 0)
        return;
    // Largest when the parent's centre lies half a width to the left of the pivot. For a width of
    // 400, x = -200 gives maxSize_, x = 0 the midpoint of the two sizes and x = 200 minSize_.
    // There is no clamp, so the scale keeps changing at the same rate beyond that.
    const float d = std::abs(x + w / 2);
    const stage::Vec2 scale = maxSize_ - (maxSize_ - minSize_) * (d / w);
    Owner().GetTransform().SetLocalScale({scale.x, scale.y, 1});
}

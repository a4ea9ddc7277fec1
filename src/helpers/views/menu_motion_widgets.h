#pragma once
/// Widgets of paged and scrolling menus:
/// - `SwipeIndicatorHelper`: a hint image on a paged menu that, once the player has left
///   the pages alone for "swipeDelayMax" seconds, would pulse to invite a swipe. The
///   delay restarts at every page change and the pulse runs only while it has run out,
///   so with a positive delay a page change never shows the hint.
/// - `HorizontalLoopScrollRect`: keeps a scroll row looping: whenever the content has
///   moved more than "threshold" from where it was, every child steps back by that much.
/// - `ItemPageScaleHelper`: scales an item from "maxSize" at the centre of "center" down
///   towards "minSize" at a width's distance, and further beyond (it is not clamped).

#include "base/event.h"
#include "base/ref.h"
#include "stage/ui/rect.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
class PagedMenu;
class RectTransform;
class ScrollRect;
}  // namespace stage::ui

class SwipeIndicatorHelper : public stage::Component {
public:
    static void Describe(stage::Schema<SwipeIndicatorHelper>& schema);
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    float GetSwipeDelay() const { return swipeDelay_; }

private:
    void HandleMenuChanged();
    stage::Routine Fade();
    stage::Routine FadeIn();
    stage::Routine FadeOut();
    void SetAlpha(float alpha);
    float Alpha() const;

    base::Ref<stage::ui::Image> swipeImage_;
    base::Ref<stage::ui::PagedMenu> swipeMenu_;
    float swipeDelayMax_ = 5;
    float swipeDelay_ = 0;
    stage::RoutineHandle fadeRoutine_;
    bool fading_ = false;
    base::HandlerId menuChanged_{};
};

class HorizontalLoopScrollRect : public stage::Component {
public:
    static void Describe(stage::Schema<HorizontalLoopScrollRect>& schema);
    void Start() override;
    void Update() override;

private:
    base::Ref<stage::ui::ScrollRect> scrollRect_;
    float threshold_ = 100;
    int itemCount_ = 0;
    float recordOffsetX_ = 0;
    base::Ref<stage::ui::RectTransform> contentRectTransform_;
};

class ItemPageScaleHelper : public stage::Component {
public:
    static void Describe(stage::Schema<ItemPageScaleHelper>& schema);
    void Update() override;

private:
    base::Ref<stage::ui::RectTransform> center_;
    stage::Vec2 maxSize_{1, 1};
    stage::Vec2 minSize_{1, 1};
};

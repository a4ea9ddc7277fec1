/*
 * Keeps two values for a row of pages: page_, the chosen page, and scroll_, the offset in canvas
 * units at which the row now stands. A drag moves scroll_ directly and its end picks a page
 * through Turn; Update then eases scroll_ towards that page, and Arrange turns the offset into
 * rectangles. Turn changes the page and raises the events but leaves scroll_ alone.
 */
#include "stage/ui/paged_menu.h"

#include <algorithm>
#include <cmath>

#include "stage/ui/rect_transform.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage::ui {

void PagedMenu::Describe(Schema<PagedMenu>& schema) {
    schema.Field("startPage", &PagedMenu::startPage)
        .Field("swipeFraction", &PagedMenu::swipeFraction)
        .Field("flickSpeed", &PagedMenu::flickSpeed)
        .Field("snapSeconds", &PagedMenu::snapSeconds)
        .Field("interactable", &PagedMenu::interactable)
        .Field("onMenuChanged", &PagedMenu::onMenuChanged)
        .Method("SetCurrentPage", &PagedMenu::SetPage)
        .Method("Next", &PagedMenu::Next)
        .Method("Previous", &PagedMenu::Previous);
}
const bool registeredPaged = RegisterComponent<PagedMenu>("PagedMenu");

void PagedMenu::Awake() {
    // The inner max keeps the clamp range valid when there are no pages; the page is then 0.
    page_ = std::clamp(startPage, 0, std::max(PageCount() - 1, 0));
    scroll_ = PageWidth() * static_cast<float>(page_);
}

int PagedMenu::PageCount() const {
    int count = 0;
    for (const Object* child : Owner().Children())
        if (child->ActiveSelf() && child->GetComponent<RectTransform>())
            ++count;
    return count;
}

float PagedMenu::PageWidth() const {
    const auto* own = GetComponent<RectTransform>();
    return own ? own->CanvasRect().Width() : 0.0f;
}

float PagedMenu::Scroll() const {
    const float width = PageWidth();
    return width > 0 ? scroll_ / width : static_cast<float>(page_);
}

void PagedMenu::Turn(int page) {
    page = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    if (page == page_)
        return;
    page_ = page;
    onMenuChanged.Invoke(base::Value(page));
    MenuChanged.Raise(*this, page);
}

void PagedMenu::SetCurrentPage(int page, bool instantly) {
    Turn(page);
    if (instantly)
        scroll_ = PageWidth() * static_cast<float>(page_);
}

void PagedMenu::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    dragStart_ = scroll_;
    velocity_ = 0;
}

void PagedMenu::OnDrag(const PointerEvent& event) {
    const float width = PageWidth();
    float next = scroll_ - event.delta.x;
    // Past the first or last page the row follows at a third of the pointer's pace.
    const float end = width * static_cast<float>(std::max(PageCount() - 1, 0));
    if (next < 0 || next > end)
        next = scroll_ - event.delta.x / 3.0f;
    scroll_ = next;
    const float dt = std::max(GetStage().GetClock().UnscaledDeltaTime(), 1e-3f);
    // Blending smooths uneven frames: from rest, 10 units left in 0.02 s is 500 per second and
    // gives 300.
    velocity_ = velocity_ * 0.4f + (-event.delta.x / dt) * 0.6f;
}

void PagedMenu::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    const float width = PageWidth();
    if (width <= 0)
        return;
    const float moved = scroll_ - width * static_cast<float>(page_);
    int target = page_;
    // Distance or speed alone is enough; Turn clamps a target beyond either end.
    if (moved > width * swipeFraction || velocity_ > flickSpeed)
        target = page_ + 1;
    else if (moved < -width * swipeFraction || velocity_ < -flickSpeed)
        target = page_ - 1;
    // A long drag may have passed more than one page.
    const int nearest = static_cast<int>(std::lround(scroll_ / width));
    // At width 400, leaving page 0 with scroll_ at 900 is nearest to page 2, which replaces the
    // single step.
    if (std::abs(nearest - page_) > 1)
        target = nearest;
    Turn(target);
}

void PagedMenu::Update() {
    // The first layout, or a new screen size: keep the place in pages.
    const float width = PageWidth();
    if (width != lastWidth_) {
        // Rescaling keeps the place even during a drag: 600 at width 400 is one and a half pages,
        // so width 800 gives 1200.
        scroll_ = lastWidth_ > 0 ? scroll_ * width / lastWidth_ : width * static_cast<float>(page_);
        lastWidth_ = width;
    }
    if (dragging_)
        return;
    const float goal = width * static_cast<float>(page_);
    const float dt = GetStage().GetClock().UnscaledDeltaTime();
    // The exponential makes the glide independent of the frame rate; after snapSeconds about 2% of
    // the distance remains, and 0 or less jumps at once.
    const float blend = snapSeconds > 0 ? 1.0f - std::exp(-dt * 4.0f / snapSeconds) : 1.0f;
    scroll_ += (goal - scroll_) * blend;
    // Easing alone only nears the goal, so the last half unit is closed in one step.
    if (std::abs(goal - scroll_) < 0.5f)
        scroll_ = goal;
}

void PagedMenu::Arrange(const Rect& area, std::span<RectTransform* const> pages) const {
    const float width = area.Width();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The current page's shift is zero once scroll_ has settled; later pages lie to the right.
        const Vec2 shift{width * static_cast<float>(i) - scroll_, 0};
        pages[i]->SetCanvasRect(area.Moved(shift));
    }
}

}  // namespace stage::ui

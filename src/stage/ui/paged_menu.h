#pragma once
/// A row of pages, one shown at a time, that a swipe turns. The pages are the
/// object's active children; each fills the object's rectangle (clip it with a
/// `RectMask`). Dragging moves the row with the pointer; on release one page turns
/// in the swipe's direction when the drag went `swipeFraction` of a page or faster
/// than `flickSpeed`, otherwise the row springs back. It then glides to the page in
/// about `snapSeconds`.
///
/// The page changes the moment the release decides it: `onMenuChanged` runs with the
/// new page index (0 up) and `MenuChanged` is raised. `SetCurrentPage` turns to a
/// page from code, with the same notifications.

#include <span>

#include "base/event.h"
#include "stage/ui/layout_group.h"
#include "stage/ui/pointer_target.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {

class PagedMenu : public Component, public PointerTarget, public ChildLayout {
public:
    static void Describe(Schema<PagedMenu>& schema);

    int startPage = 0;
    float swipeFraction = 0.12f;
    float flickSpeed = 500;  // canvas units per second
    float snapSeconds = 0.25f;
    bool interactable = true;
    Binding onMenuChanged;
    base::Event<PagedMenu&, int> MenuChanged;

    void Awake() override;
    void Update() override;

    int CurrentPage() const { return page_; }
    /// The current page counted from 1, and the count, as page indicators show them.
    int PageNumber() const { return page_ + 1; }
    int PageCount() const;
    /// Turns to `page` (clamped to the pages there are), gliding unless `instantly`.
    void SetCurrentPage(int page, bool instantly = false);
    void SetPage(int page) { SetCurrentPage(page); }
    void Next() { SetCurrentPage(page_ + 1); }
    void Previous() { SetCurrentPage(page_ - 1); }
    /// How far the row is scrolled, in pages (1.5: half way from page 1 to page 2).
    float Scroll() const;
    bool Settled() const { return !dragging_ && scroll_ == PageWidth() * static_cast<float>(page_); }

    bool AcceptsPress() const override { return interactable && IsActiveAndEnabled(); }
    bool WantsDrag() const override { return interactable; }
    float DragThreshold() const override { return 6; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    void Arrange(const Rect& area, std::span<RectTransform* const> pages) const override;

private:
    float PageWidth() const;
    void Turn(int page);

    int page_ = 0;
    float scroll_ = 0;  // canvas units from page 0
    float dragStart_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
    float lastWidth_ = 0;
};

}  // namespace stage::ui

/*
 * Computes child rectangles for rows, columns and grids in canvas units, where y grows upwards.
 * Each Arrange first shrinks the area by the padding, then works out sizes, places the children in
 * the given order and hands each its result through SetCanvasRect. Rows and columns share one
 * routine that swaps axes by index; a grid gives every child the same cell size and ignores
 * preferred sizes.
 */
#include "stage/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/ui/rect_transform.h"
#include "stage/world/object.h"

namespace stage::ui {

void HorizontalLayoutGroup::Describe(Schema<HorizontalLayoutGroup>& schema) {
    DescribeLinear(schema);
}
void VerticalLayoutGroup::Describe(Schema<VerticalLayoutGroup>& schema) {
    DescribeLinear(schema);
}
void GridLayoutGroup::Describe(Schema<GridLayoutGroup>& schema) {
    DescribeCommon(schema);
    schema.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("cellSpacing", &GridLayoutGroup::cellSpacing)
        .Field("columns", &GridLayoutGroup::columns);
}
const bool registeredRow = RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
const bool registeredColumn = RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
const bool registeredGrid = RegisterComponent<GridLayoutGroup>("GridLayoutGroup");

namespace {

struct Preferred {
    Vec2 size;
    Vec2 flexible;
};

// A LayoutElement overrides the child's own size per axis, and a negative preferred value leaves
// that axis alone. Negative sizes end up as zero.
Preferred PreferredOf(const RectTransform& child) {
    Preferred p{child.size, {0, 0}};
    if (const auto* element = child.GetComponent<LayoutElement>()) {
        if (element->preferredWidth >= 0)
            p.size.x = element->preferredWidth;
        if (element->preferredHeight >= 0)
            p.size.y = element->preferredHeight;
        p.flexible = {element->flexibleWidth, element->flexibleHeight};
    }
    p.size = glm::max(p.size, Vec2(0, 0));
    return p;
}

}  // namespace

Rect LayoutGroup::Inner(const Rect& area) const {
    return {{area.min.x + padding.x, area.min.y + padding.w},
            {area.max.x - padding.y, area.max.y - padding.z}};
}

float LayoutGroup::AlignOffset(float room) const {
    // Content that overflows is pinned to the start whatever the alignment; unknown alignment
    // words also mean start.
    if (room <= 0)
        return 0;
    if (alignment == "centre" || alignment == "center")
        return room * 0.5f;
    if (alignment == "end")
        return room;
    return 0;
}

void LinearLayoutGroup::Arrange(const Rect& area, std::span<RectTransform* const> children) const {
    const Rect inner = Inner(area);
    const int along = horizontal_ ? 0 : 1;
    const int across = 1 - along;
    const bool controlAlong = horizontal_ ? controlWidth : controlHeight;
    const bool controlAcross = horizontal_ ? controlHeight : controlWidth;
    const float length = inner.Size()[along];

    std::vector<Preferred> preferred;
    float total = 0;
    float flexible = 0;
    for (RectTransform* child : children) {
        preferred.push_back(PreferredOf(*child));
        total += preferred.back().size[along];
        flexible += preferred.back().flexible[along];
    }
    if (!children.empty())
        total += spacing * static_cast<float>(children.size() - 1);
    const float room = length - total;
    // Sharing needs a positive total weight, which also rules out a division by zero. It uses up
    // the whole room, so no alignment offset is left.
    const bool share = controlAlong && flexible > 0 && room > 0;
    // Rows run from the left, columns from the top.
    float cursor = share ? 0 : AlignOffset(room);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 size = preferred[i].size;
        // For a length of 300, two children of 100 and spacing 20, room is 80; weights 1 and 3
        // give 120 and 160, which with the spacing fill 300.
        if (share)
            size[along] += room * preferred[i].flexible[along] / flexible;
        if (controlAcross)
            size[across] = inner.Size()[across];
        Rect r;
        if (horizontal_) {
            r.min.x = inner.min.x + cursor;
            const float slack = inner.Height() - size.y;
            r.min.y = inner.max.y - size.y - AlignOffset(slack);
        } else {
            r.min.y = inner.max.y - cursor - size.y;
            r.min.x = inner.min.x + AlignOffset(inner.Width() - size.x);
        }
        r.max = r.min + size;
        children[i]->SetCanvasRect(r);
        cursor += size[along] + spacing;
    }
}

void GridLayoutGroup::Arrange(const Rect& area, std::span<RectTransform* const> children) const {
    const Rect inner = Inner(area);
    int perRow = columns;
    if (perRow <= 0) {
        // A row of n cells needs only n - 1 gaps, so one gap is added to the width first: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3.
        perRow = static_cast<int>(std::floor((inner.Width() + cellSpacing.x) / (cellSize.x + cellSpacing.x)));
        // At least one column, even in a narrow area; zero would break the division into rows
        // below.
        perRow = std::max(perRow, 1);
    }
    const int count = static_cast<int>(children.size());
    // With fewer children than columns, the alignment uses the width really filled. A short last
    // row still starts at the common left edge.
    const int used = std::min(perRow, count);
    const float rowWidth =
        static_cast<float>(used) * cellSize.x + static_cast<float>(std::max(used - 1, 0)) * cellSpacing.x;
    const float left = inner.min.x + AlignOffset(inner.Width() - rowWidth);
    for (int i = 0; i < count; ++i) {
        const int column = i % perRow;
        const int row = i / perRow;
        Rect r;
        r.min.x = left + static_cast<float>(column) * (cellSize.x + cellSpacing.x);
        r.max.y = inner.max.y - static_cast<float>(row) * (cellSize.y + cellSpacing.y);
        r.max.x = r.min.x + cellSize.x;
        r.min.y = r.max.y - cellSize.y;
        children[static_cast<std::size_t>(i)]->SetCanvasRect(r);
    }
}

}  // namespace stage::ui

#pragma once
/// Layout groups place the active children of their object in a row, a column or a
/// grid, inside `padding` (left, right, top, bottom) with `spacing` between them.
/// Children keep their preferred size (`LayoutElement`, else their own `size`) unless
/// the group controls that axis: then a row or column stretches them across the
/// cross axis, and along its axis shares the space left over by flexible weight.

#include <span>
#include <string>

#include "stage/ui/rect.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {

class RectTransform;

/// What places its object's children itself, instead of their anchors.
class ChildLayout {
public:
    virtual ~ChildLayout() = default;
    /// Sets the rectangles of `children` (active ones that do not ignore layout) inside
    /// `area`, the object's own rectangle.
    virtual void Arrange(const Rect& area, std::span<RectTransform* const> children) const = 0;
};

class LayoutGroup : public Component, public ChildLayout {
public:
    Vec4 padding{0, 0, 0, 0};  // left, right, top, bottom, canvas units
    float spacing = 0;
    /// Where children sit when they leave room: "start", "centre" or "end" along each axis.
    std::string alignment = "start";

protected:
    template <class T>
    static void DescribeCommon(Schema<T>& schema) {
        schema.Field("padding", &T::padding).Field("spacing", &T::spacing).Field("alignment", &T::alignment);
    }
    Rect Inner(const Rect& area) const;
    float AlignOffset(float room) const;
};

/// A row (horizontal) or column (vertical); columns run top to bottom.
class LinearLayoutGroup : public LayoutGroup {
public:
    bool controlWidth = false;
    bool controlHeight = false;
    void Arrange(const Rect& area, std::span<RectTransform* const> children) const override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    template <class T>
    static void DescribeLinear(Schema<T>& schema) {
        DescribeCommon(schema);
        schema.Field("controlWidth", &T::controlWidth).Field("controlHeight", &T::controlHeight);
    }

private:
    bool horizontal_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    static void Describe(Schema<HorizontalLayoutGroup>& schema);
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    static void Describe(Schema<VerticalLayoutGroup>& schema);
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

/// Cells of `cellSize` left to right, then top to bottom; `columns` fixes the count
/// per row, 0 fits as many as the width holds.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Schema<GridLayoutGroup>& schema);
    Vec2 cellSize{100, 100};
    Vec2 cellSpacing{0, 0};
    int columns = 0;
    void Arrange(const Rect& area, std::span<RectTransform* const> children) const override;
};

}  // namespace stage::ui

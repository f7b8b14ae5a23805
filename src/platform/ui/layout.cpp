/*
 * Measures interface objects and places the children of a layout group. Measuring recurses
 * downward: GetLayoutSizes asks a group for its Sizes, and a row or column group asks the same of
 * the children it controls. Placing goes one level at a time: Arrange reads its own recorded
 * rectangle and writes its children's anchors, sizeDelta and anchoredPosition, not their recorded
 * rectangles. A nested group therefore needs its own rectangle refreshed before its Arrange runs.
 * Widths are settled before heights, since a height can depend on the width.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace wexo::platform::ui {

namespace {
bool Live(const Behaviour* b) { return b && b->enabled(); }
}  // namespace

// An enabled group alone decides the base sizes. Without one, the largest value among the object's
// size sources wins, and a LayoutElement then overrides single values. A null object yields all
// zeros.
LayoutSizes GetLayoutSizes(GameObject* go, int axis, float width) {
    LayoutSizes s;
    if (!go) return s;
    auto* group = go->GetComponent<LayoutGroup>();
    if (Live(group)) {
        s = group->Sizes(axis, width);
    } else {
        for (auto& c : go->components()) {
            auto* src = dynamic_cast<ILayoutSource*>(c.get());
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // A source that is not a Behaviour has no enabled flag, so it always counts.
            if (!src || (b && !b->enabled())) continue;
            float mn = axis == 0 ? src->MinWidth() : src->MinHeight();
            float pr = axis == 0 ? src->PreferredWidth() : src->PreferredHeight(width);
            s.min = std::max(s.min, mn);
            s.preferred = std::max(s.preferred, pr);
        }
    }
    if (auto* e = go->GetComponent<LayoutElement>()) {
        float mn = axis == 0 ? e->minWidth : e->minHeight;
        float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Zero passes this test and is a real override: a minimum of 0 replaces a larger measured
        // one.
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // Keeps preferred from falling below min, which the interpolation in Arrange relies on. An
    // element with min 200 over a preferred 120 ends up with 200 for both.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto* ch : gameObject()->children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* e = ch->GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchors are numbered row by row, three to a row, so the remainder is the column and the
    // integer quotient the row. MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3 = 1 gives 0.5
    // down.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;  // vertical: 0 = top
}

// Shifts the content by the aligned share of the free space. With 300 available, 10 padding on
// both sides and 180 required, the surplus is 100, so centring starts at 10 + 50 = 60. Content
// that is too large makes the surplus negative, and centred or far-edge alignment then moves the
// start back past the padding.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, float available) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = pos + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1;
        child.sizeDelta.y = size;
        // Here pos runs down from the top while y points up, hence the sign, and 1 - pivot.y is
        // the pivot's distance from the top edge. With pos 20, size 40 and a centred pivot this
        // gives -40.
        child.anchoredPosition.y = -(pos + size * (1 - child.pivot.y));
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    float size = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
    SetChildAlongAxis(child, axis, pos, size);
}

// --- horizontal and vertical -----------------------------------------------------------------------------

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float width) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (!control) {
        // The group may not resize this child, so its current size serves as both min and
        // preferred and the slot cannot shrink below it.
        s.min = s.preferred = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
    } else {
        s = GetLayoutSizes(child.gameObject(), axis, width);
    }
    // Force-expand claims a share of the surplus for the child's slot even when the child itself
    // keeps its size.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(int axis, float width) {
    auto children = LayoutChildren();
    // True when the axis asked for is the one the children are lined up on.
    bool along = (axis == 1) == vertical_;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    LayoutSizes total;
    float innerWidth = std::max(0.0f, width - padding.horizontal());
    for (auto* c : children) {
        // The width a child's height is measured at: the full inner width in a column that
        // controls widths, the child's preferred width in a row that does, otherwise its current
        // width.
        float cw = childControlWidth ? (vertical_ ? innerWidth : GetLayoutSizes(c->gameObject(), 0, 0).preferred) : c->sizeDelta.x;
        LayoutSizes s = ChildSizes(*c, axis, cw);
        // Children add up along the group's direction; across it the largest one decides.
        if (along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The empty check matters because size() is unsigned: size() - 1 on no children would wrap to
    // a huge gap count. Three children with spacing 10 add 20.
    if (along && !children.empty()) {
        float gaps = spacing * (children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += pad;
    total.preferred += pad;
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) {
    auto children = LayoutChildren();
    Vec2 size = self.size();
    // The order of the passes is essential: the second one measures heights at the sizeDelta.x the
    // first has just written, so swapping them would wrap text at outdated widths.
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool along = (axis == 1) == vertical_;
        float available = axis == 0 ? size.x : size.y;
        float inner = available - (axis == 0 ? padding.horizontal() : padding.vertical());
        float align = AlignmentOnAxis(axis);
        auto widthOf = [&](RectTransform* c) { return c->sizeDelta.x; };  // axis 0 is placed first
        if (!along) {
            for (auto* c : children) {
                LayoutSizes s = ChildSizes(*c, axis, widthOf(c));
                // A child without flexible size stops at its preferred size, a flexible one may
                // fill the inner space. With inner 280, min 50 and preferred 120, the result is
                // 120, or 280 if flexible.
                float required = std::clamp(inner, s.min, s.flexible > 0 ? available : std::max(s.min, s.preferred));
                float start = StartOffset(axis, required, available);
                if (control) {
                    SetChildAlongAxis(*c, axis, start, required);
                } else {
                    float cur = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
                    // The child keeps its size, so the alignment is applied again to the slack
                    // inside its slot.
                    SetChildAlongAxis(*c, axis, start + (required - cur) * align);
                }
            }
            continue;
        }
        LayoutSizes total = Sizes(axis, size.x);
        float pos = axis == 0 ? padding.left : padding.top;
        float flexMultiplier = 0;
        float surplus = available - total.preferred;
        if (surplus > 0) {
            // With nothing flexible, the children move as one block by the group's alignment. The
            // totals already include padding and StartOffset adds it again, so it is taken off
            // first. Otherwise the surplus is shared by flexible weight: 100 left over for weights
            // 1 and 3 gives a multiplier of 25, hence 25 and 75.
            if (total.flexible == 0)
                pos = StartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()), available);
            else
                flexMultiplier = surplus / total.flexible;
        }
        float lerp = 0;
        // When space is short of the preferred total, the children shrink toward their minimums in
        // step: 250 available between a min of 200 and a preferred 300 gives 0.5. Below the total
        // min it stays 0 and the children run past the end. Equal totals skip the division, and 0
        // is right there because min and preferred coincide.
        if (total.min != total.preferred) lerp = Clamp01((available - total.min) / (total.preferred - total.min));
        for (auto* c : children) {
            LayoutSizes s = ChildSizes(*c, axis, widthOf(c));
            float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMultiplier;
            if (control) {
                SetChildAlongAxis(*c, axis, pos, childSize);
            } else {
                float cur = axis == 0 ? c->sizeDelta.x : c->sizeDelta.y;
                SetChildAlongAxis(*c, axis, pos + (childSize - cur) * align);
            }
            // Advances by the slot, not by the child's own size, so a child that was not resized
            // still keeps its share of the space.
            pos += childSize + spacing;
        }
    }
}

// --- grid -------------------------------------------------------------------------------------------------

LayoutSizes GridLayoutGroup::Sizes(int axis, float width) {
    int count = static_cast<int>(LayoutChildren().size());
    LayoutSizes s;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = std::max(1, constraintCount);
        } else if (constraint == Constraint::FixedRowCount) {
            // The small subtraction keeps a rounding error from turning an exact quotient into an
            // extra column. 7 children in 3 rows give 2.33, so 3 columns.
            minCols = prefCols = count > 0 ? static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f)) : 0;
        } else {
            // Without a constraint the grid prefers a roughly square shape, 10 children asking for
            // 4 columns, but accepts a single column as its minimum.
            prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        // Each column is counted with a gap and the surplus last gap is taken off: 4 columns of
        // 100 with spacing 10 make 440 - 10 = 430.
        s.min = padding.horizontal() + (cellSize.x + spacing.x) * minCols - spacing.x;
        s.preferred = padding.horizontal() + (cellSize.x + spacing.x) * prefCols - spacing.x;
    } else {
        int rows = 0;
        if (constraint == Constraint::FixedColumnCount) {
            rows = static_cast<int>(std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
        } else if (constraint == Constraint::FixedRowCount) {
            rows = std::max(1, constraintCount);
        } else {
            // Adding one spacing makes up for the last cell having no gap after it. An inner width
            // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3, and the 0.001 keeps
            // such an exact fit from being floored to 2.
            int perRow = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
            rows = static_cast<int>(std::ceil(count / static_cast<float>(perRow)));
        }
        s.min = s.preferred = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    }
    return s;
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    Vec2 size = self.size();
    int cellsX = 1, cellsY = 1;
    auto fit = [](float avail, float cell, float gap) {
        // Cells that take up no room would divide by zero or less, so the count is unbounded here
        // and is limited to the number of children below.
        if (cell + gap <= 0) return std::numeric_limits<int>::max();
        return std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = static_cast<int>(std::ceil(count / static_cast<float>(cellsX) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = static_cast<int>(std::ceil(count / static_cast<float>(cellsY) - 0.001f));
    } else {
        cellsX = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
    // The low bit of the corner selects right, the high bit lower: LowerLeft is 2, so cornerX is 0
    // and cornerY is 1.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Counts the cells really occupied, so that alignment centres the visible block and not
        // the empty capacity. Two children where five columns fit give actualX 2 and actualY 1.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMain))));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMain))));
    }
    Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vec2 start{StartOffset(0, required.x, size.x), StartOffset(1, required.y, size.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the column within the occupied block: with 3 columns and a right-hand corner,
        // the first child lands in column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // Both size and position are written, so a child's own size has no influence in a grid.
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace wexo::platform::ui

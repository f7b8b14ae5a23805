#pragma once
// Automatic layout: horizontal, vertical and grid groups place their children inside their rectangle
// (padding, spacing, child alignment, sizes from the children's min / preferred / flexible sizes), layout
// elements override a child's sizes, and content size fitters size an object to its preferred size
// (scroll view content that grows with its rows). The canvas runs them from the root down before drawing
// and before pointer hits. Placed children are pinned to their parent's top-left corner.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::platform::ui {

class RectTransform;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Components with a natural size (labels, images).
class ILayoutSource {
public:
    virtual ~ILayoutSource() = default;
    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const = 0;
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight(float width) const = 0;
};

// Overrides of a child's sizes; negative values mean "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// The sizes of an object along an axis (0 width, 1 height); `width` is its width when asking for heights.
LayoutSizes GetLayoutSizes(GameObject* go, int axis, float width);

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside `self`'s rectangle (as of its current size).
    virtual void Arrange(RectTransform& self) = 0;
    // The group's own sizes from its children.
    virtual LayoutSizes Sizes(int axis, float width) = 0;
    // Active children with a RectTransform that take part.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding, float available) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void Arrange(RectTransform& self) override;
    LayoutSizes Sizes(int axis, float width) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis, float width) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(RectTransform& self) override;
    LayoutSizes Sizes(int axis, float width) override;
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace wexo::platform::ui

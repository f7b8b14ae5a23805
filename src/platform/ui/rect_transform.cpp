/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into rectangles, and converts between local
 * units and screen pixels. RectInParent is plain arithmetic on those fields, while the screen
 * functions read the rectangle and mapping stored by SetLayoutResult. Changed fields therefore
 * show on screen queries only after another layout, except that SetScreenPosition also updates the
 * stored offset.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace wexo::platform::ui {

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With left 10, right 30 and a centred pivot, the width is the parent's minus 40 and the pivot
    // moves by 5 - 15 = -10.
    sizeDelta = {-(left + right), -(top + bottom)};
    // With stretched anchors the pivot point sits at pivot of the inset rectangle.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

Vec2 RectTransform::SizeInParent(Vec2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Rect RectTransform::RectInParent(const Rect& p) const {
    Vec2 size = SizeInParent({p.w, p.h});
    // The pivot also picks the reference point between the two anchors; when they coincide it has
    // no effect here.
    Vec2 refPoint{p.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * p.w,
                  p.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * p.h};
    Vec2 pivotPos = refPoint + anchoredPosition;
    return {pivotPos.x - pivot.x * size.x, pivotPos.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    Vec2 a = mapping_.Apply({rect_.x, rect_.y});
    Vec2 b = mapping_.Apply({rect_.x + rect_.w, rect_.y + rect_.h});
    // Applying the mapping flips y, so the corners must be sorted to keep width and height
    // positive.
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return mapping_.Inverse(screen); }
Vec2 RectTransform::LocalToScreen(Vec2 local) const { return mapping_.Apply(local); }

void RectTransform::SetScreenPosition(Vec2 screen) {
    // Moving by the screen offset divided by the parent's scale keeps the pivot under the point.
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    RectTransform* prt = parent ? RectOf(parent) : nullptr;
    Vec2 parentScale = prt ? prt->mapping().scale : Vec2{1, 1};
    Vec2 now = screenPosition();
    Vec2 d = screen - now;
    // A parent scale of 0 is skipped, as no offset could move the object on screen. At scale 2, 30
    // pixels down lowers anchoredPosition.y by 15.
    if (parentScale.x != 0) anchoredPosition.x += d.x / parentScale.x;
    if (parentScale.y != 0) anchoredPosition.y -= d.y / parentScale.y;
    // Keep the recorded mapping in step, so further reads this frame see the move.
    mapping_.offset = screen;
}

RectTransform* RectOf(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* rt = g->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

std::optional<Rect> ScreenRectOf(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    Canvas* canvas = Canvas::Of(go);
    if (!canvas) return std::nullopt;
    // Has to run before screenRect, which only reads stored results.
    canvas->UpdateLayout();
    // An object without its own RectTransform reports its nearest ancestor's rectangle.
    RectTransform* rt = RectOf(go);
    if (!rt) return std::nullopt;
    return rt->screenRect();
}

}  // namespace wexo::platform::ui

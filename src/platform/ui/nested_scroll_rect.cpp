/*
 * Decides once, when a drag begins, whether this view or the enclosing one scrolls, and sends the
 * rest of that drag to the same view.
 */
#include "platform/ui/nested_scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace wexo::platform::ui {

// Searching from the parent object keeps this view from finding itself.
ScrollRect* NestedScrollRect::Outer() const {
    GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
}

void NestedScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // The direction is not known yet, so both views are prepared.
    ScrollRect::OnInitializePotentialDrag(e);
    if (ScrollRect* outer = Outer()) outer->OnInitializePotentialDrag(e);
}

void NestedScrollRect::OnBeginDrag(PointerEventData& e) {
    routed_.reset();
    Vec2 moved = e.position - e.pressPosition;
    // A tie counts as vertical. Moving by (30, 10) is sideways and goes outward if horizontal is
    // off.
    bool sideways = std::fabs(moved.x) > std::fabs(moved.y);
    ScrollRect* outer = Outer();
    if (outer && ((sideways && !horizontal) || (!sideways && !vertical))) {
        routed_ = outer;
        outer->OnBeginDrag(e);
        return;
    }
    ScrollRect::OnBeginDrag(e);
}

void NestedScrollRect::OnDrag(PointerEventData& e) {
    if (ScrollRect* r = routed_.get()) r->OnDrag(e);
    else ScrollRect::OnDrag(e);
}

void NestedScrollRect::OnEndDrag(PointerEventData& e) {
    if (ScrollRect* r = routed_.get()) r->OnEndDrag(e);
    else ScrollRect::OnEndDrag(e);
    routed_.reset();
}

}  // namespace wexo::platform::ui

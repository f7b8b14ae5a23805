/*
 * Moves a content rectangle inside a viewport in response to dragging, the wheel and direct
 * position changes. The handlers and setters write the content's anchored position at once, and
 * LateUpdate then applies spring, inertia and clamping and reports a changed position. Edge
 * handling rests on ContentBounds and ViewBounds, which share the viewport's local space, and on
 * CalculateOffset, which compares them. OnBeginDrag must come before OnDrag, since each drag step
 * is measured from the start it records.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace wexo::platform::ui {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    // Content is normally a child of the viewport: its rectangle follows from its own fields at once, so a
    // position written this frame is seen before the next layout.
    Rect cr;
    if (c->gameObject()->parent() == v->gameObject()) {
        // Scale acts around the pivot: a rectangle from 0 to 100 with pivot 0.5 and scale 2
        // becomes -50 to 150.
        Rect inParent = c->RectInParent(v->rect());
        Vec2 pivotPos{inParent.x + c->pivot.x * inParent.w, inParent.y + c->pivot.y * inParent.h};
        Vec2 s = c->gameObject()->localScale;
        cr = {pivotPos.x - c->pivot.x * inParent.w * s.x, pivotPos.y - c->pivot.y * inParent.h * s.y, inParent.w * s.x,
              inParent.h * s.y};
    } else {
        Rect sr = c->screenRect();
        // Local y runs up, so the corner with the larger screen y supplies the lower edge.
        Vec2 a = v->ScreenToLocal({sr.x, sr.y + sr.h}), b = v->ScreenToLocal({sr.x + sr.w, sr.y});
        cr = {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // Content smaller than the view is treated as view-sized, around its pivot.
    Rect vb = v->rect();
    // Growing by the pivot's share keeps the pivot side in place: with pivot y at 1, content 100
    // high in a view of 300 grows downward and its top stays. Callers can then rely on content
    // being at least as large as the view.
    if (cr.w < vb.w) {
        float grow = vb.w - cr.w;
        cr.x -= grow * c->pivot.x;
        cr.w = vb.w;
    }
    if (cr.h < vb.h) {
        float grow = vb.h - cr.h;
        cr.y -= grow * c->pivot.y;
        cr.h = vb.h;
    }
    return cr;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Rect cb = ContentBounds(), vb = ViewBounds();
    float cmin = axis == 0 ? cb.x : cb.y, csize = axis == 0 ? cb.w : cb.h;
    float vmin = axis == 0 ? vb.x : vb.y, vsize = axis == 0 ? vb.w : vb.h;
    // With nothing hidden the division below would be by zero or nearly so, hence a plain 0 or 1.
    if (vsize >= csize - 1e-4f) return vmin > cmin + 1e-4f ? 1.0f : 0.0f;
    // Content of 500 starting at -100 in a view of 200 starting at 0 gives 100 / 300, about 0.33.
    return (vmin - cmin) / (csize - vsize);
}

// Inverts NormalizedOnAxis: for content of 500 in a view of 200, a value of 1 puts the content's
// lower bound 300 before the view's. Values outside 0..1 are not clamped; non-finite ones are
// ignored.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(value)) return;
    Rect cb = ContentBounds(), vb = ViewBounds();
    float cmin = axis == 0 ? cb.x : cb.y, csize = axis == 0 ? cb.w : cb.h;
    float vmin = axis == 0 ? vb.x : vb.y, vsize = axis == 0 ? vb.w : vb.h;
    float hidden = csize - vsize;
    float wantMin = vmin - value * hidden;
    float move = wantMin - cmin;
    Vec2 p = c->anchoredPosition;
    float scale = axis == 0 ? c->gameObject()->localScale.x : c->gameObject()->localScale.y;
    (void)scale;
    if (axis == 0) p.x += move;
    else p.y += move;
    if (std::fabs(move) > 1e-5f) {
        SetContentAnchoredPosition(p);
        // Stops this axis so that leftover inertia does not carry the content away from the
        // requested position.
        velocity = axis == 0 ? Vec2{0, velocity.y} : Vec2{velocity.x, 0};
    }
}

// The other methods here move the content through this one, which is what keeps a disabled axis
// still.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

// Returns the correction that would close the gap at an edge after the content moved by delta, or
// zero if there is none. Content starting at 30 in a view starting at 0 gives -30. As the content
// is never smaller than the view, at most one edge per axis can show a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb = ContentBounds(), vb = ViewBounds();
    cb.x += delta.x;
    cb.y += delta.y;
    if (horizontal) {
        if (cb.x > vb.x) offset.x = vb.x - cb.x;
        else if (cb.x + cb.w < vb.x + vb.w) offset.x = vb.x + vb.w - (cb.x + cb.w);
    }
    if (vertical) {
        if (cb.y + cb.h < vb.y + vb.h) offset.y = vb.y + vb.h - (cb.y + cb.h);
        else if (cb.y > vb.y) offset.y = vb.y - cb.y;
    }
    return offset;
}

// Dampens the overshoot so that it approaches viewSize but never reaches it, keeping the sign: 100
// past the edge of a view of 200 gives about 43.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!v || !content.get()) return;
    pointerStartLocal_ = v->ScreenToLocal(e.position);
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!dragging_ || !v || !c) return;
    Vec2 local = v->ScreenToLocal(e.position);
    // Working from the recorded start rather than the last event keeps the content under the
    // pointer without adding up errors.
    Vec2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds reflect the current position, so the delta must be taken from there and not from
    // the drag start.
    Vec2 offset = CalculateOffset(pos - c->anchoredPosition);
    pos += offset;
    // At this point pos sits exactly on the edge; the elastic mode gives back a damped part of the
    // overshoot.
    if (movementType == MovementType::Elastic) {
        Rect vb = ViewBounds();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vb.w);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vb.h);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 delta = e.scrollDelta;
    // A vertical-only view scrolls with either wheel axis; so does a horizontal-only one.
    if (vertical && !horizontal) {
        // The stronger wheel axis wins, then the unused one is cleared.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Wheel away from the user shows what is above: content moves down.
    Vec2 pos = c->anchoredPosition;
    pos.x += delta.x * scrollSensitivity;
    pos.y -= delta.y * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition);
    SetContentAnchoredPosition(pos);
    scrolling_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled time keeps scrolling alive while game time is slowed or paused.
    float dt = Engine::Get().time.unscaledDeltaTime;
    // Also protects the division by dt further down.
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vec2 pos = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity.x : velocity.y;
            float& p = axis == 0 ? pos.x : pos.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0) {
                // A critically damped spring towards the edge.
                float smooth = std::max(0.0001f, scrolling_ ? elasticity * 3 : elasticity);
                float omega = 2 / smooth, x = omega * dt;
                float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
                float change = -off;
                float temp = (v + omega * change) * dt;
                v = (v - omega * temp) * decay;
                float target = p + off;
                float np = target + (change + temp) * decay;
                // True once the step has reached or passed the edge from either side, so the
                // content settles there instead of swinging over.
                if ((off > 0) == (np > target)) {
                    np = target;
                    v = 0;
                }
                if (std::fabs(v) < 1) v = 0;
                p = np;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.135 keeps about 97% per frame at 60 frames a second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition);
        SetContentAnchoredPosition(pos);
    }
    // Tracks the drag speed so that the content glides on after release. Blending smooths jerky
    // input: at dt 0.02 each frame takes over a fifth of the new speed.
    if (dragging_ && inertia && hasPrev_) {
        Vec2 now = c->anchoredPosition;
        Vec2 nv = (now - prevPosition_) / dt;
        float t = std::min(1.0f, dt * 10);
        velocity = velocity + (nv - velocity) * t;
    }
    prevPosition_ = c->anchoredPosition;
    hasPrev_ = true;
    scrolling_ = false;
    Vec2 n = normalizedPosition();
    if (n.x != lastNotified_.x || n.y != lastNotified_.y) {
        // The first pass only records the position, so listeners hear of changes and not of the
        // initial state.
        bool first = lastNotified_.x < -1e8f;
        lastNotified_ = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

}  // namespace wexo::platform::ui

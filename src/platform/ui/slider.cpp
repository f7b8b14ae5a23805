/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Presses and
 * drags turn the screen position into a value and go through Set, which clamps, stores, redraws
 * and then notifies if the stored number changed. Reads clamp again against the current range, but
 * a range changed later moves the visuals only at the next Set or OnEnable.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace wexo::platform::ui {

float Slider::ClampValue(float v) const {
    // std::clamp cannot repair NaN and needs its bounds in order, so non-finite input becomes
    // minValue and a reversed range is sorted first.
    if (!std::isfinite(v)) v = minValue;
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.get()) {
        Vec2 mn = f->anchorMin, mx = f->anchorMax;
        // Only the anchors along the slider's axis move. At 0.25 from right to left, the fill
        // spans 0.75 to 1 and the handle sits at 0.75.
        setAxis(mn, reverse ? 1 - n : 0);
        setAxis(mx, reverse ? 1 : n);
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (RectTransform* h = handleRect.get()) {
        Vec2 mn = h->anchorMin, mx = h->anchorMax;
        float at = reverse ? 1 - n : n;
        setAxis(mn, at);
        setAxis(mx, at);
        h->anchorMin = mn;
        h->anchorMax = mx;
    }
}

float Slider::ValueAtScreenPoint(Vec2 screen) const {
    // Measured along the handle's track when there is one (its parent), else along the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get(); h && h->gameObject()->parent()) track = RectOf(h->gameObject()->parent());
    if (!track) track = RectOf(gameObject());
    if (!track) return value();
    Rect r = track->screenRect();
    float n = 0;
    switch (direction) {
        case Direction::LeftToRight: n = r.w > 0 ? (screen.x - r.x) / r.w : 0; break;
        case Direction::RightToLeft: n = r.w > 0 ? 1 - (screen.x - r.x) / r.w : 0; break;
        // Screen y grows downwards, so the bottom-up case is flipped: 30 down a 120-high track
        // gives 1 - 0.25 = 0.75.
        case Direction::BottomToTop: n = r.h > 0 ? 1 - (screen.y - r.y) / r.h : 0; break;
        case Direction::TopToBottom: n = r.h > 0 ? (screen.y - r.y) / r.h : 0; break;
    }
    return ClampValue(minValue + (maxValue - minValue) * Clamp01(n));
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base handler returns quietly when not interactable, so the check is repeated here.
    if (!IsInteractable()) return;
    SetValue(ValueAtScreenPoint(e.position));
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    SetValue(ValueAtScreenPoint(e.position));
}

}  // namespace wexo::platform::ui

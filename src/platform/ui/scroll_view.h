#pragma once
// A scroll view: its content moves inside the viewport by dragging and the wheel, keeps moving with
// inertia, and springs back past the edges (elastic) or stops at them (clamped). Normalized positions run
// from 0 (left / bottom) to 1 (right / top); values outside 0..1 mean the content is pulled past an edge.
#include "platform/core/multicast.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace wexo::platform::ui {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the object's own rectangle when unset
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60;  // canvas units per wheel notch
    Multicast<Vec2> onValueChanged;

    Vec2 velocity;

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }
    void SetNormalizedPosition(Vec2 v) { SetNormalizedOnAxis(v.x, 0), SetNormalizedOnAxis(v.y, 1); }
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    // Content and viewport rectangles in the viewport's local space (canvas units, y up).
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData&) override { velocity = {}; }
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override { dragging_ = false; }
    void OnScroll(PointerEventData&) override;

    static float RubberDelta(float overStretching, float viewSize);

private:
    RectTransform* View() const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    bool dragging_ = false, scrolling_ = false;
    Vec2 pointerStartLocal_, contentStartPosition_, prevPosition_;
    bool hasPrev_ = false;
    Vec2 lastNotified_{-1e9f, -1e9f};
};

}  // namespace wexo::platform::ui

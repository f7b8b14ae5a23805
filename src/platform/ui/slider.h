#pragma once
// A slider between minValue and maxValue (whole numbers optional). Pressing or dragging on it sets the value
// from the pointer; the fill and the handle follow the value.
#include "platform/core/multicast.h"
#include "platform/ui/selectable.h"

namespace wexo::platform::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Multicast<float> onValueChanged;

    // Read through the current range, so a range set after the value still gives a value inside it.
    float value() const { return ClampValue(value_); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }
    // The value a screen point stands for (along the slider's rectangle).
    float ValueAtScreenPoint(Vec2 screen) const;

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override {}

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace wexo::platform::ui

#pragma once
// The base of every control: interactable flag, pointer state and the colour tint of its target graphic
// (normal, highlighted under the pointer, pressed, selected, disabled).
#include "platform/core/ref.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/theme.h"

namespace wexo::platform::ui {

struct ColorBlock {
    Color normalColor = theme::kTintNormal;
    Color highlightedColor = theme::kTintHighlighted;
    Color pressedColor = theme::kTintPressed;
    Color selectedColor = theme::kTintSelected;
    Color disabledColor = theme::kTintDisabled;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable and allowed by every canvas group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

protected:
    // Whether a press selects the control (keeps keyboard focus): text entries do.
    virtual bool SelectOnPress() const { return false; }
    void ApplyState(bool instant);

private:
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace wexo::platform::ui

/*
 * Reduces the interactable check, two pointer flags and the selected flag to one visual state,
 * then tints the target graphic to match. The pointer handlers update their flag and call
 * ApplyState, which works the state out afresh. LateUpdate makes the same call to pick up changes
 * that arrive without a pointer event, such as selection. The state last applied is remembered, so
 * a call that finds it unchanged does not restart the fade.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace wexo::platform::ui {

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A press outlives leaving the control: dragged off, it shows Selected or Normal, and Pressed
    // again on return, until OnPointerUp or OnDisable clears the flag.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::ApplyState(bool instant) {
    SelectionState s = currentSelectionState();
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    if (instant) g->SetTint(c);
    else g->CrossFadeColor(c, colors.fadeDuration);
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    if (Graphic* g = targetGraphic.get()) g->SetTint(colors.normalColor);
    shownOnce_ = false;
}

// Interactable flags and canvas groups may change at any time; the tint follows at the end of the frame.
void Selectable::LateUpdate() { ApplyState(false); }

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    if (SelectOnPress()) EventSystem::Get().SetSelected(gameObject());
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState(false);
}

}  // namespace wexo::platform::ui

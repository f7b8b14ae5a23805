/*
 * Routes pointer clicks through Press, so both share the active and interactable checks.
 */
#include "platform/ui/button.h"

namespace wexo::platform::ui {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace wexo::platform::ui

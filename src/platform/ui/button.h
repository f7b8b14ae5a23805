#pragma once
// A push button: onClick runs when the pointer is pressed and released on it while it is interactable.
#include "platform/core/multicast.h"
#include "platform/ui/selectable.h"

namespace wexo::platform::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Multicast<> onClick;
    void OnPointerClick(PointerEventData&) override;
    // Clicks it from code (keyboard shortcuts, scenario scripts): nothing when not interactable.
    void Press();
};

}  // namespace wexo::platform::ui

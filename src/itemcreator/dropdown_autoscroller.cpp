/*
 * Brings the selected option of a just opened dropdown list into view. AttachTo subscribes to the
 * dropdown, and each list it shows gets its own scroller, which does its work once in LateUpdate.
 */
#include "itemcreator/dropdown_autoscroller.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"

namespace wexo::itemcreator {

float DropdownAutoscroller::ScrollPositionFor(int k, int n) {
    // An empty list gives 1, the top, and avoids dividing by zero. For k = 4 of n = 10 the result
    // is 1 - 4.2 / 10 = 0.58; the first option gives 1.
    if (n <= 0) return 1;
    return 1 - (static_cast<float>(k) + 0.05f * static_cast<float>(k)) / static_cast<float>(n);
}

void DropdownAutoscroller::LateUpdate() {
    if (hasUpdated) {
        SetEnabled(false);
        return;
    }
    // Set before the checks, so a list without a scroll view or a selected option also gets one
    // try and is switched off on the next call.
    hasUpdated = true;
    if (!dropdownScrollRect || !dropdownScrollRect->content) return;
    // The list was made this frame: lay it out first, so the scroll position has sizes to work with.
    if (auto* canvas = platform::ui::Canvas::Of(gameObject())) canvas->UpdateLayout();
    platform::GameObject* content = dropdownScrollRect->content->gameObject();
    int n = content->childCount();
    for (int k = 0; k < n; ++k) {
        auto* toggle = content->GetChild(k)->GetComponent<platform::ui::Toggle>();
        if (toggle && toggle->isOn()) {
            dropdownScrollRect->SetVerticalNormalizedPosition(ScrollPositionFor(k, n));
            return;
        }
    }
}

void DropdownAutoscroller::AttachTo(platform::GameObject* dropdownObject) {
    auto* dropdown = dropdownObject ? dropdownObject->GetComponent<platform::ui::Dropdown>() : nullptr;
    if (!dropdown) return;
    dropdown->onListShown.Subscribe([](platform::GameObject* list) {
        auto* scroll = list ? list->GetComponentInChildren<platform::ui::ScrollRect>(true) : nullptr;
        if (!scroll) return;
        auto* scroller = list->AddComponent<DropdownAutoscroller>();
        scroller->dropdownScrollRect = scroll;
    });
}

}  // namespace wexo::itemcreator

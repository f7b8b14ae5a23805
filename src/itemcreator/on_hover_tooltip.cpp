/*
 * Hooks an element's pointer events to the shared tooltip line once, on waking, so `tooltip` and
 * `raycastCatcher` have to be set before Awake runs.
 */
#include "itemcreator/on_hover_tooltip.h"

#include "itemcreator/item_creator_ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_trigger.h"

namespace wexo::itemcreator {

void OnHoverTooltip::Awake() {
    if (tooltip.empty()) return;
    platform::GameObject* target = raycastCatcher ? raycastCatcher : gameObject();
    auto* trigger = target->GetComponent<platform::ui::EventTrigger>();
    if (!trigger) trigger = target->AddComponent<platform::ui::EventTrigger>();
    // The handler owns a copy of the text and no pointer to this component; later changes to
    // `tooltip` do not reach it.
    trigger->onPointerEnter.Subscribe([text = tooltip](platform::ui::PointerEventData&) {
        if (auto* ui = ItemCreatorUIManager::instance) ui->ShowTooltip(text);
    });
    trigger->onPointerExit.Subscribe([](platform::ui::PointerEventData&) {
        if (auto* ui = ItemCreatorUIManager::instance) ui->ShowTooltip("");
    });
}

}  // namespace wexo::itemcreator

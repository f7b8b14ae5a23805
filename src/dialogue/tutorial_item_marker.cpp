/*
 * Each frame the marker picks one bubble of the inventory and moves itself to that bubble's centre
 * on screen. With no bubble to pick, it works out the centre of the first cell from the grid's own
 * layout settings.
 */
#include "dialogue/tutorial_item_marker.h"

#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace wexo::dialogue {

using namespace wexo::platform;

void TutorialItemMarker::LateUpdate() {
    auto* inventory = crafting::InventoryManager::instance;
    if (!inventory) return;
    crafting::InventoryItemManager* target = nullptr;
    for (const auto& bubble : inventory->itemManagers) {
        if (!bubble) continue;
        // The first bubble that exists is the fallback; a matching one replaces it and ends the
        // search.
        if (!target) target = bubble.get();
        if (bubble->itemId() == itemId) {
            target = bubble.get();
            break;
        }
    }
    auto* self = ui::RectOf(gameObject());
    if (!self) return;
    if (target) {
        // A bubble without a screen rectangle leaves the marker where it was; the grid is not
        // tried instead.
        if (auto rect = ui::ScreenRectOf(target->gameObject())) self->SetScreenPosition(rect->Center());
        return;
    }
    // No bubble yet: where the grid will put the first one.
    GameObject* gridObject = inventory->inventoryGrid;
    auto* grid = gridObject ? gridObject->GetComponent<ui::GridLayoutGroup>() : nullptr;
    auto* gridRect = gridObject ? gridObject->GetComponent<ui::RectTransform>() : nullptr;
    if (!grid || !gridRect || !ui::ScreenRectOf(gridObject)) return;
    const Rect r = gridRect->rect();
    // The y axis points up, so the top edge is r.y + r.h. With r.x = -200, r.y = -300, r.h = 600,
    // padding 10 and cells of 100, the centre is (-140, 240).
    const Vec2 firstCell{r.x + grid->padding.left + grid->cellSize.x / 2,
                         r.y + r.h - grid->padding.top - grid->cellSize.y / 2};
    self->SetScreenPosition(gridRect->LocalToScreen(firstCell));
}

}  // namespace wexo::dialogue

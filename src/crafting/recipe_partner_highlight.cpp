/*
 * Follows the current drag and outlines the available inventory bubbles that complete a discovered
 * recipe with the dragged item. LateUpdate compares DraggedItemId with draggedId_ and calls Light
 * only when the id changes, so a steady drag costs one id lookup per frame. Light first undoes the
 * previous glow from lit_, then collects the bubbles and asks FormsDiscoveredRecipe about each
 * distinct item id.
 */
#include "crafting/recipe_partner_highlight.h"

#include <algorithm>

#include "crafting/craft_drag_object.h"
#include "crafting/craft_manager.h"
#include "crafting/inventory_child_item.h"
#include "crafting/inventory_drag_drop.h"
#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "progress/player_data.h"

namespace wexo::crafting {

using namespace wexo::platform;

std::string RecipePartnerHighlight::DraggedItemId() {
    const auto& p = ui::EventSystem::Get().pointer();
    GameObject* dragged = p.dragging ? p.pointerDrag.get() : nullptr;
    if (!dragged) return "";
    // A drag from the inventory carries its item id itself; one from the board is traced through
    // the inventory bubble it refers to.
    if (auto* d = dragged->GetComponent<InventoryDragDrop>(); d && d->dragObject) return d->itemId;
    if (auto* d = dragged->GetComponent<CraftDragObject>(); d && d->isDragging() && d->inventoryItem)
        if (auto item = d->inventoryItem->GetCraftItem()) return item->itemId;
    return "";
}

bool RecipePartnerHighlight::FormsDiscoveredRecipe(const std::string& draggedItemId, const std::string& otherItemId) {
    auto* cm = CraftManager::instance;
    if (!cm || draggedItemId.empty() || otherItemId.empty() || draggedItemId == otherItemId) return false;
    auto recipe = cm->FindComboResult(draggedItemId, otherItemId);
    return recipe && progress::PlayerData::IsComboDiscovered(*recipe);
}

void RecipePartnerHighlight::LateUpdate() {
    std::string id = DraggedItemId();
    if (id != draggedId_) Light(id);
}

void RecipePartnerHighlight::Light(const std::string& draggedItemId) {
    // The old outlines go back before new ones are saved. Otherwise a bubble lit twice in a row
    // would store the glow as its own outline and keep it after the drag. Cards that have since
    // gone are skipped.
    for (auto& l : lit_)
        if (auto* card = l.card.get()) {
            card->outlineColor = l.outline;
            card->outlineWidth = l.width;
        }
    lit_.clear();
    litBubbles_.clear();
    draggedId_ = draggedItemId;
    auto* inv = InventoryManager::instance;
    if (draggedItemId.empty() || !inv) return;

    std::vector<InventoryItemManager*> bubbles(inv->eleItemManagers.begin(), inv->eleItemManagers.end());
    bubbles.insert(bubbles.end(), inv->permaItemManagers.begin(), inv->permaItemManagers.end());
    for (auto& ref : inv->itemManagers)
        if (ref) bubbles.push_back(ref.get());
    // One answer per item: a dozen bubbles of one item ask once.
    std::vector<std::pair<std::string, bool>> answers;
    for (auto* bubble : bubbles) {
        if (!bubble->IsAvailable()) continue;
        const std::string& other = bubble->itemId();
        auto it = std::find_if(answers.begin(), answers.end(), [&](const auto& a) { return a.first == other; });
        // The iterator is taken from insert because growing the vector can invalidate earlier
        // ones, the end iterator included.
        if (it == answers.end()) it = answers.insert(answers.end(), {other, FormsDiscoveredRecipe(draggedItemId, other)});
        if (!it->second) continue;
        auto* card = bubble->gameObject()->GetComponent<ui::Image>();
        if (!card) continue;
        // Colour and width are saved before the glow overwrites them in the next two lines.
        lit_.push_back({card, card->outlineColor, card->outlineWidth});
        card->outlineColor = glowColor;
        card->outlineWidth = glowWidth;
        litBubbles_.emplace_back(bubble);
    }
}

}  // namespace wexo::crafting

/*
 * Outlines the registered drop targets under the pointer while a crafting drag is in progress.
 * LateUpdate rewrites every target's outline each frame, so the rest look returns by itself once
 * the drag ends or moves on.
 */
#include "crafting/craft_drop_manager_view.h"

#include <algorithm>

#include "crafting/craft_drag_object.h"
#include "crafting/craft_drop_manager.h"
#include "crafting/inventory_drag_drop.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/theme.h"

namespace wexo::crafting {

using namespace wexo::platform;

// The current outline is stored as the rest look, so add a target before anything highlights it.
// Null images are left out because LateUpdate uses each one unchecked.
void DropTargetHighlight::Add(const std::string& name, ui::Image* image) {
    if (image) targets.push_back({name, image, image->outlineColor, image->outlineWidth});
}

bool DropTargetHighlight::CraftDragInProgress() {
    const auto& p = ui::EventSystem::Get().pointer();
    GameObject* dragged = p.dragging ? p.pointerDrag.get() : nullptr;
    if (!dragged) return false;
    // A pointer drag alone is not enough: one begun on an empty slot carries nothing and must not
    // light targets.
    if (auto* d = dragged->GetComponent<InventoryDragDrop>(); d && d->dragObject) return true;
    if (auto* d = dragged->GetComponent<CraftDragObject>(); d && d->isDragging()) return true;
    return false;
}

void DropTargetHighlight::LateUpdate() {
    std::vector<std::string> hits;
    if (CraftDragInProgress()) hits = CraftDropManager::NamesUnderPointer();
    for (auto& t : targets) {
        bool lit = std::find(hits.begin(), hits.end(), t.name) != hits.end();
        t.image->outlineColor = lit ? ui::theme::kPrimary : t.restOutline;
        // At least 6, else double: a rest width of 2 becomes 6, and 4 becomes 8.
        t.image->outlineWidth = lit ? std::max(6.0f, t.restWidth * 2) : t.restWidth;
    }
}

}  // namespace wexo::crafting

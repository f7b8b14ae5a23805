/*
 * Times how long the pointer stays on one item, then fills and places a card for it. Each frame
 * Update asks ItemAt what lies under the pointer, hides the card if the answer changed, and
 * otherwise adds to rested_ until ShowFor runs. under_ is the item being timed and shown_ the one
 * on the card; while shown_ is set the card is not filled again.
 */
#include "crafting/item_tooltip.h"

#include <algorithm>

#include "crafting/craft_drop_manager_view.h"
#include "crafting/inventory_child_item.h"
#include "crafting/inventory_item_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace wexo::crafting {

using namespace wexo::platform;

namespace {
constexpr float kStillPixels = 6;    // a pointer that moves less than this per frame is resting
constexpr float kBesidePointer = 40;  // canvas units between the pointer and the card
}  // namespace

CraftItemPtr ItemTooltip::ItemAt(const GameObject* hovered) {
    // The nearest ancestor with either component decides, so an empty slot ends the search with
    // null instead of passing it on to its parents.
    for (const GameObject* g = hovered; g; g = g->parent()) {
        if (auto* bubble = g->GetComponent<InventoryItemManager>()) return bubble->GetCraftItem();
        if (auto* slot = g->GetComponent<InventoryChildItem>()) return slot->IsLoaded() ? slot->GetCraftItem() : nullptr;
    }
    return nullptr;
}

void ItemTooltip::Update() {
    const auto& pointer = ui::EventSystem::Get().pointer();
    // A drag counts as having no item, so the change test below also hides a card that is already
    // up.
    CraftItemPtr item = DropTargetHighlight::CraftDragInProgress() ? nullptr : ItemAt(pointer.pointerEnter.get());
    Vec2 at = Input::pointerPosition();
    bool still = Vec2::Distance(at, lastPointer_) < kStillPixels;
    lastPointer_ = at;
    if (item != under_) {
        under_ = item;
        rested_ = 0;
        Hide();
    }
    if (!item) return;
    // Movement restarts the wait only before the card shows; afterwards the pointer may wander
    // over the same item.
    if (!still && !shown_) rested_ = 0;
    rested_ += Engine::Get().time.deltaTime;
    if (!shown_ && rested_ >= restSeconds) ShowFor(item);
}

void ItemTooltip::Hide() {
    shown_.reset();
    if (GameObject* c = card.get()) c->SetActive(false);
}

void ItemTooltip::ShowFor(const CraftItemPtr& item) {
    GameObject* c = card.get();
    if (!c) return;
    shown_ = item;
    if (auto* l = nameText.get()) l->SetText(item->fullName);
    if (auto* l = descriptionText.get()) l->SetText(item->BuildItemDescription());
    c->SetActive(true);
    c->SetAsLastSibling();
    // Beside the pointer, on whichever side has room.
    auto* rt = c->GetComponent<ui::RectTransform>();
    auto* canvas = ui::Canvas::Of(c);
    if (!rt || !canvas) return;
    canvas->UpdateLayout();
    float scale = canvas->scaleFactor();
    Vec2 screen = ui::Canvas::ScreenSize(), size = rt->sizeDelta * scale, p = Input::pointerPosition();
    float gap = kBesidePointer * scale;
    float x = p.x + gap + size.x / 2 <= screen.x ? p.x + gap + size.x / 2 : p.x - gap - size.x / 2;
    // std::clamp needs low <= high. A card 1200 high on a 1080 screen would give 600 and 480, so
    // the inner max raises the upper bound to 600.
    float y = std::clamp(p.y + size.y / 2, size.y / 2, std::max(size.y / 2, screen.y - size.y / 2));
    rt->SetScreenPosition({std::clamp(x, size.x / 2, std::max(size.x / 2, screen.x - size.x / 2)), y});
}

}  // namespace wexo::crafting

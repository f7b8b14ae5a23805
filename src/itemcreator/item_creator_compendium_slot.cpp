/*
 * Holds one craft item, shows it, and lets the player replace it from the compendium lists.
 * Opening the lists registers a listener under token_; the first answer, or the slot being
 * disabled or destroyed, removes it again. Changes made here go through UpdateItem, which redraws
 * the slot and then tells the onItemUpdate subscribers.
 */
#include "itemcreator/item_creator_compendium_slot.h"

#include "combat/weapon.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::itemcreator {

using compendium::CompendiumListManager;

void ItemCreatorCompendiumSlot::Start() {
    // An earlier UpdateItem, even one that emptied the slot, makes this unnecessary, and
    // subscribers are spared a second empty notice.
    if (!craftItem && !updatedOnce_) UpdateItem(nullptr);
}

void ItemCreatorCompendiumSlot::OpenCompendiumListAndWaitForResult() {
    auto* lists = CompendiumListManager::instance;
    if (!lists) return;
    // Ends an earlier wait first, so that a second click does not leave two listeners for one
    // slot.
    StopWaiting();
    waiting_ = true;
    platform::Ref<ItemCreatorCompendiumSlot> self(this);
    token_ = CompendiumListManager::AddCompendiumListResultListener([self](crafting::CraftItemPtr item) {
        auto* slot = self.get();
        if (!slot) return;
        // The wait ends before UpdateItem, because a subscriber may open the lists again and that
        // new wait must survive. A null answer leaves the present item in place.
        slot->StopWaiting();
        if (item) slot->UpdateItem(std::move(item));
    });
    if (mode == CompendiumMode::AllItems) lists->OpenCompendiumList();
    else lists->OpenCompendiumListWithoutCustomItems();
}

void ItemCreatorCompendiumSlot::StopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    CompendiumListManager::RemoveCompendiumListResultListener(token_);
}

// A slot that goes away while the lists are open must not hear their answer.
void ItemCreatorCompendiumSlot::OnDisable() { StopWaiting(); }
void ItemCreatorCompendiumSlot::OnDestroy() { StopWaiting(); }

void ItemCreatorCompendiumSlot::UpdateItem(crafting::CraftItemPtr newCraftItem) {
    updatedOnce_ = true;
    craftItem = std::move(newCraftItem);
    if (itemImage) {
        auto weapon = craftItem ? combat::Weapon::LoadFromResources(*craftItem) : nullptr;
        // A weapon's own artwork takes precedence; items that are no weapon, or have no artwork,
        // fall back to the craft item's sprite.
        itemImage->sprite = weapon && weapon->artwork ? weapon->artwork : crafting::CraftItem::LoadSpriteFromResources(craftItem.get());
        itemImage->SetEnabled(craftItem != nullptr);
    }
    if (itemNameTMP) itemNameTMP->SetText(craftItem ? craftItem->shortName : kEmptyName);
    // Also runs for an emptied slot, so subscribers must accept a null item.
    onItemUpdate.Invoke(craftItem);
}

}  // namespace wexo::itemcreator

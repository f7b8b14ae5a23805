/*
 * Shows one craft item as an entry and routes its taps. SetCraftItem stores the item and ends in
 * UpdateDiscoveredStatus, whose cached result decides both what is drawn and whether a tap does
 * anything. The mode of the list manager then decides where a tap leads.
 */
#include "compendium/compendium_list_item_manager.h"

#include "compendium/compendium_list_manager.h"
#include "compendium/compendium_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"

namespace wexo::compendium {

std::function<void(const crafting::CraftItemPtr&)> CompendiumListItemManager::selectItemToEdit;

void CompendiumListItemManager::SetCraftItem(crafting::CraftItemPtr item) {
    craftItem = std::move(item);
    if (itemImage) itemImage->sprite = crafting::CraftItem::LoadSpriteFromResources(craftItem.get());
    // The button's state is settled only here, so the list manager's mode must be set before the
    // item is.
    if (editButton) {
        auto* lists = CompendiumListManager::instance;
        bool creator = lists && lists->mode == CompendiumListManager::CompendiumListMode::ItemCreatorScene;
        editButton->SetActive(creator && craftItem && craftItem->isCustom);
    }
    UpdateDiscoveredStatus();
}

void CompendiumListItemManager::UpdateDiscoveredStatus() {
    // A null item counts as undiscovered, which is why fullName below is read only when there is
    // an item.
    discovered_ = craftItem && progress::PlayerData::IsItemDiscovered(*craftItem);
    if (itemImage) itemImage->SetEnabled(discovered_);
    if (greyOutImage) greyOutImage->gameObject()->SetActive(!discovered_);
    if (itemNameTMP) itemNameTMP->SetText(discovered_ ? craftItem->fullName : kHiddenName);
}

void CompendiumListItemManager::OpenCompendiumLookup() {
    if (!craftItem || !discovered_) return;
    auto* lists = CompendiumListManager::instance;
    if (lists && lists->mode == CompendiumListManager::CompendiumListMode::ItemCreatorScene) {
        // With an item, this call also closes the lists.
        lists->CallCompendiumListReturn(craftItem);
        return;
    }
    if (CompendiumManager::instance) CompendiumManager::instance->OpenCompendiumLookup(craftItem->itemId, false);
}

// Unlike the tap, this does not ask whether the item is discovered.
void CompendiumListItemManager::SelectItemForCustomItemEditing() {
    if (selectItemToEdit && craftItem) selectItemToEdit(craftItem);
}

}  // namespace wexo::compendium

#pragma once
// One entry of the compendium lists: the item's icon and name, or a greyed "???" while undiscovered.
// Tapping a discovered entry opens its page (craft scene) or hands the item back to whoever asked for
// it (item creator); in the item creator a custom item's entry also has an edit button.
#include <functional>

#include "crafting/craft_item.h"
#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::compendium {

class CompendiumListItemManager : public platform::Behaviour {
public:
    static constexpr const char* kHiddenName = "???";

    crafting::CraftItemPtr craftItem;
    platform::ui::Image* itemImage = nullptr;
    platform::ui::Image* greyOutImage = nullptr;
    platform::ui::Label* itemNameTMP = nullptr;
    platform::GameObject* editButton = nullptr;  // shown on custom items in the item creator

    // Shows the item and applies its discovered state.
    void SetCraftItem(crafting::CraftItemPtr item);
    // Discovered: icon on, grey-out off, the full name. Undiscovered: icon off, grey-out on, "???".
    void UpdateDiscoveredStatus();
    bool isDiscovered() const { return discovered_; }

    // The entry's tap: nothing while undiscovered; else the page (craft scene) or the result callback
    // of the lists (item creator).
    void OpenCompendiumLookup();
    // The entry's edit button in the item creator.
    void SelectItemForCustomItemEditing();

    // The item creator's atelier installs what its edit button does (ItemCreatorAtelierManager's
    // SelectItemToEdit); unset, the button does nothing.
    static std::function<void(const crafting::CraftItemPtr&)> selectItemToEdit;

private:
    bool discovered_ = false;
};

}  // namespace wexo::compendium

#pragma once
// An item slot of the item creator: shows an item's picture and short name ("..." when empty); a click opens
// the compendium lists (with or without the custom items) and waits for the one item the player picks there.
// Every tab picks its items this way: recipe ingredients, icons of the art canvas, the weapon an effect
// spawns, multiweapon members.
#include <functional>

#include "compendium/compendium_list_manager.h"
#include "crafting/craft_item.h"
#include "platform/core/component.h"
#include "platform/core/multicast.h"

namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::itemcreator {

class ItemCreatorCompendiumSlot : public platform::Behaviour {
public:
    enum class CompendiumMode { AllItems = 0, NoCustomItems = 1 };
    static constexpr const char* kEmptyName = "...";

    crafting::CraftItemPtr craftItem;
    CompendiumMode mode = CompendiumMode::AllItems;
    platform::ui::Image* itemImage = nullptr;
    platform::ui::Label* itemNameTMP = nullptr;
    platform::Multicast<crafting::CraftItemPtr> onItemUpdate;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OpenCompendiumListAndWaitForResult();
    void UpdateItem(crafting::CraftItemPtr newCraftItem);
    void Clear() { UpdateItem(nullptr); }
    bool isWaiting() const { return waiting_; }

private:
    void StopWaiting();
    bool waiting_ = false;
    compendium::CompendiumListManager::ResultToken token_ = 0;
    bool updatedOnce_ = false;
};

}  // namespace wexo::itemcreator

#pragma once
// The inventory panel of the craft scene: the six element bubbles, the two permanent bubbles and one
// bubble per regular unit in a scrolling grid. Built from the active record when the scene starts; written
// back by CraftManager::Save (the handler is installed here, since this is the state it saves).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::crafting {

class InventoryItemManager;

class InventoryManager : public platform::Behaviour {
public:
    static InventoryManager* instance;
    static constexpr const char* kItemBubbleTemplate = "Inventory/ItemBubble";

    platform::GameObject* inventoryGrid = nullptr;
    std::string inventoryItemTemplate = kItemBubbleTemplate;
    platform::GameObject* dragWindow = nullptr;
    std::vector<platform::Ref<InventoryItemManager>> itemManagers;
    std::vector<InventoryItemManager*> eleItemManagers;
    std::vector<InventoryItemManager*> permaItemManagers;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddItemToInventory(const std::string& itemId);
    std::vector<std::string> GetAllInventoryIds() const;
    int GetInventoryItemCount() const;
    void RemoveItemManager(InventoryItemManager* im);

    // The bubbles of one item, in the order the re-equip searches them.
    InventoryItemManager* FindElementBubble(const std::string& itemId) const;
    InventoryItemManager* FindPermaBubble(const std::string& itemId) const;

    // Called with every regular bubble added after the scene was built (the grid scrolls to it).
    std::function<void(InventoryItemManager*)> onBubbleArrived;

    // What CraftManager::Save does in the craft scene: inventory and equip slots into the active record,
    // then the save file. Nothing without a scene controller.
    static void SaveToActiveRecord();

private:
    void BuildFromRecord();
    bool built_ = false;
    // Record entries the inventory could not show (no item answers to the id yet); saving keeps them, so
    // loading a screen never deletes what the player owns.
    std::vector<std::string> heldBack_;
    std::array<std::string, 3> heldBackSlots_;  // weapon slots whose saved id is one of those
};

}  // namespace wexo::crafting

#pragma once
// The loot bag of the craft scene: what the hero picked up in the last fight flies out of it, one item
// at a time, into the inventory; after the first level of a run it also hands out the bonus materials
// of the first equipped equipment that has any.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::combat {

struct ItemIdTransformDestination {
    std::string itemId;
    platform::GameObject* destinationTransform = nullptr;
};

// What the bag needs of an equipment item.
struct EquipmentBonus {
    std::vector<std::string> bonusMaterials;
    platform::SpritePtr sprite;
};

class ItemDropBagManager : public platform::Behaviour {
public:
    // The last entry is the destination of every id without its own.
    std::vector<ItemIdTransformDestination> itemIdTransformDestinations;
    platform::GameObject* itemDropBag = nullptr;
    platform::GameObject* dragCanvas = nullptr;
    std::string sendItemTemplate = "Inventory/SendItem";
    float timeBetweenItems = 0.45f;
    std::vector<std::string> itemsPickedUp;

    // How an equipment id becomes its bonus materials; the store fills it in. Unset, or answering none,
    // skips the equipment.
    static std::function<std::optional<EquipmentBonus>(const std::string& equipmentId)> loadEquipment;

    void Start() override;

    // The destination object of an item id (first entry with that id, else the last entry).
    platform::GameObject* DestinationOf(const std::string& itemId) const;
    // One item arrives: it joins the inventory, leaves the record's picked-up list and the record is saved,
    // all in the same step. The flying items call it when they land.
    static void DeliverToInventory(const std::string& itemId);

    // Whether the delivery has finished (the bag is hidden then).
    bool deliveryDone() const { return done_; }
    int itemsSent() const { return sent_; }

private:
    platform::Routine Deliver();
    platform::Routine SendItems(std::vector<std::string> ids);
    void SetBagSprite(const platform::SpritePtr& sprite);
    static void SaveRecord();
    bool AllLanded();

    std::vector<platform::Ref<platform::GameObject>> inFlight_;
    bool done_ = false;
    int sent_ = 0;
};

}  // namespace wexo::combat

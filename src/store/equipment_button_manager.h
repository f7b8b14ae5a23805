#pragma once
// One button of a store shelf: the item's icon, its price tag or status word, and an overlay for its
// status (locked, for sale, worn). A tap shows the item in the store's display window.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "store/store_item.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::store {

class EquipmentButtonManager : public platform::Behaviour {
public:
    std::shared_ptr<StoreItem> s;
    platform::Ref<platform::ui::Image> equipmentImage;
    platform::Ref<platform::GameObject> greyoutEquipped;
    platform::Ref<platform::GameObject> greyoutLocked;
    platform::Ref<platform::GameObject> greyoutUnlocked;
    // A small tick on items the player owns (bought or worn), so owned reads apart from for sale.
    platform::Ref<platform::GameObject> ownedBadge;
    platform::Ref<platform::GameObject> starCostWindow;
    platform::Ref<platform::ui::Label> starCost;
    StoreItem::EquipmentStatus status = StoreItem::EquipmentStatus::Locked;

    void SetButtonItem(std::shared_ptr<StoreItem> item);
    void UpdateStatus();
    // The button's tap.
    void DisplayInStoreWindow();
};

}  // namespace wexo::store

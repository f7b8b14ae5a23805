/*
 * Installs the callback through which the loot bag turns an equipment id into bonus materials and
 * an icon.
 */
#include "store/equipment_bonus.h"

#include "combat/item_drop_bag_manager.h"
#include "platform/services/log.h"
#include "store/equipment.h"

namespace wexo::store {

void ConnectEquipmentToLootBag() {
    combat::ItemDropBagManager::loadEquipment = [](const std::string& equipmentId) -> std::optional<combat::EquipmentBonus> {
        auto e = Equipment::LoadFromResources(equipmentId);
        if (!e) {
            platform::LogWarningF("Loot bag: worn equipment \"{}\" has no asset and brings no materials", equipmentId);
            // No value means the asset is missing; equipment without bonus materials still returns
            // a bonus, with an empty list.
            return std::nullopt;
        }
        return combat::EquipmentBonus{e->bonusMaterials, e->sprite};
    };
}

}  // namespace wexo::store

#pragma once
// The craft scene's loot bag hands out the bonus materials of the first worn equipment once a run; this
// tells it which materials (and which icon to show on the bag) an equipment id brings.
namespace wexo::store {

// Points ItemDropBagManager::loadEquipment at the equipment assets.
void ConnectEquipmentToLootBag();

}  // namespace wexo::store

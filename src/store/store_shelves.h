#pragma once
// What the store's three shelves offer: the ids listed in the data asset "Store/Shelves" in their order
// ("equipmentToSell", "freeSkinsToSell", "paidSkinsToSell"), then every other store item asset at the end
// of its shelf (equipment on the first; skins free to everyone, with no conditions and no price, on the
// third; the other skins on the second), so an item a mod adds shows up without editing the list.
#include <memory>
#include <string_view>
#include <vector>

#include "store/store_item.h"

namespace wexo::store {

struct StoreShelves {
    std::vector<std::shared_ptr<StoreItem>> equipmentToSell, freeSkinsToSell, paidSkinsToSell;
};

// Ids without an asset are left out with a log line.
StoreShelves LoadStoreShelves(std::string_view path = "Store/Shelves");

}  // namespace wexo::store

/*
 * Builds the three shelf lists in two passes: first the ids named in the data asset, in their
 * order, then whatever item assets are still unplaced. Both passes go through one helper and share
 * a set of unique ids, so the listed pass has to come first for the list to decide the order. A
 * missing or malformed list is not fatal, since the second pass then supplies the items.
 */
#include "store/store_shelves.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "store/equipment.h"
#include "store/player_skin.h"

namespace wexo::store {

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> IdsOf(const Json* shelves, const char* key, std::string_view path) {
    std::vector<std::string> ids;
    // Null stands for a missing asset or one whose root is not an object; both simply yield no
    // ids.
    if (!shelves || !shelves->contains(key)) return ids;
    const Json& list = (*shelves)[key];
    if (!list.is_array()) {
        platform::LogWarningF("{}: \"{}\" must be a list of store item ids", path, key);
        return ids;
    }
    for (const auto& id : list) {
        if (id.is_string()) ids.push_back(id.get<std::string>());
        else platform::LogWarningF("{}: \"{}\" holds {}, which is no id", path, key, id.dump());
    }
    return ids;
}

// A skin by its own asset only: the fallback to the default skin would put it on a shelf twice.
std::shared_ptr<PlayerSkin> SkinAsset(const std::string& id) {
    // The name is checked before it becomes part of an asset path.
    if (!platform::IsPlainAssetName(id) || !platform::AssetStore::Get().Exists("PlayerSkins/" + id)) return nullptr;
    return PlayerSkin::LoadFromResources(id);
}

bool FreeForEveryone(const StoreItem& item) { return item.starCost == 0 && item.unlockConditions.empty(); }

}  // namespace

StoreShelves LoadStoreShelves(std::string_view path) {
    StoreShelves shelves;
    auto json = platform::AssetStore::Get().LoadJson(path);
    if (!json) platform::LogWarningF("{} not found: the shelves show every store item in file order", path);
    const Json* listed = json && json->is_object() ? json.get() : nullptr;

    std::set<std::string> placed;
    auto put = [&](std::vector<std::shared_ptr<StoreItem>>& shelf, std::shared_ptr<StoreItem> item, const std::string& id) {
        if (!item) {
            platform::LogWarningF("{}: no store item \"{}\"; it is left off the shelf", path, id);
            return;
        }
        // The first placement wins: a skin listed in both freeSkinsToSell and paidSkinsToSell
        // stays on the former, which is read earlier.
        if (!placed.insert(item->uniqueId).second) return;  // each item on one shelf, once
        shelf.push_back(std::move(item));
    };
    for (const auto& id : IdsOf(listed, "equipmentToSell", path)) put(shelves.equipmentToSell, Equipment::LoadFromResources(id), id);
    for (const auto& id : IdsOf(listed, "freeSkinsToSell", path)) put(shelves.freeSkinsToSell, SkinAsset(id), id);
    for (const auto& id : IdsOf(listed, "paidSkinsToSell", path)) put(shelves.paidSkinsToSell, SkinAsset(id), id);

    for (auto& e : Equipment::LoadAll())
        if (!placed.count(e->uniqueId)) put(shelves.equipmentToSell, e, e->uniqueId);
    // A skin with price 0 and no conditions goes to paidSkinsToSell; with price 0 and one
    // condition it goes to freeSkinsToSell.
    for (auto& s : PlayerSkin::LoadAll())
        if (!placed.count(s->uniqueId)) put(FreeForEveryone(*s) ? shelves.paidSkinsToSell : shelves.freeSkinsToSell, s, s->uniqueId);
    return shelves;
}

}  // namespace wexo::store

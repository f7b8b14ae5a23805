/*
 * Rolls what a dying enemy leaves and makes the drop objects: RollDrops draws once for the number
 * of items and once more per item for its package, which then picks the id; the caller passes each
 * id to SpawnItemDrop.
 */
#include "combat/enemy_drops.h"

#include "combat/enemy_info.h"
#include "combat/item_drop.h"
#include "combat/item_package.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/services/log.h"

namespace wexo::combat {

using namespace wexo::platform;

// With 0.5 for 1 item and 0.3 for 2, r = 0.6 goes to 0.1 and then below 0, giving 2; r = 0.9 ends
// at 0.1, giving none.
int DropAmount(const std::vector<ItemDropChance>& chances, float r) {
    for (const auto& c : chances) {
        r -= c.dropRate;
        if (r <= 0) return c.dropAmount;
    }
    return 0;
}

// The result points into `rates`, so it holds only while that vector is unchanged.
const ItemPackDropRate* DropPackage(const std::vector<ItemPackDropRate>& rates, float r) {
    for (const auto& p : rates) {
        r -= p.dropRate;
        if (r <= 0) return &p;
    }
    return nullptr;
}

std::vector<std::string> RollDrops(const EnemyInfo& kind) {
    std::vector<std::string> drops;
    int n = DropAmount(kind.itemDropChances, Random::value());
    for (int i = 0; i < n; ++i) {
        const ItemPackDropRate* pack = DropPackage(kind.itemPackDropRates, Random::value());
        if (!pack || !pack->itemPack) continue;  // a drop that reaches no package is skipped
        std::string id = pack->itemPack->PickRandomDrop();
        if (!id.empty()) drops.push_back(std::move(id));
    }
    return drops;
}

GameObject* SpawnItemDrop(const std::string& templateName, Vec2 position, const std::string& itemId, GameObject* parent) {
    RegisterItemDropTemplate();
    if (!Engine::Get().templates.Has(templateName)) {
        LogErrorF("No drop template \"{}\": {} is not dropped", templateName, itemId);
        return nullptr;
    }
    GameObject* go = Instantiate(templateName, parent);
    if (!go) return nullptr;
    if (auto* drop = go->GetComponent<ItemDrop>()) drop->LoadItem(position, itemId);
    else LogErrorF("Drop template \"{}\" has no ItemDrop behaviour", templateName);
    return go;
}

}  // namespace wexo::combat

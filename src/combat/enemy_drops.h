#pragma once
// What a dying enemy drops: how many items (its kind's drop chances) and, for each, from which item package.
// The drop object itself is the "ItemDrop" template (see item_drop.h); SpawnItemDrop is the one place that
// makes one.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::combat {

struct EnemyInfo;
struct ItemDropChance;
struct ItemPackDropRate;

inline constexpr const char* kItemDropTemplate = "ItemDrop";

// The walk over the drop chances with a uniform r in [0, 1]: each entry's rate is taken from r in turn, and
// the first entry that brings r to 0 or below gives the number of drops; none when no entry does.
int DropAmount(const std::vector<ItemDropChance>& chances, float r);
// The same walk over the package rates: the package of one drop, or null when no entry is reached.
const ItemPackDropRate* DropPackage(const std::vector<ItemPackDropRate>& rates, float r);

// The item ids a dying enemy of this kind drops now, drawn from the game's random source.
std::vector<std::string> RollDrops(const EnemyInfo& kind);

// A copy of the drop template (`templateName`, normally "ItemDrop") under `parent`, given the item at
// `position` (ItemDrop::LoadItem); null, logged, when the template is not registered.
platform::GameObject* SpawnItemDrop(const std::string& templateName, platform::Vec2 position, const std::string& itemId,
                                    platform::GameObject* parent);

}  // namespace wexo::combat

#pragma once
// A bag of possible drops: enemies drop one of its weapons, and skipping a level hands one out per package.
// Stored at "ItemPackages/<name>" as {"potentialDrops": ["Fire", "Plasma", ...]} (weapon asset names,
// which are the item ids).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace wexo::combat {

struct ItemPackage {
    std::string name;                         // the asset's name
    std::vector<std::string> potentialDrops;  // item ids, in authored order

    // "ItemPackages/" + name (a name that already holds a folder is taken as a full path); null when
    // missing or unreadable (logged).
    static std::shared_ptr<const ItemPackage> LoadFromResources(std::string_view name);
    // Reads the record; bad entries are skipped with a log line naming `path`.
    static std::shared_ptr<ItemPackage> FromJson(const nlohmann::ordered_json& j, std::string_view path);
    // Makes the asset store able to Load<ItemPackage>; safe to call more than once.
    static void RegisterLoader();

    // One drop, uniformly at random from the game's random source; "" when the package is empty.
    std::string PickRandomDrop() const;
};

}  // namespace wexo::combat

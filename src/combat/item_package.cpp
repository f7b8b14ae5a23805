/*
 * Turns a JSON record into a list of item ids and picks one of them at random. LoadFromResources
 * registers the parser with the asset store, completes the path and loads; the parser, FromJson,
 * keeps the entries it can read. A record of the wrong shape gives a package without drops, while
 * one that cannot be loaded gives null, so callers have to handle both.
 */
#include "combat/item_package.h"

#include "platform/assets/asset_store.h"
#include "platform/core/random.h"
#include "platform/services/log.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {
constexpr std::string_view kFolder = "ItemPackages/";
constexpr std::string_view kWeaponFolder = "WeaponData/";

// "ItemPackages/Boss" gives "Boss"; a path without a slash comes back whole.
std::string AssetName(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

std::shared_ptr<ItemPackage> ItemPackage::FromJson(const Json& j, std::string_view path) {
    auto package = std::make_shared<ItemPackage>();
    package->name = AssetName(path);
    if (!j.is_object()) {
        LogErrorF("Item package {} is not a JSON object; it drops nothing", path);
        return package;
    }
    auto it = j.find("potentialDrops");
    // A record without the list counts as an empty package and is not logged.
    if (it == j.end()) return package;
    if (!it->is_array()) {
        LogErrorF("Item package {}: potentialDrops is not a list; it drops nothing", path);
        return package;
    }
    for (const auto& entry : *it) {
        // The type test has to come first, because get_ref throws on an entry that is not a
        // string.
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            LogWarningF("Item package {}: skipped a drop that is not an item id ({})", path, entry.dump());
            continue;
        }
        std::string id = entry.get<std::string>();
        // Drops may be written as weapon asset paths; the item id is the asset's name.
        if (id.starts_with(kWeaponFolder)) id = id.substr(kWeaponFolder.size());
        package->potentialDrops.push_back(std::move(id));
    }
    return package;
}

void ItemPackage::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    // Each LoadFromResources call passes through here, so the flag keeps the registration to one.
    registered = true;
    AssetStore::Get().RegisterLoader<ItemPackage>(
        [](const Json& j, std::string_view path) { return FromJson(j, path); });
}

std::shared_ptr<const ItemPackage> ItemPackage::LoadFromResources(std::string_view name) {
    RegisterLoader();
    if (name.empty()) return nullptr;
    std::string path = name.find('/') == std::string_view::npos ? std::string(kFolder) + std::string(name)
                                                                 : std::string(name);
    auto package = AssetStore::Get().Load<ItemPackage>(path);
    if (!package) LogWarningF("Item package {} not found", path);
    return package;
}

std::string ItemPackage::PickRandomDrop() const {
    if (potentialDrops.empty()) return "";
    // The upper bound has to be exclusive: three drops ask for 0 to 3, and index 3 would read past
    // the end.
    int index = Random::RangeInt(0, static_cast<int>(potentialDrops.size()));
    return potentialDrops[static_cast<size_t>(index)];
}

}  // namespace wexo::combat

/*
 * Checks store items against the catalogue, the chapters and the shelves, and reports what does
 * not match. ValidateStoreContent runs CheckFolder once for equipment and once for skins; each run
 * reads the folder's files, passes them through CheckItem and collects their ids. The shelves come
 * last because they are checked against those collected ids. Item ids come from the caller, while
 * the files and chapter names come from the shared AssetStore, whose roots must already be set.
 */
#include "tools/wexo_tool/store_content.h"

#include <fmt/format.h>

#include "platform/assets/asset_store.h"
#include "store/equipment.h"
#include "store/player_skin.h"

namespace wexo::tools {

namespace {

using store::StoreItem;
using Type = StoreItem::UnlockCondition::ConditionType;

// Chapters are known by their file names alone; the files are not opened.
std::vector<std::string> ChapterIds() {
    std::vector<std::string> ids;
    for (const auto& path : platform::AssetStore::Get().List("LevelPacks")) ids.push_back(platform::AssetNameOf(path));
    return ids;
}

// Holds the checks that equipment and skins have in common. The file argument is the asset path
// without its extension, which is why the messages add .json.
void CheckItem(const StoreItem& item, const std::string& file, const std::set<std::string>& itemIds,
               std::vector<std::string>& problems) {
    if (item.uniqueId != platform::AssetNameOf(file))
        problems.push_back(fmt::format("{}.json: uniqueId \"{}\" differs from the file name, so the item is never found by its id",
                                       file, item.uniqueId));
    if (item.description.empty()) problems.push_back(fmt::format("{}.json: no description", file));
    if (!item.sprite) problems.push_back(fmt::format("{}.json: no picture", file));
    // An item without conditions needs no such text, so it is asked for only when there are some.
    if (!item.unlockConditions.empty() && item.unlockDescription.empty())
        problems.push_back(fmt::format("{}.json: locked behind conditions but no unlockDescription says how to unlock it", file));
    const auto chapters = ChapterIds();
    for (const auto& c : item.unlockConditions) {
        switch (c.conditionType) {
        case Type::ItemCondition:
            for (const auto& id : c.itemIds)
                if (!itemIds.count(id)) problems.push_back(fmt::format("{}.json: unlock condition names no item \"{}\"", file, id));
            break;
        case Type::LevelCondition: {
            bool found = false;
            // The condition matches by part of the name, not the whole: a levelName of "Forest" is
            // satisfied by a chapter id "DarkForest".
            for (const auto& chapter : chapters) found = found || chapter.find(c.levelName) != std::string::npos;
            if (!found) problems.push_back(fmt::format("{}.json: no chapter id contains \"{}\"", file, c.levelName));
            break;
        }
        case Type::CompendiumPercentage:
            // Both ends are allowed, so 0 and 100 pass while -1 and 101 are reported.
            if (c.compendiumPercentUnlocked < 0 || c.compendiumPercentUnlocked > 100)
                problems.push_back(fmt::format("{}.json: a share of {} percent can never be reached", file, c.compendiumPercentUnlocked));
            break;
        case Type::CompendiumAmount:
            // Needing exactly the whole catalogue is still possible: with 40 items, 40 passes and
            // 41 is reported. The cast keeps the comparison signed; against an unsigned size a
            // negative number would turn into a huge one.
            if (c.compendiumNumUnlocked > static_cast<int>(itemIds.size()))
                problems.push_back(fmt::format("{}.json: {} discoveries are more than the catalogue's {} items", file,
                                               c.compendiumNumUnlocked, itemIds.size()));
            break;
        // An enumeration can hold a number that none of its names stands for, and such a value
        // ends up here.
        default:
            problems.push_back(fmt::format("{}.json: an unlock condition of unknown type {}", file, static_cast<int>(c.conditionType)));
        }
    }
}

// T supplies FromJson and the StoreItem part that CheckItem reads. Callers must name T explicitly;
// it cannot be deduced from a lambda, and naming it lets the lambda convert to the std::function
// parameter.
template <class T>
void CheckFolder(const char* folder, const std::set<std::string>& itemIds, std::vector<std::string>& problems,
                 std::set<std::string>& ids, const std::function<void(const T&, const std::string&)>& extra) {
    auto& assets = platform::AssetStore::Get();
    for (const auto& path : assets.List(folder)) {
        auto json = assets.LoadJson(path);
        if (!json) {
            problems.push_back(fmt::format("{}.json: not valid JSON", path));
            // A file that cannot be read adds no id, so a shelf that lists it gets a line of its
            // own later.
            continue;
        }
        // FromJson puts complaints about single fields here and can still return an item; only a
        // missing item ends the work on this file.
        std::vector<std::string> read;
        auto item = T::FromJson(*json, path, &read);
        if (!item) {
            problems.push_back(fmt::format("{}.json: not a JSON object", path));
            continue;
        }
        for (const auto& p : read) problems.push_back(fmt::format("{}.json: {}", path, p));
        CheckItem(*item, path, itemIds, problems);
        extra(*item, path);
        // Collected by uniqueId, not by file name, and also for items with problems, so one bad
        // field does not make the shelves complain as well.
        ids.insert(item->uniqueId);
    }
}

}  // namespace

void ValidateStoreContent(const std::set<std::string>& itemIds, std::vector<std::string>& problems) {
    auto& assets = platform::AssetStore::Get();
    // All three must be absent for the check to be skipped; a single skin or a shelf list alone is
    // enough to demand the rest.
    if (assets.List("Equipment").empty() && assets.List("PlayerSkins").empty() && !assets.Exists("Store/Shelves")) return;
    std::set<std::string> equipment, skins;
    CheckFolder<store::Equipment>("Equipment", itemIds, problems, equipment, [&](const store::Equipment& e, const std::string& path) {
        for (const auto& id : e.bonusMaterials)
            if (!itemIds.count(id)) problems.push_back(fmt::format("{}.json: bonus material \"{}\" is no item", path, id));
    });
    // Skins have no check here beyond the common ones, hence the empty function.
    CheckFolder<store::PlayerSkin>("PlayerSkins", itemIds, problems, skins, [&](const store::PlayerSkin&, const std::string&) {});
    if (!skins.count(std::string(store::PlayerSkin::DefaultSkin)))
        problems.push_back(fmt::format("PlayerSkins: the default skin \"{}\" is missing", store::PlayerSkin::DefaultSkin));

    auto shelves = assets.LoadJson("Store/Shelves");
    if (!shelves || !shelves->is_object()) {
        problems.push_back("Store/Shelves.json: missing or not a JSON object");
        return;
    }
    // Free and paid skins come from the same folder, so both lists are held against one set of
    // ids.
    for (auto [key, known] : {std::pair{"equipmentToSell", &equipment}, std::pair{"freeSkinsToSell", &skins},
                              std::pair{"paidSkinsToSell", &skins}}) {
        // The key is tested first, so that the lookup after it never asks for one that is not
        // there.
        if (!shelves->contains(key) || !(*shelves)[key].is_array()) {
            problems.push_back(fmt::format("Store/Shelves.json: \"{}\" must be a list of ids", key));
            continue;
        }
        for (const auto& id : (*shelves)[key])
            if (!id.is_string() || !known->count(id.get<std::string>()))
                problems.push_back(fmt::format("Store/Shelves.json: \"{}\" lists {}, which is no such store item", key, id.dump()));
    }
}

}  // namespace wexo::tools

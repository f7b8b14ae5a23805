/*
 * Holds what equipment and skins share: reading the common JSON fields and deciding whether an
 * item is locked. ReadStoreItemFields turns the asset's data into members and unlock conditions,
 * adding a text for each problem instead of failing. Later IsLocked asks each condition in turn
 * whether it holds against the active player record, so the answer follows the player's progress
 * without anything being stored in the item. With no active record nothing is locked.
 */
#include "store/store_item.h"

#include <algorithm>

#include <fmt/format.h>

#include "crafting/craft_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "progress/player_data.h"

namespace wexo::store {

using Json = nlohmann::ordered_json;
using ConditionType = StoreItem::UnlockCondition::ConditionType;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::optional<ConditionType> ConditionTypeOf(const Json& v) {
    static constexpr std::pair<const char*, ConditionType> kNames[] = {
        {"ItemCondition", ConditionType::ItemCondition},
        {"LevelCondition", ConditionType::LevelCondition},
        {"CompendiumPercentage", ConditionType::CompendiumPercentage},
        {"CompendiumAmount", ConditionType::CompendiumAmount},
    };
    // A number is cast without a range check and so may match no enumerator; Holds then treats the
    // condition as met. An unknown name gives no type, and ReadCondition rejects the condition.
    if (v.is_number_integer()) return static_cast<ConditionType>(v.get<int32_t>());
    if (v.is_string())
        for (const auto& [name, type] : kNames)
            if (v.get_ref<const std::string&>() == name) return type;
    return std::nullopt;
}

std::optional<StoreItem::UnlockCondition> ReadCondition(const Json& j, std::string& problem) {
    if (!j.is_object()) {
        problem = "an unlock condition must be an object";
        return std::nullopt;
    }
    StoreItem::UnlockCondition c;
    try {
        // Without a conditionType the condition stays an ItemCondition, the struct's default.
        if (j.contains("conditionType")) {
            auto type = ConditionTypeOf(j["conditionType"]);
            if (!type) {
                problem = fmt::format("unknown conditionType {}", j["conditionType"].dump());
                return std::nullopt;
            }
            c.conditionType = *type;
        }
        if (j.contains("itemIds")) c.itemIds = j["itemIds"].get<std::vector<std::string>>();
        if (j.contains("levelName")) c.levelName = j["levelName"].get<std::string>();
        if (j.contains("compendiumPercentUnlocked")) c.compendiumPercentUnlocked = j["compendiumPercentUnlocked"].get<float>();
        if (j.contains("compendiumNumUnlocked")) c.compendiumNumUnlocked = j["compendiumNumUnlocked"].get<int32_t>();
    } catch (const std::exception& e) {
        problem = fmt::format("unlock condition {}: {}", j.dump(), e.what());
        return std::nullopt;
    }
    return c;
}

}  // namespace

bool StoreItem::UnlockCondition::Holds() const {
    auto* record = progress::PlayerData::ActiveData();
    if (!record) return true;
    switch (conditionType) {
    case ConditionType::ItemCondition:
        // An empty id list counts as met, because all_of is true for an empty range.
        return std::all_of(itemIds.begin(), itemIds.end(),
                           [&](const std::string& id) { return Contains(record->discoveredItemIds, id); });
    case ConditionType::LevelCondition:
        // One matching chapter is enough, and the level value stored with it plays no part. The
        // match is by substring, so a levelName of "Forest" is met by a chapter id such as
        // "DarkForest2".
        for (const auto& [chapterId, level] : record->levelsCompleted)
            if (chapterId.find(levelName) != std::string::npos) return true;
        return false;
    case ConditionType::CompendiumPercentage: {
        auto* catalogue = crafting::CraftManager::instance;
        if (!catalogue) return true;
        int total = catalogue->GetTotalCraftItems();
        // The cast comes before the division so that the fraction survives: 10 of 40 items gives
        // 25.0, which meets a requirement of 25 but not of 26. An empty catalogue counts as 0
        // percent and so avoids dividing by zero.
        double share = total > 0 ? static_cast<double>(catalogue->GetDiscoveredCraftItems()) / total * 100.0 : 0.0;
        platform::LogInfoF("Compendium Percentage = {}", share);
        platform::LogInfoF("Compendium Percentage Condition = {}", compendiumPercentUnlocked);
        return share >= compendiumPercentUnlocked;
    }
    case ConditionType::CompendiumAmount:
        // The size is widened to a signed type because comparing it unsigned would turn a negative
        // requirement into a huge one.
        return static_cast<int64_t>(record->discoveredItemIds.size()) >= compendiumNumUnlocked;
    }
    return true;  // a type this version does not know is skipped
}

bool StoreItem::IsLocked() const {
    auto* record = progress::PlayerData::ActiveData();
    if (!record) return false;
    // The flag's key is what counts: once found, the secret stays found even if the flag is set false.
    if (uniqueId == CourierWexo && progress::PlayerData::HasFlagKey(progress::BoolFlags::MiscUnlockCourierWexo)) return false;
    // The conditions are joined by "and": the first that fails locks the item, and an item with
    // none is unlocked.
    for (const auto& c : unlockConditions)
        if (!c.Holds()) return true;
    return false;
}

// Tells only what the item's settings ask for on this platform; the caller has to check separately
// that the item is locked.
bool StoreItem::HiddenWhileLocked() const {
    if (hiddenUntilUnlocked) return true;
    return hiddenUntilUnlockedIOSONLY && platform::CurrentPlatform() == platform::PlatformKind::IPhonePlayer;
}

void StoreItem::ReadStoreItemFields(const Json& j, std::string_view assetName, std::vector<std::string>& problems) {
    uniqueId = std::string(assetName);
    // The member is assigned only after the conversion succeeds, so a value of the wrong type
    // leaves the earlier value in place. The contains test must come first, as indexing a const
    // JSON object with a missing key is undefined.
    auto read = [&](const char* key, auto& out) {
        if (!j.contains(key)) return;
        try {
            out = j[key].get<std::decay_t<decltype(out)>>();
        } catch (const std::exception&) {
            problems.push_back(fmt::format("\"{}\" has the wrong type: {}", key, j[key].dump()));
        }
    };
    // May replace the asset name set above. For a skin the two need to agree, because the store
    // saves uniqueId and later loads the skin by using that id as the asset name.
    read("uniqueId", uniqueId);
    read("description", description);
    read("unlockDescription", unlockDescription);
    read("starCost", starCost);
    read("hiddenUntilUnlocked", hiddenUntilUnlocked);
    read("hiddenUntilUnlockedIOSONLY", hiddenUntilUnlockedIOSONLY);
    if (starCost < 0) {
        problems.push_back(fmt::format("\"starCost\" cannot be negative ({}); the item is free", starCost));
        starCost = 0;
    }
    if (j.contains("sprite")) {
        if (j["sprite"].is_string()) {
            sprite = platform::AssetStore::Get().LoadSprite(j["sprite"].get<std::string>());
            if (!sprite) problems.push_back(fmt::format("picture \"{}\" not found", j["sprite"].get<std::string>()));
        } else {
            problems.push_back("\"sprite\" must be a picture path");
        }
    }
    if (j.contains("unlockConditions")) {
        if (!j["unlockConditions"].is_array()) {
            problems.push_back("\"unlockConditions\" must be a list");
        } else {
            for (const auto& cj : j["unlockConditions"]) {
                std::string problem;
                // Conditions are added to the list without clearing it, so reading into the same
                // item twice would double them.
                if (auto c = ReadCondition(cj, problem)) unlockConditions.push_back(std::move(*c));
                else problems.push_back(problem + " (the condition is left out)");
            }
        }
    }
}

const char* StoreItem::StatusName(EquipmentStatus status) {
    switch (status) {
    case EquipmentStatus::Locked: return "Locked";
    case EquipmentStatus::Unlocked: return "Unlocked";
    case EquipmentStatus::Purchased: return "Purchased";
    case EquipmentStatus::Equipped: return "Equipped";
    }
    return "?";
}

}  // namespace wexo::store

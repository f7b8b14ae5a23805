#pragma once
// What the store sells for stars: equipment and hero skins, both data assets. An item is locked until its
// unlock conditions hold; its status for the current player is worked out from the active record each
// time it is asked for (never cached).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/texture.h"

namespace wexo::store {

class StoreItem {
public:
    // The skin that the crafting tutorial's secret unlocks.
    static constexpr std::string_view CourierWexo = "Courier Wexo";

    enum class EquipmentStatus : int32_t { Locked = 0, Unlocked = 1, Purchased = 2, Equipped = 3 };

    struct UnlockCondition {
        // A value outside the four is kept as read and skipped when tested.
        enum class ConditionType : int32_t {
            ItemCondition = 0,
            LevelCondition = 1,
            CompendiumPercentage = 2,
            CompendiumAmount = 3,
        };
        ConditionType conditionType = ConditionType::ItemCondition;
        std::vector<std::string> itemIds;   // ItemCondition: all must be discovered
        std::string levelName;              // LevelCondition: part of the id of a chapter with a completed level
        float compendiumPercentUnlocked = 0;  // CompendiumPercentage: share of the catalogue discovered, percent
        int32_t compendiumNumUnlocked = 0;    // CompendiumAmount: discovered items needed

        // Whether the condition holds for the active record (an unknown type holds).
        bool Holds() const;
    };

    virtual ~StoreItem() = default;

    platform::SpritePtr sprite;
    std::string uniqueId;
    std::string description;
    std::vector<UnlockCondition> unlockConditions;
    std::string unlockDescription;
    int32_t starCost = 0;
    bool hiddenUntilUnlocked = false;
    bool hiddenUntilUnlockedIOSONLY = false;

    virtual EquipmentStatus GetItemStatus() const = 0;
    // Whether the unlock conditions fail for the current player (never without an active record).
    bool IsLocked() const;
    // Whether a locked item is taken off its shelf on this platform.
    bool HiddenWhileLocked() const;

    // Reads the fields every store item has; problems are collected (the field keeps its default).
    // `uniqueId` defaults to the asset's name.
    void ReadStoreItemFields(const nlohmann::ordered_json& j, std::string_view assetName, std::vector<std::string>& problems);

    static const char* StatusName(EquipmentStatus status);
};

}  // namespace wexo::store

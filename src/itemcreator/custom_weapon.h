#pragma once
// A player-made item: a Weapon, its CraftItem, the icon arrangement and the recipes that make it.
// Kept in the active record's customWeapons map under its GUID text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/weapon.h"
#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"

namespace wexo::itemcreator {

// One picture of a custom icon's arrangement.
struct CustomSpriteData {
    float Scale = 2;
    float xPos = 0;
    float yPos = 0;
    float rotation = 0;
    std::string spriteItemId = "Air";
    bool isFlipped = false;

    CustomSpriteData Copy() const { return *this; }
    bool operator==(const CustomSpriteData&) const = default;
};

struct CustomWeapon {
    bool IsActivated = false;
    std::shared_ptr<combat::Weapon> weapon = std::make_shared<combat::Weapon>();
    // Shared with the serialized form, so later edits reach the next save.
    std::shared_ptr<crafting::CraftItem> craftItem;
    std::shared_ptr<std::vector<CustomSpriteData>> customSpriteDatas = std::make_shared<std::vector<CustomSpriteData>>();
    std::string GUID;
    int32_t powerBudget = 200;
    std::string Name;
    std::shared_ptr<std::vector<crafting::CraftItemCombo>> combos = std::make_shared<std::vector<crafting::CraftItemCombo>>();

private:
    float powerCost = 200;
    bool powerBudgetDirtyFlag = true;
};

}  // namespace wexo::itemcreator

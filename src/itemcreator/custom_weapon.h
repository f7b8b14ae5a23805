#pragma once
// A player-made item: a Weapon, its CraftItem, the icon arrangement and the recipes that make it.
// Kept in the active record's customWeapons map under its GUID text, which is also the item id and the
// weapon's object name. Every custom weapon is a copy of one of two templates, data assets at
// "CustomWeaponData/CustomTemplateMelee" (new weapons) and "CustomWeaponData/CustomTemplateEmpty"
// (weapons rebuilt from the save file or a package).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/weapon.h"
#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"
#include "platform/serialization/result.h"

namespace wexo::progress {
class PlayerData;
}

namespace wexo::itemcreator {

struct CustomWeapon_SERIALIZEABLE;

// One picture of a custom icon's arrangement.
struct CustomSpriteData {
    float Scale = 2;
    float xPos = 0;  // fraction of half the canvas width, -1 .. 1
    float yPos = 0;
    float rotation = 0;  // degrees, counter-clockwise as seen
    std::string spriteItemId = "Air";
    bool isFlipped = false;

    CustomSpriteData Copy() const { return *this; }
    bool operator==(const CustomSpriteData&) const = default;
};

struct CustomWeapon : std::enable_shared_from_this<CustomWeapon> {
    static constexpr std::string_view kMeleeTemplate = "CustomWeaponData/CustomTemplateMelee";
    static constexpr std::string_view kEmptyTemplate = "CustomWeaponData/CustomTemplateEmpty";

    // Object name of the record itself: the template it was copied from (kept for information only).
    std::string name;

    // --- fields, in declaration order ----------------------------------------------------------------
    bool IsActivated = false;
    std::shared_ptr<combat::Weapon> weapon = std::make_shared<combat::Weapon>();
    // The next three are shared with the serialized form, so later edits reach the next save.
    std::shared_ptr<crafting::CraftItem> craftItem;
    std::shared_ptr<std::vector<CustomSpriteData>> customSpriteDatas = std::make_shared<std::vector<CustomSpriteData>>();
    std::string GUID;
    int32_t powerBudget = 200;
    std::string Name;
    std::shared_ptr<std::vector<crafting::CraftItemCombo>> combos = std::make_shared<std::vector<crafting::CraftItemCombo>>();

    // A copy of the melee template with its own copy of the template's weapon, a new empty item and a new
    // identity. Always the melee template's weapon, whatever type is asked for: the editor changes the type
    // afterwards. The weapon is not stored; the caller holds it until it is saved.
    static std::shared_ptr<CustomWeapon> CreateNewCustomWeapon(combat::WeaponType weaponType);

    // The template at that path (shared, never to be changed), or null when missing.
    static std::shared_ptr<const CustomWeapon> LoadTemplate(std::string_view path);
    // A copy of a template: its own lists and a copy of the template's weapon; no item until init.
    std::shared_ptr<CustomWeapon> CopyOfTemplate() const;

    // Gives the weapon its identity: a new GUID as GUID, item id and weapon object name, and the Name as
    // both item names. A second init(false) of a weapon that has a GUID only logs.
    void init(bool newItem);

    // The cached power per second of cooldown, measured once per copy in memory.
    float PowerCost();
    void UpdatePowerCost();

    void Activate() { IsActivated = true; }
    void Deactivate() { IsActivated = false; }

    // Stores the weapon and its effects, with fresh serialized forms, into the active record; without a
    // scene controller nothing happens. The caller writes the save file.
    void SaveToPlayerData();

    // After a rebuild: refills the weapon's members, effects and status effects from the names and GUIDs of
    // the serialized form, through the active record (or the given record). Names that resolve to nothing
    // are skipped; members only for a multiweapon.
    void HookUpReferencesFromSerialized(const CustomWeapon_SERIALIZEABLE& serializedCustomWeapon);
    void HookUpReferencesFromSerialized(const CustomWeapon_SERIALIZEABLE& serializedCustomWeapon,
                                        const progress::PlayerData* record);

    // Reads a template asset: "IsActivated", "Name", "powerBudget", "customSpriteDatas" (objects of the six
    // picture values), "combos" (objects of "item1Id", "item2Id", "itemResultId") and "weapon" (the fields of
    // a weapon data asset). Problems are collected; only a value that is not an object fails.
    static platform::Result<CustomWeapon> FromJson(const nlohmann::ordered_json& j, std::string_view name,
                                                   std::vector<std::string>* problems = nullptr);
    static void RegisterAssetLoader();

private:
    float powerCost = 200;
    bool powerBudgetDirtyFlag = true;
};

// The weapon an item id names for this record: the weapon data asset, else the record's custom weapon of
// that id, else null (Weapon::LoadFromResources, with the record given instead of the active one).
std::shared_ptr<combat::Weapon> WeaponOfItem(const std::string& itemId, const progress::PlayerData* record);

}  // namespace wexo::itemcreator

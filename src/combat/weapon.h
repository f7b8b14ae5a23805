#pragma once
// How an item fires: one Weapon record per item, a data asset at "WeaponData/<item id>" or the weapon of
// a custom item. Firing, augmentation and sounds come with combat; this is the record and its lookup.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/weapon_types.h"
#include "platform/render/texture.h"
#include "platform/serialization/result.h"

namespace wexo::crafting {
struct CraftItem;
}

namespace wexo::combat {

struct WeaponEffect;
struct StatusEffect;

struct Weapon {
    static constexpr std::string_view sfxStopSuffix = "_stop";
    static constexpr float onHitSfxDelay = 0.15f;

    // Object name: the item id for a catalogue weapon, the GUID text for a custom weapon's weapon.
    std::string name;

    // --- fields, in declaration order (see WeaponFieldTable) ---------------------------------------------
    WeaponType weaponType = WeaponType::MeleeSlash;
    std::string description;
    platform::SpritePtr artwork;
    int32_t degreesRotated = 0;
    bool flipX = false;
    float sizeMultiplier = 1;
    bool staysUpright = false;
    float moveSpeed = 0;
    float knockback = 0;
    int32_t enemyDamage = 0;
    float playerDamage = 0;
    float cooldown = 0;
    std::string prefab;  // template name; "" = none
    bool ignoreAugmentations = false;
    bool diesOnHit = false;
    bool collidesWithPlayer = false;
    bool collidesWithPlayerProjectiles = false;
    bool ignoreSelfKnockback = false;
    std::vector<std::shared_ptr<WeaponEffect>> weaponEffects;
    std::vector<std::shared_ptr<StatusEffect>> statusEffects;
    std::string sfxWhileFiring;
    std::string sfxOnCreate;
    std::string sfxWhileAlive;
    std::string sfxOnHit;
    std::string sfxOnDeath;
    float speedOfSwing = 2;
    float radius = 2;
    float halfArcLength = 50;
    int32_t arcOffset = 0;
    SlashType slashType = SlashType::CW;
    bool rotateWithParent = false;
    float stabDistance = 0;
    float stabSpeed = 0;
    float launchVelocity = 0;
    float linearDrag = 0;
    float secondsToLive = 0;
    float rotationSpeed = 0;
    float spawnDistance = 0;
    bool stickInFirstHit = false;
    bool changeDirectionOnHit = false;
    bool useOldCollision = false;
    std::vector<std::shared_ptr<Weapon>> multiweapons;
    MultiweaponType multiweaponType = MultiweaponType::Ordered;
    bool multiweaponIndexPersists = false;

    // --- the data asset's references, as authored ------------------------------------------------------
    // A data asset names its references; the records are resolved when the weapon is first looked up.
    std::string artworkPath;                     // "" = the item's icon "ItemIcons/<id>"
    std::vector<std::string> multiweaponIds;     // item ids of the members
    std::vector<std::string> weaponEffectPaths;  // asset paths of the weapon effects
    std::vector<std::string> statusEffectPaths;  // asset paths of the status effects

    // --- lookup ----------------------------------------------------------------------------------------------
    // The data asset "WeaponData/<id>", else the active record's custom weapon of that id, else null.
    static std::shared_ptr<Weapon> LoadFromResources(const std::string& itemId);
    static std::shared_ptr<Weapon> LoadFromResources(const crafting::CraftItem& craftItem);
    // Whether the data asset "WeaponData/<id>" exists and reads as a weapon (custom weapons not included).
    static bool HasWeaponAsset(const std::string& itemId);
    // The weapon of "Air".
    static std::shared_ptr<Weapon> GetDefaultWeapon();

    // Reads a data asset: keys are field names, enumerations by name or number, a missing key keeps the
    // default. Keys starting with "_" are notes and skipped.
    // Field problems are collected in `problems` (when given) and the field keeps its default; only a
    // value that is not an object fails.
    static platform::Result<Weapon> FromJson(const nlohmann::ordered_json& j, std::string_view name,
                                             std::vector<std::string>* problems = nullptr);
    // The asset form again (references by their names).
    nlohmann::ordered_json ToJson() const;

    // Registers the typed loader for "WeaponData/..." with the asset store (idempotent).
    static void RegisterAssetLoader();

private:
    bool referencesResolved_ = false;
    friend void ResolveReferences(Weapon& weapon);
};

}  // namespace wexo::combat

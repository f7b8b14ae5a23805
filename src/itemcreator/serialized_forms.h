#pragma once
// The stored forms of custom items: plain records whose members mirror the
// live records, with references replaced by names or GUID texts. These are
// what the save file and the package text hold. The conversions to and from
// the live records belong to the item creator; this header is only the data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/weapon_types.h"
#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"
#include "itemcreator/custom_weapon.h"

namespace wexo::itemcreator {

// An encoded picture: the whole texture as PNG and the pivot as fractions.
struct SerializeTexture {
    int32_t x = 0;
    int32_t y = 0;
    std::vector<uint8_t> bytes;
    float pivotX = 0;
    float pivotY = 0;
    bool operator==(const SerializeTexture&) const = default;
};

struct Weapon_SERIALIZEABLE {
    std::string name;
    int32_t hideFlags = 0;
    combat::WeaponType weaponType = combat::WeaponType::MeleeSlash;
    std::string description;
    std::shared_ptr<SerializeTexture> artwork;
    int32_t degreesRotated = 0;
    bool flipX = false;
    float sizeMultiplier = 1;
    bool staysUpright = false;
    float moveSpeed = 0;
    float knockback = 0;
    int32_t enemyDamage = 0;
    float playerDamage = 0;
    float cooldown = 0;
    std::string prefab;
    bool ignoreAugmentations = false;
    bool diesOnHit = false;
    bool collidesWithPlayer = false;
    bool collidesWithPlayerProjectiles = false;
    bool ignoreSelfKnockback = false;
    std::vector<std::string> weaponEffects;  // effect GUIDs
    std::vector<std::string> statusEffects;  // status effect names
    std::string sfxWhileFiring;
    std::string sfxOnCreate;
    std::string sfxWhileAlive;
    std::string sfxOnHit;
    std::string sfxOnDeath;
    float speedOfSwing = 2;
    float radius = 2;
    float halfArcLength = 50;
    int32_t arcOffset = 0;
    combat::SlashType slashType = combat::SlashType::CW;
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
    std::vector<std::string> multiweapons;  // member weapons' object names
    combat::MultiweaponType multiweaponType = combat::MultiweaponType::Ordered;
    bool multiweaponIndexPersists = false;
};

struct CustomWeapon_SERIALIZEABLE {
    std::string name;
    int32_t hideFlags = 0;
    bool IsActivated = false;
    std::shared_ptr<Weapon_SERIALIZEABLE> weapon;
    // Taken over from the live custom weapon (shared, not copied).
    std::shared_ptr<crafting::CraftItem> craftItem;
    std::shared_ptr<std::vector<CustomSpriteData>> customSpriteDatas = std::make_shared<std::vector<CustomSpriteData>>();
    std::string GUID;
    int32_t powerBudget = 200;
    std::string Name;
    std::shared_ptr<std::vector<crafting::CraftItemCombo>> combos = std::make_shared<std::vector<crafting::CraftItemCombo>>();
};

// Enumerations of weapon effects are kept as their stored numbers here:
// spawnType (Fixed 0, Random 1), effectType (Timed 0, Generated 1, OnHit 2,
// OnDeath 3), spreadType (Random 0, EvenPeriodic 1, EvenFilled 2), spreadStart
// (Random 0, FixedToWorld 1, FixedToItem 2), onHitSpawnType (UseOtherPositon 0,
// UseSelfRotation 1).
struct WeaponEffect_SERIALIZEABLE {
    std::string effectName;
    std::string GUID;
    std::string name;
    int32_t hideFlags = 0;
    int32_t spawnType = 0;
    int32_t effectType = 0;
    std::vector<std::string> randomWeaponEffects;  // candidate effect GUIDs
    std::string spawnWeapon;                        // item id or custom weapon GUID text
    int32_t numberSpawned = 1;
    float spawnStartDistance = 0.25f;
    float spawnMovementToParent = 0;
    int32_t spreadType = 0;
    float spreadMaxAngle = 1;
    int32_t spreadStart = 0;
    float spreadStartAngle = 0;
    float timeUntilEffect = 0;
    float generationSpeed = 0.5f;
    bool startImmediately = false;
    int32_t onHitSpawnType = 0;
    bool onlyActivatesOnce = false;
    bool triggerOnEnemy = false;
    bool triggerOnPlayer = false;
    bool triggerOnProjectile = false;
    bool triggerOnBlock = false;
    bool triggerOnEnemyProjectile = false;
    bool ignoreWeaponStartVelocity = false;
};

// Never filled: the maps hold empty entries (stored as nulls).
struct StatusEffect_SERIALIZEABLE {};

}  // namespace wexo::itemcreator

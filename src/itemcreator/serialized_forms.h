#pragma once
// The stored forms of custom items: plain records whose members mirror the
// live records, with references replaced by names or GUID texts and the
// picture by PNG bytes. These are what the save file and the package text
// hold. The conversions copy every plain member by its name (through the
// member tables of serialized_form_members.h and the live records' field
// tables); references are filled in afterwards by the hook-ups.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/weapon_types.h"
#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"
#include "itemcreator/custom_weapon.h"
#include "platform/render/texture.h"

namespace wexo::combat {
struct Weapon;
struct WeaponEffect;
struct StatusEffect;
}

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

// Pictures larger than this (either side) are not decoded: a stored picture is 256 pixels square.
inline constexpr int kMaxStoredPictureSide = 2048;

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

    // The form of a live weapon: its object name, every field copied by name, the picture as PNG, the
    // template by its object name, effects by GUID, status effects and members by object name. Without
    // `withArtwork` the picture is left empty (packages never carry pictures).
    static std::shared_ptr<Weapon_SERIALIZEABLE> SerializeWeapon(const combat::Weapon& weapon, bool withArtwork = true);
    // A copy of the empty template's weapon with every field taken from this form; the reference lists
    // stay empty until the hook-up. Non-finite numbers and unknown enumeration values keep the template's.
    std::shared_ptr<combat::Weapon> Deserialize() const;

    // The whole texture as PNG with the pivot as fractions; an empty record for no picture.
    static std::shared_ptr<SerializeTexture> SerializeSprite(const platform::SpritePtr& sprite);
    // The picture again, 100 pixels per world unit; null without bytes or when they are no usable PNG.
    static platform::SpritePtr DeserializeSprite(const SerializeTexture& texture, const std::string& spriteName = {});
    // The template that "CustomItemPrefabs/<name>" names, or "" when there is none.
    static std::string GetPrefab(const std::string& templateName);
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

    // The form of a live custom weapon; craftItem and both lists are shared with it.
    static std::shared_ptr<CustomWeapon_SERIALIZEABLE> SerializeWeapon(const CustomWeapon& customWeapon, bool withArtwork = true);
    // A copy of the empty template with every field taken from this form (references not hooked up yet).
    // Missing records of a damaged file are made anew (and shared with this form again).
    std::shared_ptr<CustomWeapon> GetDeserialized();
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

    static constexpr std::string_view kEmptyTemplate = "CustomWeaponEffectTemplates/CustomTemplateEmpty";

    // The form of a live effect: the spawned weapon by object name, the candidates by GUID.
    static std::shared_ptr<WeaponEffect_SERIALIZEABLE> SerializeWeaponEffect(const combat::WeaponEffect& weaponEffect);
    // A copy of the effect template with every field but the two references taken from this form.
    std::shared_ptr<combat::WeaponEffect> GetDeserialized() const;
};

// Never filled: the maps hold empty entries (stored as nulls). A status effect's picture and material
// mean nothing in another installation, so custom weapons name status effects only.
struct StatusEffect_SERIALIZEABLE {
    static std::shared_ptr<StatusEffect_SERIALIZEABLE> SerializeStatusEffect(const combat::StatusEffect&) { return nullptr; }
    std::shared_ptr<combat::StatusEffect> GetDeserialized() const { return nullptr; }
};

}  // namespace wexo::itemcreator

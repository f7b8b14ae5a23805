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
#include "platform/audio/audio_system.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/serialization/result.h"

namespace wexo::crafting {
struct CraftItem;
}
namespace wexo::platform {
class GameObject;
}
namespace wexo::store {
class Equipment;
}

namespace wexo::combat {

struct WeaponEffect;
struct StatusEffect;

struct Weapon : std::enable_shared_from_this<Weapon> {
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
    // A weapon data asset outside "WeaponData/" (an enemy's shot at "EnemyWeapons/Cactus Needle", which is
    // no catalogue item), its references resolved; null when missing.
    static std::shared_ptr<Weapon> LoadFromPath(const std::string& assetPath);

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

    // --- firing (weapon_firing.cpp, weapon_augmentation.cpp, weapon_sounds.cpp) ------------------------------
    // Empties what this type does not use: a multiweapon spawns nothing and carries no effects; a slash or
    // projectile has no members.
    void ClearUnusedProperties();

    // A new weapon: `originalWeapon` with the equipment applied in list order (unless it ignores
    // augmentations), its members and the weapons its effects spawn augmented by their own rules. The
    // original is never changed. A weapon met again below itself (a weapon whose effect spawns the weapon
    // itself) is not augmented again: the walk ends there and the copy refers to the original.
    static std::shared_ptr<Weapon> GetAugmentedWeapon(const std::shared_ptr<Weapon>& originalWeapon,
                                                      const std::vector<std::shared_ptr<store::Equipment>>& equipment);

    // The member of a multiweapon that fires next: Randomized picks any member, Ordered the one at
    // `orderIndex` (reduced to the member count first), which then moves on by one. Null for AllAtOnce
    // (every member fires, see Load), for an empty list and for weapons that are not multiweapons.
    std::shared_ptr<Weapon> PickMember(int32_t& orderIndex) const;
    // What one shot costs the slot and pushes the hero: a weapon's own cooldown and moveSpeed; for an
    // AllAtOnce multiweapon the longest member cooldown and the sum of the members' moveSpeed.
    float ShotCooldown() const;
    float ShotMoveSpeed() const;
    // The looping sound while firing: its own, or for AllAtOnce the first member's that has one.
    std::string ShotSfxWhileFiring() const;

    // Spawns this weapon's template at `position`, turned to `direction`: a slash anchored to `parent` or
    // a projectile launched along `direction` (unless `ignoreStartVelocity`). An AllAtOnce multiweapon
    // spawns every member in list order, each through its own template. Spawned objects go under the
    // test stage's container while the hero is on the stage, else to the top of the scene. Returns the
    // spawned objects.
    std::vector<platform::GameObject*> Load(platform::Vec2 position, platform::Vec2 direction,
                                            platform::GameObject* parent, bool ignoreStartVelocity);

    // Sounds of the spawned slashes and projectiles. A path the audio middleware does not know plays
    // nothing. PlaySounds plays sfxOnCreate once attached to the object and returns the started
    // sfxWhileAlive loop attached to it (empty when there is none).
    static platform::audio::EventInstance PlaySounds(platform::GameObject* object, const Weapon& weapon);
    static void PlayOnHitSound(platform::GameObject* object, const Weapon& weapon);
    static void PlayOnDeathSound(platform::GameObject* object, const Weapon& weapon);
    static void StopSoundsWhileFiring(platform::GameObject* object, const Weapon* weapon,
                                      platform::audio::EventInstance& instance);
    static void StopSoundsWhileAlive(platform::GameObject* object, const Weapon* weapon,
                                     platform::audio::EventInstance& instance);

private:
    bool referencesResolved_ = false;
    friend void ResolveReferences(Weapon& weapon);
};

}  // namespace wexo::combat

#pragma once
// A rule by which a spawned slash or projectile spawns further weapons: after a delay, periodically, on a
// contact or on its removal. A data asset at "WeaponEffects/<name>", or a custom effect of the item creator
// kept in the active record under its GUID. The running of effects lives in WeaponEffectManager.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/enum_names.h"
#include "platform/serialization/result.h"

namespace wexo::itemcreator {
struct WeaponEffect_SERIALIZEABLE;
}
namespace wexo::progress {
class PlayerData;
}
namespace wexo::store {
class Equipment;
}

namespace wexo::combat {

struct Weapon;

// The numbers are what saved and exported data hold.
enum class EffectType : int32_t { Timed = 0, Generated = 1, OnHit = 2, OnDeath = 3 };
enum class SpreadType : int32_t { Random = 0, EvenPeriodic = 1, EvenFilled = 2 };
enum class SpawnType : int32_t { Fixed = 0, Random = 1 };
enum class SpreadStart : int32_t { Random = 0, FixedToWorld = 1, FixedToItem = 2 };
// "UseOtherPositon" is the stored spelling; kept so saved and shared data read back.
enum class OnHitSpawnType : int32_t { UseOtherPositon = 0, UseSelfRotation = 1 };

std::span<const EnumEntry<EffectType>> EffectTypeNames();
std::span<const EnumEntry<SpreadType>> SpreadTypeNames();
std::span<const EnumEntry<SpawnType>> SpawnTypeNames();
std::span<const EnumEntry<SpreadStart>> SpreadStartNames();
std::span<const EnumEntry<OnHitSpawnType>> OnHitSpawnTypeNames();

struct WeaponEffect {
    // Object name: the asset's name for an authored effect, the GUID text for a custom one.
    std::string name;

    // --- fields, in declaration order (see WeaponEffectFieldTable) ---------------------------------------
    std::string effectName;
    std::string GUID;
    SpawnType spawnType = SpawnType::Fixed;
    EffectType effectType = EffectType::Timed;
    std::vector<std::shared_ptr<WeaponEffect>> randomWeaponEffects;
    std::shared_ptr<Weapon> spawnWeapon;
    int32_t numberSpawned = 1;
    float spawnStartDistance = 0.25f;
    float spawnMovementToParent = 0;
    SpreadType spreadType = SpreadType::Random;
    float spreadMaxAngle = 1;  // turns
    SpreadStart spreadStart = SpreadStart::Random;
    float spreadStartAngle = 0;  // turns
    float timeUntilEffect = 0;
    float generationSpeed = 0.5f;
    bool startImmediately = false;
    OnHitSpawnType onHitSpawnType = OnHitSpawnType::UseOtherPositon;
    bool onlyActivatesOnce = false;
    bool triggerOnEnemy = false;
    bool triggerOnPlayer = false;
    bool triggerOnProjectile = false;
    bool triggerOnBlock = false;
    bool triggerOnEnemyProjectile = false;
    bool ignoreWeaponStartVelocity = false;

    // --- the data asset's references, as authored ------------------------------------------------------
    std::string spawnWeaponId;                         // item id (or custom weapon GUID text)
    std::vector<std::string> randomWeaponEffectPaths;  // asset paths of the candidates

    // A new random identity (the item creator's new effects).
    void InitWithNewGUID();

    // After a rebuild from a stored or imported form (weapon_effect_hook_up.cpp): the spawned weapon by its
    // item id, the candidates by their GUIDs in the custom weapon effect map, through the active record (or
    // the given one). What resolves to nothing is left out.
    void HookUpReferencesFromSerialized(const itemcreator::WeaponEffect_SERIALIZEABLE& serializedWeaponEffect);
    void HookUpReferencesFromSerialized(const itemcreator::WeaponEffect_SERIALIZEABLE& serializedWeaponEffect,
                                        const progress::PlayerData* record);

    // A copy whose spawn weapon and random candidates are augmented by the equipment (see
    // Weapon::GetAugmentedWeapon, which shares its guard against cycles); the effect has no numbers of its own
    // that equipment changes.
    static std::shared_ptr<WeaponEffect> GetAugmentedWeaponEffect(
        const std::shared_ptr<WeaponEffect>& originalWeaponEffect,
        const std::vector<std::shared_ptr<store::Equipment>>& equipment);

    // The data asset at `path` ("WeaponEffects/Fire_Burst"), its references resolved; null when missing.
    static std::shared_ptr<WeaponEffect> LoadFromResources(const std::string& path);

    // Reads a data asset: keys are field names, enumerations by name or number, a missing key keeps the
    // default, keys starting with "_" are notes. `spawnWeapon` is an item id, `randomWeaponEffects` a list
    // of asset paths. Field problems are collected in `problems`; only a value that is not an object fails.
    static platform::Result<WeaponEffect> FromJson(const nlohmann::ordered_json& j, std::string_view name,
                                                   std::vector<std::string>* problems = nullptr);
    nlohmann::ordered_json ToJson() const;
    static void RegisterAssetLoader();

private:
    bool referencesResolved_ = false;
    friend void ResolveReferences(WeaponEffect& effect);
};

}  // namespace wexo::combat

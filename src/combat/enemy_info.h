#pragma once
// An enemy kind: how it moves, shoots, takes hits and what it drops. A data asset at "Enemies/<Kind>"
// ("Enemies/Slime"); an enemy in a level is named "Enemy" + <Kind>.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/enum_names.h"
#include "platform/render/texture.h"
#include "platform/serialization/result.h"

namespace wexo::combat {

struct Weapon;
struct ItemPackage;

// The numbers are what saved data holds. Only Ranged changes behaviour: it shoots.
enum class EnemyType : int32_t { Heavy = 0, Light = 1, Ranged = 2 };
std::span<const EnumEntry<EnemyType>> EnemyTypeNames();

// How many items a dying enemy drops: this many, with this probability.
struct ItemDropChance {
    int32_t dropAmount = 0;
    float dropRate = 0;
};

// Which package one drop comes from, with this probability.
struct ItemPackDropRate {
    std::shared_ptr<const ItemPackage> itemPack;
    float dropRate = 0;
    std::string itemPackName;  // as authored ("Meadow" or "ItemPackages/Meadow")
};

struct EnemyInfo {
    // Object name: the asset's name, the kind ("Slime").
    std::string name;

    // --- fields, in declaration order -----------------------------------------------------------------
    EnemyType enemyType = EnemyType::Heavy;
    std::shared_ptr<Weapon> projectile;  // the Ranged kind's shot; its cooldown is the time between shots
    platform::SpritePtr idle, moving, attacking;
    int32_t health = 0;
    int32_t damage = 0;  // kept; every touch costs the hero one heart whatever it says
    float drag = 0;
    float mass = 0;  // the body's mass, also its mass in elastic exchanges with projectiles
    float slashKnockbackFactor = 1;
    float movementForce = 0;     // force of each push towards the hero
    float movementCooldown = 0;  // seconds between pushes
    float invulnerabilityTime = 0;  // kept; no rule reads it
    float attackKnockBackSelf = 0;    // its speed away from the hero after touching him
    float attackKnockBackPlayer = 0;  // the hero's speed away from it after the touch
    float range = 0;  // kept; an enemy is always in range
    std::string sfxOnHit;  // its own hurt sound
    std::vector<ItemDropChance> itemDropChances;
    std::vector<ItemPackDropRate> itemPackDropRates;
    // The kind's size: its poses (128-pixel pictures, 1.28 units) are drawn this many times as large, and
    // its body with them.
    float sizeMultiplier = 1;

    // --- the data asset's references, as authored --------------------------------------------------------
    std::string projectilePath;  // "EnemyWeapons/Cactus Needle" (or an item id)
    std::string idlePath, movingPath, attackingPath;

    // The kind ("Slime") or its asset path ("Enemies/Slime"), its pictures, shot and packages loaded; null
    // when missing (logged).
    static std::shared_ptr<const EnemyInfo> LoadFromResources(const std::string& kindOrPath);

    // Reads a data asset: keys are field names, `enemyType` by name or number, sprites and the shot by asset
    // path, item packs by name. Field problems are collected in `problems` and the field keeps its default;
    // only a value that is not an object fails. References are not resolved here.
    static platform::Result<EnemyInfo> FromJson(const nlohmann::ordered_json& j, std::string_view name,
                                                std::vector<std::string>* problems = nullptr);
    static void RegisterAssetLoader();
};

}  // namespace wexo::combat

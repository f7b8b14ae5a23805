#pragma once
// The objects that firing spawns, registered as engine templates under the names of their tags:
//   "Slash"           a slash (Slash behaviour, kinematic body)
//   "Projectile"      one of the hero's projectiles (Projectile behaviour, dynamic body)
//   "Block"           a blocking projectile
//   "EnemyProjectile" an enemy's projectile
// Each has a sprite renderer, a trigger collider shaped after the weapon's artwork when it is loaded (a
// disc for projectiles that spin), a WeaponEffectManager for the weapon's effects, and its behaviour. Spawned objects are named after their template.
#include <string>
#include <string_view>

namespace wexo::combat {

inline constexpr const char* kSlashTemplate = "Slash";
inline constexpr const char* kProjectileTemplate = "Projectile";
inline constexpr const char* kBlockTemplate = "Block";
inline constexpr const char* kEnemyProjectileTemplate = "EnemyProjectile";

// The template a weapon's `prefab` names. Weapon files may write the folder they were authored in
// ("Weapons/Slash", "CustomItemPrefabs/Projectile"): the last part is the template's name.
std::string WeaponTemplateName(std::string_view prefab);

// Registers the four templates with the current engine (again only if missing).
void RegisterWeaponTemplates();

// Drawing order of the fight's sprites.
inline constexpr int kFloorOrder = -20;
inline constexpr int kExitOrder = -10;
inline constexpr int kWallOrder = 0;
inline constexpr int kHeroOrder = 10;
inline constexpr int kProjectileOrder = 20;
inline constexpr int kSlashOrder = 30;

}  // namespace wexo::combat

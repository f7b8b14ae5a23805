#pragma once
// Making enemies. A level (or any screen) asks for an enemy of a kind at a place:
//
//   Enemy* slime = SpawnEnemy("Slime", {4, 2}, /*spawnAggrod=*/false, levelObject);
//
// `kind` is the asset name of an EnemyInfo ("Slime" for "Enemies/Slime"). The enemy is a copy of the template
// "Enemy" placed under `parent` (the top of the active scene when null) at the world `position`, named
// "Enemy" + kind ("EnemySlime"). It fades in over about a second, then counts itself into the fight
// (FightFlow) and, with `spawnAggrod`, goes for the hero at once; otherwise it waits for AggroEnemy (a
// trigger of the level). Its shots and drops are placed under the same parent. Returns null, with a log line,
// when the kind has no asset.
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::combat {

class Enemy;
struct EnemyInfo;

inline constexpr const char* kEnemyTemplate = "Enemy";

Enemy* SpawnEnemy(const std::string& kind, platform::Vec2 position, bool spawnAggrod, platform::GameObject* parent = nullptr);
// The same with a kind record at hand (one made in code, such as the weapon lab's target dummy).
Enemy* SpawnEnemy(std::shared_ptr<const EnemyInfo> kind, platform::Vec2 position, bool spawnAggrod,
                  platform::GameObject* parent = nullptr);

// Registers the "Enemy" template and what enemies spawn (the status box, the drop and the weapon templates)
// with the current engine; again only what is missing.
void RegisterEnemyTemplates();

}  // namespace wexo::combat

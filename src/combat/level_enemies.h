#pragma once
// What a level asks of the enemies: the one place where the level loader and the wave spawner turn a
// kind into an enemy, and where a trigger aggravates one. The enemies code fills these in.
#include <string>

#include "combat/level_config.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace wexo::combat {

// An enemy placed in a level: the fight flow's triggers aggravate it.
class LevelEnemy {
public:
    virtual ~LevelEnemy() = default;
    virtual void AggroEnemy() = 0;
};

// Whether a map may name this kind (the kinds of BESTIARY, Enemies/<Kind>).
bool IsEnemyKind(const std::string& kind);

// The enemy a map places: a scene object "Enemy" + kind under `parent` at `position` (world units),
// aggravated as soon as it has faded in when `spawnAggrod`. Null when the kind has no enemy.
platform::GameObject* MakeLevelEnemy(platform::GameObject* parent, const std::string& kind, platform::Vec2 position,
                                     bool spawnAggrod);

// A wave's enemy: a copy of `enemyTemplate` with the spawn's kind, at its coordinates.
platform::GameObject* SpawnWaveEnemy(const std::string& enemyTemplate, const EnemySpawn& spawn,
                                     platform::GameObject* parent);

// Aggravates the enemy on `object`, if it carries one.
void AggroEnemyOn(platform::GameObject* object);

}  // namespace wexo::combat

#pragma once
// What a level asks of the enemies: the one place where the level loader and the wave spawner turn a
// kind into an enemy (through SpawnEnemy), and where a trigger aggravates one.
#include <string>

#include "combat/level_config.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace wexo::combat {

// Something a trigger can aggravate besides a real Enemy (a test's stand-in, a scripted prop).
class LevelEnemy {
public:
    virtual ~LevelEnemy() = default;
    virtual void AggroEnemy() = 0;
};

// Whether a map may name this kind: a plain name whose "Enemies/<Kind>" record loads.
bool IsEnemyKind(const std::string& kind);

// The enemy a map places: a scene object "Enemy" + kind under `parent` at `position` (world units),
// aggravated as soon as it has faded in when `spawnAggrod`. Null (logged) when the kind has no enemy.
platform::GameObject* MakeLevelEnemy(platform::GameObject* parent, const std::string& kind, platform::Vec2 position,
                                     bool spawnAggrod);

// A wave's enemy: the spawn's kind at its coordinates, under `parent`. A wave level aggravates it as soon as
// it has faded in (FightFlow::AggroOnSpawn).
platform::GameObject* SpawnWaveEnemy(const EnemySpawn& spawn, platform::GameObject* parent);

// Aggravates the enemy on `object`, if it carries one.
void AggroEnemyOn(platform::GameObject* object);

}  // namespace wexo::combat

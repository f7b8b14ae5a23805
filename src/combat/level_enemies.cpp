#include "combat/level_enemies.h"

#include <array>
#include <string_view>

#include "combat/fight_hooks.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {
// The chapter's kinds, as BESTIARY.md names them.
constexpr std::array<std::string_view, 11> kKinds = {"Slime",  "Bat",      "Mouse", "Boar",  "Bee",       "Cactus",
                                                     "Skeleton", "Octopus", "Ghost", "Golem", "DragonBoss"};
}  // namespace

bool IsEnemyKind(const std::string& kind) {
    for (std::string_view k : kKinds)
        if (k == kind) return true;
    return false;
}

GameObject* MakeLevelEnemy(GameObject* parent, const std::string& kind, Vec2 position, bool spawnAggrod) {
    // The enemies are not part of this build yet: a level keeps its place for them and logs it once.
    static bool told = false;
    if (!told) LogInfo("Level enemies are not part of this build yet; levels are played without them");
    told = true;
    return nullptr;
}

GameObject* SpawnWaveEnemy(const std::string& enemyTemplate, const EnemySpawn& spawn, GameObject* parent) {
    GameObject* enemy = Instantiate(enemyTemplate, parent);
    if (enemy) enemy->SetPosition(spawn.spawnCoords);
    return enemy;
}

void AggroEnemyOn(GameObject* object) {
    if (auto* enemy = FindPart<LevelEnemy>(object)) enemy->AggroEnemy();
}

}  // namespace wexo::combat

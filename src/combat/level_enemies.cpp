#include "combat/level_enemies.h"

#include "combat/enemy.h"
#include "combat/enemy_factory.h"
#include "combat/enemy_info.h"
#include "combat/fight_hooks.h"
#include "platform/assets/asset_store.h"

namespace wexo::combat {

using namespace wexo::platform;

bool IsEnemyKind(const std::string& kind) {
    // A map names a kind, never a path into another folder; the record must also load (a damaged one
    // would spawn nothing and leave a hole in the level).
    return IsPlainAssetName(kind) && EnemyInfo::LoadFromResources(kind) != nullptr;
}

GameObject* MakeLevelEnemy(GameObject* parent, const std::string& kind, Vec2 position, bool spawnAggrod) {
    Enemy* enemy = SpawnEnemy(kind, position, spawnAggrod, parent);
    return enemy ? enemy->gameObject() : nullptr;
}

GameObject* SpawnWaveEnemy(const EnemySpawn& spawn, GameObject* parent) {
    Enemy* enemy = SpawnEnemy(spawn.enemyInfo, spawn.spawnCoords, false, parent);
    return enemy ? enemy->gameObject() : nullptr;
}

void AggroEnemyOn(GameObject* object) {
    if (!object) return;
    if (auto* enemy = object->GetComponent<Enemy>()) enemy->AggroEnemy();
    else if (auto* other = FindPart<LevelEnemy>(object)) other->AggroEnemy();
}

}  // namespace wexo::combat

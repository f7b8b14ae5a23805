#pragma once
// The records of the wave level type: the waves of enemies a level sends, and how long apart. Stored at
// "LevelConfigs/<level number>":
//   {"secondsBetweenSpawns": 20,
//    "waves": [{"enemySpawns": [{"spawnCoords": [3, -2], "enemyInfo": "Slime"}, ...]}, ...]}
// `enemyInfo` names an enemy kind ("Slime" or "Enemies/Slime"); coordinates are world units.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace wexo::combat {

struct EnemySpawn {
    platform::Vec2 spawnCoords;
    std::string enemyInfo;  // asset path of the kind, "Enemies/<Kind>"
};

struct EnemyWave {
    std::vector<EnemySpawn> enemySpawns;
};

struct LevelConfig {
    int32_t secondsBetweenSpawns = 0;
    std::vector<EnemyWave> waves;

    // Null (logged) when there is no such asset.
    static std::shared_ptr<const LevelConfig> LoadFromResources(int level);
    // Entries that are not what they should be are logged against `where` and left out.
    static std::shared_ptr<LevelConfig> FromJson(const nlohmann::ordered_json& j, std::string_view where);
    static void RegisterLoader();
};

}  // namespace wexo::combat

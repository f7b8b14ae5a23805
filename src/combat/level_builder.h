#pragma once
// A story level from its Tiled map: the level object (tag "LevelParent") with the map's tiles, solid
// walls, see-through scenery, enemies, scene triggers, the hero's start marker and the exit.
//
// What a level map holds (README "Levels"):
//   tile layers     drawn under the characters in their order; a layer with the bool property
//                   "overhead" is drawn over them
//   class Wall      a solid rectangle; with the string property "tile" (a tile's name, e.g. "GateBars")
//                   it draws that tile over its area itself, so a trigger can take it away (a gate)
//   class Scenery   a tile object drawn over the characters; it turns see-through while someone stands
//                   behind it (bool "seeThrough", default true)
//   class Enemy     a point: string "kind" (an enemy kind), bool "spawnAggrod"
//   class Trigger   a rectangle the hero walks into: string "triggerType" (Collider or OnDestroy),
//                   "triggerResult" (SpawnObject, DespawnObject, AggroEnemies), bool "triggerOnlyOnce",
//                   and the affected objects as object properties "objectsAffected1", "objectsAffected2"...
//                   (any name starting with objectsAffected, in the order of their numbers). The same
//                   properties with triggerType OnDestroy on any other object (an enemy) fire when it goes.
//   class WexoSpawn a point: the hero's start
//   class LevelEnd  the exit (a tile object or a rectangle)
// An object that is not visible in the editor starts inactive (an ambush that a trigger shows).
#include <functional>
#include <string>
#include <vector>

#include "combat/level_enemies.h"
#include "platform/assets/tiled_map.h"
#include "platform/core/game_object.h"

namespace wexo::combat {

inline constexpr int kSceneryOrder = 40;   // over the characters, their shots and slashes
inline constexpr const char* kLevelParentTag = "LevelParent";

// How a level makes its enemies (tests give stand-ins).
struct LevelMakers {
    std::function<bool(const std::string& kind)> isEnemyKind = IsEnemyKind;
    std::function<platform::GameObject*(platform::GameObject* parent, const std::string& kind, platform::Vec2 position,
                                        bool spawnAggrod)>
        makeEnemy = MakeLevelEnemy;
};

// The rules a level map follows. One line per problem, each naming the map's file and the object's id;
// empty for a good level.
std::vector<std::string> CheckLevelMap(const platform::TiledMap& map,
                                       const std::function<bool(const std::string&)>& isEnemyKind = IsEnemyKind);

// Builds the level object named `objectName` under `parent` (or at the active scene's root). A map that
// breaks a rule builds nothing and gives null, with its problems in `problems`.
platform::GameObject* BuildLevel(const platform::TiledMap& map, const std::string& objectName,
                                 platform::GameObject* parent, std::vector<std::string>& problems,
                                 const LevelMakers& makers = {});

// "Levels/<sceneObjectToActivateName>.tmj", read and built. A map that cannot be read or breaks a rule is
// logged (file and object) and skipped: null.
platform::GameObject* LoadLevel(const std::string& sceneObjectToActivateName, platform::GameObject* parent,
                                const LevelMakers& makers = {});

// The map behind a level name, as LoadLevel reads it.
std::string LevelMapPath(const std::string& sceneObjectToActivateName);

}  // namespace wexo::combat

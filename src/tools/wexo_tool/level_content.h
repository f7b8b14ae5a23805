#pragma once
// The validator's look at the levels: every level of every chapter has its map, the map reads cleanly
// and follows the level rules (markers, enemy kinds, triggers), its tileset pictures exist, its wall
// tiles and solid walls agree, and its preview picture exists.
#include <string>
#include <vector>

#include "platform/assets/tiled_map.h"

namespace wexo::tools {

// Problems are appended as full sentences naming the file (and object or cell). An asset folder without
// chapters is not checked.
void ValidateLevelContent(std::vector<std::string>& problems);

// A wall tile where no Wall object stands can be walked through; a Wall object (other than a gate, which
// draws itself) over cells without wall tiles is an invisible wall. Checks the tile layer "Walls".
void CheckWallsAgree(const platform::TiledMap& map, std::vector<std::string>& problems);

}  // namespace wexo::tools

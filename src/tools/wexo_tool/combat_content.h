#pragma once
// The validator's look at the fight's content: every weapon effect, status effect and enemy kind reads
// cleanly and names what exists (spawned weapons, candidate effects, pictures, materials, shots, sounds, item
// packages of catalogue items), every enemy kind a level or wave names exists, and no weapon spawns itself
// again through its effects (an effect cycle, which would spawn for ever).
#include <set>
#include <string>
#include <vector>

namespace wexo::tools {

struct CombatContentStats {
    int enemyKinds = 0;
    int weapons = 0, weaponsWithEffects = 0;  // of the catalogue's weapons
};

// `itemIds`: the catalogue's items; `events`: the sound events, or null when there is no table. Problems are
// appended as full sentences naming the file.
CombatContentStats ValidateCombatContent(const std::set<std::string>& itemIds, const std::set<std::string>* events,
                                         std::vector<std::string>& problems);

}  // namespace wexo::tools

#pragma once
// The fight's own interface over the level: how many enemies are left and how many items were picked
// up (and, in the wave type, how many waves are still to come), the pause button with its panel, and the
// full-screen message panel of the start, the win and the loss.
#include "platform/core/game_object.h"

namespace wexo::combat {

class FightManager;

// Builds the counters, pause controls and message panel on the fight canvas and hands them to `flow`.
void BuildFightHud(platform::GameObject* canvas, FightManager* flow);

}  // namespace wexo::combat

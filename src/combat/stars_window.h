#pragma once
// The stars window of the fight scene: the window with its rows, running total and bonus offer, the
// templates of a row and of a flying star, and the controller of the bonus video.
#include "platform/core/game_object.h"

namespace wexo::combat {

class StarsEarnedManager;

inline constexpr const char* kStarsEarnedRowTemplate = "StarsEarnedRow";
inline constexpr const char* kFlyingStarTemplate = "FlyingStar";

void RegisterStarsWindowTemplates();
// Builds the (hidden) window on `canvas`, with its manager and the bonus video's controller.
StarsEarnedManager* BuildStarsWindow(platform::GameObject* canvas);

}  // namespace wexo::combat

#pragma once
// The store window of the main menu, and the craft scene's panel of what Wexo wears.
#include "platform/core/game_object.h"

namespace wexo::store {

// Builds the store window under `canvas` (hidden until opened) and the StoreManager that runs it.
// Returns the window: show it to open the store, hide it to close.
platform::GameObject* BuildStoreWindow(platform::GameObject* canvas);

// A small panel with Wexo in his worn skin and the icons of his two pieces of equipment, placed at
// `anchor` + `position` of `parent` (pivot at the anchor).
platform::GameObject* BuildEquipmentWindow(platform::GameObject* parent, platform::Vec2 anchor, platform::Vec2 position);

}  // namespace wexo::store

#pragma once
// The craft scene's dialogue and tutorial parts, added by the craft scene builder in one call: the
// dialogue box with its nameplates, portraits and continue button over a screen blocker, the tutorial's
// pointer hand and button pointers, Wexo beside the board, and the preview of the level the fight goes to.
namespace wexo::platform {
class GameObject;
}

namespace wexo::dialogue {

// `craftCanvas` is the craft scene's canvas, with the inventory, board and equip area already built.
void BuildCraftSceneDialogue(platform::GameObject* craftCanvas);

}  // namespace wexo::dialogue

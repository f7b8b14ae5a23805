#pragma once
// The craft scene's feedback layer, wired by the scene builder in one call: the pill that explains a
// refusal and the card that names the item under the pointer, both on the layer dragged pictures use.
namespace wexo::platform {
class GameObject;
}

namespace wexo::crafting {

void AddCraftFeedback(platform::GameObject* layer);

}  // namespace wexo::crafting

#pragma once
// Removing rows from a container at once: destruction waits for the end of the frame, but a list that is
// rebuilt in the same frame must not count (or show) the rows on their way out.
namespace wexo::platform {
class GameObject;
}

namespace wexo::itemcreator {

// Takes the object out of its parent now (hidden) and destroys it at the end of the frame.
void RemoveObject(platform::GameObject* object);
void RemoveAllChildren(platform::GameObject* parent);

}  // namespace wexo::itemcreator

/*
 * Hides an object, detaches it and then queues its destruction, singly or for a whole container; a
 * null argument does nothing.
 */
#include "itemcreator/ui_children.h"

#include "platform/core/game_object.h"

namespace wexo::itemcreator {

void RemoveObject(platform::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->SetParent(nullptr);
    platform::Destroy(object);
}

void RemoveAllChildren(platform::GameObject* parent) {
    if (!parent) return;
    for (platform::GameObject* child : parent->children()) RemoveObject(child);
}

}  // namespace wexo::itemcreator

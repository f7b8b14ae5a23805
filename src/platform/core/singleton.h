#pragma once
// The convention for behaviours that others reach through a static `instance`: the first one registers
// itself; a later one destroys its own object. The reference is cleared when its owner goes away.
#include "platform/core/game_object.h"

namespace wexo::platform {

// Call from Awake; false when another instance is already registered (this object is then destroyed).
template <class T>
bool ClaimSingleton(T*& instance, T* self) {
    if (instance && instance != self) {
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

// Call from OnDestroy.
template <class T>
void ReleaseSingleton(T*& instance, T* self) {
    if (instance == self) instance = nullptr;
}

}  // namespace wexo::platform

#pragma once
// The board's extra signs: a question mark in the result well while a lit pair's result is still a
// surprise, and a short pop of the well when a craft succeeds.
#include <cstdint>

#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::crafting {

class CraftBoard;

class CraftBoardView : public platform::Behaviour {
public:
    CraftBoard* board = nullptr;
    platform::GameObject* unknownResultMark = nullptr;  // shown while lit without a preview
    platform::GameObject* resultWell = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    uint64_t statusToken_ = 0, craftedToken_ = 0;
    float popLeft_ = 0;
};

}  // namespace wexo::crafting

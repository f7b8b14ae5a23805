#pragma once
// The board's extra signs: a question mark in the result well while a lit pair's result is still a
// surprise, a short pop of the well when a craft succeeds, and the new item flying into the inventory.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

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
    void StartFlight(const std::string& itemId);
    uint64_t statusToken_ = 0, craftedToken_ = 0;
    float popLeft_ = 0;
    // The new item's picture flying from the result well to its bubble.
    platform::Ref<platform::GameObject> flight_, flightTarget_;
    platform::Vec2 flightFrom_;
    float flightTime_ = 0;
};

}  // namespace wexo::crafting

#pragma once
// Draws the eye to the empty weapon slots when the fight button is pressed too early (the crafting
// tutorial's hint says why).
#include <array>

#include "crafting/game_configs.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform::ui {
class Image;
}

namespace wexo::crafting {

class EquipArea;

class EquipAreaView : public platform::Behaviour {
public:
    EquipArea* equipArea = nullptr;
    std::array<platform::ui::Image*, GameConfigs::MaxWeapons> slotWells{};

    void Start() override;
    void Update() override;
    void Flash();

private:
    float flashLeft_ = 0;
    std::array<bool, GameConfigs::MaxWeapons> flashing_{};
    platform::Color wellColor_;
};

}  // namespace wexo::crafting

#pragma once
// Draws the eye to the empty weapon slots when the fight button is pressed too early.
#include <array>
#include <string>

#include "crafting/game_configs.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::crafting {

class EquipArea;

class EquipAreaView : public platform::Behaviour {
public:
    EquipArea* equipArea = nullptr;
    std::array<platform::ui::Image*, GameConfigs::MaxWeapons> slotWells{};
    platform::ui::Label* subtitle = nullptr;

    void Start() override;
    void Update() override;
    void Flash();

private:
    float flashLeft_ = 0;
    std::array<bool, GameConfigs::MaxWeapons> flashing_{};
    platform::Color wellColor_;
    std::string subtitleText_;
    platform::Color subtitleColor_;
};

}  // namespace wexo::crafting

#pragma once
// One weapon slot button of the fight: the slot's weapon picture, a cooldown timer that empties as the
// slot becomes ready, and the hotkey that selects it (hidden on phones). Tagged "WeaponBox".
#include <string>

#include "platform/core/component.h"

namespace wexo::platform::ui {
class Button;
class Image;
}

namespace wexo::combat {

class WeaponBoxManager : public platform::Behaviour {
public:
    platform::ui::Button* weaponButton = nullptr;
    platform::ui::Image* weaponImage = nullptr;
    float weaponCooldownMax = 1;
    platform::ui::Image* cooldownTimerBg = nullptr;
    platform::ui::Image* cooldownTimerFill = nullptr;
    std::string hotkeyKeyName;
    platform::GameObject* hotkeyButton = nullptr;  // the hotkey label
    bool cooldownActive = false;
    float weaponCooldownCurrent = 0;

    // Shows the timer until `cooldown` (game time); a `newCooldownMax` above 0 becomes the full length.
    void SetCooldown(float cooldown, float newCooldownMax);

    void Start() override;
    void Update() override;
};

}  // namespace wexo::combat

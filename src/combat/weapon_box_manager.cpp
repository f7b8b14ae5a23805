/*
 * Drives the cooldown display of one weapon slot and turns its hotkey into a press of the slot's
 * button. SetCooldown stores the game time at which the slot is ready, and Update compares it with
 * the clock, shrinking the fill until that time passes and the timer hides.
 */
#include "combat/weapon_box_manager.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {
float Now() { return static_cast<float>(Engine::Get().time.now()); }

void ShowTimer(WeaponBoxManager& box, bool shown) {
    for (ui::Image* image : {box.cooldownTimerBg, box.cooldownTimerFill})
        if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

void WeaponBoxManager::Start() {
    if (IsMobilePlatform() && hotkeyButton) hotkeyButton->SetActive(false);  // phones have no number keys
}

void WeaponBoxManager::Update() {
    if (!hotkeyKeyName.empty() && Input::GetKeyDown(hotkeyKeyName) && weaponButton) weaponButton->Press();
    if (!cooldownActive) return;
    float now = Now();
    // weaponCooldownCurrent is an end time, not a duration: with an end at 12, a length of 4 and
    // the clock at 11, the fill is 0.25.
    if (now < weaponCooldownCurrent) {
        if (cooldownTimerFill)
            cooldownTimerFill->fillAmount = weaponCooldownMax > 0 ? Clamp01((weaponCooldownCurrent - now) / weaponCooldownMax) : 1;
    } else {
        cooldownActive = false;
        ShowTimer(*this, false);
    }
}

void WeaponBoxManager::SetCooldown(float cooldown, float newCooldownMax) {
    if (newCooldownMax > 0) weaponCooldownMax = newCooldownMax;
    // An end time that has already passed leaves a running timer as it is.
    if (cooldown > Now()) {
        cooldownActive = true;
        weaponCooldownCurrent = cooldown;
        ShowTimer(*this, true);
    }
}

}  // namespace wexo::combat

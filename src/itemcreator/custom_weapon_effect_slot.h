#pragma once
// One effect slot of the effects tab (its picture is the spawned weapon's, its texts the effect's name and
// type; "..." when empty) and one row of the saved-effects list window.
#include <memory>

#include "combat/weapon_effect.h"
#include "platform/core/component.h"

namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::itemcreator {

class CustomWeaponEffectSlot : public platform::Behaviour {
public:
    platform::ui::Image* effectImage = nullptr;
    platform::ui::Label* effectName = nullptr;
    platform::ui::Label* effectType = nullptr;
    std::shared_ptr<combat::WeaponEffect> weaponEffect;

    void SetWeaponEffect(std::shared_ptr<combat::WeaponEffect> newWeaponEffect);
    void Refresh();
    // The slot's buttons: edit (or make) its effect, choose a saved one, remove the slot.
    void OpenWeaponEffectEditorWindow();
    void OpenWeaponEffectListAndSubscribeToResult();
    void RemoveFromCurrentWeapon();
};

class CustomWeaponEffectListItem : public platform::Behaviour {
public:
    std::shared_ptr<combat::WeaponEffect> weaponEffect;
    platform::ui::Label* weaponEffectName = nullptr;
    platform::ui::Label* weaponEffectType = nullptr;
    platform::ui::Image* weaponEffectImage = nullptr;

    void Initialize(std::shared_ptr<combat::WeaponEffect> effect);
    void Refresh();
    void ReturnListResult();
    void TryDeleteWeaponEffect();
};

// Shows an effect in a picture and two texts: the spawned weapon's artwork (hidden without one), the name and
// the type's name ("Generated").
void ShowWeaponEffect(const combat::WeaponEffect* effect, platform::ui::Image* image, platform::ui::Label* name,
                      platform::ui::Label* type);

}  // namespace wexo::itemcreator

#include "itemcreator/custom_item_field_target.h"

#include "itemcreator/custom_weapon.h"
#include "itemcreator/custom_weapon_effect_manager.h"
#include "itemcreator/item_creator_manager.h"

namespace wexo::itemcreator {

std::shared_ptr<CustomWeapon> EditedCustomWeapon() { return ItemCreatorManager::currentCustomWeapon; }

std::shared_ptr<combat::Weapon> EditedWeapon() {
    auto cw = EditedCustomWeapon();
    return cw ? cw->weapon : nullptr;
}

std::shared_ptr<combat::WeaponEffect> EditedWeaponEffect() { return CustomWeaponEffectManager::currentEditingCustomWeaponEffect; }

}  // namespace wexo::itemcreator

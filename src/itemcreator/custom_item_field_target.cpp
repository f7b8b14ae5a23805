/*
 * Small helpers for the field controls: fill a dropdown, find an option by its stored value, and
 * fetch the record being edited at the moment of the call.
 */
#include "itemcreator/custom_item_field_target.h"

#include "itemcreator/custom_weapon.h"
#include "itemcreator/custom_weapon_effect_manager.h"
#include "itemcreator/item_creator_manager.h"
#include "platform/ui/dropdown.h"

namespace wexo::itemcreator {

void ShowOptions(platform::ui::Dropdown* dropdown, const std::vector<DropdownOption>& options) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    for (const auto& o : options) dropdown->options.push_back({o.OptionDisplayText, o.OptionSprite});
}

// The match is exact, and the first of two equal values wins.
int IndexOfValue(const std::vector<DropdownOption>& options, const std::string& value) {
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].OptionValue == value) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<CustomWeapon> EditedCustomWeapon() { return ItemCreatorManager::currentCustomWeapon; }

// Null both when nothing is open and when the open custom weapon has no weapon.
std::shared_ptr<combat::Weapon> EditedWeapon() {
    auto cw = EditedCustomWeapon();
    return cw ? cw->weapon : nullptr;
}

std::shared_ptr<combat::WeaponEffect> EditedWeaponEffect() { return CustomWeaponEffectManager::currentEditingCustomWeaponEffect; }

}  // namespace wexo::itemcreator

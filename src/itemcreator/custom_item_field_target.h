#pragma once
// What the item creator's field controls edit: the weapon of the custom weapon being edited, that custom
// weapon itself, or the weapon effect open in the effect editor. Fields fill themselves from the record each
// time they are shown and write into it as soon as the player changes them.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace wexo::platform::ui {
class Dropdown;
}
namespace wexo::combat {
struct Weapon;
struct WeaponEffect;
}

namespace wexo::itemcreator {

struct CustomWeapon;

enum class CustomItemFieldTarget { CustomWeapon = 0, CustomWeaponEffect = 1, CustomStatusEffect = 2 };

// One option of a choice or sound field: the text shown, the value written, a picture (may be none).
struct DropdownOption {
    std::string OptionDisplayText;
    std::string OptionValue;
    platform::SpritePtr OptionSprite;
};

// Puts the options' texts and pictures into a dropdown, replacing what it offered.
void ShowOptions(platform::ui::Dropdown* dropdown, const std::vector<DropdownOption>& options);
// The index of the option with that value, or -1.
int IndexOfValue(const std::vector<DropdownOption>& options, const std::string& value);

// The records being edited now (none when nothing is open).
std::shared_ptr<CustomWeapon> EditedCustomWeapon();
std::shared_ptr<combat::Weapon> EditedWeapon();
std::shared_ptr<combat::WeaponEffect> EditedWeaponEffect();

}  // namespace wexo::itemcreator

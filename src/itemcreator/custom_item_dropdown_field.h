#pragma once
// A choice field: a dropdown bound by property name to one enumeration, flag or template of the weapon or
// effect being edited. Choosing "weaponType" also gives the weapon its type's template ("Slash",
// "Projectile", none for a multiweapon) and updates the tab covers; choosing "effectType" shows the effect
// editor's fields of that type.
#include <optional>
#include <string>
#include <vector>

#include "itemcreator/custom_item_field_target.h"
#include "platform/core/component.h"

namespace wexo::platform::ui {
class Dropdown;
}

namespace wexo::itemcreator {

class CustomItemDropdownField : public platform::Behaviour {
public:
    CustomItemFieldTarget target = CustomItemFieldTarget::CustomWeapon;  // not consulted: the name decides
    std::string propertyName;
    platform::ui::Dropdown* inputField = nullptr;
    std::vector<DropdownOption> dropdownOptions;
    std::string tooltip;

    void Awake() override;
    void OnEnable() override;
    // Rebuilds the options and selects the one matching the record (none: -1; unknown property: 0).
    void Fill();
    void OnFieldChangeAction();

    // The record's value as option text ("MeleeSlash", "True", "Slash"); none for an unknown property or
    // when its record is not open.
    static std::optional<std::string> CurrentValue(const std::string& propertyName);
    // Writes an option value; false when the property is unknown, its record is not open or the value
    // names nothing.
    static bool WriteValue(const std::string& propertyName, const std::string& optionValue);
    static bool IsKnownProperty(const std::string& propertyName);

private:
    bool filling_ = false;
};

// "True" / "False" in any case.
std::optional<bool> ParseBoolOption(const std::string& text);

}  // namespace wexo::itemcreator

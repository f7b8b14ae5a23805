#pragma once
// A text field bound by property name: "name" (the weapon's name, which also becomes both item names),
// "nameShort" (the short name shown on bubbles), "description" and "effectName" (of the effect being edited).
#include <optional>
#include <string>

#include "itemcreator/custom_item_field_target.h"
#include "platform/core/component.h"

namespace wexo::platform::ui {
class TextEntry;
}

namespace wexo::itemcreator {

class CustomItemTextField : public platform::Behaviour {
public:
    CustomItemFieldTarget target = CustomItemFieldTarget::CustomWeapon;  // not consulted
    std::string propertyName;
    platform::ui::TextEntry* inputField = nullptr;
    std::string tooltip;

    void Awake() override;
    void OnEnable() override;
    // Shows the record's text (only while a custom weapon is being edited).
    void Fill();
    void OnFieldChangeAction();

    static std::optional<std::string> CurrentValue(const std::string& propertyName);
    static bool WriteValue(const std::string& propertyName, const std::string& text);
    static bool IsKnownProperty(const std::string& propertyName);

private:
    bool filling_ = false;
};

}  // namespace wexo::itemcreator

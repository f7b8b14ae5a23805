#pragma once
// A number field: a slider and a text entry bound by property name to a float or 32-bit integer field of the
// weapon or effect being edited (any numeric field, through the records' field tables). The slider's
// arithmetic is itemcreator/slider_arithmetic.h: the text shows the value times the divisor, formatted, with
// the suffix; an integer field keeps the whole part of what it is given.
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "itemcreator/custom_item_field_target.h"
#include "itemcreator/slider_arithmetic.h"
#include "platform/core/component.h"

namespace wexo::platform::ui {
class Slider;
class TextEntry;
}

namespace wexo::itemcreator {

// A record a number field is bound to.
using NumberFieldRecord = std::variant<std::monostate, std::shared_ptr<combat::Weapon>, std::shared_ptr<combat::WeaponEffect>>;

// The field of that name read as a float (an integer as its value); none when the record has no float or
// 32-bit integer field of that name.
std::optional<float> ReadNumberField(const NumberFieldRecord& record, const std::string& name);
// Writes a float field, or an integer field with the fraction dropped (toward zero); any other field is left
// unchanged (false).
bool WriteNumberField(const NumberFieldRecord& record, const std::string& name, float value);
// Whether the field of that name is a 32-bit integer.
bool IsIntegerNumberField(const NumberFieldRecord& record, const std::string& name);

class CustomItemSliderField : public platform::Behaviour {
public:
    CustomItemFieldTarget target = CustomItemFieldTarget::CustomWeapon;
    std::string tooltip;
    std::string propertyName;
    platform::ui::Slider* inputField = nullptr;
    platform::ui::TextEntry* valueTextField = nullptr;
    float minValue = 0;
    float maxValue = 1;
    float sliderToValueExponent = 1;
    float sliderToValueDivisor = 1;
    std::string valueFormat = "0.0";
    std::string valueSuffix;
    NumberFieldRecord valueObject;  // bound when enabled

    void Awake() override;
    void OnEnable() override;
    void OnFieldChangeAction();
    void UpdateFieldFromInputField(const std::string& input);

    SliderScale scale() const { return {minValue, maxValue, sliderToValueExponent, sliderToValueDivisor}; }
    // The record's value now (0 when unbound).
    float CurrentValue() const;
    // "15.0 s": the value times the divisor in the format, then the suffix.
    std::string ShownText(float value) const;

private:
    void RefreshShownText();
    void PlaceSlider();
    bool filling_ = false;
};

}  // namespace wexo::itemcreator

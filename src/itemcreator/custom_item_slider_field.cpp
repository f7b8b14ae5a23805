/*
 * Ties a slider and a text box to one numeric field, found by name, of the edited weapon or weapon
 * effect. OnEnable picks the record and fills both controls. A slider move or a finished text
 * entry is written through the field tables, and the shown text is then read back from the record,
 * so it tells what was really stored. While filling_ is set, the handlers from Awake ignore
 * events, so filling the controls does not count as an edit.
 */
#include "itemcreator/custom_item_slider_field.h"

#include <cmath>
#include <limits>

#include "combat/weapon_effect_field_table.h"
#include "combat/weapon_field_table.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_entry.h"

namespace wexo::itemcreator {

namespace {

// A float as an integer field keeps it: the fraction dropped, out-of-range values held at the ends.
int32_t WholePart(float v) {
    // Converting NaN or an out-of-range number to an integer is undefined, so these cases return
    // before the cast. 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
    if (std::isnan(v)) return 0;
    // Done in double, which holds both int32 limits exactly; float cannot hold 2147483647.
    double t = std::trunc(static_cast<double>(v));
    if (t >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (t <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

// Shared by the weapon and effect tables, whose type enums differ; hence the two type arguments.
// An unknown name or a field that is not a number gives no value.
template <class FieldT, class RecordT, class ValueT>
std::optional<float> ReadNumber(const FieldT* f, const RecordT& r, auto intType, auto floatType) {
    if (!f) return std::nullopt;
    ValueT v = f->read(r);
    if (f->type == floatType) return std::get<float>(v);
    // Float is exact only up to 16777216; larger integers may come back rounded.
    if (f->type == intType) return static_cast<float>(std::get<int32_t>(v));
    return std::nullopt;
}

// The field's type decides which alternative goes into the variant, so a float never reaches an
// integer field: 2.9 is written as 2.
template <class FieldT, class RecordT, class ValueT>
bool WriteNumber(const FieldT* f, RecordT& r, float value, auto intType, auto floatType) {
    if (!f) return false;
    if (f->type == floatType) return f->write(r, ValueT(value));
    if (f->type == intType) return f->write(r, ValueT(WholePart(value)));
    return false;
}

}  // namespace

std::optional<float> ReadNumberField(const NumberFieldRecord& record, const std::string& name) {
    using combat::WeaponEffectFieldType;
    using combat::WeaponFieldType;
    // A null record fails the test and falls through to the empty result.
    if (auto* w = std::get_if<std::shared_ptr<combat::Weapon>>(&record); w && *w)
        return ReadNumber<combat::WeaponField, combat::Weapon, combat::WeaponFieldValue>(
            combat::FindWeaponField(name), **w, WeaponFieldType::Int32, WeaponFieldType::Float);
    if (auto* e = std::get_if<std::shared_ptr<combat::WeaponEffect>>(&record); e && *e)
        return ReadNumber<combat::WeaponEffectField, combat::WeaponEffect, combat::WeaponEffectFieldValue>(
            combat::FindWeaponEffectField(name), **e, WeaponEffectFieldType::Int32, WeaponEffectFieldType::Float);
    return std::nullopt;
}

bool WriteNumberField(const NumberFieldRecord& record, const std::string& name, float value) {
    using combat::WeaponEffectFieldType;
    using combat::WeaponFieldType;
    if (auto* w = std::get_if<std::shared_ptr<combat::Weapon>>(&record); w && *w)
        return WriteNumber<combat::WeaponField, combat::Weapon, combat::WeaponFieldValue>(
            combat::FindWeaponField(name), **w, value, WeaponFieldType::Int32, WeaponFieldType::Float);
    if (auto* e = std::get_if<std::shared_ptr<combat::WeaponEffect>>(&record); e && *e)
        return WriteNumber<combat::WeaponEffectField, combat::WeaponEffect, combat::WeaponEffectFieldValue>(
            combat::FindWeaponEffectField(name), **e, value, WeaponEffectFieldType::Int32, WeaponEffectFieldType::Float);
    return false;
}

// Looks only at which kind of record the variant holds, not whether it is null, so it can answer
// before anything is open.
bool IsIntegerNumberField(const NumberFieldRecord& record, const std::string& name) {
    if (std::holds_alternative<std::shared_ptr<combat::Weapon>>(record)) {
        auto* f = combat::FindWeaponField(name);
        return f && f->type == combat::WeaponFieldType::Int32;
    }
    if (std::holds_alternative<std::shared_ptr<combat::WeaponEffect>>(record)) {
        auto* f = combat::FindWeaponEffectField(name);
        return f && f->type == combat::WeaponEffectFieldType::Int32;
    }
    return false;
}

void CustomItemSliderField::Awake() {
    platform::Ref<CustomItemSliderField> self(this);
    if (inputField)
        inputField->onValueChanged.Subscribe([self](float) {
            if (auto* f = self.get(); f && !f->filling_) f->OnFieldChangeAction();
        });
    if (valueTextField)
        valueTextField->onEndEdit.Subscribe([self](const std::string& text) {
            if (auto* f = self.get(); f && !f->filling_) f->UpdateFieldFromInputField(text);
        });
}

// The record is fetched only here. If another one is opened while the field stays shown, the field
// keeps editing the earlier one until it is enabled again.
void CustomItemSliderField::OnEnable() {
    switch (target) {
    case CustomItemFieldTarget::CustomWeaponEffect: valueObject = EditedWeaponEffect(); break;
    case CustomItemFieldTarget::CustomWeapon: valueObject = EditedWeapon(); break;
    case CustomItemFieldTarget::CustomStatusEffect: break;  // no record of its own: keeps what it had
    }
    filling_ = true;
    PlaceSlider();
    RefreshShownText();
    filling_ = false;
}

// A missing record or field reads as 0.
float CustomItemSliderField::CurrentValue() const { return ReadNumberField(valueObject, propertyName).value_or(0); }

std::string CustomItemSliderField::ShownText(float value) const {
    // With divisor 100 and suffix "%", the value 0.25 is formatted as 25 and the suffix follows.
    return FormatNumber(value * sliderToValueDivisor, valueFormat) + valueSuffix;
}

// The slider spans the positions of the smallest and the largest value, so every position is a value of the
// range (a slider spanning minValue..maxValue itself would reach only a part of it whenever the divisor is
// not 1).
void CustomItemSliderField::PlaceSlider() {
    if (!inputField) return;
    const SliderScale s = scale();
    // The range is set before the position, so the position is never applied against the range of
    // an earlier record.
    inputField->minValue = s.SliderMin();
    inputField->maxValue = s.SliderMax();
    inputField->SetValueWithoutNotify(s.ValueToSlider(CurrentValue()));
}

void CustomItemSliderField::RefreshShownText() {
    if (valueTextField) valueTextField->SetTextWithoutNotify(ShownText(CurrentValue()));
}

void CustomItemSliderField::OnFieldChangeAction() {
    if (!inputField) return;
    WriteNumberField(valueObject, propertyName, scale().SliderToValue(inputField->value()));
    // Reads the record again instead of reusing the slider's number, so an integer field shows the
    // whole number it kept.
    RefreshShownText();
}

void CustomItemSliderField::UpdateFieldFromInputField(const std::string& input) {
    bool whole = inputField && inputField->wholeNumbers;
    // Text that cannot be parsed writes nothing, and the lines below put the stored value back in
    // the box.
    if (auto x = ParseTypedNumber(input, whole, valueSuffix)) WriteNumberField(valueObject, propertyName, scale().TypedToValue(*x));
    filling_ = true;
    // Moves the handle to the typed value without raising another change, which would write the
    // value a second time after rounding to a slider position.
    if (inputField) inputField->SetValueWithoutNotify(scale().ValueToSlider(CurrentValue()));
    RefreshShownText();
    filling_ = false;
}

}  // namespace wexo::itemcreator

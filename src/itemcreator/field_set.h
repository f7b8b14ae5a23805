#pragma once
// The fields of an editing window as authored data ("ItemCreator/Fields/<name>"): for each field its kind,
// property name, caption and tooltip, and for number fields the range, curve, display scale, format and
// suffix; for choice and sound fields the options (a sound field names a list of "ItemCreator/SoundOptions").
//
//   {"title": "Melee stats", "fields": [
//     {"kind": "number", "property": "playerDamage", "label": "Damage", "min": 0.5, "max": 20, "format": "0.0",
//      "tooltip": "Health an enemy loses per hit."},
//     {"kind": "choice", "property": "slashType", "label": "Swing", "options": [{"text": "Clockwise", "value": "CW"}]},
//     {"kind": "sound", "property": "sfxOnHit", "label": "Hit sound", "options": "oneShot"}]}
#include <string>
#include <string_view>
#include <vector>

#include "itemcreator/custom_item_field_target.h"
#include "platform/serialization/result.h"

namespace wexo::itemcreator {

struct FieldEntry {
    enum class Kind { Text, Choice, Number, Sound };
    Kind kind = Kind::Text;
    std::string property;
    std::string label;
    std::string tooltip;
    CustomItemFieldTarget target = CustomItemFieldTarget::CustomWeapon;
    // Number fields.
    float minValue = 0, maxValue = 1, exponent = 1, divisor = 1;
    std::string format = "0.0";
    std::string suffix;
    bool wholeNumbers = false;
    // Choice and sound fields.
    std::vector<DropdownOption> options;
    // Text fields.
    int characterLimit = 0;
};

struct FieldSet {
    std::string title;
    std::string note;  // a line under the title (may be empty)
    std::vector<FieldEntry> fields;
};

// Reads a field set. Fields that cannot work (an unknown property, a number field on a field that is no
// float or 32-bit integer, an empty or inverted range) are left out and reported in `problems`.
platform::Result<FieldSet> LoadFieldSet(std::string_view path, std::vector<std::string>* problems = nullptr);

}  // namespace wexo::itemcreator

#pragma once
// The Weapon's public fields by name, in declaration order: the serialized forms and the item creator's
// editor fields read and write weapons through this table.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "combat/weapon.h"

namespace wexo::combat {

enum class WeaponFieldType {
    Int32,
    Float,
    Bool,
    String,
    WeaponType,        // value held as its number (Int32 alternative)
    MultiweaponType,   // "
    SlashType,         // "
    Sprite,
    Template,          // template name (String alternative)
    WeaponEffectList,
    StatusEffectList,
    WeaponList,
};

using WeaponFieldValue = std::variant<int32_t, float, bool, std::string, platform::SpritePtr,
                                      std::vector<std::shared_ptr<WeaponEffect>>,
                                      std::vector<std::shared_ptr<StatusEffect>>,
                                      std::vector<std::shared_ptr<Weapon>>>;

struct WeaponField {
    std::string_view name;
    WeaponFieldType type;
    WeaponFieldValue (*read)(const Weapon&);
    // False (and the weapon unchanged) when the value is of another type or names no enumeration value.
    bool (*write)(Weapon&, const WeaponFieldValue&);
};

// Every field in declaration order (the class constants are not fields).
std::span<const WeaponField> WeaponFieldTable();
const WeaponField* FindWeaponField(std::string_view name);

}  // namespace wexo::combat

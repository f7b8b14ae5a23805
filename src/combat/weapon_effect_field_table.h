#pragma once
// The WeaponEffect's public fields by name, in declaration order: the serialized forms and the item
// creator's effect editor read and write effects through this table.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "combat/weapon_effect.h"

namespace wexo::combat {

enum class WeaponEffectFieldType {
    Int32,
    Float,
    Bool,
    String,
    SpawnType,       // value held as its number (Int32 alternative)
    EffectType,      // "
    SpreadType,      // "
    SpreadStart,     // "
    OnHitSpawnType,  // "
    Weapon,
    WeaponEffectList,
};

using WeaponEffectFieldValue = std::variant<int32_t, float, bool, std::string, std::shared_ptr<Weapon>,
                                            std::vector<std::shared_ptr<WeaponEffect>>>;

struct WeaponEffectField {
    std::string_view name;
    WeaponEffectFieldType type;
    WeaponEffectFieldValue (*read)(const WeaponEffect&);
    // False (and the effect unchanged) when the value is of another type or names no enumeration value.
    bool (*write)(WeaponEffect&, const WeaponEffectFieldValue&);
};

std::span<const WeaponEffectField> WeaponEffectFieldTable();
const WeaponEffectField* FindWeaponEffectField(std::string_view name);

}  // namespace wexo::combat

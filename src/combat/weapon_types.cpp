/*
 * Converts the weapon enumerations to and from text and numbers, answering nullopt for unknown
 * input instead of a default. The FromName functions compare against the texts of the Name
 * functions, so each spelling stands in one place; a new enumerator needs its case there, a place
 * in the FromName list and a pass in FromNumber.
 */
#include "combat/weapon_types.h"

namespace wexo::combat {

const char* WeaponTypeName(WeaponType v) {
    switch (v) {
    case WeaponType::MeleeSlash: return "MeleeSlash";
    case WeaponType::Projectile: return "Projectile";
    case WeaponType::Multiweapon: return "Multiweapon";
    }
    return "?";
}
const char* MultiweaponTypeName(MultiweaponType v) {
    switch (v) {
    case MultiweaponType::Ordered: return "Ordered";
    case MultiweaponType::Randomized: return "Randomized";
    case MultiweaponType::AllAtOnce: return "AllAtOnce";
    }
    return "?";
}
const char* SlashTypeName(SlashType v) {
    switch (v) {
    case SlashType::CCW: return "CCW";
    case SlashType::CW: return "CW";
    }
    return "?";
}

// The values have gaps, so a range check would not do: 3 gives Projectile, 4 gives nullopt.
std::optional<WeaponType> WeaponTypeFromNumber(int64_t n) {
    if (n == 0 || n == 3 || n == 5) return static_cast<WeaponType>(n);
    return std::nullopt;
}
// The check runs on the full 64-bit number before the cast; narrowed first, 4294967296 could turn
// into 0 and pass as Ordered.
std::optional<MultiweaponType> MultiweaponTypeFromNumber(int64_t n) {
    if (n >= 0 && n <= 2) return static_cast<MultiweaponType>(n);
    return std::nullopt;
}
std::optional<SlashType> SlashTypeFromNumber(int64_t n) {
    if (n == 0 || n == 1) return static_cast<SlashType>(n);
    return std::nullopt;
}

// The match is exact, case included: "projectile" gives nullopt.
std::optional<WeaponType> WeaponTypeFromName(std::string_view name) {
    for (auto v : {WeaponType::MeleeSlash, WeaponType::Projectile, WeaponType::Multiweapon})
        if (name == WeaponTypeName(v)) return v;
    return std::nullopt;
}
std::optional<MultiweaponType> MultiweaponTypeFromName(std::string_view name) {
    for (auto v : {MultiweaponType::Ordered, MultiweaponType::Randomized, MultiweaponType::AllAtOnce})
        if (name == MultiweaponTypeName(v)) return v;
    return std::nullopt;
}
std::optional<SlashType> SlashTypeFromName(std::string_view name) {
    for (auto v : {SlashType::CCW, SlashType::CW})
        if (name == SlashTypeName(v)) return v;
    return std::nullopt;
}

}  // namespace wexo::combat

/*
 * Gives name-based access to the members of a Weapon. F builds each table row from a member
 * pointer, so its read and write functions are made at compile time and callers need only a
 * WeaponFieldValue. A caller looks a row up by name or walks the whole table, then calls the row's
 * read or write on a weapon. The table is constant, so lookups share no changing state.
 */
#include "combat/weapon_field_table.h"

#include <type_traits>

namespace wexo::combat {
namespace {

// The lookup is chosen from T at compile time. An enumeration without a branch of its own lands on
// the SlashType lookup, so a new one in Weapon needs a branch here or its numbers are checked
// against the wrong set.
template <class T>
bool ValidEnum(int32_t n) {
    if constexpr (std::is_same_v<T, WeaponType>) return WeaponTypeFromNumber(n).has_value();
    else if constexpr (std::is_same_v<T, MultiweaponType>) return MultiweaponTypeFromNumber(n).has_value();
    else return SlashTypeFromNumber(n).has_value();
}

// The member pointer is a template argument, so each member gets a plain function that fits the
// pointer in WeaponField::read.
template <auto M>
WeaponFieldValue Read(const Weapon& w) {
    using T = std::decay_t<decltype(w.*M)>;
    // The variant has no alternative for enumerations, so they travel as their number.
    if constexpr (std::is_enum_v<T>) return static_cast<int32_t>(w.*M);
    else return WeaponFieldValue(w.*M);
}

template <auto M>
bool Write(Weapon& w, const WeaponFieldValue& value) {
    using T = std::decay_t<decltype(w.*M)>;
    if constexpr (std::is_enum_v<T>) {
        auto* n = std::get_if<int32_t>(&value);
        // The cast below would accept a number that names no value, so it is checked first. A null
        // n ends the test before it is dereferenced.
        if (!n || !ValidEnum<T>(*n)) return false;
        w.*M = static_cast<T>(*n);
        return true;
    } else {
        // Only the exact alternative matches and nothing is converted: an int32_t 2 offered to the
        // float moveSpeed is refused, not stored as 2.0.
        auto* v = std::get_if<T>(&value);
        if (!v) return false;
        w.*M = *v;
        return true;
    }
}

// Nothing compares the type tag with the member's C++ type, so a row's tag must be kept in step
// with the member by hand.
template <auto M>
constexpr WeaponField F(std::string_view name, WeaponFieldType type) {
    return {name, type, &Read<M>, &Write<M>};
}

using T = WeaponFieldType;
const WeaponField kFields[] = {
    F<&Weapon::weaponType>("weaponType", T::WeaponType),
    F<&Weapon::description>("description", T::String),
    F<&Weapon::artwork>("artwork", T::Sprite),
    F<&Weapon::degreesRotated>("degreesRotated", T::Int32),
    F<&Weapon::flipX>("flipX", T::Bool),
    F<&Weapon::sizeMultiplier>("sizeMultiplier", T::Float),
    F<&Weapon::staysUpright>("staysUpright", T::Bool),
    F<&Weapon::moveSpeed>("moveSpeed", T::Float),
    F<&Weapon::knockback>("knockback", T::Float),
    F<&Weapon::enemyDamage>("enemyDamage", T::Int32),
    F<&Weapon::playerDamage>("playerDamage", T::Float),
    F<&Weapon::cooldown>("cooldown", T::Float),
    F<&Weapon::prefab>("prefab", T::Template),
    F<&Weapon::ignoreAugmentations>("ignoreAugmentations", T::Bool),
    F<&Weapon::diesOnHit>("diesOnHit", T::Bool),
    F<&Weapon::collidesWithPlayer>("collidesWithPlayer", T::Bool),
    F<&Weapon::collidesWithPlayerProjectiles>("collidesWithPlayerProjectiles", T::Bool),
    F<&Weapon::ignoreSelfKnockback>("ignoreSelfKnockback", T::Bool),
    F<&Weapon::weaponEffects>("weaponEffects", T::WeaponEffectList),
    F<&Weapon::statusEffects>("statusEffects", T::StatusEffectList),
    F<&Weapon::sfxWhileFiring>("sfxWhileFiring", T::String),
    F<&Weapon::sfxOnCreate>("sfxOnCreate", T::String),
    F<&Weapon::sfxWhileAlive>("sfxWhileAlive", T::String),
    F<&Weapon::sfxOnHit>("sfxOnHit", T::String),
    F<&Weapon::sfxOnDeath>("sfxOnDeath", T::String),
    F<&Weapon::speedOfSwing>("speedOfSwing", T::Float),
    F<&Weapon::radius>("radius", T::Float),
    F<&Weapon::halfArcLength>("halfArcLength", T::Float),
    F<&Weapon::arcOffset>("arcOffset", T::Int32),
    F<&Weapon::slashType>("slashType", T::SlashType),
    F<&Weapon::rotateWithParent>("rotateWithParent", T::Bool),
    F<&Weapon::stabDistance>("stabDistance", T::Float),
    F<&Weapon::stabSpeed>("stabSpeed", T::Float),
    F<&Weapon::launchVelocity>("launchVelocity", T::Float),
    F<&Weapon::linearDrag>("linearDrag", T::Float),
    F<&Weapon::secondsToLive>("secondsToLive", T::Float),
    F<&Weapon::rotationSpeed>("rotationSpeed", T::Float),
    F<&Weapon::spawnDistance>("spawnDistance", T::Float),
    F<&Weapon::stickInFirstHit>("stickInFirstHit", T::Bool),
    F<&Weapon::changeDirectionOnHit>("changeDirectionOnHit", T::Bool),
    F<&Weapon::useOldCollision>("useOldCollision", T::Bool),
    F<&Weapon::multiweapons>("multiweapons", T::WeaponList),
    F<&Weapon::multiweaponType>("multiweaponType", T::MultiweaponType),
    F<&Weapon::multiweaponIndexPersists>("multiweaponIndexPersists", T::Bool),
};

}  // namespace

std::span<const WeaponField> WeaponFieldTable() { return kFields; }

const WeaponField* FindWeaponField(std::string_view name) {
    // Compares the exact text, upper and lower case included. The pointer returned leads into the
    // static table, so it can be kept and must not be deleted.
    for (const auto& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace wexo::combat

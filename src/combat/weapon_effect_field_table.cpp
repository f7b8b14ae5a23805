/*
 * Builds the table that ties a weapon effect field's name to its type and to a pair of plain
 * functions that read and write it. Read and Write are templates over a member pointer, so F can
 * make both from one entry of kFields. Enumerations pass through as int32_t numbers, which Write
 * checks against the name lists before it stores them.
 */
#include "combat/weapon_effect_field_table.h"

#include <type_traits>

namespace wexo::combat {
namespace {

// The last branch takes whatever is left. An enumeration added without a branch of its own fails
// to compile there, because the span types differ.
template <class E>
std::span<const EnumEntry<E>> NamesOf() {
    if constexpr (std::is_same_v<E, SpawnType>) return SpawnTypeNames();
    else if constexpr (std::is_same_v<E, EffectType>) return EffectTypeNames();
    else if constexpr (std::is_same_v<E, SpreadType>) return SpreadTypeNames();
    else if constexpr (std::is_same_v<E, SpreadStart>) return SpreadStartNames();
    else return OnHitSpawnTypeNames();
}

template <auto M>
WeaponEffectFieldValue Read(const WeaponEffect& e) {
    using T = std::decay_t<decltype(e.*M)>;
    // The variant has no enumeration alternatives, so the value leaves as its number.
    if constexpr (std::is_enum_v<T>) return static_cast<int32_t>(e.*M);
    else return WeaponEffectFieldValue(e.*M);
}

template <auto M>
bool Write(WeaponEffect& e, const WeaponEffectFieldValue& value) {
    using T = std::decay_t<decltype(e.*M)>;
    if constexpr (std::is_enum_v<T>) {
        auto* n = std::get_if<int32_t>(&value);
        // get_if gives null for any other alternative, and the number must also have a name: for
        // SpawnType 0 and 1 pass, while 2 is refused.
        if (!n || !EnumFromNumber(NamesOf<T>(), *n)) return false;
        e.*M = static_cast<T>(*n);
        return true;
    } else {
        // Nothing is converted between alternatives: an int32_t offered to a float field is
        // refused.
        auto* v = std::get_if<T>(&value);
        if (!v) return false;
        e.*M = *v;
        return true;
    }
}

template <auto M>
constexpr WeaponEffectField F(std::string_view name, WeaponEffectFieldType type) {
    return {name, type, &Read<M>, &Write<M>};
}

using T = WeaponEffectFieldType;
using E = WeaponEffect;
// ToJson writes its keys in this order. The type must agree with the member beside it, because
// ToJson picks the variant alternative by type and std::get throws when another one is held.
const WeaponEffectField kFields[] = {
    F<&E::effectName>("effectName", T::String),
    F<&E::GUID>("GUID", T::String),
    F<&E::spawnType>("spawnType", T::SpawnType),
    F<&E::effectType>("effectType", T::EffectType),
    F<&E::randomWeaponEffects>("randomWeaponEffects", T::WeaponEffectList),
    F<&E::spawnWeapon>("spawnWeapon", T::Weapon),
    F<&E::numberSpawned>("numberSpawned", T::Int32),
    F<&E::spawnStartDistance>("spawnStartDistance", T::Float),
    F<&E::spawnMovementToParent>("spawnMovementToParent", T::Float),
    F<&E::spreadType>("spreadType", T::SpreadType),
    F<&E::spreadMaxAngle>("spreadMaxAngle", T::Float),
    F<&E::spreadStart>("spreadStart", T::SpreadStart),
    F<&E::spreadStartAngle>("spreadStartAngle", T::Float),
    F<&E::timeUntilEffect>("timeUntilEffect", T::Float),
    F<&E::generationSpeed>("generationSpeed", T::Float),
    F<&E::startImmediately>("startImmediately", T::Bool),
    F<&E::onHitSpawnType>("onHitSpawnType", T::OnHitSpawnType),
    F<&E::onlyActivatesOnce>("onlyActivatesOnce", T::Bool),
    F<&E::triggerOnEnemy>("triggerOnEnemy", T::Bool),
    F<&E::triggerOnPlayer>("triggerOnPlayer", T::Bool),
    F<&E::triggerOnProjectile>("triggerOnProjectile", T::Bool),
    F<&E::triggerOnBlock>("triggerOnBlock", T::Bool),
    F<&E::triggerOnEnemyProjectile>("triggerOnEnemyProjectile", T::Bool),
    F<&E::ignoreWeaponStartVelocity>("ignoreWeaponStartVelocity", T::Bool),
};

}  // namespace

std::span<const WeaponEffectField> WeaponEffectFieldTable() { return kFields; }

// The match is exact, including upper and lower case. The pointer refers to the static table, so
// callers may keep it.
const WeaponEffectField* FindWeaponEffectField(std::string_view name) {
    for (const auto& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace wexo::combat

/*
 * Describes the serialized weapon and effect records as tables, so that code can walk their
 * members in order instead of naming each field. An entry pairs the stored name with a kind and,
 * for plain kinds, a pointer to member that reaches the value in whichever instance is at hand.
 * Enumerations go through a getter, a setter and a validity test instead, and Special entries
 * carry a name alone. Each table is built on the first call of its function and shared read-only
 * from then on.
 */
#include "itemcreator/serialized_form_members.h"

#include <type_traits>

#include "combat/weapon_effect.h"
#include "combat/weapon_types.h"

namespace wexo::itemcreator {
namespace {

// Each of these helpers sets the kind and the one pointer that belongs to it, so the kind has to
// be checked before a pointer is used. The pointer's type is checked at compile time: F on an
// int32_t field does not build.
template <class T> FormMember<T> S(const char* n, std::string T::*p) { FormMember<T> x{FormMember<T>::Str, n}; x.s = p; return x; }
template <class T> FormMember<T> I(const char* n, int32_t T::*p) { FormMember<T> x{FormMember<T>::I32, n}; x.i = p; return x; }
template <class T> FormMember<T> F(const char* n, float T::*p) { FormMember<T> x{FormMember<T>::F32, n}; x.f = p; return x; }
template <class T> FormMember<T> B(const char* n, bool T::*p) { FormMember<T> x{FormMember<T>::Bool, n}; x.b = p; return x; }
template <class T> FormMember<T> L(const char* n, std::vector<std::string> T::*p) { FormMember<T> x{FormMember<T>::StrList, n}; x.l = p; return x; }
// There is no pointer to follow here, so code that walks a table has to recognise a Special member
// by its name. T cannot be deduced from the name and must be spelled out, as in X<W>("combos").
template <class T> FormMember<T> X(const char* n) { return FormMember<T>{FormMember<T>::Special, n}; }

// An enumeration member, held as the enumeration itself or as its number.
template <class T, auto M>
int32_t EnumGet(const T& t) { return static_cast<int32_t>(t.*M); }
// The cast goes to the field's own type, so one template serves a field declared as an enumeration
// and one declared as int32_t. No range is checked: a number from outside has to pass validEnum
// before it is stored.
template <class T, auto M>
void EnumSet(T& t, int32_t v) { t.*M = static_cast<std::remove_cvref_t<decltype(t.*M)>>(v); }
// The field is a template argument, not a parameter, because the getter and setter are plain
// functions with no room for a captured pointer; each field gets its own pair. `cls` is only
// carried along as a name and plays no part in reading, writing or validating.
template <class T, auto M>
FormMember<T> E(const char* n, const char* cls, bool (*valid)(int32_t)) {
    FormMember<T> x{FormMember<T>::Enum, n};
    x.enumClass = cls;
    x.getEnum = &EnumGet<T, M>;
    x.setEnum = &EnumSet<T, M>;
    x.validEnum = valid;
    return x;
}

// A number is valid when combat's own conversion yields a value, so this test and the two below
// follow that conversion and need no range here.
bool ValidWeaponType(int32_t n) { return combat::WeaponTypeFromNumber(n).has_value(); }
bool ValidSlashType(int32_t n) { return combat::SlashTypeFromNumber(n).has_value(); }
bool ValidMultiweaponType(int32_t n) { return combat::MultiweaponTypeFromNumber(n).has_value(); }
// The effect enumerations run from 0 without gaps.
template <class Enum, Enum Last>
bool UpTo(int32_t n) { return n >= 0 && n <= static_cast<int32_t>(Last); }

}  // namespace

// "name" and "Name" are two separate members, so names must be compared with case. Four entries
// are Special: "weapon", "craftItem", "customSpriteDatas" and "combos".
const std::vector<FormMember<CustomWeapon_SERIALIZEABLE>>& CustomWeaponFormMembers() {
    using W = CustomWeapon_SERIALIZEABLE;
    // A local static is initialised once, even when several threads make the first call, and the
    // returned reference stays good until program exit.
    static const std::vector<FormMember<W>> table = {
        S<W>("name", &W::name), I<W>("hideFlags", &W::hideFlags), B<W>("IsActivated", &W::IsActivated),
        X<W>("weapon"), X<W>("craftItem"), X<W>("customSpriteDatas"), S<W>("GUID", &W::GUID),
        I<W>("powerBudget", &W::powerBudget), S<W>("Name", &W::Name), X<W>("combos"),
    };
    return table;
}

// Effects, status effects and multiweapons are lists of strings here, not nested records, so
// walking this table does not descend into another weapon. Only "artwork" is Special.
const std::vector<FormMember<Weapon_SERIALIZEABLE>>& WeaponFormMembers() {
    using W = Weapon_SERIALIZEABLE;
    // The compiler does not compare a name with its pointer: "radius" paired with
    // &W::halfArcLength would build and put one field's value under the other's key. Check both
    // halves when adding a line.
    static const std::vector<FormMember<W>> table = {
        S<W>("name", &W::name),
        I<W>("hideFlags", &W::hideFlags),
        E<W, &W::weaponType>("weaponType", "Weapon+WeaponType", ValidWeaponType),
        S<W>("description", &W::description),
        X<W>("artwork"),
        I<W>("degreesRotated", &W::degreesRotated),
        B<W>("flipX", &W::flipX),
        F<W>("sizeMultiplier", &W::sizeMultiplier),
        B<W>("staysUpright", &W::staysUpright),
        F<W>("moveSpeed", &W::moveSpeed),
        F<W>("knockback", &W::knockback),
        I<W>("enemyDamage", &W::enemyDamage),
        F<W>("playerDamage", &W::playerDamage),
        F<W>("cooldown", &W::cooldown),
        S<W>("prefab", &W::prefab),
        B<W>("ignoreAugmentations", &W::ignoreAugmentations),
        B<W>("diesOnHit", &W::diesOnHit),
        B<W>("collidesWithPlayer", &W::collidesWithPlayer),
        B<W>("collidesWithPlayerProjectiles", &W::collidesWithPlayerProjectiles),
        B<W>("ignoreSelfKnockback", &W::ignoreSelfKnockback),
        L<W>("weaponEffects", &W::weaponEffects),
        L<W>("statusEffects", &W::statusEffects),
        S<W>("sfxWhileFiring", &W::sfxWhileFiring),
        S<W>("sfxOnCreate", &W::sfxOnCreate),
        S<W>("sfxWhileAlive", &W::sfxWhileAlive),
        S<W>("sfxOnHit", &W::sfxOnHit),
        S<W>("sfxOnDeath", &W::sfxOnDeath),
        F<W>("speedOfSwing", &W::speedOfSwing),
        F<W>("radius", &W::radius),
        F<W>("halfArcLength", &W::halfArcLength),
        I<W>("arcOffset", &W::arcOffset),
        E<W, &W::slashType>("slashType", "Weapon+SlashType", ValidSlashType),
        B<W>("rotateWithParent", &W::rotateWithParent),
        F<W>("stabDistance", &W::stabDistance),
        F<W>("stabSpeed", &W::stabSpeed),
        F<W>("launchVelocity", &W::launchVelocity),
        F<W>("linearDrag", &W::linearDrag),
        F<W>("secondsToLive", &W::secondsToLive),
        F<W>("rotationSpeed", &W::rotationSpeed),
        F<W>("spawnDistance", &W::spawnDistance),
        B<W>("stickInFirstHit", &W::stickInFirstHit),
        B<W>("changeDirectionOnHit", &W::changeDirectionOnHit),
        B<W>("useOldCollision", &W::useOldCollision),
        L<W>("multiweapons", &W::multiweapons),
        E<W, &W::multiweaponType>("multiweaponType", "Weapon+MultiweaponType", ValidMultiweaponType),
        B<W>("multiweaponIndexPersists", &W::multiweaponIndexPersists),
    };
    return table;
}

// No entry is Special, so the kinds alone are enough to handle this record. It opens with
// "effectName" and "GUID" before "name", unlike the other two tables; entry order is part of the
// form and should not be tidied.
const std::vector<FormMember<WeaponEffect_SERIALIZEABLE>>& WeaponEffectFormMembers() {
    using W = WeaponEffect_SERIALIZEABLE;
    using namespace combat;
    // UpTo takes the last enumerator as its upper end: UpTo<EffectType, EffectType::OnDeath>
    // accepts 0 up to the number of OnDeath and refuses -1. An enumerator added after the last one
    // is refused until it is named here.
    static const std::vector<FormMember<W>> table = {
        S<W>("effectName", &W::effectName),
        S<W>("GUID", &W::GUID),
        S<W>("name", &W::name),
        I<W>("hideFlags", &W::hideFlags),
        E<W, &W::spawnType>("spawnType", "WeaponEffect+SpawnType", UpTo<SpawnType, SpawnType::Random>),
        E<W, &W::effectType>("effectType", "WeaponEffect+EffectType", UpTo<EffectType, EffectType::OnDeath>),
        L<W>("randomWeaponEffects", &W::randomWeaponEffects),
        S<W>("spawnWeapon", &W::spawnWeapon),
        I<W>("numberSpawned", &W::numberSpawned),
        F<W>("spawnStartDistance", &W::spawnStartDistance),
        F<W>("spawnMovementToParent", &W::spawnMovementToParent),
        E<W, &W::spreadType>("spreadType", "WeaponEffect+SpreadType", UpTo<SpreadType, SpreadType::EvenFilled>),
        F<W>("spreadMaxAngle", &W::spreadMaxAngle),
        E<W, &W::spreadStart>("spreadStart", "WeaponEffect+SpreadStart", UpTo<SpreadStart, SpreadStart::FixedToItem>),
        F<W>("spreadStartAngle", &W::spreadStartAngle),
        F<W>("timeUntilEffect", &W::timeUntilEffect),
        F<W>("generationSpeed", &W::generationSpeed),
        B<W>("startImmediately", &W::startImmediately),
        E<W, &W::onHitSpawnType>("onHitSpawnType", "WeaponEffect+OnHitSpawnType",
                                 UpTo<OnHitSpawnType, OnHitSpawnType::UseSelfRotation>),
        B<W>("onlyActivatesOnce", &W::onlyActivatesOnce),
        B<W>("triggerOnEnemy", &W::triggerOnEnemy),
        B<W>("triggerOnPlayer", &W::triggerOnPlayer),
        B<W>("triggerOnProjectile", &W::triggerOnProjectile),
        B<W>("triggerOnBlock", &W::triggerOnBlock),
        B<W>("triggerOnEnemyProjectile", &W::triggerOnEnemyProjectile),
        B<W>("ignoreWeaponStartVelocity", &W::ignoreWeaponStartVelocity),
    };
    return table;
}

}  // namespace wexo::itemcreator

// Equipment applied to weapons: the copy the hero actually fires.
#include <map>
#include <set>

#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "store/equipment.h"

namespace wexo::combat {

namespace {

using EquipmentList = std::vector<std::shared_ptr<store::Equipment>>;

// One walk over a weapon and everything it reaches. Records reached twice share one augmented copy;
// a record met again while it is still being copied (a cycle) is left as it is, which ends the walk.
class Augmenter {
public:
    // Keeps a reference to the list, which must therefore outlive the augmenter. The entry points
    // below use a temporary within one expression, so it does.
    explicit Augmenter(const EquipmentList& equipment) : equipment_(equipment) {}

    std::shared_ptr<combat::Weapon> Augment(const std::shared_ptr<combat::Weapon>& original) {
        if (!original) return nullptr;
        if (auto it = weapons_.find(original.get()); it != weapons_.end()) return it->second;
        if (!inProgress_.insert(original.get()).second) return original;
        // The copy is shallow: its lists still point to the original's members and effects. They
        // are replaced by copies below, never edited in place, because other weapons may share
        // them.
        auto copy = std::make_shared<combat::Weapon>(*original);
        // The flag shields only this weapon's own numbers. Members and effects are still walked,
        // each weapon following its own flag.
        if (!original->ignoreAugmentations)
            for (const auto& e : equipment_)
                if (e) Apply(*e, *copy);
        for (size_t i = 0; i < copy->multiweapons.size(); ++i) copy->multiweapons[i] = Augment(original->multiweapons[i]);
        for (size_t i = 0; i < copy->weaponEffects.size(); ++i) copy->weaponEffects[i] = AugmentEffect(original->weaponEffects[i]);
        inProgress_.erase(original.get());
        // Stored only once complete. Until then the lookup above must miss, so that a cycle is
        // caught by inProgress_.
        weapons_[original.get()] = copy;
        return copy;
    }

    std::shared_ptr<WeaponEffect> AugmentEffect(const std::shared_ptr<WeaponEffect>& original) {
        if (!original) return nullptr;
        if (auto it = effects_.find(original.get()); it != effects_.end()) return it->second;
        if (!inProgress_.insert(original.get()).second) return original;
        auto copy = std::make_shared<WeaponEffect>(*original);
        // An effect's own values are copied unchanged; equipment reaches it only through the
        // weapon it spawns and the effects it can pick from.
        if (copy->spawnWeapon) copy->spawnWeapon = Augment(original->spawnWeapon);
        for (size_t i = 0; i < copy->randomWeaponEffects.size(); ++i)
            copy->randomWeaponEffects[i] = AugmentEffect(original->randomWeaponEffects[i]);
        inProgress_.erase(original.get());
        effects_[original.get()] = copy;
        return copy;
    }

private:
    // The weapon's own numbers, in this order; the damage adder comes before its multiplier.
    static void Apply(const store::Equipment& e, combat::Weapon& w) {
        w.sizeMultiplier *= e.sizeMultiplierMult;
        w.moveSpeed *= e.moveSpeedMult;
        w.knockback *= e.knockBackMult;
        // Damage 10 with an adder of 5 and a multiplier of 2 gives (10 + 5) * 2 = 30, not 25. A
        // second piece works on that 30, so the order of the equipment list can change the result.
        w.playerDamage = (w.playerDamage + e.playerDamageAdd) * e.playerDamageMult;
        w.cooldown *= e.cooldownMult;
        w.speedOfSwing *= e.speedOfSwingMult;
        w.radius *= e.radiusMult;
        w.halfArcLength *= e.halfArcLengthMult;
        w.stabDistance *= e.stabDistanceMult;
        w.stabSpeed *= e.stabSpeedMult;
        w.launchVelocity *= e.launchVelocityMult;
        w.linearDrag *= e.linearDragMult;
        w.secondsToLive *= e.secondsToLiveMult;
        w.rotationSpeed *= e.rotationSpeedMult;
    }

    const EquipmentList& equipment_;
    std::map<const void*, std::shared_ptr<combat::Weapon>> weapons_;
    std::map<const void*, std::shared_ptr<WeaponEffect>> effects_;
    // One set serves weapons and effects alike, so a loop from a weapon through its effect back to
    // the same weapon is noticed.
    std::set<const void*> inProgress_;
};

}  // namespace

std::shared_ptr<Weapon> Weapon::GetAugmentedWeapon(const std::shared_ptr<Weapon>& originalWeapon,
                                                   const EquipmentList& equipment) {
    // Each call starts with empty maps, so copies are shared within one walk but not between two
    // calls.
    return Augmenter(equipment).Augment(originalWeapon);
}

std::shared_ptr<WeaponEffect> WeaponEffect::GetAugmentedWeaponEffect(const std::shared_ptr<WeaponEffect>& originalWeaponEffect,
                                                                     const EquipmentList& equipment) {
    return Augmenter(equipment).AugmentEffect(originalWeaponEffect);
}

}  // namespace wexo::combat

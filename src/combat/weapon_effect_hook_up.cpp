// Restoring a custom effect's references after it was rebuilt from its stored form.
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/serialized_forms.h"
#include "progress/player_data.h"

namespace wexo::combat {

void WeaponEffect::HookUpReferencesFromSerialized(const itemcreator::WeaponEffect_SERIALIZEABLE& s) {
    HookUpReferencesFromSerialized(s, progress::PlayerData::ActiveData());
}

void WeaponEffect::HookUpReferencesFromSerialized(const itemcreator::WeaponEffect_SERIALIZEABLE& s,
                                                  const progress::PlayerData* record) {
    // Comes before the check for a record, so the weapon is looked up even without one. The
    // candidates live only in a record and stay empty then.
    spawnWeapon = itemcreator::WeaponOfItem(s.spawnWeapon, record);
    // Makes a second call replace the candidates instead of adding them again.
    randomWeaponEffects.clear();
    if (!record) return;
    for (const auto& guid : s.randomWeaponEffects) {
        auto it = record->customWeaponEffects.find(guid);
        // Skipped entries leave no gap, so positions here may differ from those in the stored
        // list.
        if (it != record->customWeaponEffects.end() && it->second) randomWeaponEffects.push_back(it->second);
    }
}

}  // namespace wexo::combat

/*
 * Finds references in a player's record that no longer resolve, mends them in memory and stores
 * the changed items again. Each pass gathers what it changed and calls the record's save methods
 * after its loop, so the map being walked is not touched by them midway. Both public functions
 * prune their lists through the same helper.
 */
#include "itemcreator/weapon_references.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "crafting/catalogue.h"
#include "itemcreator/custom_weapon.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::itemcreator {

namespace {
bool Exists(const std::string& itemId) { return crafting::Catalogue::CraftItemExists(itemId); }

// Removes, from the last entry to the first, what `gone` says is gone; answers whether anything went.
template <class T, class F>
bool RemoveFromBack(std::vector<T>& list, F gone) {
    bool changed = false;
    // The test comes before the decrement, so an empty list is skipped and the wrapped counter is
    // not used. Going backwards, an erase shifts just the entries already visited: with 3 entries,
    // i takes 2, 1, 0.
    for (size_t i = list.size(); i-- > 0;) {
        if (gone(list[i])) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    return changed;
}
}  // namespace

ReferenceRepairs ValidateAllWeaponReferences(progress::PlayerData& record) {
    ReferenceRepairs repairs;
    std::vector<std::shared_ptr<combat::WeaponEffect>> repointed;
    for (auto& [guid, effect] : record.customWeaponEffects) {
        if (!effect) continue;
        // An effect with no spawn weapon at all fails this test too and receives the default
        // weapon.
        if (effect->spawnWeapon && Exists(effect->spawnWeapon->name)) continue;
        platform::LogInfoF("Effect {} spawned a weapon that is gone; it spawns the default weapon now", guid);
        effect->spawnWeapon = combat::Weapon::GetDefaultWeapon();
        repointed.push_back(effect);
    }
    for (auto& effect : repointed) record.SaveCustomWeaponEffect(effect, true);
    repairs.effectsRepointed = static_cast<int>(repointed.size());

    std::vector<std::shared_ptr<CustomWeapon>> repaired;
    for (auto& [guid, cw] : record.customWeapons) {
        if (!cw) continue;
        bool changed = false;
        if (cw->combos)
            changed |= RemoveFromBack(*cw->combos, [](const crafting::CraftItemCombo& c) {
                return !Exists(c.item1Id) || !Exists(c.item2Id);
            });
        if (cw->weapon) {
            // `|=` makes the call whatever `changed` already holds, so a repair in one list does
            // not keep the next from being pruned.
            changed |= RemoveFromBack(cw->weapon->multiweapons, [](const std::shared_ptr<combat::Weapon>& m) {
                return !m || !Exists(m->name);
            });
            // An effect counts as present when its GUID is a key of the record's effect map; the
            // catalogue is not asked.
            changed |= RemoveFromBack(cw->weapon->weaponEffects, [&](const std::shared_ptr<combat::WeaponEffect>& e) {
                return !e || record.customWeaponEffects.count(e->GUID) == 0;
            });
        }
        if (changed) repaired.push_back(cw);
    }
    for (auto& cw : repaired) {
        platform::LogInfoF("Custom weapon {} referred to items that are gone; repaired", cw->GUID);
        record.SaveCustomWeapon(cw, true);
    }
    repairs.weaponsRepaired = static_cast<int>(repaired.size());
    return repairs;
}

int DeleteCustomWeaponEffectEverywhere(progress::PlayerData& record, const combat::WeaponEffect& effect) {
    const std::string guid = effect.GUID;  // the effect may go with the map entry
    record.DeleteCustomWeaponEffect(effect);
    std::vector<std::shared_ptr<CustomWeapon>> changed;
    for (auto& [key, cw] : record.customWeapons) {
        if (!cw || !cw->weapon) continue;
        // Null entries stay in the list here, unlike in the validation above; a weapon counts as
        // changed when an entry with this GUID went.
        if (RemoveFromBack(cw->weapon->weaponEffects,
                           [&](const std::shared_ptr<combat::WeaponEffect>& e) { return e && e->GUID == guid; }))
            changed.push_back(cw);
    }
    for (auto& cw : changed) record.SaveCustomWeapon(cw, true);
    return static_cast<int>(changed.size());
}

}  // namespace wexo::itemcreator

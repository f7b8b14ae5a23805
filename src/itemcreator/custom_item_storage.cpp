// The active record's six custom-item maps: storing and deleting keep the live and the stored side in step,
// and the rebuild after a load turns the stored side into live records again.
#include <utility>
#include <vector>

#include "combat/status_effect.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/serialized_forms.h"
#include "platform/serialization/guid.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::progress {

using itemcreator::CustomWeapon;
using itemcreator::CustomWeapon_SERIALIZEABLE;
using itemcreator::WeaponEffect_SERIALIZEABLE;

void PlayerData::SaveCustomWeapon(const std::shared_ptr<CustomWeapon>& cw, bool serialize) {
    if (!cw || cw->GUID.empty()) {
        platform::LogWarning("A custom weapon without a GUID cannot be stored");
        return;
    }
    customWeapons[cw->GUID] = cw;
    if (serialize) customWeapons_Serialized[cw->GUID] = CustomWeapon_SERIALIZEABLE::SerializeWeapon(*cw);
}

void PlayerData::SaveCustomWeaponEffect(const std::shared_ptr<combat::WeaponEffect>& e, bool serialize) {
    if (!e) return;
    customWeaponEffects[e->GUID] = e;
    if (serialize) customWeaponEffects_Serialized[e->GUID] = WeaponEffect_SERIALIZEABLE::SerializeWeaponEffect(*e);
}

void PlayerData::SaveCustomStatusEffect(const std::shared_ptr<combat::StatusEffect>& s, bool serialize) {
    if (!s) return;
    customStatusEffects[s->name] = s;
    if (serialize) customStatusEffects_Serialized[s->name] = nullptr;  // always an empty entry
}

void PlayerData::DeleteCustomWeapon(const CustomWeapon& cw) {
    const std::string guid = cw.GUID;  // cw may be the very record the map releases
    customWeapons.erase(guid);
    customWeapons_Serialized.erase(guid);
}

void PlayerData::DeleteCustomWeaponEffect(const combat::WeaponEffect& e) {
    const std::string guid = e.GUID;
    customWeaponEffects.erase(guid);
    customWeaponEffects_Serialized.erase(guid);
}

// Custom status effects are names only; there is nothing to delete.
void PlayerData::DeleteCustomStatusEffect(const combat::StatusEffect&) {}

void PlayerData::LoadSerializedCustomWeaponData() {
    customWeapons = {};
    customWeaponEffects = {};
    customStatusEffects = {};

    // Keys that are rebuilt: GUIDs other than the zero GUID. Each in its 36-character lower-case form.
    auto rebuiltGuid = [](const std::string& key) -> std::optional<std::string> {
        if (key == platform::kZeroGuid) return std::nullopt;
        return platform::NormalizeGuid(key);
    };

    std::vector<std::pair<const CustomWeapon_SERIALIZEABLE*, std::shared_ptr<CustomWeapon>>> weapons;
    for (auto& [key, form] : customWeapons_Serialized) {
        auto guid = rebuiltGuid(key);
        if (!guid) {
            if (key != platform::kZeroGuid) platform::LogWarningF("Stored custom weapon key \"{}\" is no GUID; skipped", key);
            continue;
        }
        if (!form) {
            platform::LogWarningF("Stored custom weapon {} is empty; skipped", key);
            continue;
        }
        auto cw = form->GetDeserialized();
        cw->GUID = *guid;
        cw->weapon->name = key;
        customWeapons[key] = cw;
        weapons.emplace_back(form.get(), cw);
    }

    // An effect is filed under its own GUID member, whatever key it was stored under.
    std::vector<std::pair<const WeaponEffect_SERIALIZEABLE*, std::shared_ptr<combat::WeaponEffect>>> effects;
    for (const auto& [key, form] : customWeaponEffects_Serialized) {
        if (!form) {
            platform::LogWarningF("Stored custom weapon effect {} is empty; skipped", key);
            continue;
        }
        auto e = form->GetDeserialized();
        customWeaponEffects[e->GUID] = e;
        effects.emplace_back(form.get(), e);
    }

    for (const auto& [key, form] : customStatusEffects_Serialized) customStatusEffects[key] = nullptr;

    // Everything exists before any reference is resolved, so the maps' order does not matter. Each rebuilt
    // record is hooked up from its own form (also an effect whose key differs from its GUID).
    for (const auto& [form, cw] : weapons) cw->HookUpReferencesFromSerialized(*form, this);
    for (const auto& [form, e] : effects) e->HookUpReferencesFromSerialized(*form, this);

    platform::LogInfoF("Custom items rebuilt: {} weapons, {} weapon effects", customWeapons.size(), customWeaponEffects.size());
}

}  // namespace wexo::progress

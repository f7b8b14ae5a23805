/*
 * Creates custom weapons from template assets, gives them their identity, stores them in the
 * active record and relinks them after a load. A new weapon goes from the parsed template through
 * a private copy to init, which must run before SaveToPlayerData because the record files weapons
 * by GUID. Relinking looks names up in the record's maps, so those must be filled first.
 */
#include "itemcreator/custom_weapon.h"

#include <fmt/format.h>

#include "combat/record_json.h"
#include "combat/status_effect.h"
#include "combat/weapon_effect.h"
#include "itemcreator/power_budget.h"
#include "itemcreator/serialized_forms.h"
#include "platform/assets/asset_store.h"
#include "platform/serialization/guid.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::itemcreator {

using Json = nlohmann::ordered_json;
namespace record_json = combat::record_json;

namespace {

// Keys that are absent keep their defaults, but one value of the wrong type rejects the whole
// picture: {"xPos": 0.5} gives Scale 2 and item "Air", while {"xPos": "left"} gives nullopt.
std::optional<CustomSpriteData> SpriteDataFromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    CustomSpriteData d;
    auto number = [&](const char* key, float& out) {
        if (!j.contains(key)) return true;
        auto v = record_json::Float(j[key]);
        if (v) out = *v;
        return v.has_value();
    };
    bool ok = number("Scale", d.Scale) && number("xPos", d.xPos) && number("yPos", d.yPos) && number("rotation", d.rotation);
    if (j.contains("spriteItemId")) {
        if (!j["spriteItemId"].is_string()) return std::nullopt;
        d.spriteItemId = j["spriteItemId"].get<std::string>();
    }
    if (j.contains("isFlipped")) {
        if (!j["isFlipped"].is_boolean()) return std::nullopt;
        d.isFlipped = j["isFlipped"].get<bool>();
    }
    if (!ok) return std::nullopt;
    return d;
}

std::optional<crafting::CraftItemCombo> ComboFromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    crafting::CraftItemCombo c;
    // Each key is paired with the member it fills; a missing id keeps its default, and an id that
    // is not a string rejects the recipe.
    for (auto [key, out] : {std::pair{"item1Id", &c.item1Id}, {"item2Id", &c.item2Id}, {"itemResultId", &c.itemResultId}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) return std::nullopt;
        *out = j[key].get<std::string>();
    }
    return c;
}

}  // namespace

platform::Result<CustomWeapon> CustomWeapon::FromJson(const Json& j, std::string_view name, std::vector<std::string>* problems) {
    if (!j.is_object()) return platform::Fail(fmt::format("expected a JSON object of custom weapon fields, found {}", j.type_name()));
    CustomWeapon cw;
    cw.name = std::string(name);
    auto problem = [&](std::string text) {
        if (problems) problems->push_back(std::move(text));
    };
    // Most branches test key and type together, so a known key with a wrong value falls through to
    // the last branch: "powerBudget": "high" is reported there and the budget stays 200.
    for (const auto& [key, value] : j.items()) {
        if (!key.empty() && key.front() == '_') continue;  // authors' notes
        if (key == "IsActivated" && value.is_boolean()) {
            cw.IsActivated = value.get<bool>();
        } else if (key == "Name" && value.is_string()) {
            cw.Name = value.get<std::string>();
        } else if (key == "powerBudget" && record_json::Int32(value)) {
            cw.powerBudget = *record_json::Int32(value);
        } else if (key == "weapon") {
            std::vector<std::string> weaponProblems;
            auto w = combat::Weapon::FromJson(value, "", &weaponProblems);
            for (auto& p : weaponProblems) problem("weapon: " + p);
            // If the weapon cannot be read, cw keeps the default weapon it was constructed with,
            // so the pointer is not null here.
            if (w) cw.weapon = std::make_shared<combat::Weapon>(std::move(w).value());
            else problem("weapon: " + w.error());
        } else if (key == "customSpriteDatas" && value.is_array()) {
            for (const auto& e : value) {
                if (auto d = SpriteDataFromJson(e)) cw.customSpriteDatas->push_back(*d);
                else problem("a picture of \"customSpriteDatas\" is not {Scale, xPos, yPos, rotation, spriteItemId, isFlipped}");
            }
        } else if (key == "combos" && value.is_array()) {
            for (const auto& e : value) {
                if (auto c = ComboFromJson(e)) cw.combos->push_back(*c);
                else problem("a recipe of \"combos\" is not {item1Id, item2Id, itemResultId}");
            }
        } else {
            problem(fmt::format("unknown or malformed custom weapon field \"{}\"", key));
        }
    }
    return cw;
}

void CustomWeapon::RegisterAssetLoader() {
    static bool registered = false;
    // LoadTemplate calls this on every load; the flag keeps the loader from being registered
    // again.
    if (registered) return;
    registered = true;
    platform::AssetStore::Get().RegisterLoader<CustomWeapon>([](const Json& j, std::string_view path) -> std::shared_ptr<CustomWeapon> {
        std::vector<std::string> problems;
        auto cw = FromJson(j, platform::AssetNameOf(path), &problems);
        for (const auto& p : problems) platform::LogWarningF("{}: {}", path, p);
        if (!cw) {
            platform::LogErrorF("{}: {}", path, cw.error());
            return nullptr;
        }
        return std::make_shared<CustomWeapon>(std::move(cw).value());
    });
}

std::shared_ptr<const CustomWeapon> CustomWeapon::LoadTemplate(std::string_view path) {
    RegisterAssetLoader();
    return platform::AssetStore::Get().Load<CustomWeapon>(path);
}

// Templates are shared, so the weapon and both lists are duplicated here; handing over the
// pointers would let edits of one weapon reach the template and its other copies. Null pointers
// become empty objects. The cached power cost is not carried over, so the copy measures its own.
std::shared_ptr<CustomWeapon> CustomWeapon::CopyOfTemplate() const {
    auto cw = std::make_shared<CustomWeapon>();
    cw->name = name;
    cw->IsActivated = IsActivated;
    cw->weapon = weapon ? std::make_shared<combat::Weapon>(*weapon) : std::make_shared<combat::Weapon>();
    cw->craftItem = nullptr;
    cw->customSpriteDatas = std::make_shared<std::vector<CustomSpriteData>>(customSpriteDatas ? *customSpriteDatas : std::vector<CustomSpriteData>{});
    cw->GUID = GUID;
    cw->powerBudget = powerBudget;
    cw->Name = Name;
    cw->combos = std::make_shared<std::vector<crafting::CraftItemCombo>>(combos ? *combos : std::vector<crafting::CraftItemCombo>{});
    return cw;
}

std::shared_ptr<CustomWeapon> CustomWeapon::CreateNewCustomWeapon(combat::WeaponType /*weaponType*/) {
    auto tmpl = LoadTemplate(kMeleeTemplate);
    if (!tmpl) platform::LogErrorF("{} is missing; the new weapon starts from the defaults", kMeleeTemplate);
    auto cw = tmpl ? tmpl->CopyOfTemplate() : std::make_shared<CustomWeapon>();
    cw->craftItem = std::make_shared<crafting::CraftItem>();
    // Passing true forces a new GUID even if the template carries one, which CopyOfTemplate would
    // have copied.
    cw->init(true);
    return cw;
}

void CustomWeapon::init(bool newItem) {
    if (!newItem && !GUID.empty()) {
        platform::LogInfo("Item already initialized! Can't init again");
        return;
    }
    // The GUID is drawn first because the item id and the weapon's object name repeat it. Since it
    // is also the map key, running init(true) on a stored weapon would leave the record holding it
    // under the old GUID.
    GUID = platform::NewGuidText();
    if (!craftItem) craftItem = std::make_shared<crafting::CraftItem>();
    craftItem->isCustom = true;
    craftItem->itemId = GUID;
    craftItem->shortName = Name;
    craftItem->fullName = Name;
    if (!weapon) weapon = std::make_shared<combat::Weapon>();
    weapon->name = GUID;
}

float CustomWeapon::PowerCost() {
    UpdatePowerCost();
    return powerCost;
}

void CustomWeapon::UpdatePowerCost() {
    // The flag starts set, so the initial powerCost of 200 is replaced before PowerCost returns
    // it. After the first measurement the number stays fixed for this object, even when the weapon
    // is edited; a missing weapon costs 0.
    if (!powerBudgetDirtyFlag) return;
    powerCost = weapon ? static_cast<float>(CalculatePower(*weapon, false)) : 0.0f;
    powerBudgetDirtyFlag = false;
}

void CustomWeapon::SaveToPlayerData() {
    progress::PlayerData* data = progress::PlayerData::ActiveData();
    if (!data) return;
    // The record's map shares ownership, so it needs the existing shared pointer; an object not
    // owned by one, such as a local variable, yields null and nothing is stored.
    auto self = weak_from_this().lock();
    if (!self) {
        platform::LogError("A custom weapon must be held by a shared pointer to be stored");
        return;
    }
    data->SaveCustomWeapon(self, true);
    if (!weapon) return;
    for (const auto& s : weapon->statusEffects)
        if (s) data->SaveCustomStatusEffect(s, true);
    for (const auto& e : weapon->weaponEffects)
        if (e) data->SaveCustomWeaponEffect(e, true);
}

std::shared_ptr<combat::Weapon> WeaponOfItem(const std::string& itemId, const progress::PlayerData* record) {
    if (itemId.empty()) return nullptr;
    // Assets come first, so a custom weapon filed under an asset's id is not reached; this step
    // also works without a record.
    if (combat::Weapon::HasWeaponAsset(itemId)) return combat::Weapon::LoadFromResources(itemId);
    if (!record) return nullptr;
    auto it = record->customWeapons.find(itemId);
    return it == record->customWeapons.end() || !it->second ? nullptr : it->second->weapon;
}

void CustomWeapon::HookUpReferencesFromSerialized(const CustomWeapon_SERIALIZEABLE& s) {
    HookUpReferencesFromSerialized(s, progress::PlayerData::ActiveData());
}

// Found entries are appended and the lists are not cleared first, so call this once on a freshly
// rebuilt weapon; a second call would double them. Order and duplicates are kept: effects A,
// missing, A give A twice.
void CustomWeapon::HookUpReferencesFromSerialized(const CustomWeapon_SERIALIZEABLE& s, const progress::PlayerData* record) {
    if (!weapon || !s.weapon) return;
    const Weapon_SERIALIZEABLE& sw = *s.weapon;
    if (weapon->weaponType == combat::WeaponType::Multiweapon) {
        for (const auto& memberName : sw.multiweapons)
            if (auto m = WeaponOfItem(memberName, record)) weapon->multiweapons.push_back(std::move(m));
    }
    // Checked only after the members, because those may be weapon assets that resolve without a
    // record, while effects come from its maps alone.
    if (!record) return;
    for (const auto& guid : sw.weaponEffects) {
        auto it = record->customWeaponEffects.find(guid);
        if (it != record->customWeaponEffects.end() && it->second) weapon->weaponEffects.push_back(it->second);
    }
    // Stored status effects are empty entries, so in practice nothing is added here.
    for (const auto& statusName : sw.statusEffects) {
        auto it = record->customStatusEffects.find(statusName);
        if (it != record->customStatusEffects.end() && it->second) weapon->statusEffects.push_back(it->second);
    }
}

}  // namespace wexo::itemcreator

/*
 * Reads weapon records from JSON data assets, writes them back and turns the names they hold into
 * shared records. A lookup goes through LoadAsset to the asset store, whose loader, registered
 * here, calls FromJson, and that reads each key with ReadField. References stay plain text until
 * ResolveReferences runs, so a weapon straight from FromJson has empty member and effect lists. An
 * item id without an asset can still be found among the active player's custom weapons.
 */
#include "combat/weapon.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "combat/record_json.h"
#include "combat/status_effect.h"
#include "combat/weapon_effect.h"
#include "combat/weapon_field_table.h"
#include "crafting/craft_item.h"
#include "itemcreator/custom_weapon.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::combat {

using Json = nlohmann::ordered_json;

namespace {

// An enumeration value written by name ("Projectile") or by number (3).
template <class E>
std::optional<int32_t> ReadEnum(const Json& v, std::optional<E> (*fromName)(std::string_view),
                                std::optional<E> (*fromNumber)(int64_t)) {
    // Stays empty for a wrong JSON type as well as for an unknown name or number, so the caller
    // covers all of these with one message. A number written as 3.0 is a float to the JSON library
    // and is refused.
    std::optional<E> e;
    if (v.is_string()) e = fromName(v.get_ref<const std::string&>());
    else if (v.is_number_integer()) e = fromNumber(v.get<int64_t>());
    if (!e) return std::nullopt;
    return static_cast<int32_t>(*e);
}

bool ReadStringList(const Json& v, std::vector<std::string>& out) {
    if (!v.is_array()) return false;
    // Collected in a local list first: with ["Burn", 5] the second element fails and `out` keeps
    // its former content instead of being half replaced.
    std::vector<std::string> list;
    for (const auto& e : v) {
        if (!e.is_string()) return false;
        list.push_back(e.get<std::string>());
    }
    out = std::move(list);
    return true;
}

// Reads one key into the weapon; an error text when the value does not fit the field.
std::optional<std::string> ReadField(Weapon& w, const WeaponField& f, const Json& v) {
    auto bad = [&](const char* expected) {
        return fmt::format("\"{}\" must be {}, found {}", f.name, expected, v.dump());
    };
    switch (f.type) {
    case WeaponFieldType::Int32:
        if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
            f.write(w, static_cast<int32_t>(v.get<int64_t>()));
            return std::nullopt;
        }
        return bad("a 32-bit integer");
    case WeaponFieldType::Float:
        if (auto x = record_json::Float(v)) {
            f.write(w, *x);
            return std::nullopt;
        }
        return bad("a number");
    case WeaponFieldType::Bool:
        if (v.is_boolean()) {
            f.write(w, v.get<bool>());
            return std::nullopt;
        }
        return bad("true or false");
    case WeaponFieldType::String:
    case WeaponFieldType::Template:
        if (v.is_string()) {
            f.write(w, v.get<std::string>());
            return std::nullopt;
        }
        return bad("a string");
    case WeaponFieldType::WeaponType:
        // The value passes through the field table as a plain int32_t, so one write call serves
        // all the enumerations.
        if (auto n = ReadEnum<WeaponType>(v, WeaponTypeFromName, WeaponTypeFromNumber)) {
            f.write(w, *n);
            return std::nullopt;
        }
        return bad("MeleeSlash, Projectile or Multiweapon (0, 3, 5)");
    case WeaponFieldType::MultiweaponType:
        if (auto n = ReadEnum<MultiweaponType>(v, MultiweaponTypeFromName, MultiweaponTypeFromNumber)) {
            f.write(w, *n);
            return std::nullopt;
        }
        return bad("Ordered, Randomized or AllAtOnce (0-2)");
    case WeaponFieldType::SlashType:
        if (auto n = ReadEnum<SlashType>(v, SlashTypeFromName, SlashTypeFromNumber)) {
            f.write(w, *n);
            return std::nullopt;
        }
        return bad("CCW or CW (0, 1)");
    case WeaponFieldType::Sprite:
        // The sprite and the three lists below bypass the table's write and go to the members
        // holding authored text; ResolveReferences later loads the records from those.
        if (v.is_string()) {
            w.artworkPath = v.get<std::string>();
            return std::nullopt;
        }
        return bad("a sprite path");
    case WeaponFieldType::WeaponEffectList:
        if (ReadStringList(v, w.weaponEffectPaths)) return std::nullopt;
        return bad("a list of weapon effect paths");
    case WeaponFieldType::StatusEffectList:
        if (ReadStringList(v, w.statusEffectPaths)) return std::nullopt;
        return bad("a list of status effect paths");
    case WeaponFieldType::WeaponList:
        if (ReadStringList(v, w.multiweaponIds)) return std::nullopt;
        return bad("a list of item ids");
    }
    // Each case above returns, so this is reached just for a field type that has no case.
    return bad("a known value");
}

std::shared_ptr<Weapon> LoadAsset(const std::string& itemId) {
    // An id that fails this test is never joined to the folder prefix and counts as having no
    // asset.
    if (!platform::IsPlainAssetName(itemId)) return nullptr;
    Weapon::RegisterAssetLoader();
    return platform::AssetStore::Get().Load<Weapon>("WeaponData/" + itemId);
}

// Gives null without active player data, for an unknown id and for an empty entry. The weapon is
// handed out as stored, without a call to ResolveReferences.
std::shared_ptr<Weapon> ActiveCustomWeaponOf(const std::string& itemId) {
    auto* data = progress::PlayerData::ActiveData();
    if (!data) return nullptr;
    auto it = data->customWeapons.find(itemId);
    if (it == data->customWeapons.end() || !it->second) return nullptr;
    return it->second->weapon;
}

}  // namespace

// Turns the authored names into records, once per loaded asset. The flag is set first, so weapons whose
// members name each other resolve without looping.
void ResolveReferences(Weapon& w) {
    if (w.referencesResolved_) return;
    w.referencesResolved_ = true;
    auto& store = platform::AssetStore::Get();
    // With no authored path the weapon's name picks the icon: "Air" loads "ItemIcons/Air".
    w.artwork = store.LoadSprite(w.artworkPath.empty() ? "ItemIcons/" + w.name : w.artworkPath);
    w.multiweapons.clear();
    for (const auto& id : w.multiweaponIds) {
        // LoadFromResources resolves each asset member before returning it, so this recurses
        // through nested multiweapons. A member that is not found is logged and dropped: ids A, X,
        // B with X missing give the list A, B, so positions here need not match those in
        // multiweaponIds.
        if (auto m = Weapon::LoadFromResources(id)) w.multiweapons.push_back(std::move(m));
        else platform::LogWarningF("WeaponData/{}: member weapon \"{}\" not found", w.name, id);
    }
    w.weaponEffects.clear();
    for (const auto& p : w.weaponEffectPaths) {
        if (auto e = WeaponEffect::LoadFromResources(p)) w.weaponEffects.push_back(std::move(e));
        else platform::LogWarningF("WeaponData/{}: weapon effect \"{}\" not found", w.name, p);
    }
    w.statusEffects.clear();
    for (const auto& p : w.statusEffectPaths) {
        if (auto e = StatusEffect::LoadFromResources(p)) w.statusEffects.push_back(std::move(e));
        else platform::LogWarningF("WeaponData/{}: status effect \"{}\" not found", w.name, p);
    }
}

platform::Result<Weapon> Weapon::FromJson(const Json& j, std::string_view name, std::vector<std::string>* problems) {
    if (!j.is_object()) return platform::Fail(fmt::format("expected a JSON object of weapon fields, found {}", j.type_name()));
    Weapon w;
    w.name = std::string(name);
    for (const auto& [key, value] : j.items()) {
        // The empty test must come first, because front() on an empty string is undefined. An
        // empty key goes on to the field lookup.
        if (!key.empty() && key.front() == '_') continue;  // authors' notes
        const WeaponField* f = FindWeaponField(key);
        if (!f) {
            if (problems) problems->push_back(fmt::format("unknown weapon field \"{}\"", key));
            continue;
        }
        // An error does not stop the loop, so one pass gathers the problems of the whole object.
        // Without a `problems` list they are dropped silently.
        if (auto error = ReadField(w, *f, value); error && problems) problems->push_back(*error);
    }
    return w;
}

Json Weapon::ToJson() const {
    Json j = Json::object();
    for (const WeaponField& f : WeaponFieldTable()) {
        // The value is a variant and std::get throws on the wrong alternative, so a field's
        // declared type and what its read function returns must agree.
        WeaponFieldValue v = f.read(*this);
        switch (f.type) {
        case WeaponFieldType::Int32: j[f.name] = std::get<int32_t>(v); break;
        case WeaponFieldType::Float: j[f.name] = std::get<float>(v); break;
        case WeaponFieldType::Bool: j[f.name] = std::get<bool>(v); break;
        case WeaponFieldType::String:
        case WeaponFieldType::Template: j[f.name] = std::get<std::string>(v); break;
        // Enumerations are taken from the members rather than from `v`, because the asset form
        // holds their names, which ReadEnum accepts again.
        case WeaponFieldType::WeaponType: j[f.name] = WeaponTypeName(weaponType); break;
        case WeaponFieldType::MultiweaponType: j[f.name] = MultiweaponTypeName(multiweaponType); break;
        case WeaponFieldType::SlashType: j[f.name] = SlashTypeName(slashType); break;
        case WeaponFieldType::Sprite: j[f.name] = artworkPath; break;
        case WeaponFieldType::WeaponEffectList: j[f.name] = weaponEffectPaths; break;
        case WeaponFieldType::StatusEffectList: j[f.name] = statusEffectPaths; break;
        case WeaponFieldType::WeaponList: {
            // Resolved members by their names; otherwise the authored ids.
            std::vector<std::string> ids;
            // A null member is written as an empty string, which keeps the later names in their
            // positions.
            if (!multiweapons.empty())
                for (const auto& m : multiweapons) ids.push_back(m ? m->name : "");
            else
                ids = multiweaponIds;
            j[f.name] = ids;
            break;
        }
        }
    }
    return j;
}

void Weapon::RegisterAssetLoader() {
    // The store keeps loaders across cache clears; registering once per process is enough.
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::AssetStore::Get().RegisterLoader<Weapon>([](const Json& j, std::string_view path) -> std::shared_ptr<Weapon> {
        std::vector<std::string> problems;
        auto w = FromJson(j, platform::AssetNameOf(path), &problems);
        // Field problems are logged as warnings before the result is checked, and the weapon still
        // loads. Only a failed result is an error and gives null.
        for (const auto& p : problems) platform::LogWarningF("{}: {}", path, p);
        if (!w) {
            platform::LogErrorF("{}: {}", path, w.error());
            return nullptr;
        }
        return std::make_shared<Weapon>(std::move(w).value());
    });
}

// Loads the record to answer, but leaves its references unresolved, so asking does not pull in
// members, effects or artwork.
bool Weapon::HasWeaponAsset(const std::string& itemId) { return LoadAsset(itemId) != nullptr; }

// An asset wins over a custom weapon with the same id, since the custom weapons are searched only
// after the asset lookup gives null.
std::shared_ptr<Weapon> Weapon::LoadFromResources(const std::string& itemId) {
    if (auto w = LoadAsset(itemId)) {
        ResolveReferences(*w);
        return w;
    }
    return ActiveCustomWeaponOf(itemId);
}

std::shared_ptr<Weapon> Weapon::LoadFromResources(const crafting::CraftItem& craftItem) {
    // With active player data a custom item is looked up only among the custom weapons, and a miss
    // is final: no asset of the same id is tried. Without that data it takes the asset route
    // below, which in turn never searches the custom weapons.
    if (craftItem.isCustom && progress::PlayerData::ActiveData()) return ActiveCustomWeaponOf(craftItem.itemId);
    if (auto w = LoadAsset(craftItem.itemId)) {
        ResolveReferences(*w);
        return w;
    }
    return nullptr;
}

// Takes the full asset path with no prefix added, and does not fall back to custom weapons.
std::shared_ptr<Weapon> Weapon::LoadFromPath(const std::string& assetPath) {
    if (assetPath.empty()) return nullptr;
    RegisterAssetLoader();
    auto w = platform::AssetStore::Get().Load<Weapon>(assetPath);
    if (w) ResolveReferences(*w);
    return w;
}

// The explicit std::string selects the item-id overload. The result is null if neither an asset
// nor a custom weapon has this id.
std::shared_ptr<Weapon> Weapon::GetDefaultWeapon() { return LoadFromResources(std::string("Air")); }

}  // namespace wexo::combat

/*
 * Reads weapon effects from JSON and writes them back through the field table, and loads them as
 * assets. LoadFromResources makes sure the loader is registered, has the asset store build the
 * effect through FromJson, and then lets ResolveReferences turn the authored names into objects.
 * Parsing itself stores only the weapon id and the candidate paths, so an effect taken straight
 * from FromJson has no spawn weapon or candidates yet.
 */
#include "combat/weapon_effect.h"

#include <fmt/format.h>

#include "combat/record_json.h"
#include "combat/weapon.h"
#include "combat/weapon_effect_field_table.h"
#include "itemcreator/serialized_forms.h"
#include "platform/assets/asset_store.h"
#include "platform/serialization/guid.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::combat {

using Json = nlohmann::ordered_json;

namespace {

// These spellings are both what the reader matches and what ToJson writes, so changing one changes
// the data format.
constexpr EnumEntry<EffectType> kEffectTypes[] = {
    {EffectType::Timed, "Timed"}, {EffectType::Generated, "Generated"},
    {EffectType::OnHit, "OnHit"}, {EffectType::OnDeath, "OnDeath"}};
constexpr EnumEntry<SpreadType> kSpreadTypes[] = {
    {SpreadType::Random, "Random"}, {SpreadType::EvenPeriodic, "EvenPeriodic"}, {SpreadType::EvenFilled, "EvenFilled"}};
constexpr EnumEntry<SpawnType> kSpawnTypes[] = {{SpawnType::Fixed, "Fixed"}, {SpawnType::Random, "Random"}};
constexpr EnumEntry<SpreadStart> kSpreadStarts[] = {
    {SpreadStart::Random, "Random"}, {SpreadStart::FixedToWorld, "FixedToWorld"}, {SpreadStart::FixedToItem, "FixedToItem"}};
constexpr EnumEntry<OnHitSpawnType> kOnHitSpawnTypes[] = {
    {OnHitSpawnType::UseOtherPositon, "UseOtherPositon"}, {OnHitSpawnType::UseSelfRotation, "UseSelfRotation"}};

template <class E>
std::optional<std::string> ReadEnumField(WeaponEffect& e, const WeaponEffectField& f, const Json& v,
                                         std::span<const EnumEntry<E>> table) {
    if (auto value = record_json::Enum(v, table)) {
        // The table's write function takes an enumeration as its int32_t number. Its result needs
        // no check, because the value was just matched against the names of the same enumeration.
        f.write(e, static_cast<int32_t>(*value));
        return std::nullopt;
    }
    return fmt::format("\"{}\" must be one of {}, found {}", f.name, record_json::EnumChoices(table), v.dump());
}

// Reads one key into the effect; an error text when the value does not fit the field.
std::optional<std::string> ReadField(WeaponEffect& e, const WeaponEffectField& f, const Json& v) {
    auto bad = [&](const char* expected) { return fmt::format("\"{}\" must be {}, found {}", f.name, expected, v.dump()); };
    using T = WeaponEffectFieldType;
    // write accepts only the variant alternative that belongs to the field, so each case first
    // gets the value in that type. On a mismatch the effect is not touched, and the field keeps
    // the value it had.
    switch (f.type) {
    case T::Int32:
        if (auto n = record_json::Int32(v)) {
            f.write(e, *n);
            return std::nullopt;
        }
        return bad("a 32-bit integer");
    case T::Float:
        if (auto x = record_json::Float(v)) {
            f.write(e, *x);
            return std::nullopt;
        }
        return bad("a finite number");
    case T::Bool:
        if (v.is_boolean()) {
            f.write(e, v.get<bool>());
            return std::nullopt;
        }
        return bad("true or false");
    case T::String:
        if (v.is_string()) {
            f.write(e, v.get<std::string>());
            return std::nullopt;
        }
        return bad("a string");
    case T::SpawnType: return ReadEnumField(e, f, v, SpawnTypeNames());
    case T::EffectType: return ReadEnumField(e, f, v, EffectTypeNames());
    case T::SpreadType: return ReadEnumField(e, f, v, SpreadTypeNames());
    case T::SpreadStart: return ReadEnumField(e, f, v, SpreadStartNames());
    case T::OnHitSpawnType: return ReadEnumField(e, f, v, OnHitSpawnTypeNames());
    case T::Weapon:
        if (v.is_string()) {
            // Bypasses f.write, which takes a loaded weapon and not an id. The id waits here until
            // ResolveReferences looks it up.
            e.spawnWeaponId = v.get<std::string>();
            return std::nullopt;
        }
        return bad("an item id");
    case T::WeaponEffectList:
        if (auto list = record_json::StringList(v)) {
            // As with the weapon, only the names are stored; f.write would expect the loaded
            // candidates.
            e.randomWeaponEffectPaths = std::move(*list);
            return std::nullopt;
        }
        return bad("a list of weapon effect paths");
    }
    // Every case above returns, so this is reached only by a type number outside the enumeration.
    return bad("a known value");
}

// A bare name gets the asset folder in front: "Fire_Burst" becomes "WeaponEffects/Fire_Burst".
// Text that contains a slash counts as a full path and passes unchanged.
std::string AssetPathOf(const std::string& pathOrName) {
    return pathOrName.find('/') == std::string::npos ? "WeaponEffects/" + pathOrName : pathOrName;
}

}  // namespace

// The field table uses these same lists to check enumeration numbers before it stores them.
std::span<const EnumEntry<EffectType>> EffectTypeNames() { return kEffectTypes; }
std::span<const EnumEntry<SpreadType>> SpreadTypeNames() { return kSpreadTypes; }
std::span<const EnumEntry<SpawnType>> SpawnTypeNames() { return kSpawnTypes; }
std::span<const EnumEntry<SpreadStart>> SpreadStartNames() { return kSpreadStarts; }
std::span<const EnumEntry<OnHitSpawnType>> OnHitSpawnTypeNames() { return kOnHitSpawnTypes; }

void WeaponEffect::InitWithNewGUID() { GUID = platform::NewGuidText(); }

// Turns the authored names into records once per loaded asset. The flag is set first, so effects that
// name each other (or a weapon whose effect spawns that weapon again) resolve without looping.
void ResolveReferences(WeaponEffect& e) {
    if (e.referencesResolved_) return;
    e.referencesResolved_ = true;
    if (!e.spawnWeaponId.empty()) {
        // An item id (or a custom weapon's GUID), or the path of a weapon that is no item (an enemy's shot).
        e.spawnWeapon = e.spawnWeaponId.find('/') == std::string::npos ? Weapon::LoadFromResources(e.spawnWeaponId)
                                                                        : Weapon::LoadFromPath(e.spawnWeaponId);
        // The effect stays usable as an object with a null spawnWeapon. The lookup is not repeated
        // for it later, because the flag above is already set.
        if (!e.spawnWeapon) platform::LogWarningF("WeaponEffects/{}: spawn weapon \"{}\" not found", e.name, e.spawnWeaponId);
    }
    e.randomWeaponEffects.clear();
    for (const auto& path : e.randomWeaponEffectPaths) {
        // Goes back through LoadFromResources, so a candidate's own references are resolved too. A
        // candidate that is not found is left out, which can make this list shorter than the list
        // of paths.
        if (auto candidate = WeaponEffect::LoadFromResources(path)) e.randomWeaponEffects.push_back(std::move(candidate));
        else platform::LogWarningF("WeaponEffects/{}: candidate effect \"{}\" not found", e.name, path);
    }
}

std::shared_ptr<WeaponEffect> WeaponEffect::LoadFromResources(const std::string& path) {
    if (path.empty()) return nullptr;
    // The store must know how to build a WeaponEffect before Load asks for one. Repeated calls
    // return at once.
    RegisterAssetLoader();
    auto e = platform::AssetStore::Get().Load<WeaponEffect>(AssetPathOf(path));
    if (e) ResolveReferences(*e);
    return e;
}

platform::Result<WeaponEffect> WeaponEffect::FromJson(const Json& j, std::string_view name, std::vector<std::string>* problems) {
    if (!j.is_object())
        return platform::Fail(fmt::format("expected a JSON object of weapon effect fields, found {}", j.type_name()));
    WeaponEffect e;
    e.name = std::string(name);
    for (const auto& [key, value] : j.items()) {
        if (!key.empty() && key.front() == '_') continue;  // authors' notes
        const WeaponEffectField* f = FindWeaponEffectField(key);
        // An unknown key is reported and passed over, so one misspelt field does not cost the rest
        // of the effect.
        if (!f) {
            if (problems) problems->push_back(fmt::format("unknown weapon effect field \"{}\"", key));
            continue;
        }
        // The field is read even when the caller passed no problem list; only the message is
        // dropped then.
        if (auto error = ReadField(e, *f, value); error && problems) problems->push_back(*error);
    }
    return e;
}

Json WeaponEffect::ToJson() const {
    Json j = Json::object();
    using T = WeaponEffectFieldType;
    for (const WeaponEffectField& f : WeaponEffectFieldTable()) {
        // Holds the value for the plain types. For an enumeration it is just the number, so those
        // cases take the member itself and write its name.
        WeaponEffectFieldValue v = f.read(*this);
        switch (f.type) {
        case T::Int32: j[f.name] = std::get<int32_t>(v); break;
        case T::Float: j[f.name] = std::get<float>(v); break;
        case T::Bool: j[f.name] = std::get<bool>(v); break;
        case T::String: j[f.name] = std::get<std::string>(v); break;
        case T::SpawnType: j[f.name] = EnumName(SpawnTypeNames(), spawnType); break;
        case T::EffectType: j[f.name] = EnumName(EffectTypeNames(), effectType); break;
        case T::SpreadType: j[f.name] = EnumName(SpreadTypeNames(), spreadType); break;
        case T::SpreadStart: j[f.name] = EnumName(SpreadStartNames(), spreadStart); break;
        case T::OnHitSpawnType: j[f.name] = EnumName(OnHitSpawnTypeNames(), onHitSpawnType); break;
        // The loaded weapon's name wins, and the authored id is the fallback when nothing was
        // resolved. With neither, an empty string is written, which ResolveReferences ignores when
        // the data is read again.
        case T::Weapon: j[f.name] = spawnWeapon ? spawnWeapon->name : spawnWeaponId; break;
        case T::WeaponEffectList: {
            // Here the authored paths win, and so candidates that could not be loaded are still
            // written. The candidates' names serve only when no paths exist, as for an effect
            // whose list was filled directly; a null candidate becomes an empty string and keeps
            // its place.
            std::vector<std::string> paths = randomWeaponEffectPaths;
            if (paths.empty())
                for (const auto& c : randomWeaponEffects) paths.push_back(c ? c->name : "");
            j[f.name] = paths;
            break;
        }
        }
    }
    return j;
}

void WeaponEffect::RegisterAssetLoader() {
    // The flag makes the call cheap enough to repeat before each load, and the loader is handed to
    // the store only once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::AssetStore::Get().RegisterLoader<WeaponEffect>([](const Json& j, std::string_view path) -> std::shared_ptr<WeaponEffect> {
        std::vector<std::string> problems;
        auto e = FromJson(j, platform::AssetNameOf(path), &problems);
        // Problems with single fields are warnings, and the effect is still delivered. Only JSON
        // that is not an object ends in the error below and a null asset.
        for (const auto& p : problems) platform::LogWarningF("{}: {}", path, p);
        if (!e) {
            platform::LogErrorF("{}: {}", path, e.error());
            return nullptr;
        }
        return std::make_shared<WeaponEffect>(std::move(e).value());
    });
}

}  // namespace wexo::combat

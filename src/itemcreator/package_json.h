#pragma once
// The JSON of an item package: one object with the keys "serializedCustomWeapons",
// "serializedWeaponEffects" and "serializedStatusEffects", each an array of stored forms whose keys are
// their members in stored order at every level. Enumerations and integers are JSON integers, floats JSON
// numbers, absent strings "", absent lists [] and absent records objects of their default members.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "itemcreator/package_text.h"
#include "itemcreator/serialized_forms.h"
#include "platform/serialization/result.h"

namespace wexo::itemcreator {

// The part of a package that travels.
struct PackageForms {
    std::vector<std::shared_ptr<CustomWeapon_SERIALIZEABLE>> serializedCustomWeapons;
    std::vector<std::shared_ptr<WeaponEffect_SERIALIZEABLE>> serializedWeaponEffects;
    // Never written: a status effect's picture and material mean nothing in another installation.
    std::vector<std::shared_ptr<StatusEffect_SERIALIZEABLE>> serializedStatusEffects;
};

// One line without white space. Bytes that are no UTF-8 are replaced, so the result is always valid text.
std::string PackageFormsToJson(const PackageForms& forms);
nlohmann::ordered_json PackageFormsToJsonValue(const PackageForms& forms);

// Parses untrusted JSON, refusing bad syntax and nesting deeper than the limit (nothing else is checked).
platform::Result<nlohmann::ordered_json> ParsePackageJson(std::string_view json, const PackageLimits& limits = {});

// Reads untrusted JSON into forms, checking everything before anything is used: syntax and nesting depth,
// the counts of weapons and effects and of every list, the length of every text, the type and range of every
// value (finite floats, 32-bit integers, enumeration numbers that name a value), GUIDs (lower-case, not the
// zero GUID, each once) and references that lead in a loop (a multiweapon containing itself, an effect that
// spawns the weapon carrying it). A member missing from the text keeps the default of a new form; keys that
// are no members are ignored; "serializedStatusEffects" is ignored. The message names the first problem.
platform::Result<PackageForms> PackageFormsFromJson(std::string_view json, const PackageLimits& limits = {});

}  // namespace wexo::itemcreator

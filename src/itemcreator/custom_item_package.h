#pragma once
// An item package: a custom weapon together with every custom weapon and custom effect it depends on, as
// live records and as the stored forms that travel in the package text (package_json.h, package_text.h).
// Entry i of a serialized list is the form of entry i of the live list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "itemcreator/package_json.h"
#include "platform/serialization/result.h"

namespace wexo::combat {
struct Weapon;
struct WeaponEffect;
struct StatusEffect;
}
namespace wexo::progress {
class PlayerData;
}

namespace wexo::itemcreator {

struct CustomWeapon;

struct CustomItemPackage : PackageForms {
    std::vector<std::shared_ptr<CustomWeapon>> customWeapons;
    std::vector<std::shared_ptr<combat::WeaponEffect>> weaponEffects;
    std::vector<std::shared_ptr<combat::StatusEffect>> statusEffects;  // never filled

    // The package of a stored custom weapon: the weapon first, then, depth first in the order they are met,
    // the custom members of a multiweapon, the effects (with the effects a Random effect picks from) and the
    // weapons they spawn, and the custom ingredients of its recipes. Catalogue weapons travel by id; each
    // item is packed once, which also ends cycles. Pictures are left out. Fails when the package would not
    // pass the importer's bounds.
    static platform::Result<CustomItemPackage> CustomWeaponToItemPackage(const CustomWeapon& customWeapon,
                                                                         const progress::PlayerData* record = nullptr,
                                                                         const PackageLimits& limits = {});

    // The JSON text of the serialized lists (one line).
    std::string GetSerializedString() const { return SerializeCustomItemPackage(*this); }
    static std::string SerializeCustomItemPackage(const CustomItemPackage& package) { return PackageFormsToJson(package); }
    // The serialized lists from JSON, checked (see PackageFormsFromJson); no live records.
    static platform::Result<CustomItemPackage> DeserializeCustomItemPackage(const std::string& json,
                                                                            const PackageLimits& limits = {});

    // Reads a package from its JSON and rebuilds the live weapons (pictures drawn again from their
    // arrangements) and effects; references stay unresolved until stored. Any failure gives the reason and
    // nothing else happens.
    // Icons of custom items in arrangements come from the record given, else the active record.
    static platform::Result<CustomItemPackage> TryDeserializePackageFromString(const std::string& json,
                                                                               const PackageLimits& limits = {},
                                                                               const progress::PlayerData* record = nullptr);

    // Stores everything into the active record (or the given one): all live items first, then each is hooked
    // up and stored with a fresh form, so the items may refer to each other in any order. An item whose GUID
    // is already stored replaces it. The caller writes the save file.
    void SavePackageToPlayerData();
    void SavePackageToPlayerData(progress::PlayerData& record);
};

// The whole import of a pasted text into a record: decode, read, rebuild and store. Fails with the reason,
// and then the record is exactly as it was. The caller writes the save file.
platform::Result<CustomItemPackage> ImportItemPackage(std::string_view text, progress::PlayerData& record,
                                                      const PackageLimits& limits = {});

}  // namespace wexo::itemcreator

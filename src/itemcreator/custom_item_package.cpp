/*
 * Carries custom weapons from one player record to another. Export walks from one weapon through
 * everything it refers to and fills the live and serialized lists side by side. Import reads the
 * forms from JSON, rebuilds live items from them, stores those, and only then links them to each
 * other. ImportItemPackage finishes all reading before its first write to the record.
 */
#include "itemcreator/custom_item_package.h"

#include <map>
#include <set>

#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "itemcreator/custom_artwork.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/serialized_forms.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::itemcreator {

using combat::Weapon;
using combat::WeaponEffect;

namespace {

// Gathers a weapon and what it depends on, depth first. Each nested call packs a new item first, so the
// depth is bounded by the package's item limits.
class Packer {
public:
    // Keeps references to the package and the limits, so both must outlive the packer.
    Packer(CustomItemPackage& p, const progress::PlayerData* record, const PackageLimits& limits)
        : p_(p), record_(record), limits_(limits) {}

    // The root weapon comes with its custom weapon in known, so it need not be in the record;
    // nested calls look theirs up. Once error_ is set every call returns at once, which unwinds
    // the walk and keeps the first message.
    void PackWeapon(const std::shared_ptr<Weapon>& w, const CustomWeapon* known = nullptr) {
        if (!w || !error_.empty()) return;
        // Catalogue weapons travel by their item id only.
        const CustomWeapon* cw = known ? known : StoredCustomWeapon(w->name);
        // Null means a catalogue weapon or an id the record does not hold. Neither is an error;
        // the weapon is simply not packed.
        if (!cw) return;
        // Tested before the limit, so meeting a packed weapon again is fine even when the package
        // is full.
        if (weapons_.count(w->name) || weapons_.count(cw->GUID)) return;
        // The test comes before the push: with maxWeapons 3, three weapons fit and the fourth sets
        // the error.
        if (p_.customWeapons.size() >= limits_.maxWeapons) {
            error_ = "the weapon needs more than " + std::to_string(limits_.maxWeapons) + " custom weapons";
            return;
        }
        // Marked before its references are followed. A weapon whose effect spawns the same weapon
        // then stops at the test above instead of recursing without end.
        weapons_.insert(w->name);
        weapons_.insert(cw->GUID);
        platform::LogInfo("weapon.name = " + w->name);
        // The lock gives null when no shared_ptr owns the weapon; the package then holds a copy
        // instead of sharing it.
        auto owned = std::const_pointer_cast<CustomWeapon>(cw->weak_from_this().lock());
        p_.customWeapons.push_back(owned ? owned : std::make_shared<CustomWeapon>(*cw));
        // Pictures never travel: the importer draws them again from the arrangement.
        p_.serializedCustomWeapons.push_back(CustomWeapon_SERIALIZEABLE::SerializeWeapon(*cw, false));

        // A weapon of another type may still carry a member list; those members are not followed.
        if (w->weaponType == combat::WeaponType::Multiweapon)
            for (const auto& m : w->multiweapons) PackWeapon(m);
        for (const auto& e : w->weaponEffects) PackEffect(e);
        // Status effects stay behind: their pictures and materials mean nothing elsewhere.
        if (cw->combos)
            for (const auto& r : *cw->combos) {
                // Ingredients without a custom weapon need no test here: PackWeapon ignores null
                // and catalogue weapons.
                PackWeapon(WeaponOfItem(r.item1Id, record_));
                PackWeapon(WeaponOfItem(r.item2Id, record_));
            }
    }

    const std::string& error() const { return error_; }

private:
    // Same scheme as PackWeapon: the GUID is recorded before anything is followed, so a Random
    // effect that can pick itself is packed once.
    void PackEffect(const std::shared_ptr<WeaponEffect>& e) {
        if (!e || !error_.empty() || effects_.count(e->GUID)) return;
        if (p_.weaponEffects.size() >= limits_.maxEffects) {
            error_ = "the weapon needs more than " + std::to_string(limits_.maxEffects) + " weapon effects";
            return;
        }
        effects_.insert(e->GUID);
        // Both pushes come before the nested calls. Otherwise a nested item would slip in between
        // a live effect and its form, and the two lists would no longer match by index.
        p_.weaponEffects.push_back(e);
        p_.serializedWeaponEffects.push_back(WeaponEffect_SERIALIZEABLE::SerializeWeaponEffect(*e));
        PackWeapon(e->spawnWeapon);
        // The effects a Random effect picks from travel too, or the importer's copy would pick from nothing.
        for (const auto& c : e->randomWeaponEffects) PackEffect(c);
    }

    // The catalogue is asked first, so its weapon wins when the record holds an entry under the
    // same id.
    const CustomWeapon* StoredCustomWeapon(const std::string& id) const {
        if (!record_ || Weapon::HasWeaponAsset(id)) return nullptr;
        auto it = record_->customWeapons.find(id);
        return it == record_->customWeapons.end() ? nullptr : it->second.get();
    }

    CustomItemPackage& p_;
    const progress::PlayerData* record_;
    const PackageLimits& limits_;
    std::set<std::string> weapons_, effects_;
    std::string error_;
};

}  // namespace

platform::Result<CustomItemPackage> CustomItemPackage::CustomWeaponToItemPackage(const CustomWeapon& customWeapon,
                                                                                 const progress::PlayerData* record,
                                                                                 const PackageLimits& limits) {
    if (!record) record = progress::PlayerData::ActiveData();
    CustomItemPackage p;
    Packer packer(p, record, limits);
    packer.PackWeapon(customWeapon.weapon, &customWeapon);
    // The packer's error goes first: with maxWeapons 0 the list is empty too, and the next message
    // would give the wrong reason.
    if (!packer.error().empty()) return platform::Fail("The weapon cannot be exported: " + packer.error());
    if (p.customWeapons.empty()) return platform::Fail("The weapon cannot be exported: it has no weapon");
    return p;
}

platform::Result<CustomItemPackage> CustomItemPackage::DeserializeCustomItemPackage(const std::string& json,
                                                                                    const PackageLimits& limits) {
    auto forms = PackageFormsFromJson(json, limits);
    if (!forms) return platform::Fail(forms.error());
    CustomItemPackage p;
    // Assigns only the base part, so the live lists stay empty.
    static_cast<PackageForms&>(p) = std::move(forms).value();
    return p;
}

platform::Result<CustomItemPackage> CustomItemPackage::TryDeserializePackageFromString(const std::string& json,
                                                                                       const PackageLimits& limits,
                                                                                       const progress::PlayerData* record) {
    auto read = DeserializeCustomItemPackage(json, limits);
    if (!read) return read;
    CustomItemPackage p = std::move(read).value();

    if (!record) record = progress::PlayerData::ActiveData();
    std::map<std::string, platform::SpritePtr> drawn;  // pictures of this package's weapons, for arrangements that show them
    // A picture drawn for this package goes before the record's, which may belong to an older item
    // with the same GUID. A null picture falls back to the record.
    auto icon = [&](const std::string& id) {
        if (auto it = drawn.find(id); it != drawn.end() && it->second) return it->second;
        return ArrangementIcon(id, record);
    };
    for (const auto& f : p.serializedCustomWeapons) {
        // The GUID is the identity: the item id and the weapon's object name follow it, whatever the text says.
        if (!f->weapon) f->weapon = std::make_shared<Weapon_SERIALIZEABLE>();
        f->weapon->name = f->GUID;
        f->weapon->artwork = std::make_shared<SerializeTexture>();  // pictures are drawn again, never decoded
        if (!f->craftItem) f->craftItem = std::make_shared<crafting::CraftItem>();
        f->craftItem->itemId = f->GUID;
        f->craftItem->isCustom = true;
        // The form is corrected before this call, so the live weapon is built with ids that
        // already follow the GUID.
        auto cw = f->GetDeserialized();
        cw->weapon->artwork = CreateArtwork(*cw, icon);
        drawn[cw->GUID] = cw->weapon->artwork;
        p.customWeapons.push_back(std::move(cw));
    }
    for (const auto& f : p.serializedWeaponEffects) p.weaponEffects.push_back(f->GetDeserialized());
    return p;
}

// Without an active record nothing is stored.
void CustomItemPackage::SavePackageToPlayerData() {
    if (auto* record = progress::PlayerData::ActiveData()) SavePackageToPlayerData(*record);
}

void CustomItemPackage::SavePackageToPlayerData(progress::PlayerData& record) {
    // The first pass only puts the items into the record. The second pass needs them all there,
    // because linking looks up references in the record.
    for (const auto& cw : customWeapons) record.SaveCustomWeapon(cw, false);
    for (const auto& e : weaponEffects) record.SaveCustomWeaponEffect(e, false);
    for (const auto& f : serializedCustomWeapons) {
        auto it = record.customWeapons.find(f->GUID);
        if (it == record.customWeapons.end() || !it->second) continue;
        // Holds its own reference, so the item stays alive while saving replaces the map entry it
        // came from.
        std::shared_ptr<CustomWeapon> cw = it->second;
        cw->HookUpReferencesFromSerialized(*f, &record);
        record.SaveCustomWeapon(cw, true);
    }
    for (const auto& f : serializedWeaponEffects) {
        auto it = record.customWeaponEffects.find(f->GUID);
        if (it == record.customWeaponEffects.end() || !it->second) continue;
        std::shared_ptr<WeaponEffect> e = it->second;
        e->HookUpReferencesFromSerialized(*f, &record);
        record.SaveCustomWeaponEffect(e, true);
    }
}

platform::Result<CustomItemPackage> ImportItemPackage(std::string_view text, progress::PlayerData& record,
                                                      const PackageLimits& limits) {
    auto json = Decompress(text, limits);
    if (!json) return platform::Fail(json.error());
    // The target record is passed on, so icons are looked up where the package will be stored, not
    // in whichever record is active.
    auto package = CustomItemPackage::TryDeserializePackageFromString(*json, limits, &record);
    if (!package) return package;
    // Every check is behind us: from here on nothing can refuse the package.
    package->SavePackageToPlayerData(record);
    return package;
}

}  // namespace wexo::itemcreator

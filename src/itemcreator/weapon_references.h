#pragma once
// Repairs what the record's custom items refer to after items went away (a deleted custom weapon or effect,
// a package naming a catalogue item this installation lacks): effects that spawn a missing weapon spawn the
// default weapon ("Air") instead; recipes with a missing ingredient, multiweapon members that are gone and
// effects no longer stored are dropped. Every changed item is stored again with a fresh form; the save file
// is not written.
namespace wexo::progress {
class PlayerData;
}
namespace wexo::combat {
struct WeaponEffect;
}

namespace wexo::itemcreator {

struct ReferenceRepairs {
    int effectsRepointed = 0;
    int weaponsRepaired = 0;
};

ReferenceRepairs ValidateAllWeaponReferences(progress::PlayerData& record);

// Deletes a stored custom effect and takes it out of every stored custom weapon that lists it (each such
// weapon is stored again, so its form no longer names the effect). Returns how many weapons changed.
int DeleteCustomWeaponEffectEverywhere(progress::PlayerData& record, const combat::WeaponEffect& effect);

}  // namespace wexo::itemcreator

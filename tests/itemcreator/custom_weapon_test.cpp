// The custom weapon model: new weapons and their identity, storing into the record, hooking up references.
#include <gtest/gtest.h>

#include "combat/status_effect.h"
#include "combat/weapon.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/serialized_forms.h"
#include "item_creator_fixture.h"
#include "platform/serialization/guid.h"

namespace wexo::itemcreator {
namespace {

using combat::WeaponType;

// Checks how a custom weapon is created from a template, given its identity, stored in the player
// record and rebuilt from its serialized form. The GUID is the thread through these steps: it is
// the record key, the craft item's id, the weapon's name and the way forms refer to members and
// effects. Rebuilding takes two calls in order, GetDeserialized for the weapon itself and then
// HookUpReferencesFromSerialized for its links to other objects.
class CustomWeaponTest : public fixtures::ItemCreatorTest {};

TEST_F(CustomWeaponTest, NewWeaponsAreOwnCopiesOfTheMeleeTemplateWithOneIdentityInThreePlaces) {
    // Asks for a projectile on purpose; the checks below show that the requested type does not
    // choose the template.
    auto a = CustomWeapon::CreateNewCustomWeapon(WeaponType::Projectile);
    auto b = CustomWeapon::CreateNewCustomWeapon(WeaponType::MeleeSlash);
    ASSERT_TRUE(a && b && a->weapon && a->craftItem);
    EXPECT_NE(a->GUID, b->GUID);
    for (const auto& cw : {a, b}) {
        // NormalizeGuid must return the text unchanged, which shows that the GUID is already in
        // the normal form.
        EXPECT_EQ(platform::NormalizeGuid(cw->GUID), cw->GUID) << "36 lower-case characters";
        EXPECT_EQ(cw->craftItem->itemId, cw->GUID);
        EXPECT_EQ(cw->weapon->name, cw->GUID);
        EXPECT_TRUE(cw->craftItem->isCustom);
        EXPECT_FALSE(cw->craftItem->isWeapon);
        EXPECT_EQ(cw->craftItem->fullName, cw->Name);
        EXPECT_EQ(cw->craftItem->shortName, cw->Name);
    }
    // Whatever type is asked for, the melee template's weapon.
    EXPECT_EQ(a->weapon->weaponType, WeaponType::MeleeSlash);
    EXPECT_EQ(a->weapon->prefab, "Weapons/Slash");
    EXPECT_EQ(a->Name, "New Weapon");
    EXPECT_EQ(a->powerBudget, 200);
    // Nothing is shared with the template or with each other: editing one changes no other.
    EXPECT_NE(a->weapon, b->weapon);
    EXPECT_NE(a->customSpriteDatas, b->customSpriteDatas);
    // The edits come before c is created. Had a shared template been changed through a, c would
    // show the damage of 99 or an empty arrangement.
    a->weapon->playerDamage = 99;
    a->customSpriteDatas->clear();
    auto c = CustomWeapon::CreateNewCustomWeapon(WeaponType::MeleeSlash);
    EXPECT_NE(c->weapon->playerDamage, 99);
    EXPECT_FALSE(c->customSpriteDatas->empty()) << "the template's arrangement";
    EXPECT_FALSE(record.customWeapons.count(a->GUID)) << "a new weapon is not stored";
}

TEST_F(CustomWeaponTest, ShippedTemplatesLoadCleanly) {
    auto melee = CustomWeapon::LoadTemplate(CustomWeapon::kMeleeTemplate);
    auto empty = CustomWeapon::LoadTemplate(CustomWeapon::kEmptyTemplate);
    ASSERT_TRUE(melee && empty);
    EXPECT_EQ(melee->weapon->weaponType, WeaponType::MeleeSlash);
    EXPECT_TRUE(empty->weapon->prefab.empty());
    EXPECT_TRUE(empty->customSpriteDatas->empty() && empty->combos->empty());
    for (const auto& d : *melee->customSpriteDatas)
        EXPECT_TRUE(combat::Weapon::HasWeaponAsset(d.spriteItemId)) << d.spriteItemId;
    EXPECT_EQ(Weapon_SERIALIZEABLE::GetPrefab("Slash"), "Weapons/Slash");
    EXPECT_EQ(Weapon_SERIALIZEABLE::GetPrefab("Projectile"), "Weapons/Projectile");
    // A round trip: the path "Weapons/Slash" is cut down to "Slash", from which GetPrefab must
    // build the same path again.
    EXPECT_EQ(Weapon_SERIALIZEABLE::GetPrefab(platform::AssetNameOf(melee->weapon->prefab)), melee->weapon->prefab);
    EXPECT_TRUE(WeaponEffect_SERIALIZEABLE{}.GetDeserialized());
    // Checked last, so that messages from the template loads and lookups above are included.
    EXPECT_FALSE(Logged("warning")) << platform::LogHistory();
    EXPECT_FALSE(Logged("error")) << platform::LogHistory();
}

TEST_F(CustomWeaponTest, InitAgainWithoutNewItemOnlyLogs) {
    auto cw = CustomWeapon::CreateNewCustomWeapon(WeaponType::MeleeSlash);
    std::string guid = cw->GUID;
    cw->Name = "Renamed";
    // Without a new item, init changes nothing but the log: even the changed Name does not reach
    // the craft item, which stays "New Weapon".
    cw->init(false);
    EXPECT_EQ(cw->GUID, guid);
    EXPECT_EQ(cw->craftItem->fullName, "New Weapon");
    EXPECT_TRUE(Logged("Item already initialized! Can't init again"));
    // With true the weapon gets a new GUID, carried over to its name, and the craft item takes up
    // the current Name.
    cw->init(true);
    EXPECT_NE(cw->GUID, guid);
    EXPECT_EQ(cw->weapon->name, cw->GUID);
    EXPECT_EQ(cw->craftItem->shortName, "Renamed");
}

TEST_F(CustomWeaponTest, SavingStoresTheWeaponAndItsEffectsWithFormsOnlyWithARecord) {
    auto cw = CustomWeapon::CreateNewCustomWeapon(WeaponType::MeleeSlash);
    auto effect = std::make_shared<combat::WeaponEffect>();
    effect->InitWithNewGUID();
    cw->weapon->weaponEffects = {effect};
    auto burn = std::make_shared<combat::StatusEffect>();
    burn->name = "Burn";
    cw->weapon->statusEffects = {burn};

    // With no active record, saving must pass quietly and must not reach the fixture's record.
    progress::PlayerData::ClearActiveDataSource();
    cw->SaveToPlayerData();  // the item creator opened on its own
    EXPECT_TRUE(record.customWeapons.empty());

    progress::PlayerData::SetActiveRecord(&record);
    cw->SaveToPlayerData();
    EXPECT_EQ(record.customWeapons.at(cw->GUID), cw);
    ASSERT_TRUE(record.customWeapons_Serialized.at(cw->GUID));
    // The form refers to effects by GUID, while the live weapon holds the objects. The effects are
    // stored along with the weapon, so these references can be resolved later.
    EXPECT_EQ(record.customWeapons_Serialized.at(cw->GUID)->weapon->weaponEffects, std::vector<std::string>{effect->GUID});
    EXPECT_EQ(record.customWeaponEffects.at(effect->GUID), effect);
    EXPECT_TRUE(record.customWeaponEffects_Serialized.at(effect->GUID));
    EXPECT_EQ(record.customStatusEffects.at("Burn"), burn);
    // Using at() shows that the key exists, since a missing one would throw; its value is null
    // even though the live map holds the effect.
    EXPECT_EQ(record.customStatusEffects_Serialized.at("Burn"), nullptr) << "always an empty entry";
}

TEST_F(CustomWeaponTest, HookUpFillsOnlyReferencesThatResolve) {
    auto member = Stored("Member");
    auto effect = StoredEffect("Spark", combat::Weapon::LoadFromResources(std::string("Spark")));
    struct Case {
        WeaponType type;
        size_t members;
    };
    // The same form is rebuilt under two types. Of its three member names, "Fire" resolves as a
    // shipped weapon, the GUID as a stored one, and "NoSuchItem" is dropped, which leaves 2. For a
    // melee weapon the list is ignored, which gives 0.
    for (auto c : {Case{WeaponType::Multiweapon, 2}, Case{WeaponType::MeleeSlash, 0}}) {
        CustomWeapon_SERIALIZEABLE form;
        form.weapon = std::make_shared<Weapon_SERIALIZEABLE>();
        form.weapon->weaponType = c.type;
        form.weapon->multiweapons = {"Fire", "NoSuchItem", member->GUID};
        form.weapon->weaponEffects = {"11111111-2222-4333-8444-555555555555", effect->GUID};
        form.weapon->statusEffects = {"Burn"};
        auto rebuilt = form.GetDeserialized();
        // Runs after GetDeserialized because it fills the lists of the weapon built there, looking
        // up the names in the form.
        rebuilt->HookUpReferencesFromSerialized(form);
        ASSERT_EQ(rebuilt->weapon->multiweapons.size(), c.members) << static_cast<int>(c.type);
        if (c.members) {
            // Compares pointers: the member is the shared loaded weapon, not a copy of it.
            EXPECT_EQ(rebuilt->weapon->multiweapons[0], combat::Weapon::LoadFromResources(std::string("Fire")));
            EXPECT_EQ(rebuilt->weapon->multiweapons[1], member->weapon);
        }
        // The unknown GUID in front leaves no null gap in the list; the known effect moves up to
        // index 0.
        EXPECT_EQ(rebuilt->weapon->weaponEffects, std::vector<std::shared_ptr<combat::WeaponEffect>>{effect});
        EXPECT_TRUE(rebuilt->weapon->statusEffects.empty()) << "a name with no stored status effect";
    }
}

}  // namespace
}  // namespace wexo::itemcreator

// The record's custom-item maps: storing, deleting, and the rebuild of the live side after a load.
#include <gtest/gtest.h>

#include "combat/weapon.h"
#include "itemcreator/serialized_forms.h"
#include "item_creator_fixture.h"
#include "platform/services/services.h"
#include "progress/player_data_serialization.h"
#include "progress/save_system.h"

namespace wexo::itemcreator {
namespace {

using progress::PlayerData;

class CustomItemStorageTest : public fixtures::ItemCreatorTest {
protected:
    // The record as a load leaves it: through the save file's bytes, then rebuilt (as the active record).
    PlayerData Reloaded(const PlayerData& d) {
        auto bytes = progress::SerializePlayerData(d);
        EXPECT_TRUE(bytes) << bytes.error();
        auto back = progress::DeserializePlayerData(*bytes);
        EXPECT_TRUE(back) << back.error();
        return std::move(back).value();
    }
};

TEST_F(CustomItemStorageTest, SavingAndDeletingKeepBothSidesInStep) {
    auto cw = CustomWeapon::CreateNewCustomWeapon(combat::WeaponType::MeleeSlash);
    record.SaveCustomWeapon(cw, false);
    EXPECT_EQ(record.customWeapons.at(cw->GUID), cw);
    EXPECT_FALSE(record.customWeapons_Serialized.count(cw->GUID));
    record.SaveCustomWeapon(cw, true);
    auto form = record.customWeapons_Serialized.at(cw->GUID);
    EXPECT_EQ(form->craftItem, cw->craftItem) << "shared, so later edits reach the next save";
    EXPECT_EQ(form->combos, cw->combos);
    auto copy = CustomWeapon::CreateNewCustomWeapon(combat::WeaponType::MeleeSlash);
    copy->GUID = cw->GUID;
    record.SaveCustomWeapon(copy, true);
    EXPECT_EQ(record.customWeapons.size(), 1u);
    EXPECT_EQ(record.customWeapons.at(cw->GUID), copy) << "the same key is replaced";

    auto effect = StoredEffect("Spark", nullptr);
    record.DeleteCustomWeapon(*copy);
    record.DeleteCustomWeapon(*copy);  // a missing key is no error
    record.DeleteCustomWeaponEffect(*effect);
    EXPECT_TRUE(record.customWeapons.empty() && record.customWeapons_Serialized.empty());
    EXPECT_TRUE(record.customWeaponEffects.empty() && record.customWeaponEffects_Serialized.empty());
}

TEST_F(CustomItemStorageTest, RebuildFollowsTheStoredKeys) {
    const std::string upper = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";
    const std::string zero = "00000000-0000-0000-0000-000000000000";
    // A multiweapon listing a member stored after it, and an effect that spawns the member.
    auto multi = Stored("Multi", combat::WeaponType::Multiweapon);
    auto member = Stored("Member");
    auto spark = StoredEffect("Spark", member->weapon);
    multi->weapon->multiweapons = {member->weapon};
    multi->weapon->weaponEffects = {spark};
    record.SaveCustomWeapon(multi, true);
    // An effect filed under another key than its GUID, and a weapon that names that key.
    auto misfiled = StoredEffect("Misfiled", nullptr);
    auto form = record.customWeaponEffects_Serialized.at(misfiled->GUID);
    record.customWeaponEffects_Serialized.erase(misfiled->GUID);
    const std::string key = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    record.customWeaponEffects_Serialized[key] = form;
    member->weapon->weaponEffects = {misfiled};
    record.SaveCustomWeapon(member, true);
    record.customWeapons_Serialized.at(member->GUID)->weapon->weaponEffects = {key, misfiled->GUID};
    // Keys that are not rebuilt, and one in upper case.
    auto memberForm = record.customWeapons_Serialized.at(member->GUID);  // held: the map may grow below
    record.customWeapons_Serialized[upper] = memberForm;
    record.customWeapons_Serialized[zero] = memberForm;
    record.customWeapons_Serialized["not a guid"] = memberForm;
    record.customWeapons_Serialized["11111111-1111-4111-8111-111111111111"] = nullptr;
    record.customStatusEffects_Serialized["Burn"] = nullptr;

    PlayerData loaded = Reloaded(record);
    PlayerData::SetActiveRecord(&loaded);
    loaded.LoadSerializedCustomWeaponData();

    EXPECT_EQ(loaded.customWeapons.size(), 3u) << "multi, member and the upper-case key";
    const auto& m = loaded.customWeapons.at(multi->GUID);
    const auto& b = loaded.customWeapons.at(member->GUID);
    ASSERT_EQ(m->weapon->multiweapons.size(), 1u);
    EXPECT_EQ(m->weapon->multiweapons[0], b->weapon) << "a member stored later is found";
    EXPECT_EQ(m->weapon->weaponEffects.at(0)->spawnWeapon, b->weapon);
    EXPECT_EQ(b->weapon->weaponEffects.size(), 1u) << "the key of a misfiled effect finds nothing";
    EXPECT_EQ(b->weapon->weaponEffects.at(0)->GUID, misfiled->GUID);
    EXPECT_FALSE(loaded.customWeaponEffects.count(key));
    EXPECT_EQ(b->craftItem->fullName, "Member");
    EXPECT_TRUE(b->weapon->artwork == nullptr) << "never printed, so stored without a picture";

    const auto& u = loaded.customWeapons.at(upper);
    EXPECT_EQ(u->GUID, "3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    EXPECT_EQ(u->weapon->name, upper);
    EXPECT_FALSE(loaded.customWeapons.count(zero));
    EXPECT_TRUE(loaded.customWeapons_Serialized.count(zero)) << "kept in the stored map and the file";
    EXPECT_FALSE(loaded.customWeapons.count("not a guid"));
    EXPECT_TRUE(loaded.customStatusEffects.count("Burn"));
    EXPECT_EQ(loaded.customStatusEffects.at("Burn"), nullptr);
    PlayerData::SetActiveRecord(&record);
}

// The real boot: a weapon stored without its form is gone after the next load; one stored with it is back,
// rebuilt before the record is validated, so a weapon slot naming it stays.
TEST_F(CustomItemStorageTest, OnlySerializedWeaponsSurviveTheSaveFile) {
    platform::SetPersistentDataPath(dir_ / "data");
    auto kept = Stored("Kept");
    auto dropped = CustomWeapon::CreateNewCustomWeapon(combat::WeaponType::MeleeSlash);
    record.SaveCustomWeapon(dropped, false);
    record.currentWeaponIds = {kept->GUID, dropped->GUID, "Fire"};
    ASSERT_TRUE(progress::SaveSystem::SavePlayerData(record));

    std::unique_ptr<PlayerData> active;
    PlayerData::SetActiveDataSource([&] { return active.get(); });
    ASSERT_TRUE(progress::SaveSystem::LoadPlayer(active));
    EXPECT_TRUE(active->customWeapons.count(kept->GUID));
    EXPECT_FALSE(active->customWeapons.count(dropped->GUID));
    EXPECT_EQ(active->currentWeaponIds, (std::array<std::string, 3>{kept->GUID, "", "Fire"}));
    PlayerData::SetActiveRecord(&record);
}

}  // namespace
}  // namespace wexo::itemcreator

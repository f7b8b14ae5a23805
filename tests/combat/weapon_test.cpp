// Weapon data assets: defaults, enumerations by name or number, bad values, the named field table and
// the lookup through assets and custom weapons.
#include <gtest/gtest.h>

#include <fstream>

#include "../crafting/catalogue_fixture.h"
#include "combat/weapon.h"
#include "combat/weapon_field_table.h"
#include "itemcreator/custom_weapon.h"

using namespace wexo;
using combat::Weapon;
using combat::WeaponFieldValue;
using Json = nlohmann::ordered_json;

namespace {

TEST(WeaponAsset, AnEmptyObjectIsTheDefaultWeapon) {
    // The object holds no keys, so the name comes from the second argument and the other values
    // from the defaults.
    auto w = Weapon::FromJson(Json::object(), "X");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->name, "X");
    EXPECT_EQ(w->weaponType, combat::WeaponType::MeleeSlash);
    EXPECT_EQ(w->slashType, combat::SlashType::CW);
    EXPECT_EQ(w->multiweaponType, combat::MultiweaponType::Ordered);
    EXPECT_EQ(w->sizeMultiplier, 1);
    EXPECT_EQ(w->speedOfSwing, 2);
    EXPECT_EQ(w->radius, 2);
    EXPECT_EQ(w->halfArcLength, 50);
    EXPECT_EQ(w->cooldown, 0);
    EXPECT_EQ(w->prefab, "");
    EXPECT_FALSE(Weapon::FromJson(Json::array(), "X")) << "not an object";
}

TEST(WeaponAsset, ValuesByNameOrNumberAndClearProblems) {
    // Each row is parsed on its own. For "weaponType" 5 passes and 2 does not, so a number must be
    // a listed value, and names are matched with their case. 4294967296 is 2^32, which cut to 32
    // bits would read as 0, and 1e300 fits a double but not a float; both must be reported, not
    // converted.
    struct {
        Json json;
        const char* problem;  // "" = none
    } cases[] = {
        {{{"weaponType", "Projectile"}}, ""},
        {{{"weaponType", 5}}, ""},
        {{{"weaponType", 2}}, "\"weaponType\" must be MeleeSlash, Projectile or Multiweapon"},
        {{{"weaponType", "projectile"}}, "\"weaponType\" must be"},
        {{{"slashType", 0}}, ""},
        {{{"slashType", "Left"}}, "\"slashType\" must be CCW or CW"},
        {{{"degreesRotated", 1.5}}, "\"degreesRotated\" must be a 32-bit integer"},
        {{{"degreesRotated", 4294967296LL}}, "\"degreesRotated\" must be a 32-bit integer"},
        {{{"cooldown", "slow"}}, "\"cooldown\" must be a number"},
        {{{"cooldown", 1e300}}, "\"cooldown\" must be a number"},
        {{{"diesOnHit", 1}}, "\"diesOnHit\" must be true or false"},
        {{{"multiweapons", {"A", 3}}}, "\"multiweapons\" must be a list of item ids"},
        {{{"damage", 3}}, "unknown weapon field \"damage\""},
        {{{"_note", "for authors"}}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        auto w = Weapon::FromJson(c.json, "X", &problems);
        // A bad value does not fail the parse: the weapon comes back in the rows with a problem
        // too.
        ASSERT_TRUE(w);
        if (*c.problem == 0) {
            EXPECT_TRUE(problems.empty()) << c.json.dump() << ": " << (problems.empty() ? "" : problems[0]);
        } else {
            // Must stop the test on failure, because problems[0] is read next.
            ASSERT_EQ(problems.size(), 1u) << c.json.dump();
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
    // The problem list may be left out. The bad type is then dropped silently, and the key after
    // it is still read.
    auto w = Weapon::FromJson({{"weaponType", 2}, {"cooldown", 0.5}}, "X");
    EXPECT_EQ(w->weaponType, combat::WeaponType::MeleeSlash) << "a bad value keeps the default";
    EXPECT_EQ(w->cooldown, 0.5f);
}

TEST(WeaponAsset, AssetFormRoundTrips) {
    Json j = {{"weaponType", "Multiweapon"}, {"description", "Two at once."}, {"artwork", "ItemIcons/Fire"},
              {"knockback", 4.5}, {"prefab", "Weapons/Slash"}, {"statusEffects", {"StatusEffects/Slow"}},
              {"weaponEffects", {"WeaponEffects/Sparks"}}, {"multiweapons", {"A", "B"}},
              {"multiweaponType", "Randomized"}, {"slashType", "CCW"}};
    auto w = Weapon::FromJson(j, "X");
    Json back = w->ToJson();
    // Compares just the keys given, so ToJson may write more. A key it dropped is added as null by
    // back[k] and then differs from v.
    for (const auto& [k, v] : j.items()) EXPECT_EQ(back[k], v) << k;
    // Covers the keys the loop above does not look at: the whole output must read back to the same
    // output.
    EXPECT_EQ(Weapon::FromJson(back, "X")->ToJson(), back);
}

TEST(WeaponFieldTable, ListsEveryFieldInDeclarationOrder) {
    auto table = combat::WeaponFieldTable();
    // A new field changes this count and, depending on its place, the positions below, which count
    // from zero.
    ASSERT_EQ(table.size(), 44u);
    EXPECT_EQ(table.front().name, "weaponType");
    EXPECT_EQ(table[12].name, "prefab");
    EXPECT_EQ(table[18].name, "weaponEffects");
    EXPECT_EQ(table[29].name, "slashType");
    EXPECT_EQ(table.back().name, "multiweaponIndexPersists");

    Weapon w;
    const auto* radius = combat::FindWeaponField("radius");
    ASSERT_TRUE(radius);
    EXPECT_TRUE(radius->write(w, 3.5f));
    EXPECT_EQ(std::get<float>(radius->read(w)), 3.5f);
    // The type held by the value decides: radius takes a float, so a string is refused and the 3.5
    // written before stays.
    EXPECT_FALSE(radius->write(w, std::string("far"))) << "wrong type";
    EXPECT_EQ(w.radius, 3.5f);

    const auto* type = combat::FindWeaponField("weaponType");
    // An enumeration travels through the table as its int32_t number. The number is checked on
    // writing, so the 4 below is refused and 3 is kept.
    EXPECT_TRUE(type->write(w, int32_t{3}));
    EXPECT_EQ(w.weaponType, combat::WeaponType::Projectile);
    EXPECT_FALSE(type->write(w, int32_t{4})) << "no such weapon type";
    EXPECT_EQ(std::get<int32_t>(type->read(w)), 3);
    EXPECT_EQ(combat::FindWeaponField("sfxStopSuffix"), nullptr) << "class constants are no fields";
}

TEST(WeaponLookup, AssetsFirstThenCustomWeapons) {
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({fixtures::CatalogueFixture("descriptions")});
    auto combo = Weapon::LoadFromResources(std::string("Combo"));
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->multiweapons.size(), 2u);
    // Compares pointers, not contents: loading Sword again must give the very object that Combo
    // holds.
    EXPECT_EQ(combo->multiweapons[0], Weapon::LoadFromResources(std::string("Sword"))) << "members are the shared records";
    EXPECT_EQ(combo->multiweapons[1]->weaponType, combat::WeaponType::Projectile);
    EXPECT_FALSE(Weapon::LoadFromResources(std::string("Nothing")));
    EXPECT_FALSE(Weapon::LoadFromResources(std::string("")));

    const std::string g = "11111111-1111-4111-8111-111111111111";
    auto cw = std::make_shared<itemcreator::CustomWeapon>();
    cw->craftItem = std::make_shared<crafting::CraftItem>(crafting::CraftItem{.itemId = g, .isCustom = true});
    progress::PlayerData record;
    // The map key has to equal the item id, as that id is what the lookup is given. Filling the
    // record is not enough while it is not the active one.
    record.customWeapons[g] = cw;
    EXPECT_FALSE(Weapon::LoadFromResources(g)) << "no scene controller";
    // Declared after the record, so it is destroyed first, while the record it points to still
    // exists.
    fixtures::ActiveRecordScope scope(&record);
    EXPECT_EQ(Weapon::LoadFromResources(g), cw->weapon);
    EXPECT_EQ(Weapon::LoadFromResources(*cw->craftItem), cw->weapon);
    crafting::CraftItem stranger{.itemId = "22222222-2222-4222-8222-222222222222", .isCustom = true};
    EXPECT_FALSE(Weapon::LoadFromResources(stranger)) << "a custom id the record does not know gives none";
}

TEST(WeaponLookup, MembersThatNameEachOtherResolveOnce) {
    auto dir = std::filesystem::temp_directory_path() / "wexo-weapon-cycle";
    std::filesystem::create_directories(dir / "WeaponData");
    // Ping needs Pong and Pong needs Ping, so a loader that shared a record only once its members
    // were resolved would recurse without end. Each stream is a temporary that closes at the end
    // of its statement, so both files are complete before the load.
    std::ofstream(dir / "WeaponData" / "Ping.json") << R"({"weaponType": "Multiweapon", "multiweapons": ["Pong"]})";
    std::ofstream(dir / "WeaponData" / "Pong.json") << R"({"weaponType": "Multiweapon", "multiweapons": ["Ping"]})";
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({dir});
    auto ping = Weapon::LoadFromResources(std::string("Ping"));
    ASSERT_TRUE(ping);
    ASSERT_EQ(ping->multiweapons.size(), 1u);
    EXPECT_EQ(ping->multiweapons[0]->multiweapons.at(0), ping);
    // The cycle of shared records is broken by hand so the test leaves nothing behind.
    ping->multiweapons[0]->multiweapons.clear();
    // Clears the roots first, so the store does not keep pointing at a deleted directory.
    platform::AssetStore::Get().SetRoots({});
    std::filesystem::remove_all(dir);
}

}  // namespace

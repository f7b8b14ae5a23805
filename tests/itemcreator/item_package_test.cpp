// Item packages: what export gathers, the text's layers, import into another record, and hostile texts.
#include <gtest/gtest.h>

#include <functional>

#include "combat/weapon.h"
#include "itemcreator/custom_item_package.h"
#include "itemcreator/package_text.h"
#include "item_creator_fixture.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/gzip.h"
#include "platform/serialization/utf16.h"
#include "progress/player_data_serialization.h"

namespace wexo::itemcreator {
namespace {

using combat::WeaponType;
using Json = nlohmann::ordered_json;

// Follows a custom weapon through its whole journey as text: export gathers the weapon and all it
// depends on, the forms become JSON, Compress packs that, and ImportItemPackage undoes each layer
// and rebuilds live weapons in a record. The first tests use real exports, while the later ones
// assemble texts by hand so that a single layer or value can be wrong. Import is all or nothing,
// so the refusal tests compare the record before and after. Weapons and effects refer to each
// other by GUID in the text and by shared pointer once live.
class ItemPackageTest : public fixtures::ItemCreatorTest {
protected:
    // Reads the serialized forms in package order, so the tests can check order and duplicates
    // together.
    static std::vector<std::string> WeaponGuids(const PackageForms& p) {
        std::vector<std::string> out;
        for (const auto& f : p.serializedCustomWeapons) out.push_back(f->GUID);
        return out;
    }
    static std::vector<std::string> EffectGuids(const PackageForms& p) {
        std::vector<std::string> out;
        for (const auto& f : p.serializedWeaponEffects) out.push_back(f->GUID);
        return out;
    }
    // A failed export marks the test as failed and returns an empty package, so the caller can go
    // on without reading a missing value.
    CustomItemPackage Export(const CustomWeapon& cw) {
        auto p = CustomItemPackage::CustomWeaponToItemPackage(cw);
        EXPECT_TRUE(p) << p.error();
        return p ? std::move(p).value() : CustomItemPackage{};
    }
};

TEST_F(ItemPackageTest, ExportGathersEachCustomDependencyOnceInTheOrderMet) {
    auto multi = Stored("Multi", WeaponType::Multiweapon);
    auto a = Stored("A");
    auto b = Stored("B", WeaponType::Projectile);
    auto spawned = Stored("Spawned");
    auto ingredient = Stored("Ingredient");
    auto burst = StoredEffect("Burst", spawned->weapon);
    // This effect spawns a catalogue weapon, which every installation has, so the weapon must not
    // appear in the package.
    auto candidate = StoredEffect("Candidate", combat::Weapon::LoadFromResources(std::string("Fire")));
    auto pick = StoredEffect("Pick", nullptr);
    pick->spawnType = combat::SpawnType::Random;
    pick->randomWeaponEffects = {candidate};
    multi->weapon->multiweapons = {a->weapon, combat::Weapon::LoadFromResources(std::string("Water")), b->weapon};
    // Two members share both effects; the first spawned weapon spawns the multiweapon again (a cycle).
    a->weapon->weaponEffects = b->weapon->weaponEffects = {burst, pick};
    // Spawned also contains itself, so the walk meets a loop of one step as well as the longer one
    // through Multi. Without a record of what it has visited it would not end.
    spawned->weapon->weaponType = WeaponType::Multiweapon;
    spawned->weapon->multiweapons = {multi->weapon, spawned->weapon};
    *multi->combos = {{"Fire", ingredient->GUID, multi->GUID}};

    // The links above were made after Stored had saved the weapons, so export has to follow the
    // live objects and not the serialized forms.
    CustomItemPackage p = Export(*multi);
    // The walk goes deep first: Multi, its member A, then A's effect Burst leading to Spawned, and
    // only then B. The recipe ingredient comes after the members. Fire and Water are catalogue
    // weapons and are skipped.
    EXPECT_EQ(WeaponGuids(p), (std::vector<std::string>{multi->GUID, a->GUID, spawned->GUID, b->GUID, ingredient->GUID}));
    // Pick spawns nothing itself, but its random candidates are followed too, which brings in
    // Candidate. B uses the same effects and adds nothing.
    EXPECT_EQ(EffectGuids(p), (std::vector<std::string>{burst->GUID, pick->GUID, candidate->GUID}));
    ASSERT_EQ(p.customWeapons.size(), p.serializedCustomWeapons.size());
    EXPECT_EQ(p.customWeapons[0], multi) << "live entry i goes with serialized entry i";
    EXPECT_EQ(p.weaponEffects[2], candidate);

    // A plain weapon with a catalogue ingredient packs itself only.
    *a->combos = {{"Fire", "Water", a->GUID}};
    a->weapon->weaponEffects.clear();
    // The recipe also names the weapon's own GUID, which must not pack it twice.
    EXPECT_EQ(WeaponGuids(Export(*a)), std::vector<std::string>{a->GUID});
}

TEST_F(ItemPackageTest, ExportedTextsCarryNoPictures) {
    auto cw = Stored("Pictured");
    cw->weapon->artwork = platform::Sprite::Create(platform::Texture::FromImage(fixtures::SolidImage(8, platform::Color::White())));
    record.SaveCustomWeapon(cw, true);
    ASSERT_FALSE(record.customWeapons_Serialized.at(cw->GUID)->weapon->artwork->bytes.empty()) << "the save keeps it";
    Json j = Json::parse(Export(*cw).GetSerializedString());
    // The picture is emptied but its member stays, so a reader still finds an object there and not
    // null.
    EXPECT_EQ(j["serializedCustomWeapons"][0]["weapon"]["artwork"],
              Json::parse(R"({"x": 0, "y": 0, "bytes": [], "pivotX": 0.0, "pivotY": 0.0})"));
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    // The ordered JSON type keeps the members as they stand in the text, so this checks their
    // order as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"serializedCustomWeapons", "serializedWeaponEffects", "serializedStatusEffects"}));
    EXPECT_EQ(j.dump(), Export(*cw).GetSerializedString()) << "one line without white space";
}

TEST_F(ItemPackageTest, TextLayersAreBase64OfGzipOfUtf16WithoutBom) {
    // The flame lies outside the 16-bit range and needs a surrogate pair in UTF-16, while the
    // accented letters need one unit each.
    const std::string json = R"({"Name":"Épée 🔥"})";
    std::string text = Compress(json);
    EXPECT_EQ(text.find_first_of(" \n\r"), std::string::npos);
    auto gz = platform::Base64Decode(text);
    ASSERT_TRUE(gz);
    // These two bytes open every gzip stream.
    EXPECT_EQ((*gz)[0], 0x1F);
    EXPECT_EQ((*gz)[1], 0x8B);
    auto utf16 = platform::GzipDecompress(*gz);
    ASSERT_TRUE(utf16);
    // The low byte comes first and the text starts at once: a byte order mark would put 0xFF 0xFE
    // here.
    EXPECT_EQ((*utf16)[0], '{');
    EXPECT_EQ((*utf16)[1], 0);
    EXPECT_EQ(*Decompress(text), json);
    // Pasted with line breaks inside, it still reads.
    EXPECT_EQ(*Decompress(text.substr(0, 10) + "\r\n" + text.substr(10)), json);
}

TEST_F(ItemPackageTest, ImportIntoAnotherRecordRebuildsEverythingAndExportKeepsTheGuids) {
    auto multi = Stored("Multi", WeaponType::Multiweapon);
    auto member = Stored("Member");
    auto spawned = Stored("Spawned", WeaponType::Projectile);
    auto effect = StoredEffect("Burst", spawned->weapon);
    multi->weapon->multiweapons = {member->weapon, combat::Weapon::LoadFromResources(std::string("Fire"))};
    member->weapon->weaponEffects = {effect};
    *member->customSpriteDatas = {CustomSpriteData{}};
    record.SaveCustomWeapon(multi, true);
    record.SaveCustomWeapon(member, true);
    std::string text = Compress(Export(*multi).GetSerializedString());

    progress::PlayerData other;
    // The empty record is both the import's target and the active record, standing for a player
    // who owns none of these weapons.
    progress::PlayerData::SetActiveRecord(&other);
    auto imported = ImportItemPackage(text, other);
    ASSERT_TRUE(imported) << imported.error();
    // Multi, Member and Spawned; Fire comes from the catalogue and is not stored.
    ASSERT_EQ(other.customWeapons.size(), 3u);
    auto m = other.customWeapons.at(multi->GUID);  // held, not a reference into the map
    // These two are references into the map and are used only before the second import replaces
    // its entries.
    const auto& b = other.customWeapons.at(member->GUID);
    const auto& s = other.customWeapons.at(spawned->GUID);
    EXPECT_NE(m, multi) << "new live records";
    ASSERT_EQ(m->weapon->multiweapons.size(), 2u);
    // Equal pointers show that the GUID in the text was resolved to the very weapon the record
    // holds, not to a second copy.
    EXPECT_EQ(m->weapon->multiweapons[0], b->weapon);
    EXPECT_EQ(m->weapon->multiweapons[1]->name, "Fire");
    ASSERT_EQ(b->weapon->weaponEffects.size(), 1u);
    EXPECT_EQ(b->weapon->weaponEffects[0]->spawnWeapon, s->weapon);
    EXPECT_EQ(s->weapon->prefab, "Weapons/Projectile");
    EXPECT_EQ(b->craftItem->fullName, "Member");
    ASSERT_TRUE(b->weapon->artwork) << "drawn again from the arrangement";
    // The text carried no picture, so this one was drawn during the import from the sprite
    // arrangement given to Member.
    EXPECT_EQ(b->weapon->artwork->texture->width(), 256);
    EXPECT_GT(other.customWeapons_Serialized.at(member->GUID)->weapon->artwork->bytes.size(), 0u) << "and stored";
    EXPECT_TRUE(other.customWeaponEffects_Serialized.count(effect->GUID));

    // Exporting the rebuilt weapon must walk the same links in the same order, which shows that
    // none was lost.
    auto again = Export(*m);
    EXPECT_EQ(WeaponGuids(again), (std::vector<std::string>{multi->GUID, member->GUID, spawned->GUID}));
    EXPECT_EQ(EffectGuids(again), std::vector<std::string>{effect->GUID});
    // Importing the same package again replaces the stored items instead of adding copies.
    ASSERT_TRUE(ImportItemPackage(text, other));
    EXPECT_EQ(other.customWeapons.size(), 3u);
    // The GUID is the same but the object is new, so a pointer held from before still shows the
    // earlier weapon.
    EXPECT_NE(other.customWeapons.at(multi->GUID), m);
    // The other record ends with this test, so the active pointer is moved back to the fixture's
    // record first.
    progress::PlayerData::SetActiveRecord(&record);
}

// ---------------------------------------------------------------------------------------------------------
// Hostile texts: each is refused with a reason, and the record stays exactly as it was.

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
// Stops before Base64 so that a test can change single bytes of the compressed stream.
std::string Gzip(const std::string& json) { return AsText(*platform::GzipCompress(*platform::Utf16LeEncode(json))); }
std::string B64(const std::string& bytes) { return platform::Base64Encode(bytes); }
std::string Text(const std::string& json) { return B64(Gzip(json)); }

const char* kGuidA = "aaaaaaaa-1111-4222-8333-444444444444";
const char* kGuidB = "bbbbbbbb-1111-4222-8333-444444444444";

// Extra members are pasted in as raw JSON and must start with a comma: weaponFields go inside the
// inner weapon object, more goes after it. For example, ",\"cooldown\":0.5" as weaponFields sets
// the cooldown.
std::string Weapon(const std::string& guid, const std::string& weaponFields = "", const std::string& more = "") {
    return R"({"GUID":")" + guid + R"(","Name":"W","weapon":{"name":")" + guid + "\"" + weaponFields + "}" + more + "}";
}
// Leaves out the status effects list, which import accepts as missing.
std::string Package(const std::string& weapons, const std::string& effects = "") {
    return R"({"serializedCustomWeapons":[)" + weapons + R"(],"serializedWeaponEffects":[)" + effects + "]}";
}
// The separator goes between copies only: "{}" three times gives "{},{},{}", and an empty
// separator builds nested brackets.
std::string Repeat(const std::string& s, size_t n, const char* sep = ",") {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (i ? sep : "") + s;
    return out;
}

TEST_F(ItemPackageTest, HostileTextsAreRefusedAndStoreNothing) {
    // With one weapon already stored, the comparison also notices a refused import that removes or
    // changes something.
    Stored("Already here");
    const std::string before = progress::StoredMembersToJson(record).dump();
    const std::string good = Package(Weapon(kGuidA));
    std::string gz = Gzip(good);
    // Flips four bits of one byte in a copy, so the byte is sure to differ. A plain gzip header is
    // 10 bytes, so index 12 is compressed data. The last 8 bytes are the checksum and then the
    // length, so 6 from the end hits the checksum.
    auto damaged = [&](size_t at) {
        std::string g = gz;
        g[at] = static_cast<char>(g[at] ^ 0x55);
        return B64(g);
    };
    // 8 MiB of zeros shrink to a small text, so the length limit on the text lets it through and
    // the limit on unpacked size has to stop it.
    std::string bomb = B64(AsText(*platform::GzipCompress(std::vector<uint8_t>(size_t{8} << 20, 0), 9)));
    std::string manyWeapons;
    // One more than the 200 allowed, each with its own GUID so that the check for duplicates is
    // not what refuses them.
    for (int i = 0; i < 201; ++i) {
        // 36 characters and the closing zero.
        char guid[37];
        std::snprintf(guid, sizeof guid, "%08x-1111-4222-8333-444444444444", i + 1);
        manyWeapons += (i ? "," : "") + Weapon(guid);
    }
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each text breaks one rule, often by the smallest step: 65 recipes against 64, 256 for a
    // byte, 2^32 for a 32-bit integer. The overlong text has 1,048,580 characters, still a
    // multiple of four, so only its length is wrong. The spread case holds no weapon at all, so
    // values must be checked before the rule that a package needs one.
    const std::vector<Case> cases = {
        {"empty text", "", "gzip"},
        {"not Base64", "this is not a package!", "base64"},
        {"Base64 of something else", B64("just some bytes"), "gzip"},
        {"wrong gzip header", damaged(0), "gzip"},
        {"damaged deflate data", damaged(12), "gzip"},
        {"failed checksum", damaged(gz.size() - 6), "gzip"},
        {"truncated stream", B64(gz.substr(0, gz.size() - 3)), "truncated"},
        {"gzip bomb", bomb, "limit"},
        {"too long", std::string((size_t{1} << 20) + 4, 'A'), "too long"},
        {"odd UTF-16 bytes", B64(AsText(*platform::GzipCompress(std::vector<uint8_t>{'{', 0, '}'}))), "odd"},
        {"not JSON", Text("{\"serializedCustomWeapons\": [}"), "not JSON"},
        {"nested too deep", Text(Repeat("[", 40, "") + Repeat("]", 40, "")), "deeper"},
        {"not an object", Text("[1,2,3]"), "expected an object"},
        {"nothing in it", Text("{}"), "no custom weapons"},
        {"too many weapons", Text(Package(manyWeapons)), "at most 200"},
        {"too many recipes", Text(Package(Weapon(kGuidA, "", ",\"combos\":[" + Repeat("{}", 65) + "]"))), "at most 64"},
        {"too long a name", Text(Package(Weapon(kGuidA, ",\"description\":\"" + std::string(2000, 'x') + "\""))), "longer"},
        {"GUID no GUID", Text(Package(Weapon("not-a-guid"))), "not a lower-case GUID"},
        {"GUID in upper case", Text(Package(Weapon("AAAAAAAA-1111-4222-8333-444444444444"))), "not a lower-case GUID"},
        {"zero GUID", Text(Package(Weapon("00000000-0000-0000-0000-000000000000"))), "zero GUID"},
        {"GUID twice", Text(Package(Weapon(kGuidA) + "," + Weapon(kGuidA))), "twice"},
        {"multiweapon in itself", Text(Package(Weapon(kGuidA, std::string(",\"weaponType\":5,\"multiweapons\":[\"") + kGuidA + "\"]"))),
         "itself"},
        {"effect spawning its carrier",
         Text(Package(Weapon(kGuidA, std::string(",\"weaponEffects\":[\"") + kGuidB + "\"]"),
                      std::string(R"({"GUID":")") + kGuidB + R"(","spawnWeapon":")" + kGuidA + "\"}")),
         "itself"},
        {"text for a number", Text(Package(Weapon(kGuidA, ",\"cooldown\":\"fast\""))), "expected a number"},
        {"number past the float range", Text(Package(Weapon(kGuidA, ",\"cooldown\":1e39"))), "float range"},
        {"integer past 32 bits", Text(Package(Weapon(kGuidA, ",\"enemyDamage\":4294967296"))), "32-bit"},
        {"no such weapon type", Text(Package(Weapon(kGuidA, ",\"weaponType\":4"))), "names no value"},
        {"no such spread", Text(Package("", std::string(R"({"GUID":")") + kGuidB + R"(","spreadType":7})")), "names no value"},
        {"a picture byte past 255", Text(Package(Weapon(kGuidA, ",\"artwork\":{\"bytes\":[1,256]}"))), "bytes 0 to 255"},
    };
    for (const auto& c : cases) {
        auto r = ImportItemPackage(c.text, record);
        ASSERT_FALSE(r) << c.what;
        // Looks for the expected reason, because a text refused by some other check would leave
        // its own rule untested.
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.what << ": " << r.error();
        // The JSON covers what would be saved; the count below covers the live weapons.
        EXPECT_EQ(progress::StoredMembersToJson(record).dump(), before) << c.what;
        EXPECT_EQ(record.customWeapons.size(), 1u) << c.what;
    }
    // The same package, well formed, goes in.
    ASSERT_TRUE(ImportItemPackage(Text(good), record));
    EXPECT_EQ(record.customWeapons.size(), 2u);
}

TEST_F(ItemPackageTest, MissingMembersKeepDefaultsAndTheGuidIsTheIdentity) {
    // Another installation's text: sparse members, unknown keys, a null, an item id that disagrees.
    std::string json = Package(Weapon(kGuidA, ",\"cooldown\":0.5,\"futureField\":[1,2],\"description\":null",
                                      ",\"craftItem\":{\"itemId\":\"Fire\",\"fullName\":\"Ember\"}"));
    auto r = ImportItemPackage(Text(json), record);
    ASSERT_TRUE(r) << r.error();
    const auto& cw = record.customWeapons.at(kGuidA);
    EXPECT_EQ(cw->weapon->cooldown, 0.5f);
    EXPECT_EQ(cw->weapon->radius, 2) << "the default of a new form";
    // A null counts as a missing member and leaves the default empty text.
    EXPECT_EQ(cw->weapon->description, "");
    EXPECT_EQ(cw->craftItem->itemId, kGuidA) << "a package cannot pass its weapon off as a catalogue item";
    EXPECT_TRUE(cw->craftItem->isCustom);
    // Only the identity is overruled; the display name from the text is kept.
    EXPECT_EQ(cw->craftItem->fullName, "Ember");
    EXPECT_EQ(cw->weapon->name, kGuidA);
}

}  // namespace
}  // namespace wexo::itemcreator

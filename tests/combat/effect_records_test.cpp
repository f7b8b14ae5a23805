// Weapon effect and status effect data assets: enumerations by name or number (the stored spelling
// "UseOtherPositon" included), bad values reported and left at their defaults, the named field table, and
// references that resolve through the asset store, cycles included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "combat/status_effect.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "combat/weapon_effect_field_table.h"
#include "itemcreator/serialized_forms.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

using namespace wexo;
using combat::StatusEffect;
using combat::WeaponEffect;
using Json = nlohmann::ordered_json;

namespace {

// Makes a fresh asset folder and turns the shared AssetStore to it. The process id in its name
// keeps tests running at the same time in separate processes apart, and an old folder of the same
// name is removed first so that no stale file is found.
std::filesystem::path WriteAssets(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> files) {
    auto dir = std::filesystem::temp_directory_path() / ("wexo-effects-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    for (const auto& [path, text] : files) {
        std::filesystem::create_directories((dir / path).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the store can read the file.
        std::ofstream(dir / path) << text;
    }
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({dir});
    return dir;
}

TEST(WeaponEffectAsset, DefaultsAndEnumerationsByNameOrNumber) {
    // An empty object sets no field, so what is read back are the defaults.
    auto plain = WeaponEffect::FromJson(Json::object(), "E");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->numberSpawned, 1);
    EXPECT_EQ(plain->spawnStartDistance, 0.25f);
    EXPECT_EQ(plain->generationSpeed, 0.5f);
    EXPECT_EQ(plain->spreadMaxAngle, 1);
    EXPECT_EQ(plain->onHitSpawnType, combat::OnHitSpawnType::UseOtherPositon);

    // Each row is a JSON object with one field and a part of the message it must cause. The
    // numbers mark the borders: effectType 1 is a valid value, 4 is one past the last. 1e300 is
    // finite as a double but beyond the range of a float, which ends near 3.4e38, so it must be
    // refused rather than become infinity.
    struct {
        Json json;
        const char* problem;  // "" = none
    } cases[] = {
        {{{"effectType", "OnDeath"}}, ""},
        {{{"effectType", 1}}, ""},
        {{{"effectType", 4}}, "\"effectType\" must be one of Timed (0), Generated (1), OnHit (2), OnDeath (3)"},
        {{{"spreadType", "EvenFilled"}}, ""},
        {{{"spreadStart", "FixedToItem"}}, ""},
        {{{"onHitSpawnType", "UseOtherPositon"}}, ""},
        {{{"onHitSpawnType", "UseOtherPosition"}}, "\"onHitSpawnType\" must be one of"},
        {{{"numberSpawned", 2.5}}, "\"numberSpawned\" must be a 32-bit integer"},
        {{{"generationSpeed", 1e300}}, "\"generationSpeed\" must be a finite number"},
        {{{"randomWeaponEffects", {"A", 1}}}, "\"randomWeaponEffects\" must be a list"},
        {{{"spawnWeapon", 3}}, "\"spawnWeapon\" must be an item id"},
        {{{"spawnCount", 3}}, "unknown weapon effect field \"spawnCount\""},
    };
    for (const auto& c : cases) {
        // A new list for each row, so a problem from one cannot count for the next.
        std::vector<std::string> problems;
        auto e = WeaponEffect::FromJson(c.json, "E", &problems);
        ASSERT_TRUE(e);
        // Looks at the first character: a zero there means the empty string, for which no problem
        // is expected.
        if (*c.problem == 0) {
            EXPECT_TRUE(problems.empty()) << c.json.dump() << ": " << (problems.empty() ? "" : problems[0]);
        } else {
            // Exactly one problem, so a single bad field must not set off follow-up messages.
            // ASSERT also protects the access to the first entry below.
            ASSERT_EQ(problems.size(), 1u) << c.json.dump();
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
    // Called without a problem list, which is optional. The good field beside the bad one must
    // still be read.
    auto bad = WeaponEffect::FromJson({{"effectType", 4}, {"numberSpawned", 3}}, "E");
    EXPECT_EQ(bad->effectType, combat::EffectType::Timed) << "a bad value keeps the default";
    EXPECT_EQ(bad->numberSpawned, 3);
    // Only an object can be an effect; for an array nothing comes back, unlike an object with bad
    // fields.
    EXPECT_FALSE(WeaponEffect::FromJson(Json::array(), "E"));
}

TEST(WeaponEffectAsset, AssetFormRoundTrips) {
    Json j = {{"effectName", "Burst"}, {"spawnType", "Random"}, {"effectType", "OnHit"},
              {"randomWeaponEffects", {"WeaponEffects/A", "WeaponEffects/B"}}, {"spawnWeapon", "Fire"},
              {"spreadType", "EvenPeriodic"}, {"onHitSpawnType", "UseSelfRotation"}, {"triggerOnBlock", true}};
    auto e = WeaponEffect::FromJson(j, "E");
    Json back = e->ToJson();
    // Goes over the keys of the input only, since ToJson may also write fields the input left out.
    for (const auto& [k, v] : j.items()) EXPECT_EQ(back[k], v) << k;
    // A second pass must change nothing, which covers the fields that were not in the input as
    // well.
    EXPECT_EQ(WeaponEffect::FromJson(back, "E")->ToJson(), back);
}

// The table's size, order and names are pinned here, so adding, removing or moving a field makes
// this test fail until its numbers are brought up to date.
TEST(WeaponEffectFieldTable, ListsEveryFieldInDeclarationOrder) {
    auto table = combat::WeaponEffectFieldTable();
    ASSERT_EQ(table.size(), 24u);
    EXPECT_EQ(table.front().name, "effectName");
    EXPECT_EQ(table[5].name, "spawnWeapon");
    EXPECT_EQ(table.back().name, "ignoreWeaponStartVelocity");

    WeaponEffect e;
    const auto* spread = combat::FindWeaponEffectField("spreadType");
    ASSERT_TRUE(spread);
    // A write takes a typed value and tells whether it was accepted. The number 2 is a known
    // spread; 3 lies outside the enumeration, and 2.0f is refused for its type even though its
    // value would fit.
    EXPECT_TRUE(spread->write(e, int32_t{2}));
    EXPECT_EQ(e.spreadType, combat::SpreadType::EvenFilled);
    EXPECT_FALSE(spread->write(e, int32_t{3})) << "no such spread";
    EXPECT_FALSE(spread->write(e, 2.0f)) << "wrong type";
    // Reads 2 again, so neither refused write has touched the field.
    EXPECT_EQ(std::get<int32_t>(spread->read(e)), 2);
    e.InitWithNewGUID();
    // A GUID in text form has 32 hex digits and 4 dashes in groups of 8-4-4-4-12, which makes 36
    // characters with the first dash at index 8.
    EXPECT_EQ(e.GUID.size(), 36u);
    EXPECT_EQ(e.GUID[8], '-');
}

TEST(EffectReferences, ResolveThroughTheAssetStoreAndSurviveCycles) {
    // The files refer to each other on purpose: Rocket has Split, and Split spawns Rocket; Either
    // lists itself. Nothing is written for the two names ending in Gone, so they cannot be
    // resolved.
    WriteAssets("refs", {
        {"WeaponData/Rocket.json", R"({"weaponType": "Projectile", "weaponEffects": ["WeaponEffects/Split", "WeaponEffects/Gone"],
                                     "statusEffects": ["StatusEffects/Burn", "StatusEffects/Gone"]})"},
        {"WeaponEffects/Split.json", R"({"effectType": "OnDeath", "spawnWeapon": "Rocket", "numberSpawned": 3})"},
        {"WeaponEffects/Either.json", R"({"spawnType": "Random", "randomWeaponEffects": ["WeaponEffects/Either", "Split"]})"},
        {"StatusEffects/Burn.json", R"({"effectType": "Burn", "duration": 3, "burnTickRate": 0.5, "burnDamage": 1,
                                       "materialColour": {"r": 1, "g": 0.5, "b": 0}})"},
    });
    auto rocket = combat::Weapon::LoadFromResources(std::string("Rocket"));
    ASSERT_TRUE(rocket);
    ASSERT_EQ(rocket->weaponEffects.size(), 1u) << "a missing effect is left out";
    auto split = rocket->weaponEffects[0];
    EXPECT_EQ(split->name, "Split");
    // Compares pointers, not contents: the effect must hold the very weapon that is being loaded.
    // Loading a second copy instead would lead to its effect, to the weapon again, and so on
    // without end.
    EXPECT_EQ(split->spawnWeapon, rocket) << "an effect that spawns its own weapon resolves once";
    ASSERT_EQ(rocket->statusEffects.size(), 1u);
    EXPECT_EQ(rocket->statusEffects[0]->effectType, StatusEffect::EffectType::Burn);
    EXPECT_EQ(rocket->statusEffects[0]->materialColour, (platform::Color{1, 0.5f, 0, 1})) << "alpha may be left out";
    // Burn.json does not mention slowFactor, so this is its default.
    EXPECT_EQ(rocket->statusEffects[0]->slowFactor, 0.5f);

    auto either = WeaponEffect::LoadFromResources("WeaponEffects/Either");
    ASSERT_TRUE(either);
    ASSERT_EQ(either->randomWeaponEffects.size(), 2u);
    EXPECT_EQ(either->randomWeaponEffects[0], either) << "a candidate list naming itself";
    // The same object as the one reached through Rocket, so the full path and the bare name must
    // lead to one shared record.
    EXPECT_EQ(either->randomWeaponEffects[1], split) << "a bare name is looked up in WeaponEffects/";
    EXPECT_FALSE(WeaponEffect::LoadFromResources(""));
    // Break the cycles of shared records by hand so the test leaves nothing behind.
    either->randomWeaponEffects.clear();
    // Rocket holds Split and Split holds Rocket, both by shared pointer; letting go of one side is
    // enough for the counts to reach zero.
    split->spawnWeapon.reset();
}

// Three of the four fields are wrong in different ways: an unknown name, a text where a number
// belongs, and a list where the colour needs named parts. The fourth is valid and must come
// through, which shows that reading goes on after a bad field.
TEST(StatusEffectAsset, BadValuesAreReportedAndKeepDefaults) {
    std::vector<std::string> problems;
    auto s = StatusEffect::FromJson({{"effectType", "Freeze"}, {"duration", "long"}, {"materialColour", {1, 0, 0}},
                                     {"slowFactor", 0.25}},
                                    "S", &problems);
    ASSERT_TRUE(s);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(s->effectType, StatusEffect::EffectType::Stun);
    EXPECT_EQ(s->duration, 0);
    EXPECT_EQ(s->materialColour, platform::Color::White());
    EXPECT_EQ(s->slowFactor, 0.25f);
    // The defaults that replaced the bad values must themselves be written and read back
    // unchanged.
    auto back = StatusEffect::FromJson(s->ToJson(), "S");
    EXPECT_EQ(back->ToJson(), s->ToJson());
}

// A custom effect is stored with names and GUIDs in place of pointers. The test covers both
// sources: the weapon is found in the asset folder and the candidate in the active player record.
TEST(WeaponEffectAsset, ACustomEffectFindsItsWeaponAndCandidatesAgain) {
    WriteAssets("custom", {{"WeaponData/Spark.json", R"({"weaponType": "Projectile"})"}});
    progress::PlayerData record;
    auto candidate = std::make_shared<WeaponEffect>();
    candidate->GUID = "0f0e0d0c-0b0a-0908-0706-050403020100";
    record.customWeaponEffects[candidate->GUID] = candidate;
    // Must come before the references are hooked up, because the candidate's GUID is known only to
    // this record.
    progress::PlayerData::SetActiveRecord(&record);
    itemcreator::WeaponEffect_SERIALIZEABLE stored;
    stored.spawnWeapon = "Spark";
    stored.randomWeaponEffects = {candidate->GUID, "ffffffff-0000-0000-0000-000000000000"};
    WeaponEffect e;
    e.HookUpReferencesFromSerialized(stored);
    ASSERT_TRUE(e.spawnWeapon);
    EXPECT_EQ(e.spawnWeapon->name, "Spark");
    ASSERT_EQ(e.randomWeaponEffects.size(), 1u) << "the unknown GUID is left out";
    EXPECT_EQ(e.randomWeaponEffects[0], candidate);
    // The record is a local variable, so it is taken out of the active place before it goes out of
    // scope.
    progress::PlayerData::ClearActiveDataSource();

    WeaponEffect fresh, other;
    fresh.InitWithNewGUID();
    other.InitWithNewGUID();
    EXPECT_EQ(fresh.GUID.size(), 36u);
    EXPECT_EQ(fresh.GUID[8], '-');
    // Two effects made one after the other must differ, or one would replace the other in a map
    // keyed by GUID.
    EXPECT_NE(fresh.GUID, other.GUID);
}

}  // namespace

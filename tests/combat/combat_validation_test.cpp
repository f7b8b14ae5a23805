// wexo-tool validate over the fight's content: weapon effects, status effects and enemy kinds that name what
// is not there, kinds that levels name but nobody made, and weapons that spawn themselves through effects.
#include <gtest/gtest.h>

#include "../crafting/catalogue_fixture.h"
#include "tools/wexo_tool/content_commands.h"

using namespace wexo;

namespace {

// Runs the whole validator over a fixture folder broken on purpose and compares its report in both
// directions: each expected line must appear, and no other may. A new check that also fires on
// this fixture therefore has to be added to the list.
TEST(CombatValidation, EveryBrokenReferenceAndTheEffectCycleAreNamed) {
    platform::SetLogQuiet(true);
    auto report = tools::ValidateContent(fixtures::CatalogueFixture("validator_combat") / "assets");
    // The last two string literals have no comma between them and join into a single entry, so the
    // list holds 18 problems.
    const std::vector<std::string> expected = {
        "WeaponEffects/Empty_Choice.json: a random effect without candidates spawns nothing",
        "WeaponEffects/Ghost_Shot.json: spawnWeapon \"Ghost\" is neither a catalogue item nor a weapon asset",
        "WeaponEffects/Ghost_Shot.json: candidate effect \"WeaponEffects/Nope\" not found",
        "WeaponEffects/Stalled.json: a generated effect needs a generationSpeed above 0",
        "StatusEffects/Slow.json: box picture \"UI/Status/Missing\" not found",
        "StatusEffects/Slow.json: material \"Materials/Nope\" not found",
        "StatusEffects/Slow.json: a duration of 0 never shows",
        "StatusEffects/Slow.json: slowFactor 2 is not above 0 and at most 1",
        "StatusEffects/Stun.json: box picture \"UI/Status/Missing\" not found",
        "EnemyWeapons/Arrow.json: an enemy's shot needs a cooldown above 0 (the time between shots)",
        "Enemies/Blob.json: a Ranged kind without a projectile never shoots",
        "Enemies/Blob.json: sound \"event:/Sound Effects/Enemies/Nope\" is not in Audio/events.json",
        "ItemPackages/Junk.json: drops \"Rubbish\", which is no catalogue item",
        "Enemies/Blob.json: item package \"Lost\" not found",
        "Enemies/Blob.json: drop chances add up to 1.3, more than 1",
        "Enemies/Blob.json: package rates add up to 1.2, more than 1",
        "Levels/Level0.tmj object \"e2\": enemy kind \"Dragon\" has no Enemies/Dragon.json",
        "effect cycle: WeaponData/Fire -> WeaponEffects/Fire_Sparks -> WeaponData/Spark -> WeaponEffects/Spark_Flames -> "
        "WeaponData/Fire spawns itself again without end",
    };
    std::string all;
    // Joined into one text so that each expectation can be searched as a substring; the order of
    // the report does not matter.
    for (const auto& p : report.problems) all += p + "\n";
    for (const auto& e : expected) EXPECT_NE(all.find(e), std::string::npos) << "missing: " << e << "\nin:\n" << all;
    // The searches alone would miss extra or repeated problems; the equal count catches them.
    EXPECT_EQ(report.problems.size(), expected.size()) << all;
    EXPECT_EQ(report.combat.enemyKinds, 2);
    // These are the two weapons of the cycle above: Fire with Fire_Sparks, and Spark with
    // Spark_Flames.
    EXPECT_EQ(report.combat.weaponsWithEffects, 2);
}

}  // namespace

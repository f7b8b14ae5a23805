// wexo-tool validate over small asset folders: a clean one passes, a broken one names every fault.
#include <gtest/gtest.h>

#include <sstream>

#include "catalogue_fixture.h"
#include "tools/wexo_tool/content_commands.h"

using namespace wexo;

namespace {

// The tools take the assets folder itself, not the folder that contains it, so the last path part
// is added here for each caller.
std::filesystem::path Assets(const char* fixture) { return fixtures::CatalogueFixture(fixture) / "assets"; }

TEST(ValidateCommand, ACleanCatalogueHasNoProblems) {
    platform::SetLogQuiet(true);
    std::ostringstream out, err;
    tools::ToolContext ctx{Assets("validator_ok"), out, err};
    EXPECT_EQ(tools::RunValidate(ctx, {}), 0) << out.str();
    // The pair count leaves out an item with itself and ignores order: 9 items give 9 * 8 / 2 = 36
    // pairs. The percentages are shares of the 4 pairs that combine, so 2 trait-only pairs are 50
    // %. Adding an item to the fixture changes several of these figures at once.
    EXPECT_EQ(out.str(), "items 9\nrecipes 3\ntrait-recipes 1\ntraits 10\ncombining-pairs 4 of 36\n"
                         "trait-only-pairs 2 (50 %)\nmost-caught-by-traits Spark:2 (50 % of combining pairs)\nok\n");
}

TEST(ValidateCommand, ContentThatPlaysBadlyIsRefused) {
    // Endless items from two permanent ones, a pair that depends on the board side, and pictures that are
    // a plain dot or another item's.
    platform::SetLogQuiet(true);
    auto report = tools::ValidateContent(Assets("validator_exploits"));
    const std::vector<std::string> expected = {
        "item \"Plasma\": its icon \"\xF0\x9F\x9F\xA3\" is only a plain coloured shape",
        "item \"Spark\": same icon as \"Electricity\"",
        "recipe [Hot] + [Cold] -> Mist is satisfied by Forge + Freezer",
        "pair \"Water\" + \"Plasma\" gives Mist with Water on the left and Spark the other way round",
    };
    // The size is asserted first because the loop indexes both lists with the same counter. It
    // also makes an extra problem fail the test, and the loop makes the order of the report count.
    ASSERT_EQ(report.problems.size(), expected.size()) << ::testing::PrintToString(report.problems);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(report.problems[i].find(expected[i]), std::string::npos) << report.problems[i];
}

TEST(ValidateCommand, EveryFaultIsNamed) {
    platform::SetLogQuiet(true);
    auto report = tools::ValidateContent(Assets("validator_broken"));
    // Unlike the list in the previous test, this one may stand in any order: each text is searched
    // for in the whole report, and matching part of a problem is enough.
    const char* expected[] = {
        "item \"Fire\": id listed more than once",
        "WeaponData/Broken.json: \"weaponType\" must be MeleeSlash, Projectile or Multiweapon",
        "WeaponData/Broken.json: \"radius\" must be a number",
        "WeaponData/Broken.json: unknown weapon field \"colour\"",
        "WeaponData/Spark.json: member weapon \"Nope\" has no weapon definition",
        "WeaponData/Water.json: prefab \"Weapons/Catapult\" is none of the templates",
        "WeaponData/Water.json: artwork \"Weapons/Nope\" not found",
        "WeaponData/Water.json: sound \"event:/Sound Effects/Weapons/Nope\" is not in Audio/events.json",
        "WeaponData/Stone.json: a MeleeSlash weapon cannot spawn the Projectile template",
        "(Water + Water -> Ocean): both ingredients are the same item",
        "(Fire + Ghost -> Plasma): ingredient \"Ghost\" names no item or trait",
        "([Nothing] + Air -> Spark): ingredient \"[Nothing]\" names no item or trait",
        "(Electricity + Fire -> Steam): result \"Steam\" is no item",
        "(Electricity + Fire -> Steam): the same two ingredients are listed before",
        "item \"Ocean\": cannot be made from the elements",
        "item \"Lonely\": cannot be made from the elements",
        "item \"Forge\": no icon",
        "item \"Lonely\": no crafting sound \"event:/Sound Effects/Dry_SFX/Crafting/Interactions/crafting_void\"",
    };
    for (const char* e : expected) {
        bool found = false;
        for (const auto& p : report.problems) found |= p.find(e) != std::string::npos;
        EXPECT_TRUE(found) << "missing: " << e;
    }
    std::string all;
    for (const auto& p : report.problems) all += p + "\n";
    // The count catches problems nobody listed. The 18 texts above plus the one named at the end
    // of this line make 19, so a new fault in the fixture needs an entry here too.
    EXPECT_EQ(report.problems.size(), std::size(expected) + 1) << all;  // + Broken cannot be made

    std::ostringstream out, err;
    tools::ToolContext ctx{Assets("validator_broken"), out, err};
    // Problems in the content turn into exit status 1, where the clean folder gives 0.
    EXPECT_EQ(tools::RunValidate(ctx, {}), 1);
}

TEST(ValidateCommand, QueriesAnswerFromTheFolder) {
    platform::SetLogQuiet(true);
    std::ostringstream out, err;
    tools::ToolContext ctx{Assets("validator_ok"), out, err};
    EXPECT_EQ(tools::RunCombo(ctx, {"Air", "Plasma"}), 0);   // [Electric] + Air
    // A pair without a result is a valid question: the command prints "none" and still returns 0.
    EXPECT_EQ(tools::RunCombo(ctx, {"Air", "Water"}), 0);
    EXPECT_EQ(out.str(), "Spark\nnone\n");
    // The stream collects across commands, so it is emptied here; otherwise the next exact
    // comparison would begin with the two combo answers.
    out.str("");
    EXPECT_EQ(tools::RunRecipes(ctx, {"Spark"}), 0);
    EXPECT_EQ(out.str(), "[Electric] + Air -> Spark\n");
    // The two failures have different statuses: 1 for an item that does not exist, 2 for a call
    // with the wrong number of arguments.
    EXPECT_EQ(tools::RunDescribe(ctx, {"Ghost"}), 1);
    EXPECT_EQ(tools::RunCombo(ctx, {"Air"}), 2);
}

}  // namespace

// The validator's store checks: the shipped store passes, and each kind of mistake in a store file is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/assets/asset_store.h"
#include "platform/render/texture.h"
#include "platform/services/log.h"
#include "tools/wexo_tool/content_commands.h"
#include "tools/wexo_tool/store_content.h"

namespace wexo::tools {
namespace {

namespace fs = std::filesystem;

TEST(StoreContent, TheShippedStorePasses) {
    platform::SetLogQuiet(true);
    auto report = ValidateContent(fs::path(WEXO_BUILD_DIR) / "assets");
    // Each problem becomes a failure of its own, so one run lists everything that is wrong with
    // the shipped content.
    for (const auto& p : report.problems) ADD_FAILURE() << p;
}

TEST(StoreContent, MistakesAreNamed) {
    platform::SetLogQuiet(true);
    // The process id keeps test processes running at the same time out of each other's directory;
    // the removal that follows clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("wexo-store-content-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const char* sub : {"Equipment", "PlayerSkins", "Store", "LevelPacks"}) fs::create_directories(dir / sub);
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the validator reads it.
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; };
    platform::Image pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba.assign(4, 255);
    ASSERT_TRUE(platform::SavePng(pixel, (dir / "Icon.png").string()));
    // The content does not matter here, only the file name: it supplies a chapter id that contains
    // "Chapter1", as Good.json asks, and none that contains "Chapter9".
    write("LevelPacks/Chapter1_Adventure.json", "{}");
    write("Equipment/Good.json", R"({"description": "Fine.", "sprite": "Icon", "starCost": 3,
        "bonusMaterials": ["Fire"], "unlockDescription": "Finish a level.",
        "unlockConditions": [{"conditionType": "LevelCondition", "levelName": "Chapter1"}]})");
    // One file carries many mistakes at once, so the test also shows that the validator goes on
    // after the first problem it finds.
    write("Equipment/Bad.json", R"({"uniqueId": "Other", "sprite": "Icon", "heartsAdd": 1.5,
        "bonusMaterials": ["Unobtainium"],
        "unlockConditions": [{"conditionType": "ItemCondition", "itemIds": ["Dragon"]},
                             {"conditionType": "LevelCondition", "levelName": "Chapter9"},
                             {"conditionType": "CompendiumPercentage", "compendiumPercentUnlocked": 150},
                             {"conditionType": "CompendiumAmount", "compendiumNumUnlocked": 3}]})");
    write("PlayerSkins/Odd Wexo.json", R"({"description": "Odd.", "sprites": {"LeftNeutral": "Icon"}})");
    // Good and Odd Wexo exist and Missing does not. The list paidSkinsToSell is left out
    // altogether, which must be reported just as a value of the wrong kind would be.
    write("Store/Shelves.json", R"({"equipmentToSell": ["Good", "Missing"], "freeSkinsToSell": ["Odd Wexo"]})");
    platform::AssetStore::Get().SetRoots({dir});
    // Anything cached from other roots is dropped, so that the files written above are the ones
    // checked.
    platform::AssetStore::Get().ClearCache();

    std::vector<std::string> problems;
    // The catalogue passed in has two items. That makes Fire a valid bonus material and
    // Unobtainium an unknown one, and puts 3 discoveries out of reach.
    ValidateStoreContent({"Fire", "Water"}, problems);
    const char* expected[] = {
        "Equipment/Bad.json: \"heartsAdd\" must be a whole number",
        "Equipment/Bad.json: uniqueId \"Other\" differs from the file name",
        "Equipment/Bad.json: no description",
        "Equipment/Bad.json: locked behind conditions but no unlockDescription",
        "Equipment/Bad.json: unlock condition names no item \"Dragon\"",
        "Equipment/Bad.json: no chapter id contains \"Chapter9\"",
        "Equipment/Bad.json: a share of 150 percent can never be reached",
        "Equipment/Bad.json: 3 discoveries are more than the catalogue's 2 items",
        "Equipment/Bad.json: bonus material \"Unobtainium\" is no item",
        "PlayerSkins/Odd Wexo.json: sprite LeftBack is missing",
        "PlayerSkins: the default skin \"Classic Wexo\" is missing",
        "Store/Shelves.json: \"equipmentToSell\" lists \"Missing\", which is no such store item",
        "Store/Shelves.json: \"paidSkinsToSell\" must be a list of ids",
    };
    for (const char* e : expected) {
        bool found = false;
        // Each expected text only has to occur within some problem, so the order of the reports
        // and further problems, such as the other missing poses of Odd Wexo, do not matter.
        for (const auto& p : problems) found = found || p.find(e) != std::string::npos;
        EXPECT_TRUE(found) << "no problem says: " << e;
    }
    // The correct file must draw no report; this catches a check that fires on everything.
    for (const auto& p : problems) EXPECT_EQ(p.find("Good.json"), std::string::npos) << p;
    platform::AssetStore::Get().ClearCache();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace wexo::tools

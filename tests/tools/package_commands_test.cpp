// wexo-tool package: decode, encode, import into a save file (atomically, or not at all) and export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "itemcreator/package_text.h"
#include "itemcreator/serialized_forms.h"
#include "platform/services/files.h"
#include "platform/services/log.h"
#include "progress/player_data.h"
#include "progress/player_data_serialization.h"
#include "tools/wexo_tool/package_commands.h"

namespace wexo::tools {
namespace {

namespace fs = std::filesystem;
// The GUID the fixture's weapon is expected to carry; the save lookup, the export argument and the
// decoded JSON are all checked against it, so it must change together with sunblade.json.
const char* kSunblade = "5b2f7c1e-8a4d-4e3b-9f6a-2c1d0e9b8a7f";

// Gives each test its own directory, named from the process id and the test name so that parallel
// runs don't share files, holding a save made from a default PlayerData.
class PackageCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        dir_ = fs::temp_directory_path() / ("wexo-package-tool-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        auto bytes = progress::SerializePlayerData(progress::PlayerData());
        // A fatal failure here makes gtest skip the test body, so no test runs without a save on
        // disk.
        ASSERT_TRUE(platform::WriteFileAtomically(Save(), *bytes));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Save() const { return dir_ / "save.ugu"; }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is handed to a command. Binary mode keeps the text's bytes as given.
    fs::path File(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    std::vector<uint8_t> SaveBytes() const { return *platform::ReadFileBytes(Save()); }
    // Runs one command in-process and returns its exit code. Both streams are emptied first, so
    // they hold the last command's output only; copy out_ before the next Run if it is still
    // needed.
    int Run(std::vector<std::string> args) {
        out_.str(""), err_.str("");
        ToolContext ctx{fs::path(WEXO_BUILD_DIR) / "assets", out_, err_};
        return RunPackage(ctx, args);
    }
    static std::string FixtureJson() {
        std::ifstream in(fs::path(WEXO_SOURCE_DIR) / "tests/fixtures/packages/sunblade.json");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(PackageCommandsTest, EncodeImportExportAndDecodeMeetAgain) {
    auto json = File("sunblade.json", FixtureJson());
    ASSERT_EQ(Run({"encode", json.string()}), 0) << err_.str();
    // Encoded text goes to a file now, because the import below clears out_.
    auto text = File("sunblade.txt", out_.str());

    ASSERT_EQ(Run({"import", Save().string(), text.string()}), 0) << err_.str();
    EXPECT_NE(out_.str().find("Sunblade"), std::string::npos) << out_.str();
    auto stored = progress::DeserializePlayerData(SaveBytes());
    ASSERT_TRUE(stored) << stored.error();
    ASSERT_TRUE(stored->customWeapons_Serialized.count(kSunblade));
    EXPECT_GT(stored->customWeapons_Serialized.at(kSunblade)->weapon->artwork->bytes.size(), 0u) << "its picture drawn and stored";

    ASSERT_EQ(Run({"export", Save().string(), kSunblade}), 0) << err_.str();
    auto exported = File("exported.txt", out_.str());
    ASSERT_EQ(Run({"decode", exported.string()}), 0) << err_.str();
    auto j = nlohmann::ordered_json::parse(out_.str());
    EXPECT_EQ(j["serializedCustomWeapons"][0]["GUID"], kSunblade);
    EXPECT_EQ(j["serializedCustomWeapons"][0]["combos"][0]["item1Id"], "Plasma");
    EXPECT_EQ(j["serializedWeaponEffects"].size(), 1u);
    // The stored weapon had picture bytes, yet the decoded export shows none: the picture stays
    // out of the package text.
    EXPECT_EQ(j["serializedCustomWeapons"][0]["weapon"]["artwork"]["bytes"].size(), 0u);

    // A well-formed GUID that the save doesn't hold gives exit code 1 and a message.
    EXPECT_EQ(Run({"export", Save().string(), "00000000-1111-4222-8333-444444444444"}), 1);
    EXPECT_NE(err_.str().find("no custom weapon"), std::string::npos);
}

TEST_F(PackageCommandsTest, BadInputFailsWithAMessageAndLeavesTheSaveUntouched) {
    const auto before = SaveBytes();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    auto garbage = File("garbage.txt", "H4sIAAAAAAAA/////not a package");
    // The weapon lists its own GUID in multiweapons. Compressing valid JSON gets it past decoding,
    // so the refusal comes from the content, unlike garbage.txt, which fails as a package.
    auto cyclic = File("cyclic.txt", itemcreator::Compress(R"({"serializedCustomWeapons":[{"GUID":"aaaaaaaa-1111-4222-8333-444444444444",
        "weapon":{"weaponType":5,"multiweapons":["aaaaaaaa-1111-4222-8333-444444444444"]}}]})"));
    auto notJson = File("notjson.json", "{\"serializedCustomWeapons\": [");
    // In the nosave.ugu case both inputs are bad, and the message must name the save rather than
    // the package.
    const std::vector<Case> cases = {
        {{"import", Save().string(), garbage.string()}, "not an item package"},
        {{"import", Save().string(), cyclic.string()}, "itself"},
        {{"import", Save().string(), (dir_ / "missing.txt").string()}, "missing.txt"},
        {{"import", (dir_ / "nosave.ugu").string(), garbage.string()}, "nosave.ugu"},
        {{"decode", garbage.string()}, "not an item package"},
        {{"encode", notJson.string()}, "not JSON"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 1) << c.args[0] << " " << c.args.back();
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        EXPECT_EQ(SaveBytes(), before) << "byte for byte";
    }
    // A missing argument returns 2, which sets misuse apart from the 1 returned for bad input.
    EXPECT_EQ(Run({"decode"}), 2) << "usage";
    // A text that decodes but would be refused: its JSON is shown, and the answer says so.
    EXPECT_EQ(Run({"decode", cyclic.string()}), 1);
    EXPECT_NE(out_.str().find("multiweapons"), std::string::npos);
    EXPECT_NE(err_.str().find("would refuse"), std::string::npos);
}

}  // namespace
}  // namespace wexo::tools

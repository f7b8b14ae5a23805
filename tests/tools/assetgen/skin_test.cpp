// The hero template: placeholders, flag sections, nested values, and the nine pictures of every look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "tools/assetgen/generator.h"
#include "tools/assetgen/hero_skins.h"

namespace wexo::tools::assetgen {
namespace {

namespace fs = std::filesystem;

// A name in double braces is replaced by its value, a "#" section is kept when its flag is set,
// and a "^" section is kept when it is not.
TEST(HeroTemplate, ExpandsNamesAndSections) {
    // "hat" holds another placeholder, so values must be expanded in turn. "loop" refers to
    // itself, and "a" and "b" to each other, so expansion has to stop with an error and not run
    // forever.
    const std::map<std::string, std::string> values = {
        {"colour", "#123"}, {"hat", "<hat fill='{{colour}}'/>"}, {"loop", "{{loop}}"}, {"a", "{{b}}"}, {"b", "{{a}}"}};
    TemplateLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    };
    // Sections of the same name nest, so a close tag must pair with the nearest open one. Without
    // the flag, stopping at the first close would leave "z" behind, where "!" alone is expected. A
    // dropped section is not looked up either, which is why the unknown name inside one causes no
    // error.
    struct {
        const char* text;
        std::set<std::string> flags;
        const char* expanded;  // nullptr: an error is expected
    } cases[] = {
        {"plain text", {}, "plain text"},
        {"fill={{colour}}", {}, "fill=#123"},
        {"{{hat}}", {}, "<hat fill='#123'/>"},
        {"[{{#left}}L{{/left}}{{^left}}not L{{/left}}]", {"left"}, "[L]"},
        {"[{{#left}}L{{/left}}{{^left}}not L{{/left}}]", {"up"}, "[not L]"},
        {"{{#up}}{{#back}}drop{{/back}}{{/up}}", {"up", "back"}, "drop"},
        {"{{#up}}{{#back}}drop{{/back}}{{/up}}", {"up"}, ""},
        {"{{#a}}x{{#a}}y{{/a}}z{{/a}}!", {"a"}, "xyz!"},
        {"{{#a}}x{{#a}}y{{/a}}z{{/a}}!", {}, "!"},
        {"{{#a}}hidden {{unknown}}{{/a}}ok", {}, "ok"},
        {"{{unknown}}", {}, nullptr},
        {"{{#left}}never closed", {"left"}, nullptr},
        {"stray {{/left}}", {}, nullptr},
        {"{{}}", {}, nullptr},
        {"{{colour", {}, nullptr},
        {"{{loop}}", {}, nullptr},
        {"{{a}}", {}, nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        std::string out = ExpandTemplate(c.text, lookup, c.flags, error);
        if (c.expanded) {
            EXPECT_EQ(error, "") << c.text;
            EXPECT_EQ(out, c.expanded) << c.text;
        } else {
            // Only the presence of an error is required here; its wording is left open.
            EXPECT_NE(error, "") << c.text << " expanded to " << out;
        }
    }
}

class SkinGeneration : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wexo-skins-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "src/skins/looks");
        options_.sourceDir = dir_ / "src";
        options_.outDir = dir_ / "out";
        // The hat colour is used only inside the lunge section, so a bad hat value can show up
        // only in poses that carry that flag.
        Write("hero.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
              "<rect width='32' height='32' fill='{{body}}'/>{{#lunge}}<circle r='4' fill='{{hat}}'/>{{/lunge}}</svg>");
        std::string poses = R"({"defaults": {"body": "#3aa0ee", "hat": ""}, "poses": {)";
        // Writes one entry per pose, with a comma before each but the first. A pose with "Lunge"
        // in its name gets the flag "lunge" and the others get "calm".
        for (int i = 0; i < 9; ++i)
            poses += std::string(i ? "," : "") + "\"" + kHeroPoseNames[i] + "\": {\"flags\": [\"" +
                     (std::string(kHeroPoseNames[i]).find("Lunge") != std::string::npos ? "lunge" : "calm") + "\"]}";
        Write("poses.json", poses + "}}");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / "src/skins" / rel) << text; }

    fs::path dir_;
    GenerateOptions options_;
};

TEST_F(SkinGeneration, EveryLookGetsNinePictures) {
    // Here "hat" is an object keyed by "lunge" and "*" where the other look relies on the
    // defaults. Both forms must be accepted, but only the files are checked, not their colours.
    Write("looks/Red Wexo.json", R"({"body": "#e04040", "hat": {"lunge": "#ffd54a", "*": "#000"}})");
    Write("looks/Plain Wexo.json", "{}");
    GenerateReport report;
    GenerateSkins(options_, report);
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    // Two looks times nine poses.
    EXPECT_EQ(report.pictures, 18);
    for (const char* look : {"Red Wexo", "Plain Wexo"})
        for (const char* pose : kHeroPoseNames)
            EXPECT_TRUE(fs::is_regular_file(options_.outDir / "PlayerSkins" / look / (std::string(pose) + ".png")))
                << look << " " << pose;
}

TEST_F(SkinGeneration, ProblemsNameTheLookAndThePose) {
    Write("looks/Broken Wexo.json", R"({"hat": "{{nowhere}}"})");
    Write("looks/Not Json.json", "{");
    GenerateReport report;
    GenerateSkins(options_, report);
    // One error for each bad look, in name order, so "Broken Wexo" is reported once, at its first
    // lunging pose.
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_NE(report.errors[0].find("skins/looks/Broken Wexo.json: pose LeftLunge: unknown name \"nowhere\""),
              std::string::npos)
        << report.errors[0];
    EXPECT_NE(report.errors[1].find("Not Json.json: not valid JSON"), std::string::npos) << report.errors[1];

    // The two bad looks are still in place, yet one error is expected: an incomplete pose list
    // stops the run before the looks are read, and at the first missing pose.
    Write("poses.json", R"({"poses": {"LeftNeutral": {}}})");
    GenerateReport missing;
    GenerateSkins(options_, missing);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("pose \"LeftBack\" is missing"), std::string::npos) << missing.errors[0];
}

}  // namespace
}  // namespace wexo::tools::assetgen

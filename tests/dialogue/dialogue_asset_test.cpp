// Dialogue assets: how a file is read (names or numbers, defaults, bad entries), and the shipped
// dialogues checked as content: pictures and sounds exist, every message is one the tutorial
// understands, bold text is closed and every dialogue that opens the box closes it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "dialogue/crafting_tutorial_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/wexo_figure.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::dialogue {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using A = DialogueComponent::NamePlateAlignment;

// Each test runs against the real asset folders of the source and build trees. The asset store is
// shared by the whole process, so its earlier roots are kept in SetUp and put back in TearDown,
// and a test that runs later finds the store as it was.
class DialogueAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet logging still fills the history, which the tests read back through LogHistory.
        platform::SetLogQuiet(true);
        platform::ClearLogHistory();
        savedRoots = platform::AssetStore::Get().roots();
        platform::AssetStore::Get().SetRoots({fs::path(WEXO_SOURCE_DIR) / "assets", fs::path(WEXO_BUILD_DIR) / "assets"});
        // Cleared after the roots change, so that nothing loaded under the earlier roots is
        // reused.
        platform::AssetStore::Get().ClearCache();
    }
    void TearDown() override {
        platform::AssetStore::Get().SetRoots(savedRoots);
        platform::AssetStore::Get().ClearCache();
    }
    std::vector<fs::path> savedRoots;
};

TEST_F(DialogueAssetTest, ComponentsAreReadByNameOrNumberWithTheirDefaults) {
    auto d = Dialogue::FromJson(Json::parse(R"({"content": [
        {"type": "Text", "speakerName": "Hoo", "textContent": "Hi", "namePlateAlignment": "Right"},
        {"type": 1, "textContent": "numbers", "namePlateAlignment": 3},
        {"type": "Image", "imageNumber": 1, "image": "Dialogue/Hoo", "requirePlayerInput": true},
        {"type": "SFX", "soundEffect": "event:/Sound Effects/Dialogue/Pop"},
        {"type": "Music"},
        {"type": "SystemMessage", "tags": "WexoPose", "message": "Cheer"}
    ]})"), "Dialogues/Sample");
    // Only the last part of the id becomes the name: "Dialogues/Sample" gives "Sample".
    EXPECT_EQ(d->name, "Sample");
    ASSERT_EQ(d->content.size(), 6u);
    const auto& c = d->content;
    EXPECT_EQ(c[0].type, DialogueComponentType::Text);
    EXPECT_EQ(c[0].namePlateAlignment, A::Right);
    EXPECT_EQ(c[0].speakerName, "Hoo");
    EXPECT_FALSE(c[0].requirePlayerInput);
    // Numbers in a file stand for enum values: type 1 is Text and alignment 3 is None. Reordering
    // either enum would change what such a file means.
    EXPECT_EQ(c[1].type, DialogueComponentType::Text);
    EXPECT_EQ(c[1].namePlateAlignment, A::None);
    EXPECT_EQ(c[2].imageNumber, 1);
    EXPECT_TRUE(c[2].requirePlayerInput);
    EXPECT_NE(c[2].image, nullptr) << "the picture is loaded from its asset path";
    EXPECT_EQ(c[3].soundEffect, "event:/Sound Effects/Dialogue/Pop");
    EXPECT_EQ(c[4].type, DialogueComponentType::Music);
    EXPECT_TRUE(c[4].song.empty()) << "music without a song: the stop";
    EXPECT_EQ(c[5].tags, "WexoPose");
    EXPECT_EQ(platform::LogHistory(), "") << "a clean file logs nothing";
}

// FromJson still returns a dialogue for every row, even when the root is an array. What went wrong
// shows only in the log and in the components that remain.
TEST_F(DialogueAssetTest, BadEntriesAreNamedInTheLogAndStayInAsInvalid) {
    struct Case {
        const char* json;
        // Part of the expected log text, found by substring. Components are numbered from 1 there,
        // so content[0] is "component 1".
        const char* logged;
        size_t components;
        bool invalid;  // the component stays in, to be skipped when played
    } cases[] = {
        {R"({"content": [{"type": "Dance"}]})", "component 1: type \"Dance\" is unknown", 1, true},
        {R"({"content": [{"textContent": "no type"}]})", "component 1: has no type", 1, true},
        {R"({"content": [{"type": 3}]})", "component 1: type 3 is unknown", 1, true},
        {R"({"content": [{"type": "Text", "textContent": 5}]})", "component 1: textContent is not text", 1, false},
        {R"({"content": [{"type": "Image", "image": "Dialogue/NoSuchFace"}]})", "no picture Dialogue/NoSuchFace", 1, false},
        {R"({"content": [{"type": "Text", "namePlateAlignment": "Up"}]})", "namePlateAlignment \"Up\" is unknown", 1, false},
        {R"({"content": 4})", "has no \"content\" list", 0, false},
        {R"([1, 2])", "has no \"content\" list", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Cleared for each row, so that a message from an earlier row cannot satisfy this one.
        platform::ClearLogHistory();
        auto d = Dialogue::FromJson(Json::parse(c.json), "Dialogues/Bad");
        ASSERT_EQ(d->content.size(), c.components);
        EXPECT_NE(platform::LogHistory().find(c.logged), std::string::npos) << platform::LogHistory();
        if (c.components) {
            // The type name is null exactly for an unknown type. "Dance" gives null and matches
            // invalid = true, while a Text entry with a wrong textContent keeps its type and its
            // name.
            EXPECT_EQ(DialogueComponentTypeName(d->content[0].type) == nullptr, c.invalid);
        }
    }
    // The id aims at the event table that KnownEvents reads. FromJson gives a dialogue even
    // without a content list, so null here means the file was not taken as one.
    EXPECT_EQ(Dialogue::LoadFromResources("../Audio/events"), nullptr) << "an id names no other folder";
}

// The keys of the "events" object are the event paths. If the file cannot be opened, the parse
// throws and the test fails, instead of going on with an empty set.
std::set<std::string> KnownEvents() {
    std::ifstream in(fs::path(WEXO_SOURCE_DIR) / "assets/Audio/events.json");
    const Json table = Json::parse(in);
    std::set<std::string> out;
    for (auto it = table["events"].begin(); it != table["events"].end(); ++it) out.insert(it.key());
    return out;
}

// The auto parameter lets one helper search both kPoses and kAnimationMessages, whatever list type
// each has.
bool Contains(auto& list, const std::string& s) { return std::find(list.begin(), list.end(), s) != list.end(); }

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(DialogueAssetTest, ShippedDialoguesUseOnlyWhatExists) {
    const auto events = KnownEvents();
    const auto all = Dialogue::LoadAll();
    // A lower bound leaves room for more dialogues, yet fails when loading finds nothing and the
    // loop below would check nothing.
    ASSERT_GE(all.size(), 14u);
    for (const auto& d : all) {
        SCOPED_TRACE(d->name);
        bool opens = false, sawText = false;
        for (size_t i = 0; i < d->content.size(); ++i) {
            const DialogueComponent& c = d->content[i];
            SCOPED_TRACE(i + 1);
            switch (c.type) {
                case DialogueComponentType::Text:
                    sawText = true;
                    EXPECT_FALSE(c.textContent.empty());
                    EXPECT_FALSE(c.speakerName.empty());
                    EXPECT_NE(c.namePlateAlignment, A::None);
                    // The slash keeps "<b>" from being found inside "</b>", so the two counts stay
                    // separate.
                    EXPECT_EQ(Count(c.textContent, "<b>"), Count(c.textContent, "</b>")) << c.textContent;
                    // The size is in bytes and includes the tags: a pair of bold tags uses up 7 of
                    // the 130.
                    EXPECT_LE(c.textContent.size(), 130u) << "a line fits the box: " << c.textContent;
                    break;
                case DialogueComponentType::Image:
                    EXPECT_NE(c.image, nullptr) << c.imagePath;
                    EXPECT_TRUE(c.imageNumber == 0 || c.imageNumber == 1) << "two portrait slots";
                    break;
                case DialogueComponentType::SFX:
                    EXPECT_TRUE(events.count(c.soundEffect)) << c.soundEffect;
                    break;
                case DialogueComponentType::Music:
                    EXPECT_TRUE(c.song.empty() || events.count(c.song)) << c.song;
                    break;
                case DialogueComponentType::SystemMessage:
                    if (c.tags == "WexoPose") {
                        EXPECT_TRUE(Contains(WexoFigure::kPoses, c.message)) << c.message;
                    } else {
                        EXPECT_EQ(c.tags, "Animation");
                        EXPECT_TRUE(Contains(CraftingTutorialManager::kAnimationMessages, c.message)) << c.message;
                    }
                    // Remembers an opening anywhere in the dialogue. One that never opens the box
                    // is not asked to close it.
                    if (c.tags == "Animation" && c.message == "OpenDialogueBox") opens = true;
                    break;
                default:
                    ADD_FAILURE() << "invalid component";
            }
        }
        EXPECT_TRUE(sawText);
        // Stops here on an empty list, because back() below needs at least one component.
        ASSERT_FALSE(d->content.empty());
        if (opens) {
            const auto& last = d->content.back();
            EXPECT_TRUE(last.type == DialogueComponentType::SystemMessage && last.message == "CloseDialogueBox")
                << "the box must close at the end, or it hides the screen the player has to use";
        }
    }
    // Covers everything logged since SetUp, including loading. A single entry containing
    // "Dialogue" fails the test, and asset paths such as "Dialogue/Hoo" count too.
    EXPECT_EQ(Count(platform::LogHistory(), "Dialogue"), 0u) << platform::LogHistory();
}

}  // namespace
}  // namespace wexo::dialogue

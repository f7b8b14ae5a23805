/*
 * Checks rich text in two stages: markup is parsed into a flat list of styled runs, and the runs
 * are then laid out into lines of positioned pieces. Parser results are compared as short readable
 * strings, and layout results as line texts or coordinates. Layout uses a made-up measurer with
 * fixed proportions, so the expected numbers can be worked out by hand and do not depend on a
 * font.
 */
#include <gtest/gtest.h>

#include "platform/ui/rich_text.h"

namespace wexo::platform::ui {
namespace {

using Kind = RichRun::Kind;

// A readable form of a run list: text in quotes, sprites as [Name#i], breaks as |, styles as prefixes.
std::string Describe(const std::vector<RichRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (!out.empty()) out += ' ';
        if (r.style.bold) out += "B:";
        if (r.style.italic) out += "I:";
        // The sign of a size tells its meaning: positive is absolute, negative is a fraction of
        // the base size, so -0.5 prints as S50%.
        if (r.style.size > 0) out += "S" + std::to_string(static_cast<int>(r.style.size)) + ":";
        if (r.style.size < 0) out += "S" + std::to_string(static_cast<int>(-r.style.size * 100)) + "%:";
        // Just the presence of a colour is shown; the colour values have their own test below.
        if (r.style.color) out += "C:";
        if (r.kind == Kind::Text) out += "'" + r.text + "'";
        if (r.kind == Kind::Sprite) out += "[" + r.spriteName + "#" + std::to_string(r.spriteIndex) + "]";
        if (r.kind == Kind::LineBreak) out += "|";
    }
    return out;
}

TEST(RichText, TokenizesMarkup) {
    // A tag that opens or closes a style also ends the current run. A newline and <br> give the
    // same break, and a closing tag that was never opened disappears.
    struct Case {
        const char* markup;
        const char* expected;
    } cases[] = {
        {"plain", "'plain'"},
        {"<b>bold</b> rest", "B:'bold' ' rest'"},
        {"<b><i>both</i></b>", "B:I:'both'"},
        {"<color=#ff0000>red</color>x", "C:'red' 'x'"},
        {"<size=48>big</size>", "S48:'big'"},
        {"<size=50%>half</size>", "S50%:'half'"},
        {"a\nb", "'a' | 'b'"},
        {"a<br>b", "'a' | 'b'"},
        {"</b>unopened", "'unopened'"},
        // What the label does not understand stays visible, so a typo in a text is noticed.
        {"<wobble>x", "'<wobble>x'"},
        {"1 < 2", "'1 < 2'"},
        {"a<b", "'a<b'"},
        {"<color=nonsense>x", "'<color=nonsense>x'"},
        {"<size=-3>x", "'<size=-3>x'"},
    };
    for (auto& c : cases) EXPECT_EQ(Describe(ParseRichText(c.markup)), c.expected) << c.markup;
}

TEST(RichText, SpriteTagForms) {
    // A sprite can be given by sheet and index, by name alone (index 0), or by index alone (empty
    // name). It carries the surrounding style, and a tag with an index that is negative or not a
    // number stays as text.
    struct Case {
        const char* markup;
        const char* expected;
    } cases[] = {
        {"12<sprite=\"Star\" index=0>", "'12' [Star#0]"},
        {"<sprite=\"Star\" index=2>", "[Star#2]"},
        {"<sprite name=\"Heart\">", "[Heart#0]"},
        {"<sprite=3>", "[#3]"},
        {"<b>5<sprite=\"Star\" index=0></b>", "B:'5' B:[Star#0]"},
        {"<sprite=\"Star\" index=x>", "'<sprite=\"Star\" index=x>'"},
        {"<sprite=\"Star\" index=-1>", "'<sprite=\"Star\" index=-1>'"},
    };
    for (auto& c : cases) EXPECT_EQ(Describe(ParseRichText(c.markup)), c.expected) << c.markup;
}

TEST(RichText, PlainModeKeepsTags) {
    // Passing false turns markup off, so the tags come back as ordinary characters in one run.
    EXPECT_EQ(Describe(ParseRichText("<b>x</b>", false)), "'<b>x</b>'");
    // Stripping removes a sprite tag without leaving a placeholder.
    EXPECT_EQ(StripRichText("<b>5</b><sprite=\"Star\" index=0> stars"), "5 stars");
}

TEST(RichText, ParsesColours) {
    EXPECT_EQ(ParseColor("#ff8000"), Color::Rgb(255, 128, 0));
    EXPECT_EQ(ParseColor("#FF800080"), Color::Rgb(255, 128, 0, 128));
    // In the short form each digit is doubled: f80 stands for ff8800, and hex 88 is 136.
    EXPECT_EQ(ParseColor("#f80"), Color::Rgb(255, 136, 0));
    EXPECT_EQ(ParseColor("\"red\""), Color::Rgb(255, 0, 0));
    // Five digits match none of the accepted lengths, and g is not a hex digit; both give an empty
    // result, not a default colour.
    EXPECT_FALSE(ParseColor("#12345"));
    EXPECT_FALSE(ParseColor("#gg0000"));
}

// Every character is `size` * 0.5 wide; lines are `size` high; sprites `size` wide.
TextMeasurer Mono() {
    TextMeasurer m;
    // Width counts characters and not bytes, and ignores bold and italic, so styling cannot move
    // the expected positions.
    m.width = [](std::string_view t, bool, bool, float size) { return Utf8Length(t) * size * 0.5f; };
    m.lineHeight = [](float size) { return size; };
    m.ascent = [](float size) { return size * 0.8f; };
    m.spriteWidth = [](const std::string&, int, float size) { return size; };
    return m;
}

std::vector<std::string> LineTexts(const TextBlock& b) {
    std::vector<std::string> out;
    for (auto& l : b.lines) {
        std::string s;
        // Pieces are joined and a sprite becomes a star, which leaves just the line breaks to
        // compare.
        for (auto& p : l.pieces) s += p.kind == Kind::Sprite ? "*" : p.text;
        out.push_back(s);
    }
    return out;
}

TEST(RichTextLayout, WrapsAtWordsAndCutsLongWords) {
    // size 10: 5 units a character; 50 units = 10 characters a line.
    struct Case {
        // "three four" is exactly 10 characters, or 50 units, and still fits. Width 0 turns
        // wrapping off, a space at the end of a line is dropped, and empty lines are kept, so even
        // an empty text has one line.
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three four", 50, {"one two", "three four"}},
        {"one two three four", 0, {"one two three four"}},
        {"abcdefghijklmnop", 50, {"abcdefghij", "klmnop"}},
        {"a\n\nb", 50, {"a", "", "b"}},
        {"trailing ", 50, {"trailing"}},
        {"x\n", 50, {"x", ""}},
        {"", 50, {""}},
    };
    for (auto& c : cases) EXPECT_EQ(LineTexts(LayoutRichText(ParseRichText(c.text), 10, c.width, 0, Mono())), c.lines) << c.text;
}

TEST(RichTextLayout, SpritesTakeSpaceAndStylesMergeIntoPieces) {
    auto b = LayoutRichText(ParseRichText("120<sprite=\"Star\" index=0> <b>ok</b>"), 10, 0, 0, Mono());
    ASSERT_EQ(b.lines.size(), 1u);
    auto& pieces = b.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 4u);  // "120", star, " ", bold "ok"
    EXPECT_EQ(pieces[1].kind, Kind::Sprite);
    // "120" takes 3 * 5 = 15 units, so the star starts there. Its 10 and the space's 5 put "ok" at
    // 30, and two more characters end the line at 40.
    EXPECT_FLOAT_EQ(pieces[1].x, 15);
    EXPECT_FLOAT_EQ(pieces[3].x, 30);
    EXPECT_TRUE(pieces[3].style.bold);
    EXPECT_FLOAT_EQ(b.width, 40);
}

TEST(RichTextLayout, LineHeightFollowsTheLargestSizeAndAlignmentShifts) {
    auto b = LayoutRichText(ParseRichText("a<size=30>B</size>\nc"), 10, 0, 2, Mono());
    ASSERT_EQ(b.lines.size(), 2u);
    // One large character sets the height of its whole line, here 30 for the B beside a 10-unit
    // "a".
    EXPECT_FLOAT_EQ(b.lines[0].height, 30);
    EXPECT_FLOAT_EQ(b.lines[1].top, 32);  // 30 + line spacing 2
    // 30 + 2 + 10: line spacing counts between lines and is not added after the last one.
    EXPECT_FLOAT_EQ(b.height, 42);
    // Alignment is a separate step after layout; 0.5 moves each line by half of its free width,
    // (100 - 5) / 2 = 47.5 for the second.
    AlignLines(b, 100, 0.5f);
    EXPECT_FLOAT_EQ(b.lines[1].pieces[0].x, 47.5f);  // "c" is 5 wide, centred in 100
}

}  // namespace
}  // namespace wexo::platform::ui

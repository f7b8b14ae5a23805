/*
 * Runs the icon and SVG generators on small sources and checks the pictures and error reports that
 * come out. Most tests write map or SVG files into a temporary source folder, call a generator
 * with options pointing there, and read the resulting PNG back through one helper that measures
 * it. The generators report through a GenerateReport, so a bad line shows up as text in its error
 * list. Two tests depend on the finished build: one inspects pictures in the build folder, the
 * other runs the command-line tool.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "tools/assetgen/generator.h"
#include "tools/assetgen/icon_map.h"

namespace wexo::tools::assetgen {
namespace {

namespace fs = std::filesystem;

// The defaults double as the result for a picture that could not be loaded, so a missing file
// fails the size checks.
struct Picture {
    int w = 0, h = 0;
    size_t colours = 0;     // distinct colours among the opaque pixels
    bool cornersClear = false;
};

Picture Inspect(const fs::path& png) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return p;
    // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, which is what lets
    // the code below take px[3] as alpha.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.w = s->w;
    p.h = s->h;
    std::set<uint32_t> colours;
    // Rows are stepped by pitch and not by width times 4, because a surface may pad its rows.
    auto at = [&](int x, int y) { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4; };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* px = at(x, y);
            // Faint edge pixels are left out, since blending would add colours the picture does
            // not really have. The three channels are packed into one key: 255, 128, 0 becomes
            // 0xFF8000.
            if (px[3] > 200) colours.insert(px[0] << 16 | px[1] << 8 | px[2]);
        }
    p.colours = colours.size();
    // Only the top left and bottom right corners are looked at, and both must be fully
    // transparent.
    p.cornersClear = at(0, 0)[3] == 0 && at(s->w - 1, s->h - 1)[3] == 0;
    SDL_FreeSurface(s);
    return p;
}

class IconGeneration : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("wexo-assetgen-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "src/icons");
        options_.sourceDir = dir_ / "src";
        options_.outDir = dir_ / "out";
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // generator reads it. Writing the same name again replaces the file.
    void WriteMap(const std::string& name, const std::string& text) { std::ofstream(dir_ / "src/icons" / name) << text; }

    fs::path dir_;
    GenerateOptions options_;
};

// Built by the build itself: the star is yellow on transparent, the rock is grey by design, so the
// check is for several colours, not for saturation.
TEST(BuiltIcons, AreSquareWithSeveralColoursOnTransparent) {
    for (const char* icon : {"UI/Star.png", "World/Rock.png"}) {
        SCOPED_TRACE(icon);
        Picture p = Inspect(fs::path(WEXO_BUILD_DIR) / "assets" / icon);
        EXPECT_EQ(p.w, 128);
        EXPECT_EQ(p.h, 128);
        EXPECT_GT(p.colours, 20u);
        EXPECT_TRUE(p.cornersClear);
    }
    Picture logo = Inspect(fs::path(WEXO_BUILD_DIR) / "assets/UI/TitleLogo.png");  // from SVG, its own size
    EXPECT_EQ(logo.w, 512);
    EXPECT_EQ(logo.h, 192);
    EXPECT_GT(logo.colours, 20u);
}

TEST_F(IconGeneration, JoinedSequencesBecomeOnePicture) {
    // The "#" line has no tab, so it would be reported as an error if it were not skipped as a
    // comment.
    WriteMap("t.txt", "# joined with U+200D and a variation selector\nX/HeartOnFire\t\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5\n");
    GenerateReport report;
    GenerateIcons(options_, report);
    // The streamed text is evaluated only when the assertion fails, which is exactly when
    // errors[0] exists.
    ASSERT_TRUE(report.errors.empty()) << report.errors[0];
    Picture p = Inspect(options_.outDir / "X/HeartOnFire.png");
    EXPECT_EQ(p.w, 128);
    EXPECT_GT(p.colours, 20u);
}

TEST_F(IconGeneration, BadMapLinesAreErrorsNamingTheLine) {
    struct Case { const char* line; const char* message; };
    // Each line is written second in bad.txt, after a comment, hence the ":2:" in every message.
    // The "UI/Star" row collides with the entry in a.txt, so that map has to be taken first for
    // the blame to fall on bad.txt. For lean, 120 is out of range and "a" is no number, yet both
    // give the same message.
    const Case cases[] = {
        {"UI/NoTab \xE2\xAD\x90", "icons/bad.txt:2: expected <sprite path><TAB><emoji>"},
        {"UI/Private\t\xEE\x80\x80", "icons/bad.txt:2: UI/Private (\xEE\x80\x80): the emoji font has no glyph for U+E000"},
        {"../Escape\t\xE2\xAD\x90", "icons/bad.txt:2: sprite path has an empty, '.' or '..' part"},
        {"UI/Empty\t", "icons/bad.txt:2: UI/Empty: no emoji, or not UTF-8"},
        {"UI/Broken\t\xF0\x9F", "icons/bad.txt:2: UI/Broken: no emoji, or not UTF-8"},
        {"UI/Star.png\t\xE2\xAD\x90", "icons/bad.txt:2: write the sprite path without .png"},
        {"UI/Star\t\xE2\xAD\x90", "icons/bad.txt:2: UI/Star is already made by icons/a.txt:1"},
        {"UI/Glow\t\xE2\xAD\x90 glow:#ffffff", "icons/bad.txt:2: UI/Glow: unknown modifier \"glow:#ffffff\""},
        {"UI/Red\t\xE2\xAD\x90 tint:red", "icons/bad.txt:2: UI/Red: tint: needs a colour written #rrggbb"},
        {"UI/NoBadge\t\xE2\xAD\x90 badge:", "icons/bad.txt:2: UI/NoBadge: badge: needs an emoji"},
        {"UI/Fall\t\xE2\xAD\x90 lean:120", "icons/bad.txt:2: UI/Fall: lean: needs degrees from -90 to 90"},
        {"UI/Tilt\t\xE2\xAD\x90 lean:a", "icons/bad.txt:2: UI/Tilt: lean: needs degrees from -90 to 90"},
        {"UI/Edge\t\xE2\xAD\x90 rim:#12", "icons/bad.txt:2: UI/Edge: rim: needs a colour written #rrggbb"},
    };
    WriteMap("a.txt", "UI/Star\t\xE2\xAD\x90\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteMap("bad.txt", std::string("# comment\n") + c.line + "\n");
        GenerateReport report;
        GenerateIcons(options_, report);
        ASSERT_EQ(report.errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix test and the real
        // message may run on.
        EXPECT_EQ(report.errors[0].rfind(c.message, 0), 0u) << report.errors[0];
        EXPECT_EQ(report.icons, 1);  // the good map still renders
    }
}

TEST_F(IconGeneration, ModifiersComposeAPictureOfItsOwn) {
    // One glyph, then the same glyph with a badge, a tint, another glyph behind it, mirrored, turned and
    // rimmed: seven pictures.
    const std::string bomb = "\xF0\x9F\x92\xA3", snow = "\xE2\x9D\x84\xEF\xB8\x8F";
    WriteMap("t.txt", "X/Plain\t" + bomb + "\nX/Badge\t" + bomb + " badge:" + snow + "\nX/Tint\t" + bomb +
                          " tint:#ff2020\nX/Behind\t" + bomb + " behind:" + bomb + "\nX/Flip\t" + bomb + " flip\nX/Lean\t" +
                          bomb + " lean:15\nX/Rim\t" + bomb + " rim:#ff0000\n");
    GenerateReport report;
    GenerateIcons(options_, report);
    ASSERT_TRUE(report.errors.empty()) << report.errors[0];
    // Reads the whole file as raw bytes for comparison. A missing file gives an empty string, but
    // the width check has already failed by then.
    auto bytes = [&](const char* name) {
        std::ifstream in(options_.outDir / "X" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::set<std::string> distinct;
    for (const char* name : {"Plain.png", "Badge.png", "Tint.png", "Behind.png", "Flip.png", "Lean.png", "Rim.png"}) {
        Picture p = Inspect(options_.outDir / "X" / name);
        EXPECT_EQ(p.w, 128) << name;
        EXPECT_GT(p.colours, 20u) << name;
        // A modifier that was accepted but drew nothing would repeat the bytes of Plain.png and
        // leave fewer than seven entries in the set.
        distinct.insert(bytes(name));
    }
    EXPECT_EQ(distinct.size(), 7u);
}

TEST_F(IconGeneration, TheToolExitsNonZeroOnABadLine) {
    WriteMap("bad.txt", "UI/Fine\t\xE2\xAD\x90\nUI/NoGlyph\t\xEE\x80\x80\n");
    const fs::path log = dir_ / "err.txt";
    // Paths are quoted for the shell because they may contain spaces, and the error stream goes to
    // a file so that the test can read it.
    std::string cmd = std::string("\"") + WEXO_BUILD_DIR + "/wexo-assetgen\" --source \"" + options_.sourceDir.string() +
                      "\" --out \"" + options_.outDir.string() + "\" 2> \"" + log.string() + "\"";
    int status = std::system(cmd.c_str());
    // A command that could not be started also gives a non-zero status, so the check of the text
    // below is what shows that the tool ran and found the bad line.
    EXPECT_NE(status, 0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("icons/bad.txt:2: UI/NoGlyph"), std::string::npos) << text;
}

TEST_F(IconGeneration, SvgTakesItsExportSizeAndBadSvgIsAnError) {
    fs::create_directories(options_.sourceDir / "svg/Hero");
    // The drawing is 16 by 8 and asks for 64 by 32, four times its own size. The folder below svg
    // is kept in the output, so svg/Hero/Dot.svg becomes Hero/Dot.png.
    std::ofstream(options_.sourceDir / "svg/Hero/Dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8" data-export-size="64x32"><circle cx="4" cy="4" r="4" fill="red"/></svg>)";
    GenerateReport report;
    GenerateSvgs(options_, report);
    ASSERT_TRUE(report.errors.empty()) << report.errors[0];
    Picture p = Inspect(options_.outDir / "Hero/Dot.png");
    EXPECT_EQ(p.w, 64);
    EXPECT_EQ(p.h, 32);

    std::ofstream(options_.sourceDir / "svg/Hero/Bad.svg") << "<svg xmlns='http://www.w3.org/2000/svg'><circle";
    GenerateReport bad;
    GenerateSvgs(options_, bad);
    // The second run meets Dot.svg again as well, so a single error means the good drawing still
    // passes beside the bad one.
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].rfind("svg/Hero/Bad.svg: ", 0), 0u) << bad.errors[0];
}

TEST_F(IconGeneration, OutputsDroppedFromTheSourcesAreRemoved) {
    WriteMap("a.txt", "UI/One\t\xE2\xAD\x90\nUI/Two\t\xE2\xAD\x90\n");
    GenerateReport first = GenerateAll(options_);
    ASSERT_TRUE(first.errors.empty());
    PruneStaleOutputs(options_, first);
    WriteMap("a.txt", "UI/One\t\xE2\xAD\x90\n");
    GenerateReport second = GenerateAll(options_);
    // Pruning takes the report of the run just made. The second run no longer has UI/Two in its
    // sources, so its picture from the first run must go while UI/One stays.
    PruneStaleOutputs(options_, second);
    EXPECT_TRUE(fs::exists(options_.outDir / "UI/One.png"));
    EXPECT_FALSE(fs::exists(options_.outDir / "UI/Two.png"));
}

}  // namespace
}  // namespace wexo::tools::assetgen

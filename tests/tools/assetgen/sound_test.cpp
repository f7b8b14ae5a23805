/*
 * Checks the two kinds of sound source, JSON recipes and text songs, from parsing to rendered
 * samples. Each parser returns its result together with a list of errors, and a sound recipe can
 * still fail later, when it is rendered, through a separate error string. Most tests parse text
 * written in place. The shipped recipes are also rendered and encoded again and compared with the
 * WAV files in the build folder, so that test needs a finished build, while the shipped songs are
 * only parsed and rendered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/assetgen/song.h"
#include "tools/assetgen/sound_recipe.h"
#include "tools/assetgen/wav.h"

namespace wexo::tools::assetgen {
namespace {

namespace fs = std::filesystem;

// Opens in binary mode so that WAV bytes arrive unchanged. A file that cannot be opened gives an
// empty string, which the callers' later checks then catch.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

TEST(SoundRecipes, EachWaveRendersTheDeclaredLengthAndIsNotSilent) {
    for (const char* wave : {"square", "saw", "sine", "triangle", "noise"}) {
        SCOPED_TRACE(wave);
        std::string json = std::string(R"({"sounds": {"s": {"length": 0.37, "layers": [{"wave": ")") + wave +
                           R"(", "freq": 440, "freqEnd": 220, "lowpass": 3000, "vibrato": 0.2}]}}})";
        RecipeFile file = ParseRecipes(json, "t.json");
        ASSERT_TRUE(file.errors.empty()) << file.errors[0];
        ASSERT_EQ(file.sounds.size(), 1u);
        std::string err;
        auto samples = RenderSound(file.sounds[0], err);
        ASSERT_EQ(err, "");
        // At 44100 samples a second, 0.37 seconds is 16317 samples. Rounding matters, since the
        // product may land just below the whole number and be cut to 16316.
        EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(0.37 * kSampleRate)));
        EXPECT_GT(Rms(samples), 0.05f);
        // Compares absolute values, because the loudest sample may be a negative one.
        auto peak = *std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        EXPECT_NEAR(std::abs(peak), 0.85f, 1e-4f);  // normalised to the default peak
    }
}

TEST(SoundRecipes, BadRecipesAreErrorsNamingFileAndSound) {
    struct Case { const char* sound; const char* message; };
    // Every row holds one mistake in a sound called "a". In the "extends" row no sound named
    // "later" comes before it, and a base has to be defined first.
    const Case cases[] = {
        {R"("a": {"length": 0.2, "layers": [{"wave": "squiggle"}]})", "t.json: a: layer 0: unknown wave \"squiggle\" (square, saw, sine, triangle, noise)"},
        {R"("a": {"length": 0.2, "layers": [{"colour": 3}]})", "t.json: a: layer 0: unknown voice parameter \"colour\""},
        {R"("a": {"extends": "later", "layers": []})", "t.json: a: extends an unknown or later sound"},
        {R"("a": {"length": 0.2, "layers": [{"gain": 0}]})", "t.json: a: renders silence"},
        {R"("a": {"length": 0, "layers": [{}]})", "t.json: a: length must be between 0 and 60 seconds"},
        {R"("a": {"length": 0.2, "layers": [{"freq": "H9"}]})", "t.json: a: layer 0: freq wants a number, got \"H9\""},
        {R"("a": {"lenght": 0.2, "layers": [{}]})", "t.json: a: unknown key \"lenght\""},
        {R"("a": {"length": 0.2})", "t.json: a: has no layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        RecipeFile file = ParseRecipes(std::string(R"({"sounds": {)") + c.sound + "}}", "t.json");
        std::vector<std::string> errors = file.errors;
        // Some mistakes may appear only on rendering, so both stages feed one list. The render
        // error carries neither file nor sound name, so the test puts them in front. Exactly one
        // error must result, which means a sound rejected by the parser may not be reported again
        // here.
        for (const auto& r : file.sounds) {
            std::string err;
            RenderSound(r, err);
            if (!err.empty()) errors.push_back("t.json: " + r.name + ": " + err);
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
    }
}

// "one" gives no length of its own and takes 0.3 from the base. Its layers follow the inherited
// ones, so the sine is layer 0 and the noise layer 1.
TEST(SoundRecipes, ExtendingKeepsTheBaseLayersAndAddsOwn) {
    RecipeFile file = ParseRecipes(R"({"sounds": {
        "base": {"abstract": true, "length": 0.3, "layers": [{"wave": "sine", "freq": 500}]},
        "one":  {"extends": "base", "layers": [{"wave": "noise"}]}}})", "t.json");
    ASSERT_TRUE(file.errors.empty());
    ASSERT_EQ(file.sounds.size(), 1u);  // the abstract base writes no file
    EXPECT_EQ(file.sounds[0].name, "one");
    EXPECT_FLOAT_EQ(file.sounds[0].length, 0.3f);
    ASSERT_EQ(file.sounds[0].layers.size(), 2u);
    EXPECT_EQ(file.sounds[0].layers[1].wave, Wave::Noise);
}

// The shipped recipes: each built WAV is 16-bit mono 44.1 kHz, exactly as long as its recipe says,
// audible, and the same bytes a fresh render gives (the build is deterministic).
TEST(SoundRecipes, ShippedSoundsMatchTheirRecipes) {
    const fs::path src = fs::path(WEXO_SOURCE_DIR) / "assets-src/sounds";
    const fs::path built = fs::path(WEXO_BUILD_DIR) / "assets/Audio";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(src)) {
        if (entry.path().extension() != ".json") continue;
        RecipeFile file = ParseRecipes(ReadFile(entry.path()), entry.path().filename().string());
        ASSERT_TRUE(file.errors.empty()) << file.errors[0];
        for (const SoundRecipe& r : file.sounds) {
            SCOPED_TRACE(r.name);
            std::string err;
            auto samples = RenderSound(r, err);
            ASSERT_EQ(err, "");
            EXPECT_GT(Rms(samples), 0.01f);
            auto bytes = EncodeWav(samples);
            std::string onDisk = ReadFile(built / (r.name + ".wav"));
            // A 44-byte header, then two bytes per sample. A sound of 0.37 seconds would take 44 +
            // 16317 * 2 = 32678 bytes. This is an assertion because the lines below index into the
            // header.
            ASSERT_EQ(onDisk.size(), 44 + std::lround(r.length * kSampleRate) * 2);
            // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary
            // files.
            EXPECT_TRUE(onDisk == std::string(bytes.begin(), bytes.end()));
            EXPECT_EQ(onDisk.substr(0, 4), "RIFF");
            EXPECT_EQ(static_cast<unsigned char>(onDisk[22]), 1u);                          // mono
            // The rate is stored low byte first: 68 + 172 * 256 = 44100. Without the unsigned
            // casts, 172 could turn negative where char is signed. Only the two low bytes of the
            // field are read.
            EXPECT_EQ(static_cast<unsigned char>(onDisk[24]) | (static_cast<unsigned char>(onDisk[25]) << 8), 44100);
            EXPECT_EQ(static_cast<unsigned char>(onDisk[34]), 16u);                         // bits
            ++checked;
        }
    }
    // Also keeps the test from passing on an empty folder, where the loop above would check
    // nothing.
    EXPECT_GE(checked, 14 + 20);  // every crafting family, the interface and the weapons
    for (const char* family : {"fire", "electric", "air", "water", "stone", "wood", "metal", "ice", "life", "light",
                               "magic", "dark", "sound", "earth"})
        EXPECT_TRUE(fs::exists(built / (std::string("craft_") + family + ".wav"))) << family;
}

TEST(Songs, ShippedLoopsLastEightToTwentySeconds) {
    const fs::path src = fs::path(WEXO_SOURCE_DIR) / "assets-src/sounds";
    for (const char* name : {"music_menu", "music_craft", "music_fight"}) {
        SCOPED_TRACE(name);
        SongParse parsed = ParseSong(ReadFile(src / (std::string(name) + ".song")), name);
        ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
        EXPECT_GE(parsed.song.LengthSeconds(), 8.0f);
        EXPECT_LE(parsed.song.LengthSeconds(), 20.0f);
        auto samples = RenderSong(parsed.song);
        EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(parsed.song.LengthSeconds() * kSampleRate)));
        EXPECT_GT(Rms(samples), 0.05f);
    }
}

// The pattern has eight cells. C4 starts at row 0 and two dots hold it for 3 rows, F#4 takes row 3
// alone, "-" and the dot after it are silent, and A4 fills rows 6 and 7. At tempo 120 a beat lasts
// half a second, and two rows per beat make each row a quarter second.
TEST(Songs, NotesHoldUntilTheNextCellAndTailsWrapIntoTheStart) {
    SongParse parsed = ParseSong(R"(tempo 120
rows 2
instrument tone wave=sine attack=0 decay=0 sustain=1 release=0.2
pattern A
  tone C4 . . F#4 | - . A4 .   # a comment after the notes
play A
)", "t.song");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    const Song& song = parsed.song;
    EXPECT_FLOAT_EQ(song.LengthSeconds(), 2.0f);  // 8 rows of a quarter second
    ASSERT_EQ(song.notes.size(), 3u);
    EXPECT_EQ(song.notes[0].rows, 3);
    // F#4 lies three semitones below A4 at 440 Hz: 440 / 2^(3/12) is about 369.99.
    EXPECT_NEAR(song.notes[1].freq, 369.99f, 0.01f);  // F#4: a sharp, not a comment
    EXPECT_EQ(song.notes[1].rows, 1);
    EXPECT_EQ(song.notes[2].row, 6);
    EXPECT_EQ(song.notes[2].rows, 2);
    // A4 is held to the loop's end; its release sounds at the start of the next pass.
    auto samples = RenderSong(song);
    float startLevel = 0;
    for (size_t i = 0; i < kSampleRate / 20; ++i) startLevel = std::max(startLevel, std::abs(samples[i]));
    EXPECT_GT(startLevel, 0.1f);
}

TEST(Songs, MistakesNameTheLine) {
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"instrument a\npattern P\n  a C4 D4\n  a C4\nplay P\n", "t.song:4: has 1 rows, pattern P has 2"},
        {"pattern P\n  lead C4\nplay P\n", "t.song:2: unknown instrument lead"},
        {"instrument a\npattern P\n  a C4 H2\nplay P\n", "t.song:3: \"H2\" is no note (C4, F#3, Bb5, '.' holds, '-' rests)"},
        {"instrument a\npattern P\n  kit k .\nplay P\n", "t.song:3: kit has no instrument for \"k\""},
        {"instrument a wave=hum\npattern P\n  a C4\nplay P\n", "t.song:1: unknown wave \"hum\" (square, saw, sine, triangle, noise)"},
        {"instrument a\npattern P\n  a C4\nplay Q\n", "t.song:4: play names unknown pattern Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SongParse parsed = ParseSong(c.text, "t.song");
        ASSERT_FALSE(parsed.errors.empty());
        // Only the first error is pinned, since one mistake may lead to others.
        EXPECT_EQ(parsed.errors[0], c.message);
    }
}

}  // namespace
}  // namespace wexo::tools::assetgen

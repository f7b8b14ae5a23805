// Pictures drawn again from an arrangement: stacking, placement, mirroring and turning of the icons.
#include <gtest/gtest.h>

#include <limits>

#include "itemcreator/custom_artwork.h"
#include "itemcreator/custom_weapon.h"
#include "item_creator_fixture.h"

namespace wexo::itemcreator {
namespace {

using platform::Color;

// Draws small arrangements with CreateArtwork and looks at single pixels of the result. SetUp
// fixes a canvas on which one unit is one pixel, so expected positions can be worked out by hand:
// the centre is at 32, a scale of 1 covers 16 pixels, and a position of 1 is 32 pixels from the
// centre. Draw also checks the properties shared by these pictures, such as name and pivot, before
// handing over the pixels.
class CustomArtworkTest : public fixtures::ItemCreatorTest {
protected:
    void SetUp() override {
        ItemCreatorTest::SetUp();
        WriteAsset("ItemCreator/ArtCanvas.json", R"({"captureSize": 64, "canvasHalfWidth": 32, "iconSize": 16})");
        // The icons are 8 pixels wide but drawn at iconSize times scale, so their own resolution
        // does not affect the placement.
        WriteIcon("Red", fixtures::SolidImage(8, Color::Rgb(255, 0, 0)));
        WriteIcon("Blue", fixtures::SolidImage(8, Color::Rgb(0, 0, 255)));
        // Left half red, right half blue: shows mirroring and turning.
        platform::Image halves = fixtures::SolidImage(8, Color::Rgb(255, 0, 0));
        for (int y = 0; y < 8; ++y)
            for (int x = 4; x < 8; ++x) halves.Set(x, y, Color::Rgb(0, 0, 255));
        WriteIcon("Halves", halves);
    }
    platform::Image Draw(std::vector<CustomSpriteData> arrangement) {
        CustomWeapon cw;
        *cw.customSpriteDatas = std::move(arrangement);
        auto sprite = CreateArtwork(cw);
        EXPECT_TRUE(sprite);
        // EXPECT_TRUE lets the test go on after a failure, so a missing sprite has to be caught
        // here before it is dereferenced.
        if (!sprite) return {};
        EXPECT_EQ(sprite->name, "sprite_imported");
        EXPECT_EQ(sprite->pixelsPerUnit, 100);
        EXPECT_EQ(sprite->pivot.x, 0.5f);
        return sprite->texture->ToImage();
    }
    // The id comes first here for readability, while CustomSpriteData takes it after the rotation.
    static CustomSpriteData At(const char* id, float scale, float x = 0, float y = 0, float rotation = 0, bool flipped = false) {
        return CustomSpriteData{scale, x, y, rotation, id, flipped};
    }
    // Alpha is compared too, so a clear pixel and an opaque black one count as different.
    static bool Is(const platform::Image& img, int x, int y, Color c) {
        Color p = img.At(x, y);
        return std::abs(p.r - c.r) < 0.05f && std::abs(p.g - c.g) < 0.05f && std::abs(p.b - c.b) < 0.05f && std::abs(p.a - c.a) < 0.05f;
    }
};

const Color kRed = Color::Rgb(255, 0, 0), kBlue = Color::Rgb(0, 0, 255), kClear = Color::Clear();

TEST_F(CustomArtworkTest, TheFirstPictureLiesOnTopAndTheRestStaysTransparent) {
    // A small red square over a large blue one, both in the middle of a 64-pixel picture.
    auto img = Draw({At("Red", 1), At("Blue", 2)});
    ASSERT_EQ(img.width, 64);
    EXPECT_TRUE(Is(img, 32, 32, kRed));
    EXPECT_TRUE(Is(img, 32 + 12, 32, kBlue)) << "blue shows around the red";
    EXPECT_TRUE(Is(img, 2, 2, kClear));
    // The same two the other way round: only blue shows.
    auto swapped = Draw({At("Blue", 2), At("Red", 1)});
    EXPECT_TRUE(Is(swapped, 32, 32, kBlue));
}

TEST_F(CustomArtworkTest, PlacementMirroringAndTurningFollowTheArrangement) {
    struct Case {
        const char* what;
        CustomSpriteData d;
        int x, y;  // a pixel to look at
        Color expected;
    };
    // In the first case the centre is at x = 32 + 32 = 64 and y = 32 - 16 = 16, as positive y goes
    // up. The icon spans 56 to 72, so its right half is cut off and pixel 62 is still red. At
    // scale 2 the two-coloured icon spans 16 to 48, which puts pixel 20 in its left half.
    const std::vector<Case> cases = {
        {"right edge, up", At("Red", 1, 1, 0.5f), 62, 16, kRed},
        {"nothing left of centre", At("Red", 1, 1, 0.5f), 20, 32, kClear},
        {"as drawn: red on the left", At("Halves", 2), 20, 32, kRed},
        {"mirrored: blue on the left", At("Halves", 2, 0, 0, 0, true), 20, 32, kBlue},
        {"turned a quarter counter-clockwise: red below", At("Halves", 2, 0, 0, 90), 32, 44, kRed},
        {"turned a quarter counter-clockwise: blue above", At("Halves", 2, 0, 0, 90), 32, 20, kBlue},
    };
    for (const auto& c : cases) {
        auto img = Draw({c.d});
        EXPECT_TRUE(Is(img, c.x, c.y, c.expected)) << c.what;
    }
}

TEST_F(CustomArtworkTest, AbsurdNumbersDrawNothingBadly) {
    // An enormous scale, a position far outside and a scale that is not a number. Only the
    // picture's size is checked, not what was drawn.
    auto img = Draw({At("Red", 1e30f), At("Blue", 1, 1e30f, 0), At("Red", std::numeric_limits<float>::quiet_NaN())});
    EXPECT_EQ(img.width, 64) << "a picture, made without a giant intermediate";
}

}  // namespace
}  // namespace wexo::itemcreator

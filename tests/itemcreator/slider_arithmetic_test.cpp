// The number field's arithmetic: slider positions, values, the slider's span, the shown and the typed text.
#include <gtest/gtest.h>

#include <cmath>

#include "itemcreator/slider_arithmetic.h"

using wexo::itemcreator::FormatNumber;
using wexo::itemcreator::ParseTypedNumber;
using wexo::itemcreator::SliderScale;

// Pins the conversions between a stored value, a slider position and the number a person reads or
// types. The first two tests send values through a SliderScale in both directions, once linear
// with a divisor and once curved with an exponent of 2. The last two run tables through
// FormatNumber and ParseTypedNumber, which need no scale.
TEST(SliderArithmeticTest, DivisorScalesTheDisplayAndTheTypedNumber) {
    SliderScale s{.minValue = 0, .maxValue = 5, .exponent = 1, .divisor = 10};
    EXPECT_EQ(FormatNumber(1.5f * s.divisor, "0.0"), "15.0");
    // Typed numbers are in displayed units: 20 / 10 = 2, while 900 / 10 = 90 ends at maxValue 5.
    EXPECT_FLOAT_EQ(s.TypedToValue(20), 2);
    EXPECT_FLOAT_EQ(s.ValueToSlider(1.5f), 15);
    EXPECT_FLOAT_EQ(s.SliderToValue(15), 1.5f);
    // The whole slider reaches the whole range: its far end is the largest value.
    EXPECT_FLOAT_EQ(s.SliderMax(), 50);
    EXPECT_FLOAT_EQ(s.SliderToValue(s.SliderMax()), 5);
    EXPECT_FLOAT_EQ(s.TypedToValue(900), 5) << "typed numbers are clamped";
    EXPECT_FLOAT_EQ(s.SliderToValue(70), 7) << "a linear slider is not clamped";
}

TEST(SliderArithmeticTest, ExponentGivesFineStepsNearZeroAndIsInvertedExactly) {
    SliderScale s{.minValue = 0, .maxValue = 100, .exponent = 2, .divisor = 1};
    // Halfway along, (50 / 100) squared times 100 gives 25; the inverse takes the root, sqrt(25 /
    // 100) x 100 = 50.
    EXPECT_FLOAT_EQ(s.SliderToValue(50), 25);
    EXPECT_FLOAT_EQ(s.ValueToSlider(25), 50);
    EXPECT_FLOAT_EQ(s.SliderToValue(100), 100) << "position d x M is the value M";
    EXPECT_FLOAT_EQ(s.SliderToValue(500), 100) << "a curved slider is clamped";
    for (float v : {0.0f, 0.01f, 3.3f, 42.0f, 99.9f}) EXPECT_NEAR(s.SliderToValue(s.ValueToSlider(v)), v, 1e-3f) << v;

    SliderScale cooldown{.minValue = 0.1f, .maxValue = 3, .exponent = 2, .divisor = 1};
    // A range that starts above zero has a curved low end too: position 3 x sqrt(0.1 / 3), about
    // 0.548, maps back to 0.1.
    EXPECT_NEAR(cooldown.SliderToValue(cooldown.SliderMin()), 0.1f, 1e-5f);
    EXPECT_NEAR(cooldown.SliderToValue(cooldown.SliderMax()), 3, 1e-5f);
}

TEST(SliderArithmeticTest, ShownNumbersFollowTheirPattern) {
    struct Case {
        float value;
        const char* pattern;
        const char* shown;
    };
    // Digits are rounded, not cut (0.456 shows 0.46), a negative that rounds to zero loses its
    // sign, and NaN shows a dash.
    const Case cases[] = {
        {1.5f, "0.0", "1.5"}, {2, "0", "2"}, {0.456f, "0.00", "0.46"}, {-0.01f, "0.0", "0.0"},
        {12.0f, "0", "12"},   {3.14159f, "0.000", "3.142"}, {NAN, "0.0", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.shown) << c.value << " " << c.pattern;
}

TEST(SliderArithmeticTest, TypedNumbersAreReadOrRefused) {
    struct Case {
        const char* text;
        bool whole;
        const char* suffix;
        std::optional<float> read;
    };
    // 1e40 exceeds the range of float and 99999999999 that of a 32-bit integer; both are refused,
    // not cut to a limit.
    const Case cases[] = {
        {"20", false, "", 20.0f},      {" 2.5 ", false, "", 2.5f},    {"2,5", false, "", 2.5f},
        {"0.45 s", false, " s", 0.45f}, {"+3", false, "", 3.0f},      {"-7", true, "", -7.0f},
        {"2.5", true, "", std::nullopt}, {"abc", false, "", std::nullopt}, {"", false, "", std::nullopt},
        {"1e40", false, "", std::nullopt}, {"5x", false, "", std::nullopt}, {"99999999999", true, "", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = ParseTypedNumber(c.text, c.whole, c.suffix);
        // Presence is compared first, so a wrongly refused text fails here and an empty result is
        // not dereferenced below.
        EXPECT_EQ(got.has_value(), c.read.has_value()) << "\"" << c.text << "\"";
        if (got && c.read) {
            EXPECT_FLOAT_EQ(*got, *c.read) << "\"" << c.text << "\"";
        }
    }
}

#pragma once
// The arithmetic of a number field: where the slider stands for a value, the value a slider position
// gives, the range the slider spans and the text shown. With d the display scale (divisor) and e the
// exponent: a linear slider (e <= 1) stands at v x d; a curved one (e > 1) gives fine steps near 0 and
// coarse ones near the maximum M, v = (s / d)^e / M^(e-1), so the position d x M is the value M.
#include <optional>
#include <string>
#include <string_view>

namespace wexo::itemcreator {

struct SliderScale {
    float minValue = 0;
    float maxValue = 1;
    float exponent = 1;  // sliderToValueExponent
    float divisor = 1;   // sliderToValueDivisor: the display scale

    // v for a slider position s: clamped to the range when curved, not clamped when linear.
    float SliderToValue(float s) const;
    // The exact inverse: the slider position of a value.
    float ValueToSlider(float v) const;
    // The positions of the smallest and the largest value, so that the whole slider reaches the whole range.
    float SliderMin() const { return ValueToSlider(minValue); }
    float SliderMax() const { return ValueToSlider(maxValue); }
    // A typed number x (on the display scale) as a value: x / d, clamped to the range.
    float TypedToValue(float x) const;
};

// A number in a pattern such as "0.0": as many decimals as the pattern has digits after its point
// ("0" none, "0.00" two), at least one digit before the point. Non-finite numbers show as "-".
std::string FormatNumber(float value, std::string_view pattern);

// A typed number: a 32-bit integer when `wholeNumbers`, else a decimal number ("2.5", "2,5", "-.5", "1e3").
// Spaces around it and a trailing `suffix` (as the field shows it) are allowed; anything else is refused.
std::optional<float> ParseTypedNumber(std::string_view text, bool wholeNumbers, std::string_view suffix = {});

}  // namespace wexo::itemcreator

/*
 * Converts between slider positions, values and text for a number field. Drawing a field uses
 * ValueToSlider and FormatNumber; input comes back through SliderToValue, or through
 * ParseTypedNumber followed by TypedToValue. The functions share no state beyond the scale's four
 * numbers, and clamping needs minValue not to exceed maxValue.
 */
#include "itemcreator/slider_arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include <fmt/format.h>

namespace wexo::itemcreator {

namespace {
bool Curved(const SliderScale& s) { return s.exponent > 1; }
// A divisor that cannot divide counts as 1, in both directions, so they stay inverse to each
// other.
float SafeDivisor(float d) { return d == 0 || !std::isfinite(d) ? 1.0f : d; }

std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}
}  // namespace

float SliderScale::SliderToValue(float s) const {
    const float d = SafeDivisor(divisor);
    if (!Curved(*this)) return s / d;
    float base = std::max(0.0f, s / d);  // a curved slider starts at 0: no negative base under a power
    // With divisor 1, exponent 2 and maximum 100, position 50 gives 2500 / 100 = 25.
    float v = std::pow(base, exponent) / std::pow(maxValue, exponent - 1);
    // A maximum of 0 gives 0 / 0, and clamp would let that NaN through.
    if (!std::isfinite(v)) v = maxValue;
    return std::clamp(v, minValue, maxValue);
}

float SliderScale::ValueToSlider(float v) const {
    const float d = SafeDivisor(divisor);
    if (!Curved(*this)) return v * d;
    // Undoes the curve: 25 x 100 = 2500, whose square root is position 50. Negative values stand
    // at 0.
    float inner = std::max(0.0f, v * std::pow(maxValue, exponent - 1));
    return d * std::pow(inner, 1 / exponent);
}

// The exponent plays no part: with divisor 10, a typed 25 is 2.5.
float SliderScale::TypedToValue(float x) const { return std::clamp(x / SafeDivisor(divisor), minValue, maxValue); }

std::string FormatNumber(float value, std::string_view pattern) {
    if (!std::isfinite(value)) return "-";
    int decimals = 0;
    if (auto point = pattern.find('.'); point != std::string_view::npos)
        for (char c : pattern.substr(point + 1))
            if (c == '0' || c == '#') ++decimals;
    // Rounding can leave a bare sign: -0.04 with one decimal becomes "-0.0".
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // "-0.0" reads as a mistake to a player.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::optional<float> ParseTypedNumber(std::string_view text, bool wholeNumbers, std::string_view suffix) {
    std::string_view t = Trim(text);
    if (!suffix.empty() && t.size() >= suffix.size() && t.substr(t.size() - suffix.size()) == suffix)
        t = Trim(t.substr(0, t.size() - suffix.size()));
    if (t.empty()) return std::nullopt;
    if (wholeNumbers) {
        int32_t n = 0;
        // from_chars does not accept a leading plus, so it is skipped.
        const char* first = t.data() + (t.front() == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(first, t.data() + t.size(), n);
        if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
        return static_cast<float>(n);
    }
    std::string s(t.front() == '+' ? t.substr(1) : t);
    // A comma is the decimal sign only when no point is present, so "1,000" is one and "1,000.5"
    // is refused.
    if (s.find('.') == std::string::npos) std::replace(s.begin(), s.end(), ',', '.');
    // A stream in the classic locale reads the same everywhere (the browser build has no floating-point
    // from_chars); all of the text must be the number.
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double x = 0;
    if (!(in >> x) || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    // 1e39 fits a double but not a float, so it is refused before the cast.
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(x);
}

}  // namespace wexo::itemcreator

#include "compendium/dictionary_order.h"

#include <vector>

namespace wexo::compendium {

namespace {

// One character's weights at the three levels of the comparison.
struct Weights {
    int primary = 0;    // which letter, digit or sign
    int secondary = 0;  // 0 without an accent, else the accented character
    int tertiary = 0;   // 0 lower case (or no case), 1 upper case
};

// Decodes the code point at s[i] and advances i; a broken sequence reads as its first byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// The base letter of a Latin-1 letter (U+00C0..U+00FF), or 0 for the two signs among them.
char BaseOfLatin1(char32_t cp) {
    static constexpr char kBase[] = "aaaaaaaceeeeiiiidnooooo\0ouuuuyts"  // U+00C0..U+00DF
                                    "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";  // U+00E0..U+00FF
    return kBase[cp - 0xC0];
}

Weights WeightsOf(char32_t cp) {
    Weights w;
    if (cp >= '0' && cp <= '9') {
        w.primary = 200 + static_cast<int>(cp - '0');
    } else if (cp >= 'a' && cp <= 'z') {
        w.primary = 300 + static_cast<int>(cp - 'a');
    } else if (cp >= 'A' && cp <= 'Z') {
        w.primary = 300 + static_cast<int>(cp - 'A');
        w.tertiary = 1;
    } else if (cp < 0x80) {
        w.primary = 1 + static_cast<int>(cp);  // spaces and punctuation first
    } else if (cp >= 0xC0 && cp <= 0xFF && BaseOfLatin1(cp)) {
        w.primary = 300 + (BaseOfLatin1(cp) - 'a');
        w.secondary = static_cast<int>(cp);
        w.tertiary = cp < 0xDF ? 1 : 0;
    } else {
        w.primary = 1000 + static_cast<int>(cp);
    }
    return w;
}

std::vector<Weights> WeightsOf(std::string_view s) {
    std::vector<Weights> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(WeightsOf(NextCodePoint(s, i)));
    return out;
}

template <class Level>
int CompareLevel(const std::vector<Weights>& a, const std::vector<Weights>& b, Level level) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (int d = level(a[i]) - level(b[i]); d != 0) return d;
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

}  // namespace

int CompareDictionaryOrder(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    auto wa = WeightsOf(a), wb = WeightsOf(b);
    if (int d = CompareLevel(wa, wb, [](const Weights& w) { return w.primary; })) return d;
    if (int d = CompareLevel(wa, wb, [](const Weights& w) { return w.secondary; })) return d;
    if (int d = CompareLevel(wa, wb, [](const Weights& w) { return w.tertiary; })) return d;
    return a.compare(b) < 0 ? -1 : 1;
}

std::string FoldForSearch(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        size_t start = i;
        char32_t cp = NextCodePoint(name, i);
        if (cp >= 'A' && cp <= 'Z')
            out.push_back(static_cast<char>(cp - 'A' + 'a'));
        else if (cp >= 0xC0 && cp <= 0xFF && BaseOfLatin1(cp))
            out.push_back(BaseOfLatin1(cp));
        else
            out.append(name.substr(start, i - start));
    }
    return out;
}

bool NameMatchesSearch(std::string_view name, std::string_view query) {
    if (query.empty()) return true;
    return FoldForSearch(name).find(FoldForSearch(query)) != std::string::npos;
}

}  // namespace wexo::compendium

/*
 * Looks for catalogue content that is well formed but plays or looks wrong. The recipe checks walk
 * pairs of items and put them to the catalogue's own rule, FindComboResult, in both orders where
 * the board side matters. The icon check walks the items once, normalizes and decodes each icon
 * line, and remembers the first item that used a source or built picture, so that a later one can
 * name it. Nothing is kept between calls: findings go back to the caller as sentences, pairs or
 * counts.
 */
#include "tools/wexo_tool/content_checks.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "crafting/game_configs.h"

namespace wexo::tools {

using crafting::Catalogue;
namespace fs = std::filesystem;

std::vector<std::string> PermanentPairProblems(const Catalogue& catalogue) {
    std::vector<std::string> problems;
    const auto& perma = crafting::GameConfigs::PermaItemIds;
    for (size_t i = 0; i < perma.size(); ++i)
        for (size_t j = i + 1; j < perma.size(); ++j) {
            std::string a(perma[i]), b(perma[j]);
            // A permanent id need not be in the catalogue at hand; such a pair is skipped, not
            // reported.
            if (!catalogue.FindCatalogueItem(a) || !catalogue.FindCatalogueItem(b)) continue;
            auto ab = catalogue.FindComboResult(a, b), ba = catalogue.FindComboResult(b, a);
            if (ab && ba && crafting::CraftItemCombo::IsEqual(*ab, *ba, false)) ba.reset();  // one recipe, both ways
            // With ba reset, a recipe that answers both orders yields one sentence; two different
            // recipes yield two.
            for (const auto& r : {ab, ba}) {
                if (!r) continue;
                problems.push_back(fmt::format("recipe {} + {} -> {} is satisfied by {} + {}: two permanent items are "
                                               "never used up, so this makes endless {}",
                                               r->item1Id, r->item2Id, r->itemResultId, a, b, r->itemResultId));
            }
        }
    return problems;
}

std::vector<SideDependentPair> SideDependentPairs(const Catalogue& catalogue) {
    std::vector<SideDependentPair> out;
    const auto& items = catalogue.items();
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const std::string &a = items[i]->itemId, &b = items[j]->itemId;
            auto ab = catalogue.FindComboResult(a, b), ba = catalogue.FindComboResult(b, a);
            // No result becomes an empty string, so one comparison covers every case: "Steam"
            // against "" is listed, "" against "" is not. Two different recipes with the same
            // result are no difference.
            std::string x = ab ? ab->itemResultId : "", y = ba ? ba->itemResultId : "";
            if (x != y) out.push_back({a, b, x, y});
        }
    return out;
}

PairStatistics CountPairs(const Catalogue& catalogue, size_t top) {
    PairStatistics s;
    std::unordered_map<std::string, int> byResult;
    const auto& items = catalogue.items();
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            ++s.pairs;
            // Asks one order only, the earlier item first, so 4 items count as 3 + 2 + 1 = 6
            // pairs.
            auto r = catalogue.FindComboResult(items[i]->itemId, items[j]->itemId);
            if (!r) continue;
            ++s.combining;
            // The recipe's own ingredients, not the two items, tell whether a trait decided the
            // pair; one trait ingredient is enough.
            if (crafting::IsTraitIngredient(r->item1Id) || crafting::IsTraitIngredient(r->item2Id)) {
                ++s.byTraitRecipe;
                ++byResult[r->itemResultId];
            }
        }
    s.topTraitResults.assign(byResult.begin(), byResult.end());
    // The hash map has no fixed order, so equal counts are ordered by name to keep the list
    // repeatable. The cut to `top` has to follow the sort.
    std::sort(s.topTraitResults.begin(), s.topTraitResults.end(),
              [](const auto& x, const auto& y) { return x.second != y.second ? x.second > y.second : x.first < y.first; });
    if (s.topTraitResults.size() > top) s.topTraitResults.resize(top);
    return s;
}

namespace {

// Splits UTF-8 into code points (malformed bytes are kept one by one; the icon generator reports them).
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow, and the mask below keeps
        // its payload bits. F0 9F 94 B4 has extra = 3 and payload 0, then grows through 0x1F and
        // 0x7D4 to 0x1F534. The bound on i + k keeps a sequence cut off at the end from reading
        // past the string.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The plain coloured circles and squares (and the black and white ones): a shape, not a picture of a thing.
bool IsPlainShape(char32_t cp) {
    return (cp >= 0x1F7E0 && cp <= 0x1F7EB) || cp == 0x26AA || cp == 0x26AB || cp == 0x2B1B || cp == 0x2B1C ||
           cp == 0x25FC || cp == 0x25FB || cp == 0x25FE || cp == 0x25FD || cp == 0x25AA || cp == 0x25AB ||
           cp == 0x1F534 || cp == 0x1F535 || cp == 0x1F536 || cp == 0x1F537 || cp == 0x1F538 || cp == 0x1F539;
}

// The key joins hash and byte count, so contents of different length cannot match. Compare keys
// within one run only, as std::hash values may differ between runs.
std::string FileHash(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return "";
    std::ostringstream ss;
    ss << in.rdbuf();
    // Equal pictures give equal files (the generator writes the same bytes for the same source).
    return std::to_string(std::hash<std::string>{}(ss.str())) + ":" + std::to_string(ss.str().size());
}

}  // namespace

std::string NormalizedIconSource(const std::string& source) {
    std::string out;
    for (size_t i = 0; i < source.size(); ++i) {
        // U+FE0E / U+FE0F are EF B8 8E / EF B8 8F in UTF-8.
        if (i + 2 < source.size() && static_cast<unsigned char>(source[i]) == 0xEF &&
            static_cast<unsigned char>(source[i + 1]) == 0xB8 &&
            (static_cast<unsigned char>(source[i + 2]) == 0x8E || static_cast<unsigned char>(source[i + 2]) == 0x8F)) {
            // Together with the loop's own step this skips all three bytes. Without it a circle
            // followed by a selector would be two code points and miss the plain shape test.
            i += 2;
            continue;
        }
        char c = source[i];
        if (c == '\t' || c == '\r') c = ' ';
        // Drops leading and repeated spaces; one trailing space can remain and is popped after the
        // loop. "  ab \t c " becomes "ab c".
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::string> IconLookProblems(const Catalogue& catalogue, const std::map<std::string, std::string>& iconSources,
                                          const fs::path& assetsDir) {
    std::vector<std::string> problems;
    // Each maps a source or picture key to the first item that used it; emplace leaves that entry
    // alone when a later item brings the same key.
    std::map<std::string, std::string> firstBySource, firstByPicture;
    std::error_code ec;
    for (const auto& item : catalogue.items()) {
        const std::string path = "ItemIcons/" + item->itemId;
        bool sameSource = false;
        if (auto it = iconSources.find(path); it != iconSources.end()) {
            std::string source = NormalizedIconSource(it->second);
            auto cps = CodePoints(source);
            if (cps.size() == 1 && IsPlainShape(cps[0]))
                problems.push_back(fmt::format("item \"{}\": its icon \"{}\" is only a plain coloured shape; give it a "
                                               "picture of the thing (a glyph, or one with a badge or a tint)",
                                               item->itemId, source));
            auto [first, fresh] = firstBySource.emplace(source, item->itemId);
            sameSource = !fresh;
            if (sameSource)
                problems.push_back(fmt::format("item \"{}\": same icon as \"{}\" ({}); every item needs a picture of "
                                               "its own", item->itemId, first->second, source));
        }
        // Pictures drawn another way (SVG) or sources that differ only in spelling: the built files decide.
        fs::path png = assetsDir / (path + ".png");
        // An item already reported for its source is not compared by picture, which would report
        // the same clash twice.
        if (!sameSource && fs::is_regular_file(png, ec)) {
            auto [first, fresh] = firstByPicture.emplace(FileHash(png), item->itemId);
            if (!fresh)
                problems.push_back(fmt::format("item \"{}\": its built picture {}.png is identical to that of \"{}\"",
                                               item->itemId, path, first->second));
        }
    }
    return problems;
}

}  // namespace wexo::tools

/*
 * Checks how compendium names are ordered and searched. A three-way comparison is run over a table
 * of pairs in both directions, a predicate is handed to std::sort, and a search match is run over
 * names and queries. The functions are called directly with literals, so the tests share no state.
 */
#include "compendium/dictionary_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wexo::compendium {
namespace {

struct OrderCase {
    const char* before;
    const char* after;
    const char* why;
};

TEST(DictionaryOrderTest, SortsAsADictionaryDoes) {
    const OrderCase cases[] = {
        {"apple", "Banana", "letters without case first (raw codes put every capital first)"},
        {"Apple", "banana", "letters without case first"},
        {"apple", "Apple", "case only breaks a tie, lower case first"},
        {"Ice", "ICE", "case ties are broken at the first differing letter"},
        {"Apple", "Apple Pie", "a prefix comes first"},
        {"Apple Pie", "Applesauce", "a space comes before letters"},
        {"Item 2", "Item a", "digits come before letters"},
        {"Item 10", "Item 2", "digit by digit, as a dictionary reads them"},
        {"Creme", "Cr\xC3\xA8me", "an accent only breaks a tie"},
        {"Cr\xC3\xA8me", "Cremf", "an accented letter sorts with its base letter"},
    };
    for (const auto& c : cases) {
        // Both directions are checked, so a comparison that returned 0 or the same sign for a
        // swapped pair would fail.
        EXPECT_LT(CompareDictionaryOrder(c.before, c.after), 0) << c.before << " < " << c.after << ": " << c.why;
        EXPECT_GT(CompareDictionaryOrder(c.after, c.before), 0) << c.after << " > " << c.before << ": " << c.why;
    }
    EXPECT_EQ(CompareDictionaryOrder("Plasma", "Plasma"), 0);
}

TEST(DictionaryOrderTest, NamesAlikeInCaseEndUpSideBySide) {
    std::vector<std::string> names{"Banana", "apple pie", "Apple", "BANANA", "apple", "Cherry", "Apple Pie"};
    std::sort(names.begin(), names.end(), DictionaryLess);
    // std::sort keeps no input order for equal elements, so "apple" before "Apple" has to come
    // from DictionaryLess itself; in the input "Apple" stands first.
    EXPECT_EQ(names, (std::vector<std::string>{"apple", "Apple", "apple pie", "Apple Pie", "Banana", "BANANA", "Cherry"}));
}

TEST(DictionaryOrderTest, BrokenUtf8IsOrderedWithoutReadingPastTheEnd) {
    // A name cut inside a character (a damaged custom item) still compares, byte by byte.
    const std::string cut = "Caf\xC3";
    // 0xC3 opens a two-byte UTF-8 character whose second byte is absent here. The cut name is
    // passed on either side, and just inequality is asserted, not which comes first.
    EXPECT_NE(CompareDictionaryOrder(cut, "Cafe"), 0);
    EXPECT_NE(CompareDictionaryOrder("Cafe", cut), 0);
}

TEST(DictionaryOrderTest, SearchMatchesWithoutCaseAndAccents) {
    struct Case {
        const char* name;
        const char* query;
        bool matches;
    };
    // The literal is split before the last "e" because e is a hex digit and would otherwise be
    // read as part of the \xA9 escape.
    const Case cases[] = {
        {"Apple Pie", "PIE", true},           {"Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9" "e", "creme brulee", true},
        {"Creme", "Cr\xC3\xA8me", true},      {"Banana", "", true},
        {"Banana", "nab", false},             {"Plasma", "plasma ball", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NameMatchesSearch(c.name, c.query), c.matches) << c.name << " / " << c.query;
}

}  // namespace
}  // namespace wexo::compendium

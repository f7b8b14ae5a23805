#pragma once
// The order of names in the compendium lists: dictionary order, as a reader expects, not raw character
// codes. Letters are compared without case and accents first ("apple" < "Banana" < "cherry"); accents
// and then case only break ties (lower case first: "ice" < "Ice" < "ICE"); spaces and punctuation come
// before digits, digits before letters. Latin-1 accented letters sort with their base letter.
#include <string>
#include <string_view>

namespace wexo::compendium {

// Negative, zero or positive like strcmp; zero only for byte-equal names.
int CompareDictionaryOrder(std::string_view a, std::string_view b);
inline bool DictionaryLess(std::string_view a, std::string_view b) { return CompareDictionaryOrder(a, b) < 0; }

// A name folded for searching: lower case, accents dropped ("Crème Brûlée" -> "creme brulee").
std::string FoldForSearch(std::string_view name);
// Whether a name contains the query, compared folded; an empty query matches every name.
bool NameMatchesSearch(std::string_view name, std::string_view query);

}  // namespace wexo::compendium

#pragma once
// The validator's checks of how the content plays, beyond whether it is well formed: recipes that give
// something for nothing, pairs whose result depends on the board side, how often a pair only meets a broad
// trait recipe, and item pictures that are missing their own look.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "crafting/catalogue.h"

namespace wexo::tools {

// Two permanent items are never used up, so any recipe they satisfy together is an endless source.
std::vector<std::string> PermanentPairProblems(const crafting::Catalogue& catalogue);

// Pairs of different items whose result differs with the board side (a + b against b + a).
struct SideDependentPair {
    std::string a, b, resultAB, resultBA;  // "" for no result
};
std::vector<SideDependentPair> SideDependentPairs(const crafting::Catalogue& catalogue);

// Over every pair of different catalogue items: how many combine, and how many of those only through a
// trait recipe (the catch-alls), with the results that catch the most pairs.
struct PairStatistics {
    int pairs = 0, combining = 0, byTraitRecipe = 0;
    std::vector<std::pair<std::string, int>> topTraitResults;  // most pairs first
};
PairStatistics CountPairs(const crafting::Catalogue& catalogue, size_t top = 7);

// Item pictures: the icon map lines of assets-src/icons (by sprite path) and the built pictures. Two items
// with the same picture, or a picture that is only a plain coloured shape, are problems.
std::vector<std::string> IconLookProblems(const crafting::Catalogue& catalogue,
                                          const std::map<std::string, std::string>& iconSources,
                                          const std::filesystem::path& assetsDir);

// The text of an icon line after the tab, with variation selectors and repeated spaces removed, so two
// lines that draw the same picture compare equal.
std::string NormalizedIconSource(const std::string& source);

}  // namespace wexo::tools

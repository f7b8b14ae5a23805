#pragma once
// An item's traits in order, as its categoryTrait lists them: split at the commas, empty pieces dropped
// ("Liquid,,Hot," -> Liquid, Hot).
#include <string>
#include <vector>

#include "crafting/craft_item.h"

namespace wexo::compendium {

inline std::vector<std::string> TraitsOf(const crafting::CraftItem& item) {
    std::vector<std::string> out;
    const std::string& s = item.categoryTrait;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        size_t end = comma == std::string::npos ? s.size() : comma;
        if (end > start) out.push_back(s.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace wexo::compendium

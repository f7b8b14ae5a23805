#pragma once
// An index over a loaded catalogue that answers FindComboResult with the same precedence as the linear
// scans (regular, then alt by kind, trait index value and file order, then custom recipes), without
// walking every recipe: ids become numbers, regular recipes a hash table, alt recipes lists per plain
// ingredient, and each item's trait matches are worked out once.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "crafting/catalogue.h"

namespace wexo::crafting {

class ComboIndex {
public:
    // The catalogue must outlive the index and not change.
    explicit ComboIndex(const Catalogue& catalogue);

    std::optional<CraftItemCombo> FindComboResult(const std::string& a, const std::string& b) const;

private:
    struct Alt {
        int trait1 = -1, trait2 = -1;  // trait numbers of trait ingredients, -1 for plain ones
        int result = -1;               // item number of the result
        bool oneTrait = false, twoTrait = false;
    };
    int ItemNumber(const std::string& id) const;
    int Value(const Alt& r, int a, int b) const;
    int FindAlt(int a, int b) const;  // alt recipe number or -1

    const Catalogue& catalogue_;
    std::unordered_map<std::string, int> items_;
    std::unordered_map<uint64_t, int> regular_;  // (a << 32 | b) -> first regular recipe
    std::vector<Alt> alts_;
    std::vector<std::vector<int>> traitFirstBySecond_;  // by item2's item number: alts with item1 a trait
    std::vector<std::vector<int>> traitSecondByFirst_;  // by item1's item number: alts with item2 a trait
    std::vector<int> twoTrait_;
    int traitCount_ = 0;
    std::vector<int8_t> matches_;    // [item * traitCount + trait]: the trait is a substring of the item's traits
    std::vector<int> traitIndex_;    // [item * traitCount + trait]: GetTraitIndex
};

}  // namespace wexo::crafting

#pragma once
// Reading the two catalogue files (ItemData/items and ItemData/recipes): JSON arrays of objects of strings.
#include <string>
#include <vector>

#include "crafting/craft_item.h"
#include "crafting/craft_item_combo.h"

namespace wexo::crafting {

struct ItemEntries {
    std::vector<CraftItem> items;     // every well-formed entry, in file order (repeats included)
    std::vector<std::string> problems; // "<file>: entry 12: ..." for each entry or file fault
    bool fileRead = true;             // false when the file was missing or not a JSON array
};
struct ComboEntries {
    std::vector<CraftItemCombo> combos;
    std::vector<std::string> problems;
    bool fileRead = true;
};

// `label` names the file in messages. A file that is not a JSON array gives no entries and one problem;
// an entry that is not an object or lacks a key (or has a non-string value) is skipped with a problem.
ItemEntries ParseItemEntries(const std::string& text, const std::string& label);
ComboEntries ParseComboEntries(const std::string& text, const std::string& label);

}  // namespace wexo::crafting

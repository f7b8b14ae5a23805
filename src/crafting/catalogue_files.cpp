/*
 * Turns JSON text into item and recipe entries, collecting faults as messages beside the entries.
 * ParseArray decides whether the text is usable at all; ReadStrings then checks one entry at a
 * time, so a bad entry costs only itself. The two Parse functions differ only in the keys they ask
 * for and the fields they fill.
 */
#include "crafting/catalogue_files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wexo::crafting {
namespace {

using Json = nlohmann::ordered_json;

// Parses the text as one array; on failure adds a problem and answers null.
bool ParseArray(const std::string& text, const std::string& label, Json& out, std::vector<std::string>& problems) {
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& e) {
        problems.push_back(fmt::format("{}: not valid JSON ({})", label, e.what()));
        return false;
    }
    // Valid JSON can still fail here: "{}" parses well but is an object.
    if (!out.is_array()) {
        problems.push_back(fmt::format("{}: expected a JSON array of objects, found {}", label, out.type_name()));
        return false;
    }
    return true;
}

// Reads the named string keys of one entry; false (with a problem) when one is missing or not a string.
bool ReadStrings(const Json& entry, size_t index, const std::string& label, std::initializer_list<const char*> keys,
                 std::initializer_list<std::string*> out, std::vector<std::string>& problems) {
    if (!entry.is_object()) {
        problems.push_back(fmt::format("{}: entry {}: expected an object, found {}", label, index, entry.type_name()));
        return false;
    }
    // Keys and targets pair up by position, so both lists need the same length and order. A
    // failure at a later key leaves the earlier targets filled, which is why callers discard the
    // entry on false.
    auto target = out.begin();
    for (const char* key : keys) {
        auto it = entry.find(key);
        if (it == entry.end()) {
            problems.push_back(fmt::format("{}: entry {}: key \"{}\" is missing", label, index, key));
            return false;
        }
        if (!it->is_string()) {
            problems.push_back(fmt::format("{}: entry {}: \"{}\" must be a string, found {}", label, index, key,
                                           it->type_name()));
            return false;
        }
        **target++ = it->get<std::string>();
    }
    return true;
}

}  // namespace

ItemEntries ParseItemEntries(const std::string& text, const std::string& label) {
    ItemEntries result;
    Json root;
    // An empty array counts as read: fileRead stays true with no items and no problem.
    result.fileRead = ParseArray(text, label, root, result.problems);
    if (!result.fileRead) return result;
    for (size_t i = 0; i < root.size(); ++i) {
        CraftItem item;
        if (ReadStrings(root[i], i, label, {"compoundNameId", "fullName", "shortName", "categoryTrait", "eleTrait"},
                        {&item.itemId, &item.fullName, &item.shortName, &item.categoryTrait, &item.eleTrait},
                        result.problems))
            result.items.push_back(std::move(item));
    }
    return result;
}

ComboEntries ParseComboEntries(const std::string& text, const std::string& label) {
    ComboEntries result;
    Json root;
    result.fileRead = ParseArray(text, label, root, result.problems);
    if (!result.fileRead) return result;
    // The index counts skipped entries too and starts at 0, so a message about entry 2 means the
    // third in the file.
    for (size_t i = 0; i < root.size(); ++i) {
        CraftItemCombo combo;
        if (ReadStrings(root[i], i, label, {"comp1", "comp2", "result"}, {&combo.item1Id, &combo.item2Id, &combo.itemResultId},
                        result.problems))
            result.combos.push_back(std::move(combo));
    }
    return result;
}

}  // namespace wexo::crafting

/*
 * Answers the same question as Catalogue::FindComboResult, but from tables made once in the
 * constructor instead of scanning the catalogue's recipe lists. Items, traits and recipes become
 * numbers; for items and recipes these are positions in the catalogue's lists, so the lists must
 * not change afterwards. FindComboResult tries the regular table in both orders, then FindAlt in
 * both orders, and last the custom recipes, which are read from the active record at each call.
 */
#include "crafting/combo_index.h"

#include "itemcreator/custom_weapon.h"
#include "progress/player_data.h"

namespace wexo::crafting {

ComboIndex::ComboIndex(const Catalogue& catalogue) : catalogue_(catalogue) {
    const auto& items = catalogue.items();
    for (size_t i = 0; i < items.size(); ++i) items_.emplace(items[i]->itemId, static_cast<int>(i));

    const auto& regular = catalogue.regularCombos();
    for (size_t i = 0; i < regular.size(); ++i) {
        // Packs two item numbers into one ordered key: items 3 and 5 give 3 * 2^32 + 5, while 5
        // and 3 give another key. Going through uint32_t keeps a -1 in the low half from filling
        // the high half too.
        uint64_t key = (uint64_t(uint32_t(ItemNumber(regular[i].item1Id))) << 32) | uint32_t(ItemNumber(regular[i].item2Id));
        regular_.emplace(key, static_cast<int>(i));  // keeps the first
    }

    std::unordered_map<std::string, int> traits;
    auto traitNumber = [&](const std::string& ingredient) {
        if (!IsTraitIngredient(ingredient)) return -1;
        // The size is read before the insertion, so new traits get 0, 1, 2 and so on, while a
        // repeated trait keeps its number.
        auto [it, added] = traits.emplace(TraitOfIngredient(ingredient), static_cast<int>(traits.size()));
        return it->second;
    };
    traitFirstBySecond_.resize(items.size());
    traitSecondByFirst_.resize(items.size());
    const auto& alt = catalogue.altCombos();
    for (size_t i = 0; i < alt.size(); ++i) {
        const auto& r = alt[i];
        Alt a{traitNumber(r.item1Id), traitNumber(r.item2Id), ItemNumber(r.itemResultId), r.IsOneTraitCombo(),
              r.IsTwoTraitCombo()};
        if (a.trait1 >= 0)
            if (int n = ItemNumber(r.item2Id); n >= 0) traitFirstBySecond_[n].push_back(static_cast<int>(i));
        if (a.trait2 >= 0)
            if (int n = ItemNumber(r.item1Id); n >= 0) traitSecondByFirst_[n].push_back(static_cast<int>(i));
        if (a.trait1 >= 0 && a.trait2 >= 0) twoTrait_.push_back(static_cast<int>(i));
        alts_.push_back(a);
    }

    traitCount_ = static_cast<int>(traits.size());
    // One row per item and one column per trait, sized only now that all traits are numbered. With
    // 3 traits, item 2 and trait 1 use cell 2 * 3 + 1 = 7.
    matches_.assign(items.size() * traitCount_, 0);
    traitIndex_.assign(items.size() * traitCount_, -1);
    for (size_t i = 0; i < items.size(); ++i)
        for (const auto& [name, t] : traits) {
            matches_[i * traitCount_ + t] = items[i]->HasTraitSubstring(name);
            traitIndex_[i * traitCount_ + t] = items[i]->GetTraitIndex(name);
        }
}

int ComboIndex::ItemNumber(const std::string& id) const {
    auto it = items_.find(id);
    return it == items_.end() ? -1 : it->second;
}

int ComboIndex::Value(const Alt& r, int a, int b) const {
    int v = 0;
    // A plain ingredient adds nothing, and a negative trait index counts as 0: indices 2 and 1
    // give 3, -1 and 1 give 1.
    if (r.trait1 >= 0) v = std::max(traitIndex_[a * traitCount_ + r.trait1], 0);
    if (r.trait2 >= 0) v += std::max(traitIndex_[b * traitCount_ + r.trait2], 0);
    return v;
}

int ComboIndex::FindAlt(int a, int b) const {
    // The linear scan keeps the earliest of the lowest values: the least (value, file position).
    int best = -1, bestValue = 0;
    auto consider = [&](int i) {
        const Alt& r = alts_[i];
        if (r.result == a || r.result == b) return;
        int v = Value(r, a, b);
        // The two lists below are walked one after the other, so file order is lost and i breaks
        // ties: recipes 7 and 4 with equal values give 4.
        if (best < 0 || v < bestValue || (v == bestValue && i < best)) best = i, bestValue = v;
    };
    for (int i : traitFirstBySecond_[b])
        if (matches_[a * traitCount_ + alts_[i].trait1]) consider(i);
    for (int i : traitSecondByFirst_[a])
        if (matches_[b * traitCount_ + alts_[i].trait2]) consider(i);
    // Two-trait recipes count only when no one-trait recipe fits, whatever their values.
    if (best >= 0) return best;
    for (int i : twoTrait_)
        if (matches_[a * traitCount_ + alts_[i].trait1] && matches_[b * traitCount_ + alts_[i].trait2]) consider(i);
    return best;
}

std::optional<CraftItemCombo> ComboIndex::FindComboResult(const std::string& a, const std::string& b) const {
    if (a.empty() || b.empty()) return std::nullopt;
    int ia = ItemNumber(a), ib = ItemNumber(b);
    if (ia >= 0 && ib >= 0) {
        const auto& regular = catalogue_.regularCombos();
        auto key = [](int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); };
        if (auto it = regular_.find(key(ia, ib)); it != regular_.end()) return regular[it->second];
        if (auto it = regular_.find(key(ib, ia)); it != regular_.end()) return regular[it->second];

        // A custom weapon of the same id would stand in for the catalogue item, and custom items take no
        // trait recipes.
        bool customShadow = false;
        if (auto* data = progress::PlayerData::ActiveData())
            customShadow = data->customWeapons.count(a) || data->customWeapons.count(b);
        if (!customShadow && Catalogue::CraftItemExists(a) && Catalogue::CraftItemExists(b)) {
            int x = FindAlt(ia, ib), y = FindAlt(ib, ia);
            const auto& alt = catalogue_.altCombos();
            if (x >= 0 && y < 0) return alt[x];
            if (y >= 0 && x < 0) return alt[y];
            if (x >= 0 && y >= 0) {
                const Alt &rx = alts_[x], &ry = alts_[y];
                if (rx.oneTrait == ry.oneTrait && rx.twoTrait == ry.twoTrait)
                    return Value(rx, ia, ib) < Value(ry, ia, ib) ? alt[x] : alt[y];
                return rx.oneTrait ? alt[x] : alt[y];
            }
        }
    }
    // Also reached for ids outside the catalogue and for shadowed ones, which skip the trait
    // tables.
    return FindCustomComboResult(a, b);
}

}  // namespace wexo::crafting

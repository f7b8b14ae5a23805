/*
 * Builds the item and recipe lists from parsed files and answers what two items make. Items sit in
 * items_, with index_ mapping each id to its position, and recipes are divided between combos_ and
 * combosAlt_ once the index is complete. Load reads the files and hands them to Build; the const
 * lookups then work on these lists. Custom weapons are not stored here: they are looked up in the
 * active player record at each call, so answers can change with that record.
 */
#include "crafting/catalogue.h"

#include <unordered_set>

#include "combat/weapon.h"
#include "itemcreator/custom_weapon.h"
#include "platform/assets/asset_store.h"
#include "progress/player_data.h"

namespace wexo::crafting {

using progress::PlayerData;

Catalogue Catalogue::Build(const ItemEntries& items, const ComboEntries& combos, const WeaponTest& hasWeapon) {
    Catalogue c;
    c.problems_ = items.problems;
    c.problems_.insert(c.problems_.end(), combos.problems.begin(), combos.problems.end());
    c.filesRead_ = items.fileRead && combos.fileRead;

    for (const CraftItem& entry : items.items) {
        if (!hasWeapon(entry.itemId)) continue;
        auto item = std::make_shared<CraftItem>(entry);
        item->isWeapon = false;
        item->isCustom = false;
        // For ids A, B, A the second A overwrites slot 0, so items_ holds the later A and then B,
        // and the positions in index_ stay valid.
        if (auto it = c.index_.find(item->itemId); it != c.index_.end())
            c.items_[it->second] = std::move(item);  // first place, last values
        else {
            c.index_.emplace(item->itemId, c.items_.size());
            c.items_.push_back(std::move(item));
        }
    }
    for (const CraftItemCombo& r : combos.combos) {
        // Needs the finished index from the loop above. A trait ingredient such as "[Metal]" is no
        // item id, so its recipe fails the first test and lands in combosAlt_ when the result is
        // known.
        bool resultKnown = c.index_.count(r.itemResultId) > 0;
        if (resultKnown && c.index_.count(r.item1Id) && c.index_.count(r.item2Id))
            c.combos_.push_back(r);
        else if (resultKnown && r.itemResultId.find('*') == std::string::npos)
            c.combosAlt_.push_back(r);
    }
    return c;
}

Catalogue Catalogue::Load(const std::string& itemsFileName, const std::string& combosFileName) {
    auto& store = platform::AssetStore::Get();
    auto read = [&](const std::string& file, std::vector<std::string>& problems) -> std::optional<std::string> {
        std::string path = "ItemData/" + file;
        auto text = store.LoadText(path);
        if (!text) problems.push_back(path + ": catalogue file not found");
        return text;
    };
    ItemEntries items;
    ComboEntries combos;
    // read adds a problem only when it fails, so replacing items with the parsed entries loses
    // none. On failure the message stays, and the cleared fileRead makes IsComplete false.
    if (auto text = read(itemsFileName, items.problems))
        items = ParseItemEntries(*text, "ItemData/" + itemsFileName);
    else
        items.fileRead = false;
    if (auto text = read(combosFileName, combos.problems))
        combos = ParseComboEntries(*text, "ItemData/" + combosFileName);
    else
        combos.fileRead = false;
    return Build(items, combos, [](const std::string& id) { return combat::Weapon::HasWeaponAsset(id); });
}

std::vector<CraftItemCombo> Catalogue::GetAllCombos() const {
    std::vector<CraftItemCombo> all = combos_;
    all.insert(all.end(), combosAlt_.begin(), combosAlt_.end());
    return all;
}

CraftItemPtr Catalogue::FindCatalogueItem(const std::string& itemId) const {
    auto it = index_.find(itemId);
    return it == index_.end() ? nullptr : items_[it->second];
}

namespace {
std::shared_ptr<itemcreator::CustomWeapon> ActiveCustomWeapon(const std::string& itemId) {
    PlayerData* data = PlayerData::ActiveData();
    if (!data) return nullptr;
    auto it = data->customWeapons.find(itemId);
    return it == data->customWeapons.end() ? nullptr : it->second;
}
}  // namespace

bool Catalogue::CraftItemExists(const std::string& itemId) {
    if (itemId.empty() || itemId == "None") return false;
    if (ActiveCustomWeapon(itemId)) return true;
    return combat::Weapon::HasWeaponAsset(itemId);
}

CraftItemPtr Catalogue::GetCraftItem(const std::string& itemId) const {
    if (!CraftItemExists(itemId)) return nullptr;
    // The custom weapon is asked first, so it hides a catalogue item of the same id. The last step
    // can still give null, as an id may have a weapon asset but no catalogue entry.
    if (auto cw = ActiveCustomWeapon(itemId)) return cw->craftItem;
    return FindCatalogueItem(itemId);
}

std::optional<CraftItemCombo> Catalogue::FindRegularComboResult(const std::string& a, const std::string& b) const {
    for (const auto& r : combos_)
        if (r.item1Id == a && r.item2Id == b) return r;
    return std::nullopt;
}

std::optional<CraftItemCombo> Catalogue::FindAltComboResult(const std::string& a, const std::string& b) const {
    CraftItemPtr A = GetCraftItem(a), B = GetCraftItem(b);
    // Unknown ids have nothing to match with (the callers should not pass them).
    if (!A || !B || A->isCustom || B->isCustom) return std::nullopt;

    auto pick = [&](auto&& isCandidate) -> std::optional<CraftItemCombo> {
        const CraftItemCombo* best = nullptr;
        int bestValue = 0;
        for (const auto& r : combosAlt_) {
            if (r.itemResultId == a || r.itemResultId == b || !isCandidate(r)) continue;
            int v = r.GetComboTraitIndexValue(*A, *B);
            // Only a strictly lower value replaces the best, so the earliest of equals stays:
            // values 2, 1, 1 pick the second recipe.
            if (!best || v < bestValue) best = &r, bestValue = v;
        }
        if (!best) return std::nullopt;
        return *best;
    };

    // The trait must belong to the item on its own side, and the other ingredient must be the
    // exact id. The swapped order is not tried here; FindComboResult calls again with a and b
    // exchanged.
    auto oneTrait = pick([&](const CraftItemCombo& r) {
        return (IsTraitIngredient(r.item1Id) && A->HasTraitSubstring(TraitOfIngredient(r.item1Id)) && r.item2Id == B->itemId) ||
               (IsTraitIngredient(r.item2Id) && B->HasTraitSubstring(TraitOfIngredient(r.item2Id)) && r.item1Id == A->itemId);
    });
    if (oneTrait) return oneTrait;
    return pick([&](const CraftItemCombo& r) {
        return IsTraitIngredient(r.item1Id) && A->HasTraitSubstring(TraitOfIngredient(r.item1Id)) &&
               IsTraitIngredient(r.item2Id) && B->HasTraitSubstring(TraitOfIngredient(r.item2Id));
    });
}

std::optional<CraftItemCombo> FindCustomComboResult(const std::string& a, const std::string& b) {
    PlayerData* data = PlayerData::ActiveData();
    if (!data) return std::nullopt;
    for (const auto& [id, cw] : data->customWeapons) {
        if (!cw || !cw->combos) continue;
        for (const auto& r : *cw->combos)
            if ((r.item1Id == a && r.item2Id == b) || (r.item1Id == b && r.item2Id == a)) return r;
    }
    return std::nullopt;
}

std::optional<CraftItemCombo> Catalogue::FindComboResult(const std::string& a, const std::string& b) const {
    if (a.empty() || b.empty()) return std::nullopt;
    if (auto x = FindRegularComboResult(a, b)) return x;
    if (auto x = FindRegularComboResult(b, a)) return x;

    auto x = FindAltComboResult(a, b);
    auto y = FindAltComboResult(b, a);
    if (x && !y) return x;
    if (y && !x) return y;
    if (x && y) {
        // When both orders find a recipe of the same kind, the trait index values decide;
        // otherwise the one-trait recipe wins.
        bool sameKind = x->IsOneTraitCombo() == y->IsOneTraitCombo() && x->IsTwoTraitCombo() == y->IsTwoTraitCombo();
        if (sameKind) {
            // Both measured with a first and b second, also the one found the other way round.
            CraftItemPtr A = GetCraftItem(a), B = GetCraftItem(b);
            // Neither pointer is null, since an alt recipe is found only when both ids resolve to
            // items. Equal values, say 1 and 1, give y.
            return x->GetComboTraitIndexValue(*A, *B) < y->GetComboTraitIndexValue(*A, *B) ? x : y;
        }
        return x->IsOneTraitCombo() ? x : y;
    }
    return FindCustomComboResult(a, b);
}

std::shared_ptr<std::vector<CraftItemCombo>> Catalogue::FindAllCombosWithResult(const std::string& itemResultId) const {
    // True for any id outside the catalogue, unknown ones too, so the weapon lookup may still find
    // nothing. What comes back for a custom weapon is its own list, not a copy: changes by the
    // caller reach the weapon.
    if (CraftItemIsCustom(itemResultId))
        if (auto cw = ActiveCustomWeapon(itemResultId); cw && cw->combos) return cw->combos;
    auto list = std::make_shared<std::vector<CraftItemCombo>>();
    for (const auto& r : combos_)
        if (r.itemResultId == itemResultId) list->push_back(r);
    for (const auto& r : combosAlt_)
        if (r.itemResultId == itemResultId) list->push_back(r);
    return list;
}

int Catalogue::CountDiscovered(const std::vector<std::string>& discoveredItemIds) const {
    // Each catalogue item counts once, however often its id was recorded.
    std::unordered_set<std::string> seen;
    for (const auto& id : discoveredItemIds)
        if (index_.count(id)) seen.insert(id);
    return static_cast<int>(seen.size());
}

}  // namespace wexo::crafting

/*
 * Turns stars into recipe hints. Start loads the recipes, shuffles them and sets up the button;
 * Update then refreshes the star display whenever the record's count differs from the one last
 * shown. GetPlayerHint tries its sources in order of preference and stops at the first that yields
 * a recipe, which it writes into the active record before charging the cost. The active record and
 * CraftManager::instance are looked up afresh on each call, and without them a hint or refresh
 * does nothing.
 */
#include "crafting/hint_button_manager.h"

#include <optional>

#include "compendium/compendium_manager.h"
#include "crafting/craft_manager.h"
#include "crafting/game_configs.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "progress/player_data.h"

namespace wexo::crafting {

using progress::PlayerData;

namespace {
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void PlayOnce(const std::string& eventPath) {
    if (!eventPath.empty()) platform::audio::Audio().PlayOneShot(eventPath);
}

struct Hint {
    CraftItemCombo recipe;
    bool hideInfo = false;
};

// Step 1 and 2: a pair of the saved inventory with a recipe whose result the player has not got, or has
// got without ever making it by a recipe.
std::optional<Hint> MakeablePair(CraftManager& cm, const PlayerData& record) {
    // Gathers distinct ids, so owning five units of an item gives it no more weight than owning
    // one. An element can stand in the record with amount 0 and must then be skipped.
    std::vector<std::string> candidates;
    for (const auto& [id, amount] : record.inventoryElementAmts)
        if (amount > 0 && !Contains(candidates, id)) candidates.push_back(id);
    for (const auto& id : record.inventoryItemIds)
        if (!Contains(candidates, id)) candidates.push_back(id);
    std::erase_if(candidates, [](const std::string& id) { return GameConfigs::IsPermaItem(id); });
    // The search below returns the first match, so this shuffle is what lets the hint vary between
    // presses.
    HintButtonManager::Shuffle(candidates);

    // Starting j after i asks for each pair once and never pairs an id with itself: three
    // candidates give 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < candidates.size(); ++i)
        for (size_t j = i + 1; j < candidates.size(); ++j) {
            auto recipe = cm.FindComboResult(candidates[i], candidates[j]);
            if (!recipe) continue;
            bool haveResult = Contains(record.discoveredItemIds, recipe->itemResultId);
            bool madeResult = std::any_of(record.discoveredCombos.begin(), record.discoveredCombos.end(),
                                          [&](const CraftItemCombo& c) { return c.itemResultId == recipe->itemResultId; });
            // Only a result that is both discovered and made by a recipe is passed over. One
            // discovered without a recipe has haveResult true and madeResult false, so it still
            // makes a hint.
            if (!haveResult || !madeResult) return Hint{*recipe, true};
        }
    return std::nullopt;
}
}  // namespace

std::mt19937_64& HintButtonManager::rng() { return platform::Random::engine(); }

void HintButtonManager::Start() {
    if (auto* cm = CraftManager::instance) {
        cm->LoadCatalogue();
        allCombos = cm->GetAllCombos();
    }
    Shuffle(allCombos);
    UpdateHintButtonStatus();
}

void HintButtonManager::Update() {
    // Stars can change outside this button (a bonus, a synced save): keep the count true.
    auto* record = PlayerData::ActiveData();
    if (record && record->starsEarned != shownStars_) UpdateHintButtonStatus();
}

void HintButtonManager::UpdateHintButtonStatus() {
    auto* record = PlayerData::ActiveData();
    if (!record || !CraftManager::instance) return;
    // Remembered even when no label is set, so Update does not call this again every frame. It
    // starts at -1, which differs from a count of zero or more.
    shownStars_ = record->starsEarned;
    if (starsEarnedText)
        starsEarnedText->SetText(std::to_string(record->starsEarned) + " " + std::string(GameConfigs::StarIconString));
    if (getHintButton) getHintButton->SetInteractable(record->starsEarned >= hintCost);
}

void HintButtonManager::GetPlayerHint() {
    auto* record = PlayerData::ActiveData();
    auto* cm = CraftManager::instance;
    if (!record || !cm) return;

    std::optional<Hint> hint = MakeablePair(*cm, *record);

    if (!hint) {
        std::vector<CraftItemPtr> undiscovered;
        for (const auto& item : cm->GetAllCraftItems())
            if (!Contains(record->discoveredItemIds, item->itemId)) undiscovered.push_back(item);
        Shuffle(undiscovered);
        if (!undiscovered.empty()) {
            auto recipes = cm->FindAllCombosWithResult(undiscovered.front()->itemId);
            // Shuffle works in place, so it gets a local copy; an absent recipe list becomes an
            // empty one.
            std::vector<CraftItemCombo> shuffled = recipes ? *recipes : std::vector<CraftItemCombo>{};
            Shuffle(shuffled);
            if (shuffled.empty()) {
                platform::LogInfo("Hint: " + undiscovered.front()->itemId + " is made by no recipe; no hint given");
                return;
            }
            hint = Hint{shuffled.front(), false};
        }
    }

    if (!hint) {
        // allCombos keeps the order shuffled in Start, so the first undiscovered entry is already
        // a random choice.
        for (const auto& recipe : allCombos)
            if (!PlayerData::IsComboDiscovered(recipe)) {
                hint = Hint{recipe, false};
                break;
            }
    }

    if (!hint) {
        platform::LogInfo(kNothingLeftLog);
        PlayOnce(hintFailSfx);
        return;
    }

    record->AddDiscoveredItem(hint->recipe.itemResultId);
    record->AddDiscoveredCombo(hint->recipe);
    if (auto* page = compendium::CompendiumManager::instance)
        page->OpenCompendiumLookup(hint->recipe.itemResultId, hint->hideInfo);
    // The cost is taken only once a recipe has been found and recorded; the returns above leave
    // the stars alone.
    record->starsEarned -= hintCost;
    PlayOnce(hintSuccessSfx);
    UpdateHintButtonStatus();
}

}  // namespace wexo::crafting

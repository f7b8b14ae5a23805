#pragma once
// The hint button of the craft scene: for stars it reveals a recipe the player has not found, records it
// (and its result) as discovered and opens the result's compendium page. It prefers a pair the player
// can make from the inventory right now (the page then hides the result's name and description), then a
// recipe of a random undiscovered item, then any undiscovered recipe; with nothing left it plays the
// failure sound and costs nothing.
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "crafting/craft_item_combo.h"
#include "platform/core/component.h"

namespace wexo::platform::ui {
class Button;
class Label;
}

namespace wexo::crafting {

class HintButtonManager : public platform::Behaviour {
public:
    static constexpr const char* kNothingLeftLog = "No items or combos left to discover! Well done!";

    int hintCost = 1;
    platform::ui::Button* getHintButton = nullptr;
    platform::ui::Label* starsEarnedText = nullptr;
    std::string hintSuccessSfx;
    std::string hintFailSfx;
    std::vector<CraftItemCombo> allCombos;  // every recipe, shuffled once when the button starts

    // The game's one random source (seeded once, by --seed), so a headless run repeats exactly.
    static std::mt19937_64& rng();
    // Fisher-Yates: while n > 1, pick k in 0..n-1, n -= 1, swap the entries at k and n.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(rng());
            --n;
            std::swap(list[k], list[n]);
        }
    }

    void Start() override;
    void Update() override;

    // The button's action.
    void GetPlayerHint();
    // The star count beside the button, and the button usable only with stars enough for a hint.
    void UpdateHintButtonStatus();

private:
    int shownStars_ = -1;
};

}  // namespace wexo::crafting

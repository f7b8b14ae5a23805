#pragma once
// While an item is dragged, the inventory bubbles that make a recipe with it which the player has
// already found light up. An undiscovered recipe never lights anything: that one is left to find.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class Image;
}

namespace wexo::crafting {

class InventoryItemManager;

class RecipePartnerHighlight : public platform::Behaviour {
public:
    platform::Color glowColor = platform::Color::Rgb(255, 208, 64);
    float glowWidth = 7;

    void LateUpdate() override;
    void OnDisable() override { Light(""); }

    // Lights the bubbles that form a discovered recipe with this item ("" lights none).
    void Light(const std::string& draggedItemId);
    // Whether the two items combine by a recipe the player has found (the board never takes one item twice).
    static bool FormsDiscoveredRecipe(const std::string& draggedItemId, const std::string& otherItemId);
    // The item of the drag under way in the craft scene, "" when none is.
    static std::string DraggedItemId();
    const std::vector<platform::Ref<InventoryItemManager>>& litBubbles() const { return litBubbles_; }

private:
    struct Lit {
        platform::Ref<platform::ui::Image> card;
        platform::Color outline;
        float width = 0;
    };
    std::string draggedId_;
    std::vector<Lit> lit_;
    std::vector<platform::Ref<InventoryItemManager>> litBubbles_;
};

}  // namespace wexo::crafting

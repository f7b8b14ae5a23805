// The drag highlight of the inventory: partners of a recipe the player has found light up, nothing else.
#include "crafting/recipe_partner_highlight.h"

#include "inventory_fixture.h"
#include "platform/ui/graphic.h"

namespace wexo::crafting::testing {
namespace {

class RecipePartnerHighlightTest : public CraftSceneFixture {
protected:
    void BuildWithHighlight() {
        Build();
        // The bubbles' cards, which the highlight outlines.
        for (auto* ele : inv->eleItemManagers) ele->gameObject()->AddComponent<platform::ui::Image>()->outlineWidth = 2;
        highlight = GameObject::Create("Highlight")->AddComponent<RecipePartnerHighlight>();
    }
    std::vector<std::string> Lit() const {
        std::vector<std::string> ids;
        for (auto& b : highlight->litBubbles())
            if (b) ids.push_back(b->itemId());
        return ids;
    }
    RecipePartnerHighlight* highlight = nullptr;
};

TEST_F(RecipePartnerHighlightTest, LightsOnlyPartnersOfFoundRecipes) {
    // Fire + Electricity is found; Fire + Water (Steam) and Fire + Air (Smoke) are recipes still to find.
    record->AddDiscoveredCombo({"Fire", "Electricity", "Plasma"});
    BuildWithHighlight();
    ASSERT_TRUE(cm->FindComboResult("Fire", "Water"));

    highlight->Light("Fire");
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Electricity"}));
    auto* card = Ele("Electricity")->gameObject()->GetComponent<platform::ui::Image>();
    EXPECT_FLOAT_EQ(card->outlineWidth, highlight->glowWidth);
    highlight->Light("Electricity");
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Fire"}));
    EXPECT_FLOAT_EQ(card->outlineWidth, 2);  // the old glow is put back

    // A partner whose both units are placed cannot be dragged: it does not light.
    ASSERT_TRUE(board->AddItemToBoard(Ele("Fire"), CraftBoard::Side::Left));
    ASSERT_TRUE(equip->EquipItem(Ele("Fire"), 0));
    ASSERT_FALSE(Ele("Fire")->IsAvailable());
    highlight->Light("Electricity");
    EXPECT_TRUE(Lit().empty());
    highlight->Light("");
    EXPECT_FLOAT_EQ(card->outlineWidth, 2);
}

TEST_F(RecipePartnerHighlightTest, AnItemIsNeverItsOwnPartner) {
    BuildWithHighlight();
    for (const auto& combo : cm->GetAllCombos()) record->AddDiscoveredCombo(combo);
    EXPECT_FALSE(RecipePartnerHighlight::FormsDiscoveredRecipe("Water", "Water"));
    EXPECT_FALSE(RecipePartnerHighlight::FormsDiscoveredRecipe("Water", ""));
    EXPECT_TRUE(RecipePartnerHighlight::FormsDiscoveredRecipe("Water", "Fire"));
}

}  // namespace
}  // namespace wexo::crafting::testing

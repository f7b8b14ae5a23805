// The craft scene as the game builds it: every dialogue the tutorial plays is found among the assets, its
// parts are wired to the scene's objects, and the first visit of a new run opens with the first step.
#include <gtest/gtest.h>

#include "crafting/equip_area.h"
#include "crafting/inventory_item_manager.h"
#include "dialogue/crafting_tutorial_manager.h"
#include "dialogue/dialogue_manager.h"
#include "platform/ui/label.h"
#include "../shell/main_menu_test_support.h"

namespace wexo::dialogue {
namespace {

class CraftSceneDialogueTest : public menutest::BootedGame {
protected:
    CraftingTutorialManager* tutorial() const { return CraftingTutorialManager::instance; }
};

TEST_F(CraftSceneDialogueTest, TheSceneWiresEveryDialogueAndPartAndStartsAtTheFirstStep) {
    progress::PlayerData data;
    data.runIsActive = true;
    data.currentStoryLevelPackId = CraftingTutorialManager::kChapter;
    data.currentStoryLevelIndex = 1;
    Boot(data, "CraftScene");
    auto* t = tutorial();
    ASSERT_NE(t, nullptr);
    for (const auto* d : {&t->tdP1, &t->tdP2, &t->tdP3, &t->tdP4, &t->tdP5, &t->tdP62, &t->tdP7, &t->tdNotEnoughEquipped,
                          &t->tdInvalidCombo, &t->tdDuplicateCraft, &t->tdPermaItemForge, &t->tdPermaItemFreezer,
                          &t->mdCourierWexoUnlock, &t->ftDiscoveredAllItems})
        EXPECT_NE(*d, nullptr) << "a dialogue named by the scene is missing from assets/Dialogues";
    for (auto* bubble : {t->bubbleManagerFire, t->bubbleManagerElec, t->bubbleManagerAir, t->bubbleManagerWood,
                         t->bubbleManagerStone, t->bubbleManagerWater})
        ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(t->bubbleManagerWater->itemId(), "Water");
    for (auto* spot : {t->FirstInventoryItemTransform, t->CompendiumBookTransform, t->CompendiumSwipeTransform1,
                       t->CompendiumSwipeTransform2, t->EquipAreaTransform1, t->pointerTransform})
        EXPECT_NE(spot, nullptr);
    for (auto* animator : {t->dialogueAnimator, t->craftButtonPointer, t->fightButtonPointer, t->wexoAnimator})
        EXPECT_NE(animator, nullptr);
    ASSERT_NE(t->dialogueManager, nullptr);
    EXPECT_GE(t->dialogueManager->dialogues.size(), 14u);

    EXPECT_EQ(t->tutorialState, CraftingTutorialManager::TutorialState::P1);
    ASSERT_NE(t->dialogueManager->currentDialogue, nullptr);
    EXPECT_EQ(t->dialogueManager->currentDialogue->name, "TutorialP1");
    EXPECT_TRUE(Find("ScreenBlocker")->activeSelf());
    EXPECT_EQ(t->levelPreviewText->text, "Whispering Woods");
    EXPECT_NE(t->levelPreviewImage->sprite, nullptr);

    // The equip area's hint for too few weapons is the tutorial's.
    t->dialogueManager->EndDialogue();
    crafting::EquipArea::instance->StartFight();
    ASSERT_NE(t->dialogueManager->currentDialogue, nullptr);
    EXPECT_EQ(t->dialogueManager->currentDialogue->name, "TutorialNotEnoughEquipped");
}

}  // namespace
}  // namespace wexo::dialogue

// The crafting tutorial over the working parts of a craft scene: when it starts, its transition table
// with the refusals, the one-off mini-tutorials, the courier secret, the skip, and the pointer hand.
#include <cmath>

#include "../crafting/inventory_fixture.h"
#include "dialogue/crafting_tutorial_manager.h"
#include "dialogue/dialogue_manager.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wexo::dialogue {
namespace {

using crafting::CraftBoard;
using crafting::CraftItemPtr;
using crafting::CraftManager;
using platform::GameObject;
using progress::BoolFlags;
using progress::PlayerData;
using State = CraftingTutorialManager::TutorialState;

// Makes the smallest playable dialogue, a single line of text. The name is what the tests compare,
// through Playing() and Took(), so each dialogue given to the tutorial needs its own.
std::shared_ptr<const Dialogue> Said(const std::string& name) {
    auto d = std::make_shared<Dialogue>();
    d->name = name;
    DialogueComponent line;
    line.textContent = name + " line";
    d->content.push_back(line);
    return d;
}

// Puts a real dialogue manager and tutorial on top of the craft scene parts. Tests act through the
// board, the equip area or the static events of CraftManager, then read the tutorial's state and
// the dialogue it started.
class TutorialTest : public crafting::testing::CraftSceneFixture {
protected:
    // Both events are static and outlive the scene, so handlers registered during one test would
    // still be called in the next, on objects that are gone.
    void TearDown() override {
        CraftManager::onCompendiumLookup.Clear();
        DialogueManager::onSystemMessage.Clear();
        CraftSceneFixture::TearDown();
    }

    // A record at the first craft visit of a new run.
    void FirstCraftVisit() {
        // Has to run before BuildTutorial(), because the tutorial reads the record when it starts
        // up and does not wait for later changes.
        record->currentStoryLevelPackId = CraftingTutorialManager::kChapter;
        record->currentStoryLevelIndex = 1;
        record->runIsActive = true;
    }

    // The craft parts first (their first frame builds the inventory), then the tutorial, as in the scene.
    void BuildTutorial(State preset = State::Off) {
        Build();
        {
            platform::Engine::BuildScope build;
            auto* root = GameObject::Create("TutorialRoot");
            dm = root->AddComponent<DialogueManager>();
            dm->dialogueText = GameObject::Create("DialogueText", root);
            dm->dialogueText->AddComponent<platform::ui::Label>();
            dm->continueButton = GameObject::Create("ContinueButton", root)->AddComponent<platform::ui::Button>();
            dm->screenBlocker = GameObject::Create("ScreenBlocker", root);
            tut = GameObject::Create("CraftingTutorialManager", root)->AddComponent<CraftingTutorialManager>();
            tut->tutorialState = preset;
            tut->dialogueManager = dm;
            tut->tdP1 = Said("P1"), tut->tdP2 = Said("P2"), tut->tdP3 = Said("P3"), tut->tdP4 = Said("P4");
            tut->tdP5 = Said("P5"), tut->tdP62 = Said("P62"), tut->tdP7 = Said("P7");
            tut->tdNotEnoughEquipped = Said("NotEnoughEquipped");
            tut->tdInvalidCombo = Said("InvalidCombo");
            tut->tdDuplicateCraft = Said("DuplicateCraft");
            tut->tdPermaItemForge = Said("Forge");
            tut->tdPermaItemFreezer = Said("Freezer");
            tut->mdCourierWexoUnlock = Said("Courier");
            tut->ftDiscoveredAllItems = Said("DiscoveredAll");
            // These are the inventory's own bubbles, made by Build() above, so an element that the
            // tutorial disables shows up directly in Available().
            tut->bubbleManagerFire = Ele("Fire"), tut->bubbleManagerElec = Ele("Electricity");
            tut->bubbleManagerAir = Ele("Air"), tut->bubbleManagerWood = Ele("Wood");
            tut->bubbleManagerStone = Ele("Stone"), tut->bubbleManagerWater = Ele("Water");
            auto animator = [root](const char* name) {
                return GameObject::Create(name, root)->AddComponent<platform::ui::Animator>();
            };
            tut->dialogueAnimator = animator("DialogueBox");
            tut->craftButtonPointer = animator("CraftButtonPointer");
            tut->fightButtonPointer = animator("FightButtonPointer");
            tut->wexoAnimator = animator("WexoFigure");
            tut->levelPreviewText = GameObject::Create("LevelPreviewText", root)->AddComponent<platform::ui::Label>();
            tut->levelPreviewImage = GameObject::Create("LevelPreviewImage", root)->AddComponent<platform::ui::Image>();
        }
        // By this frame every field above is assigned. Tests can check the starting state and the
        // first dialogue as soon as BuildTutorial() returns.
        Frame();
    }

    // The dialogue playing now, by name ("" when none), and the same with the dialogue ended, so the
    // next check sees only what a later event plays.
    std::string Playing() const { return dm->currentDialogue ? dm->currentDialogue->name : ""; }
    // The name is copied before the dialogue ends because ending it clears currentDialogue. A
    // second call in a row therefore returns "" unless something new has begun to play.
    std::string Took() {
        std::string name = Playing();
        dm->EndDialogue();
        return name;
    }
    // Looks the item up in the catalogue and not in the inventory, so a test can report a craft or
    // a lookup of an item the player does not own.
    CraftItemPtr Item(const std::string& id) const { return cm->GetCraftItem(id); }
    bool Available(const char* element) const { return Ele(element)->IsAvailable(); }
    void Place(crafting::InventoryItemManager* bubble, CraftBoard::Side side) { board->AddItemToBoard(bubble, side); }

    DialogueManager* dm = nullptr;
    CraftingTutorialManager* tut = nullptr;
};

// --- when it starts ---------------------------------------------------------------------------------------

struct StartCase {
    // Becomes the last part of the test's name, for which gtest accepts letters and digits but no
    // spaces.
    const char* name;
    const char* chapter;
    int levelIndex;
    int fire, electricity;
    bool finishedBefore;
    bool starts;
    // Empty when the chapter is unknown, as in the OtherChapter case.
    const char* levelShown;
};

class TutorialStartTest : public TutorialTest, public ::testing::WithParamInterface<StartCase> {};

// FirstVisit meets every condition for a start, and each of the other cases breaks just one of
// them, so a failing case points at the condition that was lost.
TEST_P(TutorialStartTest, RunsOnlyOnTheFirstCraftVisitOfTheFirstChapter) {
    const StartCase& c = GetParam();
    record->currentStoryLevelPackId = c.chapter;
    record->currentStoryLevelIndex = c.levelIndex;
    record->runIsActive = true;
    record->inventoryElementAmts["Fire"] = c.fire;
    record->inventoryElementAmts["Electricity"] = c.electricity;
    if (c.finishedBefore) record->boolFlags[BoolFlags::TutFlagCrafting] = true;
    // Set beforehand so that the check below can tell a flag that was cleared from one that was
    // never set.
    record->boolFlags[BoolFlags::TutFlagDuplicateCraft] = true;
    BuildTutorial(State::P3);  // a preset only counts without a record

    EXPECT_EQ(tut->tutorialState, c.starts ? State::P1 : State::Off);
    EXPECT_EQ(Playing(), c.starts ? "P1" : "");
    EXPECT_EQ(Available("Air"), !c.starts) << "only Fire may be used while the tutorial starts";
    // Two things can make Electricity unavailable: the tutorial holding it back, as in FirstVisit,
    // or an amount of 0, as in NoElectricity where the tutorial does not start.
    EXPECT_EQ(Available("Electricity"), !c.starts && c.electricity > 0);
    EXPECT_EQ(Available("Fire"), c.fire > 0);
    // Clearing the flag depends on the level index alone. FinishedBefore, OtherChapter and NoFire
    // clear it although no tutorial starts, and only LaterLevel, with index 2, keeps it.
    EXPECT_EQ(PlayerData::CheckFlag(BoolFlags::TutFlagDuplicateCraft), c.levelIndex != 1)
        << "the failed-placement hint comes back at the start of every run's first craft visit";
    EXPECT_EQ(tut->levelPreviewText->text, c.levelShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialStartTest,
    ::testing::Values(StartCase{"FirstVisit", "Chapter1_WexosFirstAdventure", 1, 2, 2, false, true, "Whispering Woods"},
                      StartCase{"FinishedBefore", "Chapter1_WexosFirstAdventure", 1, 2, 2, true, false, "Whispering Woods"},
                      StartCase{"LaterLevel", "Chapter1_WexosFirstAdventure", 2, 2, 2, false, false, "Pebble Creek"},
                      StartCase{"OtherChapter", "Chapter9_Elsewhere", 1, 2, 2, false, false, ""},
                      StartCase{"NoFire", "Chapter1_WexosFirstAdventure", 1, 0, 2, false, false, "Whispering Woods"},
                      StartCase{"NoElectricity", "Chapter1_WexosFirstAdventure", 1, 2, 0, false, false, "Whispering Woods"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, WithoutARecordAPresetFirstStepStartsIt) {
    // The record must be gone before the build. With one present the preset would be overwritten,
    // as the start cases show with P3.
    PlayerData::ClearActiveDataSource();
    BuildTutorial(State::P1);
    EXPECT_EQ(tut->tutorialState, State::P1);
    EXPECT_EQ(Playing(), "P1");
    EXPECT_FALSE(Available("Water"));
}

// --- the main tutorial --------------------------------------------------------------------------------------

TEST_F(TutorialTest, EachStepWaitsForItsActionAndIgnoresTheOthers) {
    FirstCraftVisit();
    record->inventoryItemIds = {"Steam"};
    BuildTutorial();
    ASSERT_EQ(Took(), "P1");

    // P1: Electricity first changes nothing (its bubble is disabled anyway); Fire moves on.
    Place(Ele("Electricity"), CraftBoard::Side::Left);
    EXPECT_EQ(tut->tutorialState, State::P1);
    EXPECT_EQ(Took(), "");
    // The left half has to be empty for Fire, whatever the attempt with Electricity left there.
    board->RemoveLeft();
    Place(Ele("Fire"), CraftBoard::Side::Left);
    EXPECT_EQ(tut->tutorialState, State::P2);
    EXPECT_EQ(Took(), "P2");
    EXPECT_TRUE(Available("Electricity"));
    EXPECT_FALSE(Available("Water"));

    // P2: Electricity beside it.
    Place(Ele("Electricity"), CraftBoard::Side::Right);
    EXPECT_EQ(tut->tutorialState, State::P3);
    EXPECT_EQ(Took(), "P3");

    // P3: another result or a look into the compendium keeps P3; Plasma moves on.
    CraftManager::CallOnCombined(Item("Fire"), Item("Water"), Item("Steam"));
    CraftManager::CallOnCompendiumLookup(Item("Steam"), true);
    EXPECT_EQ(tut->tutorialState, State::P3);
    board->CraftItemsOnBoard();
    // The bubble is needed again in P61, where it goes into the first slot, so the test cannot go
    // on without it.
    ASSERT_NE(Bubble("Plasma"), nullptr);
    EXPECT_EQ(tut->tutorialState, State::P4);
    EXPECT_EQ(Took(), "P4");

    // P4 moves on when the page opens, P5 only when it closes.
    CraftManager::CallOnCompendiumLookup(Item("Plasma"), false);
    // The second argument is true when a page opens and false when it closes. P4 ignores the false
    // and P5 ignores a repeated true, so the steps advance only on the sequence open, then close.
    EXPECT_EQ(tut->tutorialState, State::P4);
    CraftManager::CallOnCompendiumLookup(Item("Plasma"), true);
    EXPECT_EQ(tut->tutorialState, State::P5);
    EXPECT_EQ(Took(), "P5");
    CraftManager::CallOnCompendiumLookup(Item("Plasma"), true);
    EXPECT_EQ(tut->tutorialState, State::P5);
    EXPECT_EQ(Took(), "");
    CraftManager::CallOnCompendiumLookup(Item("Plasma"), false);
    EXPECT_EQ(tut->tutorialState, State::P61);
    EXPECT_EQ(Took(), "") << "P61 says nothing: the hand shows the way";
    EXPECT_TRUE(tut->isDragging);

    // P61: an equip report with every slot empty does nothing; one item in a slot moves on.
    CraftManager::CallOnEquipItem(nullptr, nullptr, nullptr);
    EXPECT_EQ(tut->tutorialState, State::P61);
    equip->EquipItem(Bubble("Plasma"), 0);
    EXPECT_EQ(tut->tutorialState, State::P62);
    EXPECT_EQ(Took(), "P62");
    // The remaining elements are freed on entering P62, since the player needs more items to fill
    // the other two slots.
    for (const char* element : {"Air", "Stone", "Water", "Wood"}) EXPECT_TRUE(Available(element)) << element;

    // P62: two slots are not enough; three finish the tutorial, and that is saved at once.
    equip->EquipItem(Ele("Water"), 1);
    EXPECT_EQ(tut->tutorialState, State::P62);
    equip->EquipItem(Ele("Wood"), 2);
    EXPECT_EQ(tut->tutorialState, State::P7);
    EXPECT_EQ(Took(), "P7");
    EXPECT_TRUE(PlayerData::CheckFlag(BoolFlags::TutFlagCrafting));
    // Reads the saved record back, because the flag checked above would also be set if it existed
    // only in memory.
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->boolFlags[BoolFlags::TutFlagCrafting]);

    // P7 is final.
    equip->RemoveItem(2);
    equip->EquipItem(Ele("Stone"), 2);
    EXPECT_EQ(tut->tutorialState, State::P7);
    EXPECT_EQ(Took(), "");
}

TEST_F(TutorialTest, HeldBackElementsStayDisabledWhenADeliveryArrives) {
    FirstCraftVisit();
    BuildTutorial();
    Ele("Water")->AddElementAmount(1);  // as the loot bag delivers it
    // Lets a frame pass, so that an update which wrongly enabled the bubble again would show in
    // the check.
    Frame();
    EXPECT_FALSE(Available("Water"));
    // The delivery still counts while the bubble is disabled: the 2 units held at the start become
    // 3.
    EXPECT_EQ(Ele("Water")->GetCurrentAmount(), 3);
}

TEST_F(TutorialTest, SkippingFinishesItForGoodAndFreesTheElements) {
    FirstCraftVisit();
    BuildTutorial();
    // Without a running dialogue at this point, the later check that skipping ends it would pass
    // for nothing.
    ASSERT_TRUE(dm->isDialogueRunning);
    tut->SkipTutorial();
    // Skipping lands in the final state P7 and not in Off, and it saves the same flag as playing
    // to the end, so the tutorial does not start again on a later visit.
    EXPECT_EQ(tut->tutorialState, State::P7);
    EXPECT_FALSE(dm->isDialogueRunning);
    EXPECT_FALSE(tut->isDragging);
    for (const char* element : {"Electricity", "Air", "Stone", "Water", "Wood"}) EXPECT_TRUE(Available(element)) << element;
    auto saved = LoadSaved();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->boolFlags[BoolFlags::TutFlagCrafting]);
    Place(Ele("Fire"), CraftBoard::Side::Left);
    EXPECT_EQ(Took(), "") << "no step follows";
}

// --- mini-tutorials -------------------------------------------------------------------------------------------

TEST_F(TutorialTest, FirstTimeHintsShowOnceAndTheFightHintEveryTime) {
    // Has to be in the record before the build, which makes the inventory's bubbles; the pair
    // without a recipe below needs a Steam bubble.
    record->inventoryItemIds = {"Steam"};
    BuildTutorial();
    // The hints do not depend on the main tutorial. With the state at Off, no step dialogue can be
    // mistaken for one of them.
    ASSERT_EQ(tut->tutorialState, State::Off);

    // The same item on both halves is refused: the hint once.
    Place(Ele("Fire"), CraftBoard::Side::Left);
    Place(Ele("Fire"), CraftBoard::Side::Right);
    EXPECT_EQ(Took(), "DuplicateCraft");
    Place(Ele("Fire"), CraftBoard::Side::Right);
    EXPECT_EQ(Took(), "");

    // A pair without a recipe: the hint once; a pair with one says nothing.
    Place(Bubble("Steam"), CraftBoard::Side::Right);
    ASSERT_FALSE(board->IsCraftReady()) << "Fire and Steam are expected to make nothing";
    EXPECT_EQ(Took(), "InvalidCombo");
    board->RemoveRight();
    Place(Ele("Wood"), CraftBoard::Side::Right);
    EXPECT_EQ(Took(), "");
    board->ClearBoard();
    Place(Ele("Fire"), CraftBoard::Side::Left);
    // Fire and Electricity make Plasma, so this is a pair that must stay silent.
    Place(Ele("Electricity"), CraftBoard::Side::Right);
    EXPECT_EQ(Took(), "");

    // The first permanent item made gets its own dialogue; later ones, of either kind, none.
    CraftManager::CallOnCombined(Item("Fire"), Item("Stone"), Item("Forge"));
    EXPECT_EQ(Took(), "Forge");
    CraftManager::CallOnCombined(Item("Fire"), Item("Stone"), Item("Forge"));
    // Forge and Freezer share one hint: once the Forge has been told, the first Freezer gets
    // nothing. The next test covers the opposite start.
    CraftManager::CallOnCombined(Item("Metal"), Item("Electricity"), Item("Freezer"));
    EXPECT_EQ(Took(), "");

    // Too few weapons: every press of the fight button.
    equip->EquipItem(Ele("Air"), 0);
    // Only one of the three slots is filled. Took() ends the dialogue after each press, so the
    // second match has to come from a dialogue started anew.
    for (int press = 0; press < 2; ++press) {
        equip->StartFight();
        EXPECT_EQ(Took(), "NotEnoughEquipped") << "press " << press + 1;
    }
}

TEST_F(TutorialTest, AFreezerFirstGetsTheFreezerDialogue) {
    BuildTutorial();
    CraftManager::CallOnCombined(Item("Metal"), Item("Electricity"), Item("Freezer"));
    EXPECT_EQ(Took(), "Freezer");
}

TEST_F(TutorialTest, DiscoveringEveryItemIsToldOnceUntilANewItemIsMissing) {
    BuildTutorial();
    // Filled from the catalogue itself, so the test keeps its meaning when items are added to the
    // fixture.
    for (const auto& item : cm->GetAllCraftItems()) record->AddDiscoveredItem(item->itemId);
    CraftManager::CallOnCombined(Item("Fire"), Item("Water"), Item("Steam"));
    EXPECT_EQ(Took(), "DiscoveredAll");
    // Nothing is missing now either, so the silence comes from the message having been told
    // already.
    CraftManager::CallOnCombined(Item("Fire"), Item("Water"), Item("Steam"));
    EXPECT_EQ(Took(), "");
    // Makes the record one item short of the catalogue, and the next craft must then not claim
    // that everything is found.
    record->discoveredItemIds.pop_back();
    CraftManager::CallOnCombined(Item("Fire"), Item("Water"), Item("Steam"));
    EXPECT_EQ(Took(), "") << "one short of everything";
}

// --- the courier secret -------------------------------------------------------------------------------------

struct CourierCase {
    const char* name;
    State state;
    // The contents of the slots from first to last, where "" stands for an empty slot and is
    // passed on as null.
    std::array<const char*, 3> slots;
    bool flagSetBefore;
    // Means that this equip brings the unlock. It is false when the flag was set before, although
    // the flag then stays true.
    bool unlocks;
};

class CourierTest : public TutorialTest, public ::testing::WithParamInterface<CourierCase> {};

TEST_P(CourierTest, NeedsExactlyElectricityMessageElectricity) {
    const CourierCase& c = GetParam();
    if (c.flagSetBefore) record->boolFlags[BoolFlags::MiscUnlockCourierWexo] = true;
    BuildTutorial();
    // Set directly after the build, which spares the case from playing all earlier steps to reach
    // P61, P62 or P7.
    tut->tutorialState = c.state;
    auto item = [&](const char* id) { return *id ? Item(id) : nullptr; };
    CraftManager::CallOnEquipItem(item(c.slots[0]), item(c.slots[1]), item(c.slots[2]));
    // Compares with the courier dialogue alone, not with silence, because the equip may play
    // something else: in P61 it moves the tutorial on to P62, and in P62 three full slots finish
    // it with P7.
    EXPECT_EQ(Playing() == "Courier", c.unlocks) << Playing();
    EXPECT_EQ(PlayerData::CheckFlag(BoolFlags::MiscUnlockCourierWexo), c.unlocks || c.flagSetBefore);
    if (c.unlocks) {
        auto saved = LoadSaved();
        ASSERT_NE(saved, nullptr);
        EXPECT_TRUE(saved->boolFlags[BoolFlags::MiscUnlockCourierWexo]) << "the unlock is saved at once";
    }
}

// InOrder, MessageFirst and MessageLast hold the same three items, so only the order of the slots
// separates the unlock from the refusals. The two cases in P61 and P62 show that an equip which
// advances the tutorial does not count for the secret.
INSTANTIATE_TEST_SUITE_P(
    Cases, CourierTest,
    ::testing::Values(CourierCase{"InOrder", State::Off, {"Electricity", "Message in a Bottle", "Electricity"}, false, true},
                      CourierCase{"MessageFirst", State::Off, {"Message in a Bottle", "Electricity", "Electricity"}, false, false},
                      CourierCase{"MessageLast", State::Off, {"Electricity", "Electricity", "Message in a Bottle"}, false, false},
                      CourierCase{"OneSlotEmpty", State::Off, {"Electricity", "Message in a Bottle", ""}, false, false},
                      CourierCase{"AlreadyFound", State::Off, {"Electricity", "Message in a Bottle", "Electricity"}, true, false},
                      CourierCase{"DuringFirstEquip", State::P61, {"Electricity", "Message in a Bottle", "Electricity"}, false, false},
                      CourierCase{"TheEquipThatEndsTheTutorial", State::P62, {"Electricity", "Message in a Bottle", "Electricity"}, false, false},
                      CourierCase{"AfterTheTutorial", State::P7, {"Electricity", "Message in a Bottle", "Electricity"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the pointer hand ---------------------------------------------------------------------------------------

class PointerHandTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // Fixes the screen size, so the pixel positions used below do not depend on the machine
        // that runs the test.
        platform::ui::Canvas::SetFallbackScreenSize(1920, 1080);
    }
    // Anchors a 10 by 10 spot to the top left corner of the canvas. The y value is negated because
    // UI positions grow upwards: a spot at {800, 500} gets the anchored position {800, -500}.
    static GameObject* MakeSpot(GameObject* canvas, const char* name, platform::Vec2 at) {
        auto* go = GameObject::Create(name, canvas);
        auto* rt = go->AddComponent<platform::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = {10, 10};
        rt->anchoredPosition = {at.x, -at.y};  // screen-style coordinates: y down from the top
        return go;
    }
    void Frame(int n = 1) {
        // The class name is required here: a plain Frame() would call this overload itself and
        // never end.
        for (int i = 0; i < n; ++i) CraftSceneFixture::Frame();
    }
    platform::Vec2 Hand() const { return platform::ui::ScreenRectOf(tut->pointerTransform)->Center(); }
};

// Half a pixel of tolerance absorbs the rounding of summed frame times and layout.
void ExpectNear(platform::Vec2 got, platform::Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 0.5f);
    EXPECT_NEAR(got.y, want.y, 0.5f);
}

TEST_F(PointerHandTest, ANewPathKeepsTheCycleTimeAndTheCycleRepeatsUntilStopped) {
    BuildTutorial();
    {
        platform::Engine::BuildScope build;
        auto* canvas = GameObject::Create("HandCanvas");
        canvas->AddComponent<platform::ui::Canvas>();
        tut->CompendiumSwipeTransform1 = MakeSpot(canvas, "Swipe1", {800, 500});
        tut->CompendiumSwipeTransform2 = MakeSpot(canvas, "Swipe2", {1200, 500});
        tut->FirstInventoryItemTransform = MakeSpot(canvas, "FirstItem", {100, 700});
        tut->EquipAreaTransform1 = MakeSpot(canvas, "Slot1", {700, 900});
        tut->pointerTransform = MakeSpot(canvas, "PointerTransform", {0, 0});
        tut->dragTime = 1.0f;
        tut->dragPause = 0.5f;
        // With an exponent of 1 the hand moves at constant speed, so the expected points are plain
        // interpolation. One cycle lasts 1.0 s of movement plus 0.5 s of pause, 1.5 s in all.
        tut->dragExponent = 1.0f;
    }
    Frame();
    EXPECT_FALSE(tut->pointerTransform->activeSelf()) << "hidden at rest";
    const double t0 = engine.time.time;
    auto elapsed = [&] { return static_cast<float>(engine.time.time - t0); };
    auto along = [](platform::Vec2 a, platform::Vec2 b, float t) { return a + (b - a) * t; };

    tut->DialogueAnimationHandler("Animation", "SwipeAwayCompendium");
    // 30 frames of 1/60 s are 0.5 s, which puts the hand halfway, at {1000, 500}.
    Frame(30);
    ASSERT_TRUE(tut->pointerTransform->activeSelf());
    ExpectNear(Hand(), along({800, 500}, {1200, 500}, elapsed()));

    tut->DialogueAnimationHandler("Animation", "ItemToEquipArea");
    // 36 frames have passed since the first drag, or 0.6 s. On the new path that is x = 100 + 600
    // * 0.6 = 460 and y = 700 + 200 * 0.6 = 820. A restarted cycle would stand at only 0.1 s.
    Frame(6);
    ASSERT_NEAR(elapsed(), 0.6f, 1e-3f);
    ExpectNear(Hand(), along({100, 700}, {700, 900}, elapsed()));  // the same point of the cycle on the new path

    // Now at 66 frames, or 1.1 s: past the 1.0 s of movement but before the cycle ends at 1.5 s.
    Frame(30);  // in the pause: at the end
    ExpectNear(Hand(), {700, 900});
    Frame(30);  // the next cycle
    // At 96 frames, or 1.6 s, one full cycle of 1.5 s is taken off. The remaining 0.1 s puts the
    // hand at {160, 720}.
    ExpectNear(Hand(), along({100, 700}, {700, 900}, elapsed() - 1.5f));

    tut->DialogueAnimationHandler("Animation", "PointToCombineButton");
    EXPECT_TRUE(tut->craftButtonPointer->GetBool("isPointing"));
    tut->DialogueAnimationHandler("Animation", "CancelTutorialAnims");
    EXPECT_FALSE(tut->craftButtonPointer->GetBool("isPointing"));
    // The button's pointer stops within the call, but the hand is checked only after a further
    // frame has updated it.
    Frame();
    EXPECT_FALSE(tut->pointerTransform->activeSelf());

    // From rest a drag starts its cycle at 0; odd messages do nothing.
    tut->DialogueAnimationHandler("Animation", "SwipeAwayCompendium");
    tut->DialogueAnimationHandler("Animation", "Dance");
    tut->DialogueAnimationHandler("Sound", "SwipeAwayCompendium");
    Frame();
    // One frame after the restart the hand is at 800 + 400 / 60, about 806.7. A cycle that had
    // kept its old time, or a reaction to either odd message, would put it elsewhere.
    ExpectNear(Hand(), along({800, 500}, {1200, 500}, 1.0f / 60));
}

TEST_F(TutorialTest, DialoguesOpenTheBoxAndPoseWexo) {
    BuildTutorial();
    tut->DialogueAnimationHandler("Animation", "OpenDialogueBox");
    EXPECT_TRUE(tut->dialogueAnimator->GetBool("isOpen"));
    tut->DialogueAnimationHandler("Animation", "CloseDialogueBox");
    EXPECT_FALSE(tut->dialogueAnimator->GetBool("isOpen"));
    tut->DialogueAnimationHandler("Animation", "PointToFightButton");
    EXPECT_TRUE(tut->fightButtonPointer->GetBool("isPointing"));
    // The fixture's animators come without states, so the pose needs a small graph of its own. The
    // "*" transition lets the trigger lead to Cheer from whatever state is current.
    tut->wexoAnimator->AddState("Idle");
    tut->wexoAnimator->AddState("Cheer");
    tut->wexoAnimator->AddTransition("*", "Cheer", platform::ui::Condition::OnTrigger("Cheer"));
    // Goes through the static event and not the handler, so it also checks that the tutorial is
    // subscribed to it. The second argument names the trigger to fire.
    DialogueManager::onSystemMessage.Invoke("WexoPose", "Cheer");  // as a dialogue sends it
    // No frame runs in this test, so the animator is evaluated by hand to take the transition.
    tut->wexoAnimator->Evaluate();
    EXPECT_EQ(tut->wexoAnimator->currentState(), "Cheer");
}

}  // namespace
}  // namespace wexo::dialogue

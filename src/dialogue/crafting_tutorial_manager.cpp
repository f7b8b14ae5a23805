/*
 * Teaches crafting by reacting to events: OnEnable subscribes to the craft callbacks, which
 * compare tutorialState with the step they can finish, advance it and play the next dialogue.
 * Those dialogues send system messages back to DialogueAnimationHandler, which picks the two ends
 * of a drag for UpdatePointer to draw frame by frame. heldBack_ carries the restriction on
 * elements: StartTutorial fills it, ReleaseElements empties it and LateUpdate enforces it. One-off
 * dialogues depend on PlayerData flags rather than on tutorialState, so they can also play outside
 * the main tutorial.
 */
#include "dialogue/crafting_tutorial_manager.h"

#include <algorithm>
#include <cmath>

#include "crafting/craft_board.h"
#include "crafting/craft_manager.h"
#include "crafting/equip_area.h"
#include "crafting/game_configs.h"
#include "crafting/inventory_child_item.h"
#include "crafting/inventory_item_manager.h"
#include "dialogue/dialogue_manager.h"
#include "platform/core/engine.h"
#include "platform/core/singleton.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_data.h"
#include "progress/story_level_data.h"
#include "progress/story_run.h"
#include "shell/options_manager.h"
#include "shell/scene_music_switch.h"

namespace wexo::dialogue {

using namespace wexo::platform;
using crafting::CraftItemPtr;
using crafting::CraftManager;
using crafting::InventoryItemManager;
using progress::BoolFlags;
using progress::PlayerData;
using State = CraftingTutorialManager::TutorialState;

CraftingTutorialManager* CraftingTutorialManager::instance = nullptr;

namespace {

// A null item matches nothing, so OnEquipItem can test its three slots without checking which are
// filled.
bool Is(const CraftItemPtr& item, std::string_view id) { return item && item->itemId == id; }

// Where on the board the hand takes an item: the free half (the left one first), so that following it
// never pushes the item already there back home; the board itself when both are taken.
GameObject* FreeBoardSide() {
    auto* board = crafting::CraftBoard::instance;
    if (!board) return nullptr;
    for (auto* side : {board->itemLeft, board->itemRight})
        if (side && !side->IsLoaded()) return side->gameObject();
    return board->gameObject();
}

GameObject* ObjectOf(InventoryItemManager* bubble) { return bubble ? bubble->gameObject() : nullptr; }

// A null result makes StartPointerDrag hide the carried picture; the hand itself still moves.
SpritePtr IconOf(InventoryItemManager* bubble) {
    return bubble && bubble->itemImage ? bubble->itemImage->sprite : nullptr;
}

// The lasting unlocks are written at once, so quitting right after does not lose them.
void SaveRecord() {
    // Needs both a record and the craft manager, and does nothing otherwise. Called for the
    // finished tutorial and the courier unlock; the one-off hint flags are set without it.
    if (PlayerData::ActiveData() && CraftManager::instance) CraftManager::instance->Save();
}

}  // namespace

void CraftingTutorialManager::Awake() {
    // A manager that does not get the claim leaves here, before it can replace the hook below.
    if (!ClaimSingleton(instance, this)) return;
    // The hook captures nothing and looks up `instance` when called, so it holds no pointer to a
    // manager that is gone.
    crafting::EquipArea::onStartWithoutThreeItems = [] {
        if (instance) instance->TutorialPressedStartWithoutThreeItems();
    };
}

void CraftingTutorialManager::OnDestroy() {
    // Tested before the release, while `instance` can still point here. A duplicate that lost the
    // claim must leave the hook to the manager that owns it.
    if (instance == this) crafting::EquipArea::onStartWithoutThreeItems = nullptr;
    ReleaseSingleton(instance, this);
}

void CraftingTutorialManager::OnEnable() {
    // The listeners capture `this`, so their tokens are kept for OnDisable. The index into
    // craftTokens_ ties a token to its event: 0 board, 1 combined, 2 compendium, 3 equip. Both
    // methods must use the same pairing.
    systemMessageToken_ = DialogueManager::ListenToSystemMessages(
        [this](const std::string& tags, const std::string& message) { DialogueAnimationHandler(tags, message); });
    craftTokens_[0] = CraftManager::onAddToCraftBoard.Subscribe(
        [this](CraftItemPtr a, CraftItemPtr b, CraftItemPtr r, bool placed) { OnAddToCraftBoard(a, b, r, placed); });
    craftTokens_[1] = CraftManager::onCombined.Subscribe(
        [this](CraftItemPtr a, CraftItemPtr b, CraftItemPtr r) { OnCombined(a, b, r); });
    craftTokens_[2] = CraftManager::onCompendiumLookup.Subscribe(
        [this](CraftItemPtr item, bool opened) { OnCompendiumLookup(item, opened); });
    craftTokens_[3] = CraftManager::onEquipItem.Subscribe(
        [this](CraftItemPtr a, CraftItemPtr b, CraftItemPtr c) { OnEquipItem(a, b, c); });
}

void CraftingTutorialManager::OnDisable() {
    DialogueManager::UnlistenToSystemMessages(systemMessageToken_);
    CraftManager::onAddToCraftBoard.Unsubscribe(craftTokens_[0]);
    CraftManager::onCombined.Unsubscribe(craftTokens_[1]);
    CraftManager::onCompendiumLookup.Unsubscribe(craftTokens_[2]);
    CraftManager::onEquipItem.Unsubscribe(craftTokens_[3]);
}

void CraftingTutorialManager::Start() {
    PlayerData* record = PlayerData::ActiveData();
    // Without a record the tutorial runs only if tutorialState was preset to P1; any other preset
    // is switched Off, and no level preview is filled in.
    if (!record) {
        if (tutorialState == State::P1)
            StartTutorial();
        else
            tutorialState = State::Off;
        return;
    }
    // The first two steps wait for Fire and Electricity to be put on the board, so the player must
    // own at least one of both or the tutorial could not be followed.
    const bool firstCraftVisit = record->currentStoryLevelPackId == kChapter && record->currentStoryLevelIndex == 1 &&
                                 record->ElementAmount("Fire") > 0 && record->ElementAmount("Electricity") > 0 &&
                                 !PlayerData::CheckFlag(BoolFlags::TutFlagCrafting);
    if (firstCraftVisit)
        StartTutorial();
    else
        tutorialState = State::Off;
    // Tests the level index alone, so it also applies when the tutorial did not start.
    if (record->currentStoryLevelIndex == 1) PlayerData::ResetMiniTutorialFlags();
    ShowLevelPreview();
}

void CraftingTutorialManager::ShowLevelPreview() {
    PlayerData* record = PlayerData::ActiveData();
    auto level = record ? progress::GetCurrentLevelData(*record) : nullptr;
    if (levelPreviewText) levelPreviewText->SetText(level ? level->levelName : "");
    if (levelPreviewImage) {
        levelPreviewImage->sprite = level ? level->levelPreview : nullptr;
        // Without a picture an image draws a plain box; show nothing instead.
        levelPreviewImage->color.a = levelPreviewImage->sprite ? 1.0f : 0.0f;
    }
}

void CraftingTutorialManager::StartTutorial() {
    // Set before Play, because StartDialogue runs components at once up to the first one that
    // waits; system messages ahead of the first line arrive here before Play returns.
    tutorialState = State::P1;
    if (auto* options = shell::OptionsManager::instance) options->CloseOptionsMenu();
    Play(tdP1);
    // Fire is absent from the list because the first step asks for it. Null bubbles are skipped,
    // so heldBack_ holds only valid pointers and LateUpdate need not check them.
    for (auto* bubble : {bubbleManagerElec, bubbleManagerAir, bubbleManagerStone, bubbleManagerWater, bubbleManagerWood}) {
        if (!bubble) continue;
        bubble->DisableItem();
        heldBack_.push_back(bubble);
    }
}

bool CraftingTutorialManager::IsMainTutorialRunning() const {
    // Relies on the numeric order of the states: P61 (6) lies inside the range, while Off (0) and
    // P7 (8) lie outside. The last dialogue therefore plays with the main tutorial already counted
    // as over.
    return tutorialState >= State::P1 && tutorialState <= State::P62;
}

void CraftingTutorialManager::SkipTutorial() {
    if (!IsMainTutorialRunning()) return;
    // With the state at P7 none of the step conditions in the craft callbacks can match again.
    tutorialState = State::P7;
    PlayerData::SetFlag(BoolFlags::TutFlagCrafting, true);
    SaveRecord();
    CancelTutorialAnims();
    // Bubbles released by an earlier step are listed too; for them this only sets availability
    // again from the current amount.
    ReleaseElements({bubbleManagerElec, bubbleManagerAir, bubbleManagerStone, bubbleManagerWater, bubbleManagerWood});
    if (dialogueManager) dialogueManager->EndDialogue();
    // The rest of the dialogue is not played, so a CloseDialogueBox message still waiting in it
    // would not arrive; the box is closed directly.
    if (dialogueAnimator) dialogueAnimator->SetBool("isOpen", false);
    if (sceneMusic) sceneMusic->StartMusic();
    LogInfo("Crafting tutorial skipped");
}

void CraftingTutorialManager::TutorialPressedStartWithoutThreeItems() { Play(tdNotEnoughEquipped); }

void CraftingTutorialManager::Play(const DialoguePtr& dialogue) {
    if (!dialogueManager) return;
    // Callers have already advanced the state, so a missing dialogue leaves a silent step and the
    // tutorial still goes on.
    if (!dialogue) {
        LogWarning("Crafting tutorial: a dialogue of this step is missing; nothing said");
        return;
    }
    // Replaces a dialogue that is still running, since StartDialogue rebuilds the queue. When two
    // calls follow each other, the later one is what the player sees.
    dialogueManager->StartDialogue(dialogue);
}

void CraftingTutorialManager::ReleaseElements(std::initializer_list<InventoryItemManager*> bubbles) {
    for (auto* bubble : bubbles) {
        if (!bubble) continue;
        // Must leave the list, or LateUpdate would disable the bubble again. A bubble with 0 units
        // is disabled below but no longer held back, so a later refresh may enable it.
        std::erase(heldBack_, bubble);
        // Available again only with a unit to spare.
        if (bubble->GetCurrentAmount() > 0)
            bubble->EnableItem();
        else
            bubble->DisableItem();
    }
}

// --- the crafting callbacks ----------------------------------------------------------------------------

void CraftingTutorialManager::OnAddToCraftBoard(CraftItemPtr newItem, CraftItemPtr otherItem, CraftItemPtr resultItem,
                                                bool placedSuccessfully) {
    // The else-if lets one call advance one step at most: Fire moves P1 to P2, and Electricity
    // needs a later call to reach P3. Electricity laid down during P1 changes nothing.
    if (tutorialState == State::P1 && Is(newItem, "Fire")) {
        tutorialState = State::P2;
        Play(tdP2);
        ReleaseElements({bubbleManagerElec});
    } else if (tutorialState == State::P2 && Is(newItem, "Electricity")) {
        tutorialState = State::P3;
        Play(tdP3);
    }
    if (!placedSuccessfully && !PlayerData::CheckFlag(BoolFlags::TutFlagDuplicateCraft)) {
        Play(tdDuplicateCraft);
        PlayerData::SetFlag(BoolFlags::TutFlagDuplicateCraft, true);
    }
    // A single item is no combination yet, so a null result counts as an invalid pair only when
    // both items are present.
    if (newItem && otherItem && !resultItem && !PlayerData::CheckFlag(BoolFlags::TutFlagInvalidCombo)) {
        Play(tdInvalidCombo);
        PlayerData::SetFlag(BoolFlags::TutFlagInvalidCombo, true);
    }
}

void CraftingTutorialManager::OnCombined(CraftItemPtr, CraftItemPtr, CraftItemPtr resultItem) {
    // Any other result leaves the tutorial at P3, waiting for the right craft.
    if (tutorialState == State::P3 && Is(resultItem, kTutorialItemId)) {
        tutorialState = State::P4;
        Play(tdP4);
    }
    if (resultItem && crafting::GameConfigs::IsPermaItem(resultItem->itemId) &&
        !PlayerData::CheckFlag(BoolFlags::TutFlagPermaItem)) {
        // One flag covers both dialogues: if the Forge is made first, a Freezer made while the
        // flag is set gets no introduction.
        Play(resultItem->itemId == "Forge" ? tdPermaItemForge : tdPermaItemFreezer);
        PlayerData::SetFlag(BoolFlags::TutFlagPermaItem, true);
    }
    PlayerData* record = PlayerData::ActiveData();
    // Compares counts, not ids: with 40 craftable items the dialogue plays once 40 ids are
    // recorded.
    if (record && CraftManager::instance && !PlayerData::CheckFlag(BoolFlags::FtFlagDiscoveredAllItems) &&
        record->discoveredItemIds.size() == CraftManager::instance->GetAllCraftItems().size()) {
        Play(ftDiscoveredAllItems);
        PlayerData::SetFlag(BoolFlags::FtFlagDiscoveredAllItems, true);
    }
}

void CraftingTutorialManager::OnCompendiumLookup(CraftItemPtr, bool compendiumOpened) {
    if (tutorialState == State::P4 && compendiumOpened) {
        tutorialState = State::P5;
        Play(tdP5);
    } else if (tutorialState == State::P5 && !compendiumOpened) {
        tutorialState = State::P61;
        // This step has no dialogue of its own, so no system message would start the hand; it is
        // started here.
        StartPointerDrag(FirstInventoryItemTransform, EquipAreaTransform1,
                         crafting::CraftItem::LoadSpriteFromResources(kTutorialItemId));
        // StartPointerDrag keeps the running cycle, so the clock is reset to make the hand set off
        // from the inventory instead of appearing partway.
        pointerDragStartTime = Engine::Get().time.time;
    }
}

void CraftingTutorialManager::OnEquipItem(CraftItemPtr item1, CraftItemPtr item2, CraftItemPtr item3) {
    // The comparisons count as 0 or 1: two filled slots and one null give 2.
    const int filled = (item1 != nullptr) + (item2 != nullptr) + (item3 != nullptr);
    const State before = tutorialState;
    bool advanced = false;
    if (tutorialState == State::P61 && filled >= 1) {
        tutorialState = State::P62;
        Play(tdP62);
        // The next step needs every weapon slot filled, so the four elements still held back are
        // returned. Electricity was released on entering P2.
        ReleaseElements({bubbleManagerAir, bubbleManagerStone, bubbleManagerWater, bubbleManagerWood});
        advanced = true;
    } else if (tutorialState == State::P62 && filled == crafting::GameConfigs::MaxWeapons) {
        tutorialState = State::P7;
        Play(tdP7);
        PlayerData::SetFlag(BoolFlags::TutFlagCrafting, true);
        SaveRecord();
        advanced = true;
    }
    // Ends here if the call advanced the tutorial or began at P61, because the unlock dialogue
    // would replace the step dialogue just started. The trio then has to be reported by a later
    // call.
    if (before == State::P61 || advanced || PlayerData::CheckFlag(BoolFlags::MiscUnlockCourierWexo)) return;
    // Slot order matters: the bottle must be in the middle, between two Electricity.
    if (Is(item1, "Electricity") && Is(item2, "Message in a Bottle") && Is(item3, "Electricity")) {
        Play(mdCourierWexoUnlock);
        PlayerData::SetFlag(BoolFlags::MiscUnlockCourierWexo, true);
        SaveRecord();
    }
}

// --- the animations the dialogues ask for ------------------------------------------------------------------

void CraftingTutorialManager::DialogueAnimationHandler(const std::string& tags, const std::string& message) {
    if (tags == "WexoPose") {
        if (wexoAnimator) wexoAnimator->SetTrigger(message);
        return;
    }
    // Names here must match kAnimationMessages; a message that fits no branch below is ignored
    // without a log.
    if (tags != "Animation") return;
    // Chosen when the message arrives: with Fire already on the left half, ElectricityToBoard
    // points to the right one. The target is not chosen again during the drag.
    GameObject* board = FreeBoardSide();
    SpritePtr made = crafting::CraftItem::LoadSpriteFromResources(kTutorialItemId);
    if (message == "OpenDialogueBox" || message == "CloseDialogueBox") {
        if (dialogueAnimator) dialogueAnimator->SetBool("isOpen", message == "OpenDialogueBox");
    } else if (message == "FireToBoard") {
        StartPointerDrag(ObjectOf(bubbleManagerFire), board, IconOf(bubbleManagerFire));
        if (bubbleManagerFire) bubbleManagerFire->StartPointerToCraftingBoard();
    } else if (message == "ElectricityToBoard") {
        StartPointerDrag(ObjectOf(bubbleManagerElec), board, IconOf(bubbleManagerElec));
        if (bubbleManagerElec) bubbleManagerElec->StartPointerToCraftingBoard();
    } else if (message == "PointToCombineButton") {
        if (craftButtonPointer) craftButtonPointer->SetBool("isPointing", true);
    } else if (message == "ItemToCompendium") {
        StartPointerDrag(FirstInventoryItemTransform, CompendiumBookTransform, made);
    } else if (message == "SwipeAwayCompendium") {
        StartPointerDrag(CompendiumSwipeTransform1, CompendiumSwipeTransform2, nullptr);
    } else if (message == "ItemToEquipArea") {
        StartPointerDrag(FirstInventoryItemTransform, EquipAreaTransform1, made);
    } else if (message == "PointToFightButton") {
        if (fightButtonPointer) fightButtonPointer->SetBool("isPointing", true);
    } else if (message == "CancelTutorialAnims") {
        CancelTutorialAnims();
    }
}

void CraftingTutorialManager::StartPointerDrag(GameObject* from, GameObject* to, SpritePtr carried) {
    // The cycle keeps its time: a new path while the hand moves continues from where the cycle is.
    startPointerTransform = from;
    endPointerTransform = to;
    isDragging = true;
    if (pointerIcon) {
        // `carried` is moved from here, so the next line has to test the stored sprite.
        pointerIcon->sprite = std::move(carried);
        pointerIcon->gameObject()->SetActive(pointerIcon->sprite != nullptr);
    }
}

void CraftingTutorialManager::CancelTutorialAnims() {
    // The hand is hidden by the next UpdatePointer, which also resets the cycle's clock.
    isDragging = false;
    if (craftButtonPointer) craftButtonPointer->SetBool("isPointing", false);
    if (fightButtonPointer) fightButtonPointer->SetBool("isPointing", false);
    for (auto* bubble : {bubbleManagerFire, bubbleManagerElec})
        if (bubble) bubble->StopPointerToCraftingBoard();
}

// --- each frame ----------------------------------------------------------------------------------------------

void CraftingTutorialManager::Update() { UpdatePointer(); }

void CraftingTutorialManager::UpdatePointer() {
    if (!pointerTransform) return;
    const double now = Engine::Get().time.time;
    if (!isDragging) {
        pointerTransform->SetActive(false);
        // While idle the start time follows the clock, so the next drag begins at the start of its
        // path.
        pointerDragStartTime = now;
        return;
    }
    pointerTransform->SetActive(true);
    // Both ends are measured anew each frame, so the path follows objects that move or scroll.
    auto from = startPointerTransform ? ui::ScreenRectOf(startPointerTransform) : std::nullopt;
    auto to = endPointerTransform ? ui::ScreenRectOf(endPointerTransform) : std::nullopt;
    auto* hand = ui::RectOf(pointerTransform);
    if (!from || !to || !hand) {
        // An end that is not on screen (a page that is closed): nothing sensible to point at.
        pointerTransform->SetActive(false);
        // isDragging stays set, so the hand returns once both ends can be measured again.
        return;
    }
    const Vec2 start = from->Center(), end = to->Center();
    // With 1.1 s of movement and 0.7 s of pause a cycle lasts 1.8 s. At 2.35 s, t is 0.55 and u is
    // 0.5 to the power 0.75, about 0.59, so the hand is past the middle: an exponent below 1
    // starts fast and slows down. From t = 1.1 to 1.8 it rests at the end. A cycle of zero skips
    // fmod, which has no result for a zero divisor.
    const double cycle = static_cast<double>(dragTime) + dragPause;
    const double t = cycle > 0 ? std::fmod(now - pointerDragStartTime, cycle) : dragTime;
    Vec2 at = end;
    if (dragTime > 0 && t <= dragTime) {
        const float u = std::pow(static_cast<float>(t / dragTime), dragExponent);
        at = start + (end - start) * u;
    }
    hand->SetScreenPosition(at);
}

void CraftingTutorialManager::LateUpdate() {
    // Deliveries from the loot bag refresh an element's bubble; the tutorial's restriction stays.
    for (auto* bubble : heldBack_)
        if (bubble->IsAvailable()) bubble->DisableItem();
    UpdateSkipButton();
}

void CraftingTutorialManager::UpdateSkipButton() {
    if (!skipTutorialButton) return;
    // Between dialogues the control is hidden even though the tutorial is still running.
    bool shown = IsMainTutorialRunning() && dialogueManager && dialogueManager->isDialogueRunning;
    if (skipTutorialButton->activeSelf() != shown) skipTutorialButton->SetActive(shown);
}

}  // namespace wexo::dialogue

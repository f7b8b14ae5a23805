#pragma once
// The crafting tutorial: seven dialogue steps that teach a new player the craft scene (Fire onto the
// board, Electricity beside it, craft Plasma, look it up in the compendium, swipe the page away, equip
// one item, equip three and fight), advanced by the four crafting callbacks. Besides, one-off
// mini-tutorials for first-time situations, and the animations the dialogues ask for through system
// messages: the dialogue box, a pointer hand that drags, pointers on the craft and fight buttons and
// Wexo's poses. Runs once, on the first craft visit of the first chapter.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/craft_item.h"
#include "dialogue/dialogue.h"
#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Animator;
class Image;
class Label;
}
namespace wexo::crafting {
class InventoryItemManager;
}
namespace wexo::shell {
class SceneMusicSwitch;
}

namespace wexo::dialogue {

class DialogueManager;

class CraftingTutorialManager : public platform::Behaviour {
public:
    enum class TutorialState : int { Off = 0, P1 = 1, P2 = 2, P3 = 3, P4 = 4, P5 = 5, P61 = 6, P62 = 7, P7 = 8 };
    static constexpr const char* kChapter = "Chapter1_WexosFirstAdventure";
    // What the first craft makes; the hand fetches it from the inventory afterwards.
    static constexpr const char* kTutorialItemId = "Plasma";

    static CraftingTutorialManager* instance;

    // The system messages a dialogue can send: ("Animation", one of these) or ("WexoPose", a pose).
    static constexpr std::array<std::string_view, 10> kAnimationMessages = {
        "OpenDialogueBox", "CloseDialogueBox",   "FireToBoard",   "ElectricityToBoard", "PointToCombineButton",
        "ItemToCompendium", "SwipeAwayCompendium", "ItemToEquipArea", "PointToFightButton", "CancelTutorialAnims"};

    TutorialState tutorialState = TutorialState::Off;
    using DialoguePtr = std::shared_ptr<const Dialogue>;
    DialoguePtr tdP1, tdP2, tdP3, tdP4, tdP5, tdP62, tdP7;
    DialoguePtr tdNotEnoughEquipped, tdInvalidCombo, tdDuplicateCraft, tdPermaItemForge, tdPermaItemFreezer;
    DialoguePtr mdCourierWexoUnlock;
    DialoguePtr ftDiscoveredAllItems;
    DialogueManager* dialogueManager = nullptr;
    platform::ui::Animator* dialogueAnimator = nullptr;
    crafting::InventoryItemManager* bubbleManagerFire = nullptr;
    crafting::InventoryItemManager* bubbleManagerElec = nullptr;
    crafting::InventoryItemManager* bubbleManagerAir = nullptr;
    crafting::InventoryItemManager* bubbleManagerWood = nullptr;
    crafting::InventoryItemManager* bubbleManagerStone = nullptr;
    crafting::InventoryItemManager* bubbleManagerWater = nullptr;
    platform::GameObject* FirstInventoryItemTransform = nullptr;
    platform::GameObject* CompendiumBookTransform = nullptr;
    platform::GameObject* CompendiumSwipeTransform1 = nullptr;
    platform::GameObject* CompendiumSwipeTransform2 = nullptr;
    platform::GameObject* EquipAreaTransform1 = nullptr;
    platform::ui::Animator* craftButtonPointer = nullptr;
    platform::ui::Animator* fightButtonPointer = nullptr;
    platform::ui::Animator* wexoAnimator = nullptr;
    bool isDragging = false;
    platform::GameObject* pointerTransform = nullptr;
    float dragTime = 1.1f;
    float dragPause = 0.7f;
    float dragExponent = 0.75f;
    double pointerDragStartTime = 0;
    platform::GameObject* startPointerTransform = nullptr;
    platform::GameObject* endPointerTransform = nullptr;
    platform::ui::Label* levelPreviewText = nullptr;
    platform::ui::Image* levelPreviewImage = nullptr;

    // The picture the hand carries while it shows a drag from the inventory (none for the swipe).
    platform::ui::Image* pointerIcon = nullptr;
    // The skip control shown in the dialogue box while the main tutorial runs, and the scene music it
    // brings back.
    platform::GameObject* skipTutorialButton = nullptr;
    shell::SceneMusicSwitch* sceneMusic = nullptr;

    void StartTutorial();
    // The equip area's fight button with fewer than three weapons equipped.
    void TutorialPressedStartWithoutThreeItems();
    // Leaves the main tutorial for good (the skip control): as if finished, without the remaining steps.
    void SkipTutorial();
    bool IsMainTutorialRunning() const;

    void DialogueAnimationHandler(const std::string& tags, const std::string& message);
    void OnAddToCraftBoard(crafting::CraftItemPtr newItem, crafting::CraftItemPtr otherItem,
                           crafting::CraftItemPtr resultItem, bool placedSuccessfully);
    void OnCombined(crafting::CraftItemPtr item1, crafting::CraftItemPtr item2, crafting::CraftItemPtr resultItem);
    void OnCompendiumLookup(crafting::CraftItemPtr itemSearched, bool compendiumOpened);
    void OnEquipItem(crafting::CraftItemPtr item1, crafting::CraftItemPtr item2, crafting::CraftItemPtr item3);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Play(const DialoguePtr& dialogue);
    void StartPointerDrag(platform::GameObject* from, platform::GameObject* to, platform::SpritePtr carried);
    void CancelTutorialAnims();
    void ReleaseElements(std::initializer_list<crafting::InventoryItemManager*> bubbles);
    void UpdatePointer();
    void ShowLevelPreview();
    void UpdateSkipButton();

    std::vector<crafting::InventoryItemManager*> heldBack_;  // elements the tutorial keeps disabled
    uint64_t systemMessageToken_ = 0;
    std::array<uint64_t, 4> craftTokens_{};
};

}  // namespace wexo::dialogue

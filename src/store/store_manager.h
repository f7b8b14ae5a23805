#pragma once
// The store screen: three shelves of store items with their arrows, a display window showing one item with
// its single action (buy, claim, equip, unequip), the worn skin, the two equipment slots and the star
// balance. Every change goes into the active record and is saved at once; after a purchase, closing the
// store window also uploads the save to the account (StoreDisabled).
//
// "A scene controller exists" is read as "there is an active record": without one nothing is saved and
// every item reads as Purchased. While a run is active, nothing can be worn or taken off.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"
#include "store/equipment.h"
#include "store/player_skin.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Animator;
class Button;
class Image;
class Label;
}

namespace wexo::store {

class EquipmentButtonManager;

class StoreManager : public platform::Behaviour {
public:
    static StoreManager* instance;
    static constexpr int numEquipSlots = 2;

    // The display window.
    platform::Ref<platform::ui::Image> itemImage;
    platform::Ref<platform::ui::Label> itemTitleText;
    platform::Ref<platform::ui::Label> itemDescriptionText;
    platform::Ref<platform::ui::Label> itemButtonText;
    platform::Ref<platform::GameObject> itemButtonGreyout;
    platform::SpritePtr itemImageDefault;
    // Shown under the action button when the displayed item cannot be worn or taken off during a run.
    platform::Ref<platform::GameObject> runActiveNotice;

    std::shared_ptr<PlayerSkin> defaultSkin;
    std::string purchaseSoundEffect;
    // Played when the action button is pressed but refused (locked, too few stars, during a run).
    std::string refusedSoundEffect;
    platform::Ref<platform::ui::Label> starsEarnedText;

    // What Wexo wears.
    platform::Ref<platform::ui::Image> skinSlot;
    std::array<platform::Ref<platform::ui::Image>, numEquipSlots> equipmentSlots;
    platform::Ref<platform::GameObject> equipmentGreyout;
    platform::Ref<platform::ui::Animator> equipPointerAnimator;

    // The shelves.
    std::vector<std::shared_ptr<StoreItem>> equipmentToSell, freeSkinsToSell, paidSkinsToSell;
    std::vector<EquipmentButtonManager*> equipmentButtons, freeSkinButtons, paidSkinButtons;
    int equipmentIndex = 0, freeSkinIndex = 0, paidSkinIndex = 0;
    platform::ui::Button* equipmentSelLeft = nullptr;
    platform::ui::Button* equipmentSelRight = nullptr;
    platform::ui::Button* freeSkinsSelLeft = nullptr;
    platform::ui::Button* freeSkinsSelRight = nullptr;
    platform::ui::Button* paidSkinsSelLeft = nullptr;
    platform::ui::Button* paidSkinsSelRight = nullptr;

    std::shared_ptr<StoreItem> displayedItem;
    std::array<std::shared_ptr<Equipment>, numEquipSlots> equipmentInEquipmentSlots;
    std::shared_ptr<PlayerSkin> skinEquipped;
    bool isEquipping = false;
    bool isInitializing = true;
    bool saveOnDisable = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Control actions.
    void PressItemButton();
    void PressEquipSlotButton(int slotIndex);
    // The skin slot shows the worn skin in the display window.
    void PressSkinSlotButton();
    void TryAddToEquipmentIndex(int n);
    void TryAddToFreeSkinIndex(int n);
    void TryAddToPaidSkinIndex(int n);
    void StoreEnabled();

    void UpdateAllButtons();
    // Shows `items` from `startIndex` on the shelf's buttons; false (nothing changes) for an index that
    // is negative or would leave buttons past the end.
    bool TrySetStoreAreaIndex(const std::vector<std::shared_ptr<StoreItem>>& storeItems,
                              const std::vector<EquipmentButtonManager*>& buttons, int startIndex,
                              platform::ui::Button* leftSelectButton, platform::ui::Button* rightSelectButton);
    void ResetDisplayWindow();
    void DisplayInStoreWindow(std::shared_ptr<StoreItem> s);
    void PurchaseDisplayedItem();
    void EquipDisplayedItem(int equipmentSlotIndex);
    void EquipEquipment(int equipmentSlotIndex, std::shared_ptr<Equipment> e);
    void EquipPlayerSkin(std::shared_ptr<PlayerSkin> skin);
    void UnequipDisplayedItem();
    void SaveAndUpdate();
    void SaveData();
    void StoreDisabled();

    // The star amount as shown: the number, optionally a blank, and the star icon.
    static std::string StarAmount(int stars, bool blank);

private:
    static bool RunIsActive();
    void PlayRefused() const;
};

}  // namespace wexo::store

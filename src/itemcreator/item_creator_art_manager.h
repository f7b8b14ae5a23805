#pragma once
// The art tab: the weapon's picture composed from item icons on a square canvas. The palette lists the placed
// icons (index 0 lies on top), each with its controls; the last deletion can be undone right after it; a
// preview of the weapon's template shows which way the picture points when fired. Saving the weapon prints
// the arrangement into the weapon and photographs it into its 256 x 256 picture (ItemSpriteCreator).
#include <optional>
#include <string>
#include <vector>

#include "itemcreator/custom_artwork.h"
#include "itemcreator/custom_weapon.h"
#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Button;
class Toggle;
}

namespace wexo::itemcreator {

class CustomItemPaletteItem;
class ItemSpriteCreator;

struct TemplateImage {
    std::string templateName;  // a template object name ("Slash", "Projectile", ...)
    platform::GameObject* image = nullptr;
};

class ItemCreatorArtManager : public platform::Behaviour {
public:
    static ItemCreatorArtManager* instance;

    platform::GameObject* canvasTransform = nullptr;
    platform::GameObject* canvasForeground = nullptr;
    platform::GameObject* paletteContentTransform = nullptr;
    ItemSpriteCreator* itemSpriteCreator = nullptr;
    platform::ui::Button* undoDeleteButton = nullptr;
    std::string paletteItemTemplate;
    platform::ui::Toggle* templateToggle = nullptr;
    std::vector<TemplateImage> templateImages;
    platform::GameObject* emptyPaletteText = nullptr;  // shown while no icon is placed

    void Awake() override;
    void OnDestroy() override;

    void InitWithCurrentCustomWeapon();
    void CreateNewPaletteItemWithoutReturn();
    CustomItemPaletteItem* CreateNewPaletteItem(int atIndex, const CustomSpriteData* customSpriteData);
    void CopyPaletteItem(CustomItemPaletteItem* paletteItem);
    void InsertPaletteItemAtIndex(CustomItemPaletteItem* paletteItemToInsert, CustomItemPaletteItem* paletteItemAtIndex);
    void InsertPaletteItemAtIndex(CustomItemPaletteItem* paletteItem, int index);
    void UndoLastDelete();
    void SetDeleteButtonInteractable(bool interactable);
    void DisableAllSpriteControls();
    void EnableAllSpriteControls();
    void SelectPaletteItemSprite(CustomItemPaletteItem* itemToSelect);
    void DeselectPaletteItemSprite();
    void SwapSpriteOrder(CustomItemPaletteItem* paletteItem, int swapDirection);
    void ReorderPaletteItemsAndSpritesOnCanvas();
    void SavePaletteItemToUndoAndRemoveFromList(CustomItemPaletteItem* paletteItem);
    // Copies the palette's arrangement into the weapon (index 0 first) and takes the new picture.
    void PrintToCameraCanvas();
    // The picture of a stored arrangement, as imports draw it.
    static platform::SpritePtr CreateArtwork(const CustomWeapon& w);
    void ToggleTemplate(bool on);
    // Run when the tab opens: the template preview off, and usable only for weapons that spawn a template.
    void OnTabOpened();

    const std::vector<CustomItemPaletteItem*>& paletteItems() const { return paletteItems_; }
    int IndexOf(const CustomItemPaletteItem* item) const;
    bool canUndo() const;

private:
    void RemoveEverything(CustomItemPaletteItem* item);
    std::vector<CustomItemPaletteItem*> paletteItems_;
    std::optional<CustomSpriteData> lastDeletedData_;
    int lastDeletedIndex_ = 0;
};

}  // namespace wexo::itemcreator

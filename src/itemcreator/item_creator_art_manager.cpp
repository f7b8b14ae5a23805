/*
 * Manages the stack of pictures that make up a custom weapon's artwork. The order in paletteItems_
 * is the one that counts: after an insert, a move or a swap, the rows in the palette and the
 * pictures on the canvas are lined up with it again, index 0 being the top row and the front
 * picture. InitWithCurrentCustomWeapon fills the palette with copies of the weapon's sprite data,
 * edits work on those copies, and PrintToCameraCanvas writes them back and takes the new picture.
 * One deleted item is remembered for undo, until the next change to the stack.
 */
#include "itemcreator/item_creator_art_manager.h"

#include <algorithm>

#include "itemcreator/custom_item_palette_item.h"
#include "itemcreator/custom_item_sprite_behaviour.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/item_sprite_creator.h"
#include "itemcreator/ui_children.h"
#include "platform/assets/asset_store.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace wexo::itemcreator {

using Mode = CustomItemPaletteItem::ControlMode;

ItemCreatorArtManager* ItemCreatorArtManager::instance = nullptr;

void ItemCreatorArtManager::Awake() { instance = this; }
void ItemCreatorArtManager::OnDestroy() {
    // Cleared only if it still points here, so an old manager that goes away late does not wipe
    // out its successor.
    if (instance == this) instance = nullptr;
}

// Gives -1 for null or for an item that is not in the palette; the callers test for it before they
// change anything.
int ItemCreatorArtManager::IndexOf(const CustomItemPaletteItem* item) const {
    auto it = std::find(paletteItems_.begin(), paletteItems_.end(), item);
    return it == paletteItems_.end() ? -1 : static_cast<int>(it - paletteItems_.begin());
}

// The button's own flag is the undo state and there is no second one to keep in step. Without a
// button the answer is false.
bool ItemCreatorArtManager::canUndo() const { return undoDeleteButton && undoDeleteButton->interactable; }

// An item consists of its row, a control panel and a picture on the canvas, and each is removed by
// itself. The item stays in paletteItems_, so the caller has to take it out or the list keeps a
// dead pointer.
void ItemCreatorArtManager::RemoveEverything(CustomItemPaletteItem* item) {
    if (!item) return;
    if (auto* panel = item->itemControlPanel.get()) RemoveObject(panel);
    if (auto* picture = item->spriteOnCanvas.get()) RemoveObject(picture->gameObject());
    item->itemControlPanel.reset();
    item->spriteOnCanvas.reset();
    RemoveObject(item->gameObject());
}

// Replaces the whole palette with that of the current weapon and forgets the remembered deletion,
// which belonged to the previous content. Without a current weapon the palette stays as it was.
void ItemCreatorArtManager::InitWithCurrentCustomWeapon() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw) return;
    for (size_t i = paletteItems_.size(); i-- > 0;) RemoveEverything(paletteItems_[i]);
    paletteItems_.clear();
    lastDeletedData_.reset();
    lastDeletedIndex_ = 0;
    // The palette edits copies: the weapon's arrangement changes only when it is printed.
    std::vector<CustomSpriteData> datas = cw->customSpriteDatas ? *cw->customSpriteDatas : std::vector<CustomSpriteData>{};
    // Each item goes in at the end, because the list holds i items when item i is added; this
    // keeps the stored order.
    for (size_t i = 0; i < datas.size(); ++i) CreateNewPaletteItem(static_cast<int>(i), &datas[i]);
    SetDeleteButtonInteractable(false);
    ReorderPaletteItemsAndSpritesOnCanvas();
}

void ItemCreatorArtManager::CreateNewPaletteItemWithoutReturn() {
    CustomSpriteData fresh;  // Scale 2, centred, the icon of "Air"
    // Index 0, so a new picture starts on top of the stack and in front of the others.
    CreateNewPaletteItem(0, &fresh);
}

// Returns null, with the list unchanged, when the template yields no palette item. Otherwise the
// item is inserted, set up with the given data and the stack lined up, which also ends the chance
// to undo.
CustomItemPaletteItem* ItemCreatorArtManager::CreateNewPaletteItem(int atIndex, const CustomSpriteData* customSpriteData) {
    platform::GameObject* row = platform::Instantiate(paletteItemTemplate, paletteContentTransform);
    auto* item = row ? row->GetComponentInChildren<CustomItemPaletteItem>(true) : nullptr;
    if (!item) return nullptr;
    row->SetAsFirstSibling();
    // An index past the end appends: 7 in a palette of three becomes 3. This matters for undo,
    // which passes a remembered index.
    int index = std::clamp(atIndex, 0, static_cast<int>(paletteItems_.size()));
    paletteItems_.insert(paletteItems_.begin() + index, item);
    item->Init(canvasTransform, canvasForeground, customSpriteData);
    ReorderPaletteItemsAndSpritesOnCanvas();
    SetDeleteButtonInteractable(false);
    return item;
}

void ItemCreatorArtManager::CopyPaletteItem(CustomItemPaletteItem* paletteItem) {
    int i = IndexOf(paletteItem);
    if (i < 0) return;
    CustomSpriteData copy = paletteItem->customSpriteData.Copy();
    // The copy takes the original's index and pushes it one further down, so it lies directly in
    // front of the original.
    CreateNewPaletteItem(i, &copy);
}

void ItemCreatorArtManager::InsertPaletteItemAtIndex(CustomItemPaletteItem* paletteItemToInsert, CustomItemPaletteItem* paletteItemAtIndex) {
    int i = IndexOf(paletteItemAtIndex);
    if (i >= 0) InsertPaletteItemAtIndex(paletteItemToInsert, i);
}

void ItemCreatorArtManager::InsertPaletteItemAtIndex(CustomItemPaletteItem* paletteItem, int index) {
    if (!paletteItem) return;
    // Taken out first and then inserted at the index found before the removal, so the item ends up
    // at the target's old position in either direction. With A, B, C, moving A to C's index 2
    // gives B, C, A; moving C to A's index 0 gives C, A, B.
    std::erase(paletteItems_, paletteItem);
    int at = std::clamp(index, 0, static_cast<int>(paletteItems_.size()));
    paletteItems_.insert(paletteItems_.begin() + at, paletteItem);
    ReorderPaletteItemsAndSpritesOnCanvas();
}

// Puts a new item with the remembered data back at its old index. The data is dropped afterwards,
// so one deletion can be undone once.
void ItemCreatorArtManager::UndoLastDelete() {
    if (lastDeletedData_ && lastDeletedIndex_ >= 0) {
        CustomSpriteData data = *lastDeletedData_;
        CreateNewPaletteItem(lastDeletedIndex_, &data);
    }
    lastDeletedData_.reset();
    SetDeleteButtonInteractable(false);
}

void ItemCreatorArtManager::SetDeleteButtonInteractable(bool interactable) {
    if (undoDeleteButton) undoDeleteButton->interactable = interactable;
}

void ItemCreatorArtManager::DisableAllSpriteControls() {
    for (auto* item : paletteItems_) item->ChangeControlMode(Mode::Disabled);
}

void ItemCreatorArtManager::EnableAllSpriteControls() {
    for (auto* item : paletteItems_) item->ChangeControlMode(Mode::Enabled);
}

// Disables every item before selecting one, so that at most one is selected. With null all of them
// stay disabled, until DeselectPaletteItemSprite enables them again.
void ItemCreatorArtManager::SelectPaletteItemSprite(CustomItemPaletteItem* itemToSelect) {
    DisableAllSpriteControls();
    if (itemToSelect) itemToSelect->ChangeControlMode(Mode::Selected);
}

void ItemCreatorArtManager::DeselectPaletteItemSprite() { EnableAllSpriteControls(); }

void ItemCreatorArtManager::SwapSpriteOrder(CustomItemPaletteItem* paletteItem, int swapDirection) {
    int i = IndexOf(paletteItem);
    int j = i + swapDirection;
    // The test of i is needed besides that of j: an unknown item has i = -1, and a direction of 1
    // would turn that into a valid j = 0. At either end of the stack the swap does nothing.
    if (i < 0 || j < 0 || j >= static_cast<int>(paletteItems_.size())) return;
    std::swap(paletteItems_[static_cast<size_t>(i)], paletteItems_[static_cast<size_t>(j)]);
    ReorderPaletteItemsAndSpritesOnCanvas();
}

// Rows are sent to the end one by one, so index 0 ends up as the first row. Pictures are sent to
// the start, which reverses them: of three, index 2 becomes the first sibling and is drawn behind,
// index 0 comes last and is drawn in front.
void ItemCreatorArtManager::ReorderPaletteItemsAndSpritesOnCanvas() {
    SetDeleteButtonInteractable(false);
    for (size_t i = 0; i < paletteItems_.size(); ++i) {
        CustomItemPaletteItem* item = paletteItems_[i];
        item->gameObject()->SetAsLastSibling();
        item->gameObject()->name = "PaletteItem_" + std::to_string(i);
        if (auto* picture = item->spriteOnCanvas.get()) picture->gameObject()->SetAsFirstSibling();
    }
    if (emptyPaletteText) emptyPaletteText->SetActive(paletteItems_.empty());
}

// Remembers the item's data and index and takes it off the list, but removes none of its objects;
// that is left to the caller. ReorderPaletteItemsAndSpritesOnCanvas is not used here because it
// would switch undo off.
void ItemCreatorArtManager::SavePaletteItemToUndoAndRemoveFromList(CustomItemPaletteItem* paletteItem) {
    int i = IndexOf(paletteItem);
    if (i < 0) return;
    lastDeletedIndex_ = i;
    lastDeletedData_ = paletteItem->customSpriteData;
    paletteItems_.erase(paletteItems_.begin() + i);
    // The survivors keep their names in stack order; undo stays possible until the next change.
    for (size_t k = 0; k < paletteItems_.size(); ++k) paletteItems_[k]->gameObject()->name = "PaletteItem_" + std::to_string(k);
    if (emptyPaletteText) emptyPaletteText->SetActive(paletteItems_.empty());
    SetDeleteButtonInteractable(true);
}

// Rebuilds the weapon's sprite list from the palette in stack order. The copies keep later edits
// in the palette from reaching the weapon before the next print. An empty palette leaves an empty
// list.
void ItemCreatorArtManager::PrintToCameraCanvas() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw) return;
    if (!cw->customSpriteDatas) cw->customSpriteDatas = std::make_shared<std::vector<CustomSpriteData>>();
    cw->customSpriteDatas->clear();
    for (auto* item : paletteItems_) cw->customSpriteDatas->push_back(item->customSpriteData.Copy());
    if (itemSpriteCreator) itemSpriteCreator->TakeNewItemSpriteScreenshot();
}

platform::SpritePtr ItemCreatorArtManager::CreateArtwork(const CustomWeapon& w) { return ItemSpriteCreator::GetItemSpriteScreenshot(w); }

void ItemCreatorArtManager::ToggleTemplate(bool on) {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    // With no weapon to go by, this counts as a multiweapon, so no template is shown.
    bool multi = !cw || !cw->weapon || cw->weapon->weaponType == combat::WeaponType::Multiweapon;
    std::string shown = cw && cw->weapon && !cw->weapon->prefab.empty() ? platform::AssetNameOf(cw->weapon->prefab) : "";
    // Goes through all images and not just the matching one, so the template of an earlier weapon
    // is switched off in the same pass.
    for (auto& t : templateImages)
        if (t.image) t.image->SetActive(on && !multi && t.templateName == shown);
}

void ItemCreatorArtManager::OnTabOpened() {
    auto cw = ItemCreatorManager::currentCustomWeapon;
    bool multi = cw && cw->weapon && cw->weapon->weaponType == combat::WeaponType::Multiweapon;
    if (templateToggle) {
        // Set without a notification, so no listener runs; the direct call below then hides the
        // templates. The toggle thus opens in the off state, and it cannot be used for a
        // multiweapon.
        templateToggle->SetIsOnWithoutNotify(false);
        templateToggle->interactable = !multi;
    }
    ToggleTemplate(false);
}

}  // namespace wexo::itemcreator

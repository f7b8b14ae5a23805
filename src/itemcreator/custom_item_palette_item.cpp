/*
 * Keeps one arrangement entry and its picture on the canvas in step. Init ties the picture, the
 * panel and the slot to the row. After that, buttons, slot and drags change customSpriteData, and
 * UpdateSpriteOnCanvas works out the picture from it, at each change and once per frame. Whatever
 * concerns other rows, such as order, copying or undo, goes through ItemCreatorArtManager.
 * Positions are stored as fractions of half the canvas width, so they do not depend on its size.
 */
#include "itemcreator/custom_item_palette_item.h"

#include <algorithm>
#include <cmath>

#include "crafting/craft_manager.h"
#include "itemcreator/custom_artwork.h"
#include "itemcreator/custom_item_sprite_behaviour.h"
#include "itemcreator/item_creator_art_manager.h"
#include "itemcreator/item_creator_compendium_slot.h"
#include "itemcreator/ui_children.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_data.h"

namespace wexo::itemcreator {

using namespace wexo::platform;

namespace {
// The rate grows towards its limit, on whichever side of zero the button's direction put it.
float Grow(float rate, float increase, float limit, float t) {
    // The sign of the limit picks the side. From 40 with increase 120 and limit 180, half a second
    // gives 100 and the rate then stops at 180; the opposite direction runs from -40 to -180,
    // where max does the holding.
    float next = rate + t * increase;
    return limit >= 0 ? std::min(next, limit) : std::max(next, limit);
}

crafting::CraftItemPtr ItemOf(const std::string& id) {
    auto* cm = crafting::CraftManager::instance;
    return cm ? cm->GetCraftItem(id) : nullptr;
}
}  // namespace

void CustomItemPaletteItem::Init(GameObject* canvasTransform, GameObject* canvasForegroundTransform,
                                 const CustomSpriteData* spriteData) {
    customSpriteData = spriteData ? *spriteData : CustomSpriteData{};
    canvas = canvasTransform;
    if (auto* picture = spriteOnCanvas.get(); picture && canvasTransform) {
        picture->gameObject()->SetParent(canvasTransform);
        picture->gameObject()->SetActive(true);
        picture->paletteItemParent = this;
    }
    if (itemControlPanel) {
        itemControlPanel->SetActive(false);
        if (canvasForegroundTransform) itemControlPanel->SetParent(canvasForegroundTransform);
    }
    if (canvasTransform) {
        // Only the width is read, and it serves both axes, so the canvas is taken to be square.
        float side = ui::RectOf(canvasTransform)->sizeDelta.x;
        canvasHalfWidth = side / 2;
        ArtCanvasLayout layout = ArtCanvasLayout::Load();
        // Scales the icon size from capture pixels to canvas units: an iconSize of 64 in a
        // captureSize of 512 becomes 32 on a canvas 256 wide. The max avoids dividing by zero.
        iconSide = layout.iconSize * side / static_cast<float>(std::max(1, layout.captureSize));
    }
    if (spriteSlot) {
        // Filled before the handler is subscribed, so this first fill cannot come back as a
        // change.
        spriteSlot->UpdateItem(ItemOf(customSpriteData.spriteItemId));
        Ref<CustomItemPaletteItem> self(this);
        spriteSlot->onItemUpdate.Subscribe([self](crafting::CraftItemPtr item) {
            // Emptying the slot keeps the last icon, since a null item is ignored.
            if (auto* p = self.get(); p && item) p->SetSprite(item->itemId);
        });
    }
    expensiveStuffIsDirty = true;
    UpdateSpriteOnCanvas();
}

// The IsChildOf tests cover a row whose picture or panel was never moved to the canvas: those are
// destroyed along with the row and need no removal of their own.
void CustomItemPaletteItem::OnDestroy() {
    // The picture and the panel live under the canvas, not under the row: they go with it.
    if (auto* picture = spriteOnCanvas.get(); picture && !picture->gameObject()->IsChildOf(gameObject()))
        RemoveObject(picture->gameObject());
    if (auto* panel = itemControlPanel.get(); panel && !panel->IsChildOf(gameObject())) RemoveObject(panel);
    spriteOnCanvas.reset();
    itemControlPanel.reset();
}

void CustomItemPaletteItem::DeleteItem() {
    // Must run while the row still exists, because the manager takes its undo data from it.
    if (auto* art = ItemCreatorArtManager::instance) art->SavePaletteItemToUndoAndRemoveFromList(this);
    RemoveObject(gameObject());
}

void CustomItemPaletteItem::ChangeControlMode(ControlMode mode) {
    mode_ = mode;
    bool selected = mode == ControlMode::Selected;
    if (spriteOnCanvas) spriteOnCanvas->ToggleSelected(selected);
    if (itemControlPanel) itemControlPanel->SetActive(selected);
    // The buttons sit on the panel that has just been hidden, so their release might never arrive
    // and the picture would go on turning or growing.
    if (!selected) {
        rotating_ = false;
        scaling_ = false;
    }
}

void CustomItemPaletteItem::SelectItem() {
    // Without a manager the row changes only its own mode and leaves other rows as they are.
    if (auto* art = ItemCreatorArtManager::instance) art->SelectPaletteItemSprite(this);
    else ChangeControlMode(ControlMode::Selected);
}

void CustomItemPaletteItem::DeselectItem() {
    if (auto* art = ItemCreatorArtManager::instance) art->DeselectPaletteItemSprite();
    else ChangeControlMode(ControlMode::Enabled);
}

void CustomItemPaletteItem::MoveItemUp() {
    if (auto* art = ItemCreatorArtManager::instance) art->SwapSpriteOrder(this, -1);
}

void CustomItemPaletteItem::MoveItemDown() {
    if (auto* art = ItemCreatorArtManager::instance) art->SwapSpriteOrder(this, 1);
}

void CustomItemPaletteItem::CopyItem() {
    if (auto* art = ItemCreatorArtManager::instance) art->CopyPaletteItem(this);
}

void CustomItemPaletteItem::SetSpriteData(const CustomSpriteData& newSpriteData) {
    // Set before the slot is updated: if the slot's handler then calls SetSprite, it writes the id
    // that is already there.
    customSpriteData = newSpriteData;
    if (spriteSlot) spriteSlot->UpdateItem(ItemOf(customSpriteData.spriteItemId));
    expensiveStuffIsDirty = true;
    UpdateSpriteOnCanvas();
}

void CustomItemPaletteItem::SetSprite(const std::string& craftItemId) {
    customSpriteData.spriteItemId = craftItemId;
    expensiveStuffIsDirty = true;
    UpdateSpriteOnCanvas();
}

// Start rate, increase and limit all take the sign of d, which Grow relies on. Direction -1 gives
// -40, -120 and -180. Each press starts again from the slow rate.
void CustomItemPaletteItem::PressRotateButton(float d) {
    rotating_ = true;
    rotationRate_ = kStartRotationRate * d;
    rotationRateIncrease_ = kRotationRateIncrease * d;
    rotationRateLimit_ = kRotationRateLimit * d;
}

void CustomItemPaletteItem::PressScaleButton(float d) {
    scaling_ = true;
    scaleRate_ = kStartScaleRate * d;
    scaleRateIncrease_ = kScaleRateIncrease * d;
    scaleRateLimit_ = kScaleRateLimit * d;
}

void CustomItemPaletteItem::FlipSprite() {
    customSpriteData.isFlipped = !customSpriteData.isFlipped;
    UpdateSpriteOnCanvas();
}

void CustomItemPaletteItem::AdvanceHeldButtons(float t) {
    if (rotating_) {
        // The step uses the rate from before its growth: a first frame of 0.1 seconds turns by 4
        // degrees, and the rate then rises from 40 to 52.
        customSpriteData.rotation += rotationRate_ * t;
        rotationRate_ = Grow(rotationRate_, rotationRateIncrease_, rotationRateLimit_, t);
    }
    if (scaling_) {
        // The lower bound stops shrinking before zero. Below zero the picture would be drawn
        // mirrored on both axes.
        customSpriteData.Scale = std::max(customSpriteData.Scale + scaleRate_ * t, kMinScale);
        scaleRate_ = Grow(scaleRate_, scaleRateIncrease_, scaleRateLimit_, t);
    }
}

void CustomItemPaletteItem::Update() {
    AdvanceHeldButtons(Engine::Get().time.deltaTime);
    UpdateSpriteOnCanvas();
}

void CustomItemPaletteItem::UpdateSpriteOnCanvas() {
    auto* canvasPicture = spriteOnCanvas.get();
    if (!canvasPicture) return;
    const CustomSpriteData& d = customSpriteData;
    // Looking up the icon is the costly part, so it is done only for a new id or on request; the
    // rest is cheap enough for every frame.
    if (expensiveStuffIsDirty || shownSpriteId_ != d.spriteItemId) {
        canvasPicture->SetSprite(ArrangementIcon(d.spriteItemId, progress::PlayerData::ActiveData()));
        shownSpriteId_ = d.spriteItemId;
    }
    auto* picture = canvasPicture->image;
    auto* rt = ui::RectOf(canvasPicture->gameObject());
    Vec2 natural{iconSide, iconSide};
    if (picture && picture->sprite && picture->sprite->rect.w > 0 && picture->sprite->rect.h > 0) {
        const Rect& r = picture->sprite->rect;
        // Fits the longer side to iconSide and keeps the proportions: with iconSide 64, a 128 by
        // 64 sprite becomes 64 by 32.
        float fit = iconSide / std::max(r.w, r.h);
        natural = {r.w * fit, r.h * fit};
    }
    // A size cannot be negative, so the sign is dropped here and shown by the flips below. NaN or
    // infinity counts as 1.
    float scale = std::isfinite(d.Scale) ? std::fabs(d.Scale) : 1;
    rt->SetAnchor({0.5f, 0.5f});
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = natural * scale;
    rt->anchoredPosition = {canvasHalfWidth * d.xPos, canvasHalfWidth * d.yPos};
    if (picture) {
        picture->rotation = d.rotation;
        bool negative = d.Scale < 0;
        // A negative scale mirrors both axes, so together with isFlipped the horizontal mirroring
        // cancels out and only the vertical one remains.
        picture->flipX = d.isFlipped != negative;
        picture->flipY = negative;
    }
    if (auto* panelObject = itemControlPanel.get(); panelObject && panelObject->activeSelf()) {
        auto* panel = ui::RectOf(panelObject);
        // Anchored at the centre like the picture, so both positions are in the same coordinates.
        panel->SetAnchor({0.5f, 0.5f});
        // Above the picture, but always on the canvas's area so its buttons stay in reach.
        float y = std::min(rt->anchoredPosition.y + rt->sizeDelta.y / 2 + panel->sizeDelta.y / 2 + 12, canvasHalfWidth);
        panel->anchoredPosition = {std::clamp(rt->anchoredPosition.x, -canvasHalfWidth, canvasHalfWidth), y};
    }
    // Not reached while there is no picture, so the request for the icon waits until one exists.
    expensiveStuffIsDirty = false;
}

void CustomItemPaletteItem::MoveSpriteToScreenPosition(Vec2 screenPoint) {
    if (!canvas || canvasHalfWidth <= 0) return;
    auto* canvasRect = ui::RectOf(canvas);
    Vec2 local = canvasRect->ScreenToLocal(screenPoint);
    // The canvas's local origin is its pivot; positions are measured from its centre.
    Rect r = canvasRect->rect();
    Vec2 fromCentre = local - Vec2{r.x + r.w / 2, r.y + r.h / 2};
    Vec2 current{canvasHalfWidth * customSpriteData.xPos, canvasHalfWidth * customSpriteData.yPos};
    if (!offsetInitialized_) {
        // The grip keeps the picture from jumping to the pointer. With half width 100 and xPos
        // 0.2, a grab at 25 gives offset 5, and moving to 65 gives xPos 0.6.
        // ResetSpriteOffsetInitialized must run between drags, or the next one reuses the old
        // grip.
        dragOffset_ = fromCentre - current;
        offsetInitialized_ = true;
    }
    customSpriteData.xPos = std::clamp((fromCentre.x - dragOffset_.x) / canvasHalfWidth, -1.0f, 1.0f);
    customSpriteData.yPos = std::clamp((fromCentre.y - dragOffset_.y) / canvasHalfWidth, -1.0f, 1.0f);
    UpdateSpriteOnCanvas();
}

}  // namespace wexo::itemcreator

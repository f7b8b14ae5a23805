// The art tab: the stack of placed icons, copy, delete and undo, dragging within the canvas, the held turn
// and resize buttons, the template preview, and the photograph of the arrangement.
#include <gtest/gtest.h>

#include <cmath>

#include "item_creator_scene_fixture.h"
#include "itemcreator/custom_artwork.h"
#include "itemcreator/custom_item_palette_item.h"
#include "itemcreator/custom_item_sprite_behaviour.h"
#include "platform/ui/toggle.h"

using namespace wexo;
using namespace wexo::itemcreator;
using platform::Color;
using platform::Vec2;

namespace {

// Runs the art tab in a live scene against a stack of icons in which index 0 is the top. SetUp
// opens a new weapon with its arrangement emptied, and the tests then build their own stack
// through Add, from the bottom upwards. They change it through the art manager, the items, the
// pictures on the canvas or simulated pointer input, and read back the sprite data, the scene
// objects or actual pixels. The weapon keeps its own arrangement, which PrintToCameraCanvas
// replaces with the edited one.
class ArtCanvasTest : public scene_testing::ItemCreatorSceneTest {
protected:
    void SetUp() override {
        ItemCreatorSceneTest::SetUp();
        Open();
        ItemCreatorManager::instance->CreateNewCustomWeapon();
        // A new weapon starts with the template's icons. Clearing them has to come before
        // InitWithCurrentCustomWeapon, which builds the palette from this list; otherwise the
        // indices and counts in the tests would be off.
        Editing()->customSpriteDatas->clear();
        art = ItemCreatorArtManager::instance;
        art->InitWithCurrentCustomWeapon();
        ItemCreatorUIManager::instance->SwitchToTab("Art");
        Frame();
    }
    CustomItemPaletteItem* Item(int i) const { return art->paletteItems().at(static_cast<size_t>(i)); }
    // A new item enters at index 0, which is why Item(0) is the one just made. Earlier items move
    // down by one, so Add("Fire") followed by Add("Water") leaves Water at 0 and Fire at 1. Keep
    // the returned pointer rather than the index.
    CustomItemPaletteItem* Add(const std::string& itemId, float scale = 2) {
        art->CreateNewPaletteItemWithoutReturn();
        Item(0)->SetSprite(itemId);
        Item(0)->customSpriteData.Scale = scale;
        return Item(0);
    }
    // The colour at the canvas's centre on the screen.
    Color ScreenCentreOfCanvas() {
        // A frame has to be drawn first, or the pixels read back would predate the latest change
        // to the stack.
        Frame();
        auto rect = platform::ui::ScreenRectOf(art->canvasTransform);
        platform::Image frame = renderer->ReadPixels();
        return frame.At(static_cast<int>(rect->Center().x), static_cast<int>(rect->Center().y));
    }
    ItemCreatorArtManager* art = nullptr;
};

// The tolerance of 0.05 is about 13 steps of 255 in each channel. Alpha is not compared, so
// transparency needs its own check.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

TEST_F(ArtCanvasTest, NewIconsGoOnTopAndCopiesRightAboveTheirOriginal) {
    art->CreateNewPaletteItemWithoutReturn();
    const CustomSpriteData& fresh = Item(0)->customSpriteData;
    EXPECT_FLOAT_EQ(fresh.Scale, 2);
    EXPECT_FLOAT_EQ(fresh.xPos, 0);
    EXPECT_FLOAT_EQ(fresh.yPos, 0);
    EXPECT_EQ(fresh.spriteItemId, "Air");

    // The untouched "Air" item becomes the bottom. After two Adds the stack reads Water, Fire,
    // Air; copying Fire makes it Water, copy, Fire, Air.
    auto* bottom = Item(0);
    auto* middle = Add("Fire");
    auto* top = Add("Water");
    middle->customSpriteData.rotation = 30;
    art->CopyPaletteItem(middle);
    ASSERT_EQ(art->paletteItems().size(), 4u);
    EXPECT_EQ(Item(0), top);
    EXPECT_EQ(Item(1)->customSpriteData, middle->customSpriteData) << "the copy lies directly above";
    EXPECT_EQ(Item(2), middle);
    EXPECT_EQ(Item(3), bottom);
    // The picture of item 0 is drawn last: it lies on top.
    EXPECT_EQ(art->canvasTransform->GetChild(art->canvasTransform->childCount() - 1), top->spriteOnCanvas->gameObject());
    // Object names follow the current index, counted from 0: the copy pushed Fire from 1 to 2, and
    // its name went along.
    EXPECT_EQ(Find("PaletteItem_2"), middle->gameObject());

    // A step of -1 goes towards index 0, the top, and +1 towards the bottom. A step past either
    // end leaves the order as it was.
    art->SwapSpriteOrder(top, -1);
    EXPECT_EQ(Item(0), top) << "the top cannot go higher";
    art->SwapSpriteOrder(bottom, 1);
    EXPECT_EQ(Item(3), bottom) << "the bottom cannot go lower";
    // Fire trades places with its copy, going from index 2 to index 1.
    middle->MoveItemUp();
    EXPECT_EQ(Item(1), middle);
}

TEST_F(ArtCanvasTest, OnlyTheLastDeletionCanBeUndoneAndOnlyRightAfterIt) {
    Add("Fire");
    auto* water = Add("Water");
    Add("Stone");
    water->customSpriteData.xPos = 0.5f;
    // Taken by value, because the item that owns the data is about to be deleted. From here on the
    // icon is looked up by index instead of through the old pointer.
    CustomSpriteData deleted = water->customSpriteData;
    water->DeleteItem();
    Frame();
    EXPECT_TRUE(art->canUndo());
    EXPECT_EQ(art->paletteItems().size(), 2u);
    // With two items left the names end at PaletteItem_1, so index 2 must find nothing.
    EXPECT_FALSE(Find("PaletteItem_2"));
    art->UndoLastDelete();
    ASSERT_EQ(art->paletteItems().size(), 3u);
    // The stack was Stone, Water, Fire. Water has to return to index 1 with its xPos of 0.5, not
    // to the top like a new icon.
    EXPECT_EQ(Item(1)->customSpriteData, deleted) << "back at its place";
    EXPECT_FALSE(art->canUndo());

    Item(1)->DeleteItem();
    art->CreateNewPaletteItemWithoutReturn();
    EXPECT_FALSE(art->canUndo()) << "adding another icon ends the chance to undo";
}

TEST_F(ArtCanvasTest, DraggingKeepsTheGripAndStopsAtTheEdgeAQuickPressSelects) {
    auto* icon = Add("Fire");
    Frame();
    auto rect = platform::ui::ScreenRectOf(art->canvasTransform);
    ASSERT_TRUE(rect);
    Vec2 centre = rect->Center();
    float halfWidthPx = rect->w / 2;
    auto* picture = icon->spriteOnCanvas.get();

    // A press held for half a second moves the icon with the pointer, keeping the grip point.
    picture->OnDragStart(centre + Vec2{10, 0});
    // The picture's drag handler is called directly, while the pointer position it follows comes
    // from the simulated input, so both have to start at the same point.
    platform::Input::SimulatePointerDown(centre + Vec2{10, 0});
    Frame();
    // The grip is 10 pixels right of the icon's centre and stays so. The pointer travels half of
    // the half-width, and as the canvas edge counts as 1, xPos becomes 0.5. Without the kept grip
    // the icon would jump by those 10 pixels.
    platform::Input::SimulatePointerMove(centre + Vec2{10 + halfWidthPx / 2, 0});
    Frame(30);
    EXPECT_NEAR(icon->customSpriteData.xPos, 0.5f, 0.02f);
    EXPECT_NEAR(icon->customSpriteData.yPos, 0, 0.02f) << "screen y runs down, the canvas's up";
    // Five half-widths right and up is far outside the canvas. Negative screen y is up, so both
    // coordinates end at exactly 1.
    platform::Input::SimulatePointerMove(centre + Vec2{halfWidthPx * 5, -halfWidthPx * 5});
    Frame();
    EXPECT_FLOAT_EQ(icon->customSpriteData.xPos, 1);
    EXPECT_FLOAT_EQ(icon->customSpriteData.yPos, 1);
    picture->OnDragEnd();
    EXPECT_EQ(icon->controlMode(), CustomItemPaletteItem::ControlMode::Enabled) << "a long press only moves";

    picture->OnDragStart(centre);
    // Three frames are short enough to count as a press, whereas the thirty frames above made a
    // drag. The duration decides between selecting and moving.
    Frame(3);
    picture->OnDragEnd();
    EXPECT_EQ(icon->controlMode(), CustomItemPaletteItem::ControlMode::Selected);
    EXPECT_TRUE(icon->itemControlPanel->activeSelf());
    EXPECT_TRUE(picture->image->outlined);
}

TEST_F(ArtCanvasTest, HeldButtonsSpeedUpToTheirLimitAndScaleStaysAboveItsFloor) {
    auto* icon = Add("Fire");
    icon->PressRotateButton(1);
    // 180 steps of a sixtieth make three seconds. The rate climbs from 40 to 180 degrees a second
    // at 120 per second squared, which takes 140 / 120 = 1.17 seconds; the other 1.83 run at the
    // limit. Adding up in steps differs slightly from the formula, hence the tolerance of 3. The
    // angle is not wrapped at 360.
    for (int i = 0; i < 180; ++i) icon->AdvanceHeldButtons(1 / 60.f);
    icon->ReleaseRotateButton();
    // 40 x 1.17 + 0.5 x 120 x 1.17^2 + 180 x 1.83: about 458 degrees in three seconds.
    EXPECT_NEAR(icon->customSpriteData.rotation, 458, 3);
    icon->AdvanceHeldButtons(1);
    EXPECT_NEAR(icon->customSpriteData.rotation, 458, 3) << "released, it stops";

    icon->PressRotateButton(-1);
    icon->AdvanceHeldButtons(0.5f);
    // Half a second at the starting 40 degrees a second is already 20 degrees, so 19 is a lower
    // bound with a little slack.
    EXPECT_LT(icon->customSpriteData.rotation, 458 - 19) << "the other way from the start rate";

    icon->PressScaleButton(-1);
    // Ten seconds of shrinking from scale 2 is more than enough to reach the floor, and the exact
    // comparison shows that the value is held there.
    for (int i = 0; i < 600; ++i) icon->AdvanceHeldButtons(1 / 60.f);
    EXPECT_FLOAT_EQ(icon->customSpriteData.Scale, CustomItemPaletteItem::kMinScale);
    icon->FlipSprite();
    EXPECT_TRUE(icon->customSpriteData.isFlipped);
}

TEST_F(ArtCanvasTest, ThePhotographStacksLikeTheCanvasAndTheRedrawLikeThePhotograph) {
    WriteIcon("Fire", Color::Rgb(255, 0, 0));
    WriteIcon("Water", Color::Rgb(0, 0, 255));
    WriteIcon("Wood", Color::Rgb(0, 255, 0));
    // Added largest first, so that each later, smaller icon lies on top and leaves a rim of the
    // one below visible.
    Add("Wood", 3);
    Add("Water", 2);
    Add("Fire", 1);  // smallest, on top
    EXPECT_TRUE(Near(ScreenCentreOfCanvas(), Color::Rgb(255, 0, 0)));

    art->PrintToCameraCanvas();
    auto cw = Editing();
    ASSERT_EQ(cw->customSpriteDatas->size(), 3u);
    EXPECT_EQ((*cw->customSpriteDatas)[0].spriteItemId, "Fire") << "stored top first";
    ASSERT_TRUE(cw->weapon->artwork);
    EXPECT_EQ(cw->weapon->artwork->name, "sprite_New Weapon");
    platform::Image photo = cw->weapon->artwork->texture->ToImage();
    ASSERT_EQ(photo.width, 256);
    // The three samples go straight up from the centre at 0, 48 and 80 pixels. Blue at 48 and
    // green at 80 mean that half an icon at scale 1 measures between about 27 and 40 pixels: two
    // of them must stay short of 80 and three must reach it.
    EXPECT_TRUE(Near(photo.At(128, 128), Color::Rgb(255, 0, 0)));
    EXPECT_TRUE(Near(photo.At(128, 128 - 48), Color::Rgb(0, 0, 255))) << "the middle icon shows around the top one";
    EXPECT_TRUE(Near(photo.At(128, 128 - 80), Color::Rgb(0, 255, 0)));
    EXPECT_EQ(photo.At(2, 2).a, 0) << "clear where no icon lies";

    platform::Image redrawn = CreateArtwork(*cw)->texture->ToImage();
    // Compared byte for byte, without tolerance: the redraw from the stored arrangement must agree
    // with the photograph down to its edges and rounding.
    EXPECT_EQ(redrawn.rgba, photo.rgba);
}

TEST_F(ArtCanvasTest, TheTemplatePreviewIsForWeaponsThatSpawnATemplate) {
    auto cw = Editing();
    cw->weapon->weaponType = combat::WeaponType::Multiweapon;
    cw->weapon->prefab.clear();
    // SetUp left the art tab open. Going to another tab and back opens it anew after the type and
    // prefab were changed directly on the weapon.
    ItemCreatorUIManager::instance->SwitchToTab("Basic");
    ItemCreatorUIManager::instance->SwitchToTab("Art");
    EXPECT_FALSE(art->templateToggle->interactable);

    cw->weapon->weaponType = combat::WeaponType::MeleeSlash;
    cw->weapon->prefab = "Weapons/Slash";
    ItemCreatorUIManager::instance->SwitchToTab("Basic");
    ItemCreatorUIManager::instance->SwitchToTab("Art");
    EXPECT_TRUE(art->templateToggle->interactable);
    EXPECT_FALSE(art->templateToggle->isOn());
    art->templateToggle->SetIsOn(true);
    Frame();
    EXPECT_TRUE(Find("TemplatePreviewSlash"));
    EXPECT_FALSE(Find("TemplatePreviewProjectile"));
}

TEST_F(ArtCanvasTest, LoadingAWeaponEditsCopiesOfItsArrangement) {
    auto cw = Editing();
    // SetUp emptied the list, so these two entries are the whole arrangement, stored top first.
    // Position and turn keep their defaults.
    cw->customSpriteDatas->push_back({.Scale = 1.5f, .spriteItemId = "Fire"});
    cw->customSpriteDatas->push_back({.Scale = 2.5f, .spriteItemId = "Stone"});
    art->InitWithCurrentCustomWeapon();
    ASSERT_EQ(art->paletteItems().size(), 2u);
    EXPECT_EQ(Item(0)->customSpriteData.spriteItemId, "Fire");
    Item(0)->customSpriteData.Scale = 4;
    EXPECT_FLOAT_EQ((*cw->customSpriteDatas)[0].Scale, 1.5f) << "the weapon changes only when printed";
    EXPECT_EQ(art->canvasTransform->childCount(), 2) << "the pictures of the previous weapon are gone";
}

}  // namespace

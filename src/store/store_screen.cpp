// The store window: a header with the star balance and the close control, three shelves on the left (each
// a caption, two arrows and five item buttons), and on the right what Wexo wears (skin and two equipment
// slots, the pointer and the run's grey-out) above the display window with its one action button.
// Also the craft scene's panel of what Wexo wears.
#include "store/store_screen.h"

#include <string>

#include "platform/assets/asset_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "shell/main_menu_widgets.h"
#include "store/equipment_button_manager.h"
#include "store/equipment_window.h"
#include "store/store_enable_disable.h"
#include "store/store_manager.h"
#include "store/store_shelves.h"

namespace wexo::store {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;
using widgets::Box;

namespace {

constexpr const char* kPurchaseSound = "event:/Sound Effects/UI/Purchase";
constexpr const char* kRefusedSound = "event:/Sound Effects/UI/Fail";
constexpr int kButtonsPerShelf = 5;
constexpr Vec2 kCard{1840, 1010};
constexpr Vec2 kShelfButton{182, 206};
constexpr float kShelfSpacing = 14;
constexpr Vec2 kArrow{66, 206};
// A shelf takes 56 for the caption, 206 for the button row and a gap of 22. From y 116 the three
// shelves start at 116, 400 and 684, and the last one ends at 968 inside the 1010 high card, so
// taller buttons need a new pitch and perhaps a taller card.
constexpr float kShelfPitch = 284;  // caption + row + gap
// The column runs from x 1190 to 1800, which leaves 40 to the right edge of the card, the same
// margin the shelves keep on the left.
constexpr float kRightColumnX = 1190;
constexpr float kRightColumnWidth = 610;

const Color kButtonFace = Color::Rgb(255, 252, 244);
const Color kWell = Color::Rgb(230, 219, 196);
const Color kWellLine = Color::Rgb(196, 176, 142);
const Color kPriceBand = Color::Rgb(240, 230, 208);
const Color kPriceTag = Color::Rgb(255, 178, 102);
// Alpha 150 of 255 dims a locked item strongly but leaves its icon recognisable; the worn shade
// uses 70 because it is meant as a tint and not as a cover.
const Color kLockedShade = Color::Rgb(54, 50, 72, 150);
const Color kWornShade = Color::Rgb(92, 184, 178, 70);

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// Top-left placement inside a parent: x to the right, y down from the top edge.
GameObject* TopLeft(GameObject* parent, const std::string& name, Vec2 size, float x, float y) {
    // The anchor is the parent's top-left corner and positions count upwards, so a y of 116 is
    // stored as -116. The pivot must be that same corner, or x and y would no longer name the
    // top-left corner of the new box.
    auto* go = Box(parent, name, {0, 1}, size, {x, -y});
    R(go)->pivot = {0, 1};
    return go;
}

// The image ends up on `go` itself, which is why the slots in BuildWornPanel can fetch it again
// with GetComponent and use it as their button's target graphic.
ui::Image* Well(GameObject* go, float radius) {
    auto* image = widgets::Card(go, kWell, radius, false);
    image->outlineColor = kWellLine;
    image->outlineWidth = 3;
    return image;
}

// Pictures lie on top of the clickable face or slot, so they take no raycasts; otherwise a press
// on the icon would not reach the button under it. The sprite is left unset here, and
// preserveAspect keeps items of other proportions from being stretched into the square.
ui::Image* Picture(GameObject* parent, const std::string& name, float inset) {
    auto* image = widgets::Fill(parent, name, inset)->AddComponent<ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Uses the same coordinates as TopLeft with a fixed height of 48. A caller that needs other
// dimensions adjusts the returned label, as the store title does.
ui::Label* Caption(GameObject* parent, const std::string& name, const std::string& text, float x, float y, float width) {
    auto* label = widgets::Text(parent, name, text, theme::kTextBody, theme::kText, TextAnchor::MiddleLeft, {0, 1},
                                {width, 48}, {x, -y});
    R(label->gameObject())->pivot = {0, 1};
    label->bold = true;
    return label;
}

// A shelf button: face, icon, price band, the three status overlays, the owned tick and the price label
// on top of everything.
EquipmentButtonManager* ShelfButton(GameObject* row, const std::string& name, float x) {
    auto* go = TopLeft(row, name, kShelfButton, x, 0);
    auto* face = widgets::Card(go, kButtonFace, theme::kRadius);
    face->outlineColor = kWellLine;
    face->outlineWidth = 3;
    auto* button = go->AddComponent<ui::Button>();
    button->targetGraphic = face;
    // The manager lives on the same object as the button, so the click handler can hold a plain
    // pointer to it. A press does not name an item: the manager decides what to display, which is
    // how one button can serve different items as the shelf scrolls.
    auto* manager = go->AddComponent<EquipmentButtonManager>();
    button->onClick.Subscribe([manager] {
        widgets::PlayClick();
        manager->DisplayInStoreWindow();
    });

    auto* icon = Box(go, "EquipmentImage", {0.5f, 1}, {136, 136}, {0, -10});
    R(icon)->pivot = {0.5f, 1};
    manager->equipmentImage = icon->AddComponent<ui::Image>();
    manager->equipmentImage->preserveAspect = true;
    manager->equipmentImage->raycastTarget = false;

    // The price band, the for-sale tag and the worn tag share one rectangle, 182 - 16 = 166 wide,
    // 48 high and 8 above the bottom edge. Whichever tag is shown therefore covers the band
    // exactly, and the price label sits over the same strip. Move or resize all of them together.
    auto* band = Box(go, "StarCostWindow", {0.5f, 0}, {kShelfButton.x - 16, 48}, {0, 8});
    R(band)->pivot = {0.5f, 0};
    widgets::Card(band, kPriceBand, theme::kRadiusSmall, false)->raycastTarget = false;
    manager->starCostWindow = band;

    // For sale: the price sits on a gold tag.
    auto* forSale = Box(go, "GreyoutUnlocked", {0.5f, 0}, {kShelfButton.x - 16, 48}, {0, 8});
    R(forSale)->pivot = {0.5f, 0};
    widgets::Card(forSale, kPriceTag, theme::kRadiusSmall, false)->raycastTarget = false;
    manager->greyoutUnlocked = forSale;

    // None of the overlays takes raycasts, so locked and worn items can still be pressed and
    // looked at in the display window.
    auto* locked = widgets::Fill(go, "GreyoutLocked");
    widgets::Card(locked, kLockedShade, theme::kRadius, false)->raycastTarget = false;
    widgets::Icon(locked, "LockIcon", "UI/Lock", {0.5f, 0.5f}, {70, 70}, {0, 22});
    manager->greyoutLocked = locked;

    // Worn: a teal wash over the card and a teal tag.
    auto* worn = widgets::Fill(go, "GreyoutEquipped");
    widgets::Card(worn, kWornShade, theme::kRadius, false)->raycastTarget = false;
    auto* wornTag = Box(worn, "WornTag", {0.5f, 0}, {kShelfButton.x - 16, 48}, {0, 8});
    R(wornTag)->pivot = {0.5f, 0};
    widgets::Card(wornTag, theme::kSecondary, theme::kRadiusSmall, false)->raycastTarget = false;
    manager->greyoutEquipped = worn;

    auto* owned = widgets::Icon(go, "OwnedBadge", "Store/Owned", {1, 1}, {44, 44}, {-8, -8});
    R(owned->gameObject())->pivot = {1, 1};
    manager->ownedBadge = owned->gameObject();

    auto* price = widgets::Text(go, "StarCost", "", theme::kTextSmall + 2, theme::kText, TextAnchor::MiddleCenter,
                                {0.5f, 0}, {kShelfButton.x - 24, 48}, {0, 8});
    R(price->gameObject())->pivot = {0.5f, 0};
    price->bold = true;
    price->wordWrap = false;
    manager->starCost = price;

    // A new button starts with no status at all. The overlays are separate objects, so nothing
    // here stops two of them from showing at once; whoever sets a status has to switch the others
    // off.
    for (auto* overlay : {forSale, locked, worn}) overlay->SetActive(false);
    owned->gameObject()->SetActive(false);
    return manager;
}

// `left` picks the icon and nothing else. The direction of the step comes from `onClick`, so the
// two have to be passed in agreement.
ui::Button* ArrowButton(GameObject* row, const std::string& name, float x, bool left, std::function<void()> onClick) {
    auto* button = widgets::MakeButton(row, name, "", theme::kSecondary, {0, 1}, kArrow, {x, 0}, std::move(onClick));
    R(button->gameObject())->pivot = {0, 1};
    widgets::Icon(button->gameObject(), "Arrow", left ? "Store/ArrowLeft" : "Store/ArrowRight", {0.5f, 0.5f}, {56, 56});
    return button;
}

// Carries the finished controls from BuildShelf to BuildStoreWindow, which hands them to the
// StoreManager. It holds plain pointers and owns none of the objects.
struct Shelf {
    std::vector<EquipmentButtonManager*> buttons;
    ui::Button* left = nullptr;
    ui::Button* right = nullptr;
};

// One shelf: its caption, the left arrow, five buttons named <buttonName>_N, the right arrow.
Shelf BuildShelf(GameObject* card, const std::string& name, const std::string& caption, const std::string& buttonName,
                 float top, const std::function<void(int)>& step) {
    Shelf shelf;
    auto* area = TopLeft(card, name, {1120, kShelfPitch}, 40, top);
    Caption(area, name + "Title", caption, 8, 0, 900);
    auto* row = TopLeft(area, name + "Row", {1120, kShelfButton.y}, 0, 56);
    float x = 0;
    // The handlers copy `step`. The parameter refers to a temporary made in BuildStoreWindow's
    // call, which is gone by the time anyone presses an arrow, so capturing it by reference would
    // leave it dangling.
    shelf.left = ArrowButton(row, name + "Left", x, true, [step] { step(-1); });
    x += kArrow.x + kShelfSpacing;
    // The first button starts at 66 + 14 = 80 and each takes 182 + 14 = 196, so the buttons sit at
    // 80, 276, 472, 668 and 864 and the right arrow at 1060. That arrow ends at 1126, or 1166 on
    // the card, 24 short of the right column.
    for (int i = 0; i < kButtonsPerShelf; ++i) {
        // The list must stay in left-to-right order, because the shelf shows its items from the
        // start index along these buttons. With 8 items and 5 buttons the start index can go from
        // 0 to 3; at 4 the last button would have no item.
        shelf.buttons.push_back(ShelfButton(row, buttonName + "_" + std::to_string(i), x));
        x += kShelfButton.x + kShelfSpacing;
    }
    shelf.right = ArrowButton(row, name + "Right", x, false, [step] { step(1); });
    return shelf;
}

// What Wexo wears: the skin, the two equipment slots, the pointer over them and the run's grey-out.
void BuildWornPanel(GameObject* card, StoreManager* store) {
    // Panel and display window stack in the right column: this one covers y 116 to 488, and the
    // window starts at 510. Growing the panel by more than 22 means moving the window as well.
    auto* panel = TopLeft(card, "WornPanel", {kRightColumnWidth, 372}, kRightColumnX, 116);
    auto* back = widgets::Card(panel, theme::kPanelAlt, theme::kRadiusLarge, false);
    back->raycastTarget = false;
    Caption(panel, "WornTitle", "Wexo wears", 28, 16, 400);

    auto* skinSlot = TopLeft(panel, "SkinSlot", {200, 200}, 28, 78);
    Well(skinSlot, theme::kRadiusLarge);
    auto* skinButton = skinSlot->AddComponent<ui::Button>();
    skinButton->targetGraphic = skinSlot->GetComponent<ui::Image>();
    skinButton->onClick.Subscribe([store] {
        widgets::PlayClick();
        store->PressSkinSlotButton();
    });
    store->skinSlot = Picture(skinSlot, "SkinSlotImage", 8);
    auto* skinCaption = widgets::Text(panel, "SkinSlotCaption", "Skin", theme::kTextSmall, theme::kTextMuted,
                                      TextAnchor::MiddleCenter, {0, 1}, {200, 40}, {28, -286});
    R(skinCaption->gameObject())->pivot = {0, 1};

    // The slots start at x 262 and 430 and the second ends at 586 inside the 610 wide panel, so
    // raising numEquipSlots needs a new layout here. A third slot would start at 598.
    for (int i = 0; i < StoreManager::numEquipSlots; ++i) {
        const std::string n = std::to_string(i);
        const float x = 262 + i * 168.0f;
        auto* slot = TopLeft(panel, "EquipmentSlot_" + n, {156, 156}, x, 100);
        Well(slot, theme::kRadiusLarge);
        auto* button = slot->AddComponent<ui::Button>();
        button->targetGraphic = slot->GetComponent<ui::Image>();
        // `i` is captured by value, so each handler keeps its own slot number after the loop has
        // moved on. The same number indexes equipmentSlots, which ties the pressed slot to the
        // picture it changes. Only the caption counts from 1.
        button->onClick.Subscribe([store, i] {
            widgets::PlayClick();
            store->PressEquipSlotButton(i);
        });
        store->equipmentSlots[i] = Picture(slot, "EquipmentSlotImage_" + n, 18);
        auto* caption = widgets::Text(panel, "EquipmentSlotCaption_" + n, "Equipment " + std::to_string(i + 1),
                                      theme::kTextSmall, theme::kTextMuted, TextAnchor::MiddleCenter, {0, 1},
                                      {156, 40}, {x, -286});
        R(caption->gameObject())->pivot = {0, 1};
    }

    // The pointer: bobs above the equipment slots while a slot is to be picked.
    auto* pointer = TopLeft(panel, "EquipPointer", {330, 90}, 262, 8);
    // The hint asks for a press on a slot right below it, so the whole group lets raycasts through
    // and cannot swallow that press while it moves.
    pointer->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    widgets::Icon(pointer, "PointerArrow", "Store/Pointer", {0, 0.5f}, {76, 76}, {0, 0});
    auto* hint = widgets::Text(pointer, "PointerText", "Pick a slot!", theme::kTextBody, theme::kPrimaryDark,
                               TextAnchor::MiddleLeft, {0, 0.5f}, {250, 60}, {84, 0});
    R(hint->gameObject())->pivot = {0, 0.5f};
    hint->bold = true;
    auto* animator = pointer->AddComponent<ui::Animator>();
    // One bool, isPointing, drives both directions, so setting it is enough to fade the hint in or
    // out over 0.15 seconds. The parameter is matched by its text: a changed spelling must be
    // changed in both transitions and wherever the bool is set.
    animator->AddState("Hidden").Add(ui::Tween::AlphaTo(0, 0.15f));
    animator->AddState("Pointing").Add(ui::Tween::AlphaTo(1, 0.15f)).Loop(ui::Tween::Position({0, 0}, {0, -12}, 0.45f));
    animator->AddTransition("Hidden", "Pointing", ui::Condition::IfBool("isPointing", true));
    animator->AddTransition("Pointing", "Hidden", ui::Condition::IfBool("isPointing", false));
    // Matches the Hidden state from the start, so the hint does not flash up before the animator
    // has first run.
    pointer->GetComponent<ui::CanvasGroup>()->alpha = 0;
    store->equipPointerAnimator = animator;

    // During a run the slots are greyed and say why.
    auto* greyout = widgets::Fill(panel, "EquipmentGreyout");
    widgets::Card(greyout, Color::Rgb(90, 84, 76, 150), theme::kRadiusLarge, false)->raycastTarget = false;
    auto* band = Box(greyout, "EquipmentGreyoutBand", {0.5f, 0.5f}, {560, 84}, {0, -10});
    widgets::Card(band, theme::kPanelDark, 42, false)->raycastTarget = false;
    widgets::Icon(band, "LockIcon", "UI/Lock", {0, 0.5f}, {56, 56}, {16, 0})->rectTransform()->pivot = {0, 0.5f};
    auto* why = widgets::Text(band, "EquipmentGreyoutText", "Wexo keeps his gear until the run ends", theme::kTextBody,
                              theme::kTextLight, TextAnchor::MiddleLeft, {0, 0.5f}, {470, 70}, {82, 0});
    R(why->gameObject())->pivot = {0, 0.5f};
    why->bold = true;
    why->wordWrap = false;
    // The sentence has to stay on one line inside 470 units, so the text shrinks, down to 18 at
    // the least, instead of wrapping out of the band.
    why->autoSize = true;
    why->fontSizeMin = 18;
    why->fontSizeMax = theme::kTextBody;
    store->equipmentGreyout = greyout;
}

// The display window: the item's picture, title and text, its action button and the notes under it.
void BuildDisplayWindow(GameObject* card, StoreManager* store) {
    auto* window = TopLeft(card, "DisplayWindow", {kRightColumnWidth, 470}, kRightColumnX, 510);
    auto* back = widgets::Card(window, kButtonFace, theme::kRadiusLarge);
    back->outlineColor = kWellLine;
    back->outlineWidth = 3;
    back->raycastTarget = false;

    auto* imageWell = TopLeft(window, "ItemImageWell", {150, 150}, 26, 22);
    Well(imageWell, theme::kRadiusLarge)->raycastTarget = false;
    store->itemImage = Picture(imageWell, "ItemImage", 12);

    // The item's name has 390 by 150 units beside the picture. Long names shrink from the normal
    // size towards 26; fontSizeMax repeats the starting size so that short names are not blown up
    // to fill the box.
    auto* title = widgets::Text(window, "ItemTitleText", "", theme::kTextTitle * 0.72f, theme::kText,
                                TextAnchor::MiddleLeft, {0, 1}, {390, 150}, {196, -22});
    R(title->gameObject())->pivot = {0, 1};
    title->bold = true;
    title->autoSize = true;
    title->fontSizeMin = 26;
    title->fontSizeMax = theme::kTextTitle * 0.72f;
    store->itemTitleText = title;

    auto* description = widgets::Text(window, "ItemDescriptionText", "", theme::kTextSmall + 2, theme::kText,
                                      TextAnchor::UpperLeft, {0, 1}, {560, 116}, {26, -186});
    R(description->gameObject())->pivot = {0, 1};
    description->autoSize = true;
    description->fontSizeMin = 18;
    description->fontSizeMax = theme::kTextSmall + 2;
    store->itemDescriptionText = description;

    // Notice and button are placed from the bottom edge, the description from the top. The button
    // covers 18 to 122 and the notice 128 to 162, which is 308 from the top of the 470 high
    // window; the description ends at 302. That leaves 6 units on either side of the notice, so
    // none of the three can grow alone.
    auto* notice = widgets::Text(window, "RunActiveNotice", "Not during a run: finish or leave it first.",
                                 theme::kTextSmall, theme::kDanger, TextAnchor::MiddleCenter, {0.5f, 0}, {560, 34},
                                 {0, 128});
    R(notice->gameObject())->pivot = {0.5f, 0};
    notice->bold = true;
    notice->wordWrap = false;
    notice->autoSize = true;
    notice->fontSizeMin = 16;
    notice->fontSizeMax = theme::kTextSmall;
    store->runActiveNotice = notice->gameObject();

    // One button serves buying, claiming, equipping and unequipping. The handler passes no action,
    // and PressItemButton works out what applies to the displayed item. The text "..." only stands
    // until an item is displayed.
    auto* action = widgets::MakeButton(window, "ItemButton", "...", theme::kPrimary, {0.5f, 0}, {380, 104}, {0, 18},
                                       [store] { store->PressItemButton(); }, theme::kTextButton);
    R(action->gameObject())->pivot = {0.5f, 0};
    // The label is looked up by the child name MakeButton gives it and renamed afterwards. If that
    // name changes in the widget code, this lookup has to follow.
    auto* label = action->gameObject()->Find("Text");
    label->name = "ItemButtonText";
    store->itemButtonText = label->GetComponent<ui::Label>();
    store->itemButtonText->lineSpacing = -4;
    // Added after the label, so it dims the text along with the face. It takes no raycasts: a
    // press on the greyed button must still arrive at PressItemButton, or the refused sound could
    // never play.
    auto* greyout = widgets::Fill(action->gameObject(), "ItemButtonGreyout");
    widgets::Card(greyout, Color::Rgb(150, 144, 136, 190), theme::kRadiusLarge, false)->raycastTarget = false;
    store->itemButtonGreyout = greyout;
}

}  // namespace

// Creates the manager and its data first, then the widgets, whose handlers capture the manager,
// and stores each control back into it. Each reference the manager needs is set by the time the
// window is returned, so a new control has to be wired here as well as declared in StoreManager.
GameObject* BuildStoreWindow(GameObject* canvas) {
    // The manager is a sibling of the window under the canvas, not a child, so hiding the window
    // does not deactivate it and the worn items stay available while the store is closed.
    auto* store = GameObject::Create("StoreManager", canvas)->AddComponent<StoreManager>();
    store->purchaseSoundEffect = kPurchaseSound;
    store->refusedSoundEffect = kRefusedSound;
    store->defaultSkin = PlayerSkin::LoadFromResources(std::string(PlayerSkin::DefaultSkin));
    store->itemImageDefault = AssetStore::Get().LoadSprite("UI/Bag");
    StoreShelves shelves = LoadStoreShelves();
    store->equipmentToSell = std::move(shelves.equipmentToSell);
    store->freeSkinsToSell = std::move(shelves.freeSkinsToSell);
    store->paidSkinsToSell = std::move(shelves.paidSkinsToSell);

    auto* window = widgets::Modal(canvas, "StoreWindow", kCard);
    // Sits on the window itself because that is the object being shown and hidden; the card inside
    // never changes its own active flag.
    window->AddComponent<StoreEnableDisable>();
    auto* card = window->Find("Card");

    // Header.
    widgets::Icon(card, "StoreIcon", "UI/Bag", {0, 1}, {76, 76}, {36, -22})->rectTransform()->pivot = {0, 1};
    auto* title = Caption(card, "StoreTitle", "Store", 126, 24, 300);
    // Caption gives body-sized text in a 48 high box, so the larger title font needs the taller
    // box set on the next line.
    title->fontSize = theme::kTextTitle;
    R(title->gameObject())->sizeDelta = {300, 72};
    auto* subtitle = widgets::Text(card, "StoreSubtitle", "Trade your stars for equipment and new looks for Wexo",
                                   theme::kTextBody, theme::kTextMuted, TextAnchor::MiddleLeft, {0, 1}, {880, 72},
                                   {290, -24});
    R(subtitle->gameObject())->pivot = {0, 1};
    subtitle->wordWrap = false;
    subtitle->autoSize = true;
    subtitle->fontSizeMin = 20;
    subtitle->fontSizeMax = theme::kTextBody;
    // Placed from the right edge: 36 margin, 190 for the close button and 24 between them make the
    // 250 offset. A wider close button has to push the balance further left. The radius of 42 is
    // half the height of 84, which rounds the ends fully.
    auto* balance = Box(card, "StarBalance", {1, 1}, {250, 84}, {-250, -18});
    R(balance)->pivot = {1, 1};
    widgets::Card(balance, theme::kPanelDark, 42, false)->raycastTarget = false;
    auto* stars = widgets::Text(balance, "StarsEarnedText", StoreManager::StarAmount(0, true), theme::kTextBody + 6,
                                theme::kAccent, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {236, 80});
    stars->bold = true;
    stars->wordWrap = false;
    store->starsEarnedText = stars;
    // Closing is nothing more than deactivating the window. The objects stay alive, so the shelves
    // and the displayed item are still there when it is shown again.
    auto* close = widgets::MakeButton(card, "StoreCloseButton", "Close", theme::kDanger, {1, 1}, {190, 84}, {-36, -18},
                                      [window] { window->SetActive(false); }, theme::kTextBody);
    R(close->gameObject())->pivot = {1, 1};

    // Shelves: the arrows step one item at a time.
    Shelf equipment = BuildShelf(card, "EquipmentShelf", "Equipment", "EquipmentButton", 116,
                                 [store](int n) { store->TryAddToEquipmentIndex(n); });
    // The captions and the field names run crosswise: the middle shelf, "Skins", works on the
    // freeSkin lists and index, and the bottom one, "Free skins", on the paidSkin ones.
    // LoadStoreShelves fills the lists the same way round, so swapping the names in one place
    // alone would put the items under the wrong caption.
    Shelf skins = BuildShelf(card, "SkinShelf", "Skins", "FreeSkinButton", 116 + kShelfPitch,
                             [store](int n) { store->TryAddToFreeSkinIndex(n); });
    Shelf freeSkins = BuildShelf(card, "FreeSkinShelf", "Free skins", "PaidSkinButton", 116 + 2 * kShelfPitch,
                                 [store](int n) { store->TryAddToPaidSkinIndex(n); });
    // Buttons, arrows and the step handler of a shelf must belong to the same index. Mixing them
    // up would let an arrow scroll one shelf while another shelf's arrows are updated.
    store->equipmentButtons = equipment.buttons;
    store->equipmentSelLeft = equipment.left;
    store->equipmentSelRight = equipment.right;
    store->freeSkinButtons = skins.buttons;
    store->freeSkinsSelLeft = skins.left;
    store->freeSkinsSelRight = skins.right;
    store->paidSkinButtons = freeSkins.buttons;
    store->paidSkinsSelLeft = freeSkins.left;
    store->paidSkinsSelRight = freeSkins.right;

    BuildWornPanel(card, store);
    BuildDisplayWindow(card, store);
    return window;
}

// Only builds the pictures and hands them to the EquipmentWindow component; it needs no
// StoreManager, so it also works in a scene that has no store. Nothing in it takes raycasts, so it
// does not block controls beneath it.
GameObject* BuildEquipmentWindow(GameObject* parent, Vec2 anchor, Vec2 position) {
    auto* panel = Box(parent, "EquipmentWindow", anchor, {286, 104}, position);
    // With pivot and anchor equal, `position` is the gap from the chosen corner or edge. An anchor
    // of {1, 1} with {-20, -20} keeps the panel 20 units inside the top-right corner whatever its
    // size.
    R(panel)->pivot = anchor;
    widgets::Card(panel, Color::Rgb(255, 255, 255, 28), 52, false)->raycastTarget = false;
    auto* window = panel->AddComponent<EquipmentWindow>();
    auto* wexo = Box(panel, "WexoImage", {0, 0.5f}, {100, 100}, {8, 4});
    R(wexo)->pivot = {0, 0.5f};
    window->wexoImage = Picture(wexo, "Picture", 0);
    // The wells start at 116 and 200 and the second ends at 278 of the panel's 286. The pictures
    // are appended in slot order, so equipSlots[i] stands for the same slot as in the
    // StoreManager.
    for (int i = 0; i < StoreManager::numEquipSlots; ++i) {
        auto* well = Box(panel, "EquipSlot_" + std::to_string(i), {0, 0.5f}, {78, 78}, {116 + i * 84.0f, 0});
        R(well)->pivot = {0, 0.5f};
        widgets::Card(well, Color::Rgb(255, 255, 255, 45), 39, false)->raycastTarget = false;
        window->equipSlots.push_back(Picture(well, "EquipSlotImage_" + std::to_string(i), 10));
    }
    return panel;
}

}  // namespace wexo::store

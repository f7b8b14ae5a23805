// "CraftScene": the inventory on the left, the craft board and the equip area with the fight button in the
// middle, the level, the stars, the compendium and the options along the top, the loot bag over the
// inventory, and the layer that dragged pictures float on.
#include <algorithm>
#include <cmath>
#include <string>

#include "combat/item_drop_bag_manager.h"
#include "combat/item_drop_item.h"
#include "compendium/compendium_list_manager.h"
#include "compendium/compendium_panels.h"
#include "crafting/craft_board.h"
#include "crafting/craft_board_view.h"
#include "crafting/craft_drag_object.h"
#include "crafting/craft_drop_manager.h"
#include "crafting/craft_drop_manager_view.h"
#include "crafting/craft_manager.h"
#include "crafting/craft_scene_feedback.h"
#include "crafting/equip_area.h"
#include "crafting/equip_area_view.h"
#include "crafting/game_configs.h"
#include "crafting/hint_button_manager.h"
#include "crafting/inventory_child_item.h"
#include "crafting/inventory_drag_drop.h"
#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "crafting/inventory_view.h"
#include "crafting/recipe_partner_highlight.h"
#include "dialogue/craft_scene_dialogue.h"
#include "platform/assets/asset_store.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/texture.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/theme.h"
#include "progress/player_data.h"
#include "progress/story_level_data.h"
#include "progress/story_run.h"
#include "shell/main_menu_widgets.h"
#include "shell/options_manager.h"
#include "shell/scene_controller.h"
#include "shell/scene_music_switch.h"
#include "shell/scene_registry.h"
#include "shell/scroll_button.h"
#include "store/equipment_bonus.h"
#include "store/store_screen.h"

namespace wexo::crafting {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;
using widgets::Box;

namespace {

constexpr const char* kCraftMusicEvent = "event:/Music/Craft";
constexpr const char* kHintSuccessEvent = "event:/Sound Effects/UI/Hint";
constexpr const char* kHintFailEvent = "event:/Sound Effects/UI/Fail";
constexpr float kHintWidth = 196;
constexpr float kTopBar = 128;
constexpr float kMargin = 24;
constexpr float kInventoryWidth = 624;
constexpr Vec2 kEleCell{140, 150};
constexpr float kBoardHeight = 548;
constexpr float kEquipHeight = 352;
constexpr Vec2 kRegularCell{235, 214};
// Rows 230 apart, as the scroll buttons expect; the gap is wide enough for a bubble's shadow, so a list
// resting on a row shows nothing of the row above.
constexpr float kRowGap = 16;
constexpr float kGridHeight = 2 * (kRegularCell.y + kRowGap) + 10;  // two whole rows and the padding

const Color kBubble = Color::Rgb(255, 252, 244);
const Color kWell = Color::Rgb(230, 219, 196);
const Color kWellLine = Color::Rgb(196, 176, 142);
const Color kButtonDark = Color::Rgb(176, 166, 150);

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// A white chevron drawn in code (the font has no arrow glyphs), pointing up or down, smoothed at the edges.
SpritePtr ChevronSprite(bool up) {
    static SpritePtr cache[2];
    if (cache[up]) return cache[up];
    platform::Image img;
    img.width = img.height = 64;
    img.rgba.assign(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float fy = up ? y : 63 - y;  // rows from the tip
            // Distance to the chevron's two strokes: |x - 32| = 0.9 * (fy - 14), 10 pixels thick.
            float d = std::fabs(std::fabs(x - 31.5f) - 0.9f * (fy - 14)) / 1.35f;
            float inside = fy >= 10 && fy <= 50 ? std::clamp(7.0f - d, 0.0f, 1.0f) : 0.0f;
            if (inside > 0) img.Set(x, y, Color::White().WithAlpha(inside));
        }
    cache[up] = Sprite::Create(Texture::FromImage(img), up ? "ChevronUp" : "ChevronDown", 100);
    return cache[up];
}

ui::Image* Well(GameObject* go, float radius) {
    auto* image = widgets::Card(go, kWell, radius, false);
    image->outlineColor = kWellLine;
    image->outlineWidth = 3;
    return image;
}

// The icon's floating: a gentle bob while the bubble can be dragged.
ui::Animator* FloatingAnimator(GameObject* icon) {
    auto* a = icon->AddComponent<ui::Animator>();
    a->AddState("Idle").Add(ui::Tween::PositionTo({0, 0}, 0.25f));
    a->AddState("Floating").Loop(
        ui::Tween::Position({0, -5}, {0, 6}, 1.3f + Random::Range(0, 0.4f)).WithDelay(Random::Range(0, 0.6f)));
    // The tutorial's pointing: the icon nudges towards the craft board while its flag is on.
    a->AddState("PointFire").Loop(ui::Tween::Position({0, 0}, {28, 8}, 0.45f));
    a->AddState("PointElec").Loop(ui::Tween::Position({0, 0}, {28, 8}, 0.45f));
    a->AddTransition("*", "PointFire", ui::Condition::IfBool("fireToCraftingBoard", true));
    a->AddTransition("*", "PointElec", ui::Condition::IfBool("elecToCraftingBoard", true));
    a->AddTransition("PointFire", "Idle", ui::Condition::IfBool("fireToCraftingBoard", false));
    a->AddTransition("PointElec", "Idle", ui::Condition::IfBool("elecToCraftingBoard", false));
    a->AddTransition("Idle", "Floating", ui::Condition::IfBool("isFloating", true));
    a->AddTransition("Floating", "Idle", ui::Condition::IfBool("isFloating", false));
    return a;
}

// A bubble of the inventory: card, floating icon, short name, amount badge (elements) and the grey-out.
InventoryItemManager* MakeBubble(GameObject* go, Vec2 size, float iconSize, float nameSize) {
    auto* card = widgets::Card(go, kBubble, theme::kRadius);
    card->outlineColor = kWellLine.WithAlpha(0.6f);
    card->outlineWidth = 2;
    auto* im = go->AddComponent<InventoryItemManager>();
    auto* drag = go->AddComponent<InventoryDragDrop>();
    drag->itemManager = im;
    im->itemDragDropScript = drag;

    auto* icon = Box(go, "ItemImage", {0.5f, 1}, {iconSize, iconSize}, {0, -std::max(10.0f, size.y * 0.09f)});
    im->itemImage = icon->AddComponent<ui::Image>();
    im->itemImage->preserveAspect = true;
    im->itemImage->raycastTarget = false;
    im->animator = FloatingAnimator(icon);

    im->itemText = widgets::Text(go, "ItemText", "", nameSize, theme::kText, TextAnchor::MiddleCenter, {0.5f, 0},
                                 {size.x - 12, nameSize * 1.5f}, {0, 8});
    R(im->itemText->gameObject())->pivot = {0.5f, 0};
    im->itemText->wordWrap = false;
    im->itemText->autoSize = true;
    im->itemText->fontSizeMin = 14;
    im->itemText->fontSizeMax = nameSize;

    auto* badge = Box(go, "AmountBadge", {1, 1}, {62, 40}, {-6, -6});
    R(badge)->pivot = {1, 1};
    widgets::Card(badge, theme::kSecondary, 20, false)->raycastTarget = false;
    im->eleAmountText = widgets::Text(badge, "EleAmountText", "", theme::kTextSmall, theme::kTextLight,
                                      TextAnchor::MiddleCenter, {0.5f, 0.5f}, {60, 40});
    im->eleAmountText->bold = true;
    badge->SetActive(false);

    auto* grey = widgets::Fill(go, "GreyOutImage");
    im->greyOutImage = widgets::Card(grey, Color::Rgb(120, 116, 110, 150), theme::kRadius, false);
    im->greyOutImage->raycastTarget = false;
    grey->SetActive(false);
    return im;
}

GameObject* RegularBubbleTemplate(GameObject* parent) {
    auto* go = GameObject::Create("ItemBubble", parent);
    R(go)->sizeDelta = kRegularCell;
    MakeBubble(go, kRegularCell, 124, theme::kTextSmall + 2);
    return go;
}

// The picture that floats under the pointer while a bubble is dragged.
GameObject* DragObjectTemplate(GameObject* parent) {
    auto* go = GameObject::Create("DragObject", parent);
    R(go)->sizeDelta = {150, 150};
    auto* halo = widgets::Card(go, Color::Rgb(255, 252, 244, 200), 75);
    halo->raycastTarget = false;
    auto* icon = widgets::Fill(go, "Icon", 14)->AddComponent<ui::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    return go;
}

// One picked-up item on its way from the loot bag.
GameObject* SendItemTemplate(GameObject* parent) {
    auto* go = GameObject::Create("SendItem", parent);
    R(go)->sizeDelta = {110, 110};
    auto* flying = go->AddComponent<combat::ItemDropItem>();
    flying->itemImage = go->AddComponent<ui::Image>();
    flying->itemImage->preserveAspect = true;
    flying->itemImage->raycastTarget = false;
    return go;
}

// A board half or an equip slot: the slot holds the unit, its picture can be dragged out again.
struct SlotParts {
    InventoryChildItem* slot;
    CraftDragObject* drag;
    ui::Image* image;
};
SlotParts MakeSlotPicture(GameObject* holder, const std::string& dragName, const std::string& imageName,
                          CraftDropManager::DropLocation where, float inset) {
    auto* drag = widgets::Fill(holder, dragName, inset);
    auto* image = widgets::Fill(drag, imageName)->AddComponent<ui::Image>();
    image->preserveAspect = true;
    auto* dragObject = drag->AddComponent<CraftDragObject>();
    dragObject->itemSlotLocation = where;
    return {nullptr, dragObject, image};
}

// ---------------------------------------------------------------------------------------------------------

InventoryManager* BuildInventory(GameObject* canvas, GameObject*& gridOut, InventoryView*& viewOut) {
    auto* panel = GameObject::Create("Inventory", canvas);
    auto* rt = R(panel);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {kInventoryWidth, -(kTopBar + kMargin)};
    rt->anchoredPosition = {kMargin, -kTopBar};
    auto* card = widgets::Card(panel, theme::kPanel, theme::kRadiusLarge);
    card->outlineColor = theme::kOutline.WithAlpha(0.5f);
    card->outlineWidth = 3;
    auto* inv = panel->AddComponent<InventoryManager>();

    auto* title = widgets::Text(panel, "InventoryTitle", "Inventory", theme::kTextTitle * 0.7f, theme::kText,
                                TextAnchor::MiddleLeft, {0, 1}, {400, 60}, {28, -16});
    R(title->gameObject())->pivot = {0, 1};
    title->bold = true;

    // Elements and permanent items: four to a row.
    auto* basics = Box(panel, "BasicItems", {0.5f, 1}, {4 * kEleCell.x + 3 * 12, 2 * kEleCell.y + 12}, {0, -84});
    R(basics)->pivot = {0.5f, 1};
    auto* grid = basics->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = kEleCell;
    grid->spacing = {12, 12};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    auto* view = panel->AddComponent<InventoryView>();
    for (auto id : GameConfigs::ElementIds) {
        auto* go = GameObject::Create("EleBubble" + std::string(id), basics);
        R(go)->sizeDelta = kEleCell;
        inv->eleItemManagers.push_back(MakeBubble(go, kEleCell, 84, theme::kTextSmall));
    }
    for (auto id : GameConfigs::PermaItemIds) {
        auto* go = GameObject::Create("PermaBubble" + std::string(id), basics);
        R(go)->sizeDelta = kEleCell;
        auto* bubble = MakeBubble(go, kEleCell, 84, theme::kTextSmall);
        inv->permaItemManagers.push_back(bubble);
        auto* lock = widgets::Icon(go, "LockIcon", "UI/Lock", {1, 1}, {44, 44}, {-8, -8});
        R(lock->gameObject())->pivot = {1, 1};
        view->locks.push_back({bubble, lock->gameObject()});
    }

    const float listTop = 84 + 2 * kEleCell.y + 12 + 6;
    auto* caption = widgets::Text(panel, "CraftedItemsTitle", "Crafted items", theme::kTextBody, theme::kTextMuted,
                                  TextAnchor::MiddleLeft, {0, 1}, {400, 44}, {30, -listTop});
    R(caption->gameObject())->pivot = {0, 1};

    // The scrolling grid of regular bubbles, two to a row, with the scroll buttons on its right.
    auto* scroll = GameObject::Create("InventoryScrollView", panel);
    auto* srt = R(scroll);
    // Hung from the panel's top; the view cuts its height to whole rows.
    srt->anchorMin = {0, 1};
    srt->anchorMax = {1, 1};
    srt->pivot = {0, 1};
    srt->sizeDelta = {-(24 + 24 + 64 + 12), kGridHeight};
    srt->anchoredPosition = {24, -(listTop + 44)};
    Well(scroll, theme::kRadius)->color = kWell.WithAlpha(0.55f);
    scroll->AddComponent<ui::RectMask2D>();
    auto* content = GameObject::Create("InventoryGrid", scroll);
    auto* crt = R(content);
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    auto* regular = content->AddComponent<ui::GridLayoutGroup>();
    regular->cellSize = kRegularCell;
    regular->spacing = {10, kRowGap};
    regular->padding = {10, 10, 10, 10};
    regular->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    regular->constraintCount = 2;
    regular->childAlignment = TextAnchor::UpperLeft;
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* scrollRect = scroll->AddComponent<ui::ScrollRect>();
    scrollRect->content = crt;
    scrollRect->horizontal = false;
    scrollRect->movementType = ui::ScrollRect::MovementType::Elastic;

    auto* empty = widgets::Text(scroll, "EmptyInventoryText", "Items you craft land here.\nDrag two items onto the board!",
                                theme::kTextBody, theme::kTextMuted, TextAnchor::MiddleCenter, {0.5f, 0.5f},
                                {420, 160});
    view->emptyHint = empty->gameObject();
    view->scrollRect = scrollRect;
    view->viewport = srt;
    view->spaceAbove = listTop + 44;
    view->spaceBelow = 12;
    view->rowPitch = kRegularCell.y + regular->spacing.y;
    view->gridPadding = regular->padding.top;

    inv->inventoryGrid = content;
    gridOut = scroll;
    viewOut = view;
    return inv;
}

// The scroll buttons beside the grid: held, they glide the list; the step grows over the first frames.
void BuildScrollButtons(GameObject* inventoryPanel, ui::ScrollRect* scrollRect) {
    auto* column = GameObject::Create("ScrollButtons", inventoryPanel);
    auto* rt = R(column);
    rt->anchorMin = {1, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->sizeDelta = {64, kGridHeight};  // the grid's height, kept equal by the view
    if (auto* view = inventoryPanel->GetComponent<InventoryView>()) view->sameHeight = rt;
    rt->anchoredPosition = {-24, -(84 + 2 * kEleCell.y + 12 + 6 + 44)};
    auto make = [&](const char* name, bool up) {
        auto* go = Box(column, name, {0.5f, up ? 1.0f : 0.0f}, {64, 120});
        auto* card = widgets::Card(go, theme::kSecondary, theme::kRadius);
        card->outlineColor = Color::Rgb(255, 255, 255, 70);
        card->outlineWidth = 3;
        auto* button = go->AddComponent<shell::ScrollButton>();
        button->targetGraphic = card;
        button->scrollRect = scrollRect;
        button->direction = up ? shell::ScrollDirection::Up : shell::ScrollDirection::Down;
        button->scrollAmount = 14;
        button->scrollAmountScaling = 1;
        auto* icon = Box(go, "Arrow", {0.5f, 0.5f}, {44, 44})->AddComponent<ui::Image>();
        icon->sprite = ChevronSprite(up);
        icon->raycastTarget = false;
    };
    make("ScrollUpButton", true);
    make("ScrollDownButton", false);
}

CraftBoard* BuildCraftBoard(GameObject* area) {
    auto* go = GameObject::Create("CraftBoard", area);
    auto* rt = R(go);
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, kBoardHeight};
    auto* card = widgets::Card(go, theme::kPanel, theme::kRadiusLarge);
    card->outlineColor = theme::kOutline.WithAlpha(0.5f);
    card->outlineWidth = 3;
    auto* board = go->AddComponent<CraftBoard>();

    auto* title = widgets::Text(go, "CraftBoardTitle", "Craft board", theme::kTextBody, theme::kTextMuted,
                                TextAnchor::MiddleLeft, {0, 1}, {400, 50}, {30, -14});
    R(title->gameObject())->pivot = {0, 1};

    const float wellY = 60, well = 260;
    auto half = [&](const char* name, float x, bool left) {
        auto* halfGo = Box(go, name, {0.5f, 0.5f}, {well, well}, {x, wellY});
        Well(halfGo, theme::kRadiusLarge);
        auto* holder = widgets::Fill(halfGo, left ? "ItemLeft" : "ItemRight");
        auto* slot = holder->AddComponent<InventoryChildItem>();
        auto parts = MakeSlotPicture(holder, left ? "DragDropLeft" : "DragDropRight", left ? "ImageLeft" : "ImageRight",
                                     CraftDropManager::DropLocation::CraftBoard, 26);
        parts.drag->inventoryItem = slot;
        parts.drag->gameObject()->SetActive(true);
        parts.image->gameObject()->SetActive(false);
        parts.drag->SetEnabled(false);
        if (left) {
            board->itemLeft = slot, board->dragDropLeft = parts.drag, board->imageLeft = parts.image;
        } else {
            board->itemRight = slot, board->dragDropRight = parts.drag, board->imageRight = parts.image;
        }
    };
    half("CraftAreaLeft", -305, true);
    widgets::Text(go, "PlusSign", "+", theme::kTextTitle * 1.2f, theme::kTextMuted, TextAnchor::MiddleCenter,
                  {0.5f, 0.5f}, {70, 100}, {-140, wellY})->bold = true;
    half("CraftAreaRight", 25, false);
    widgets::Text(go, "EqualsSign", "=", theme::kTextTitle * 1.2f, theme::kTextMuted, TextAnchor::MiddleCenter,
                  {0.5f, 0.5f}, {70, 100}, {190, wellY})->bold = true;

    auto* resultWell = Box(go, "ResultWell", {0.5f, 0.5f}, {210, 210}, {330, wellY});
    auto* resultImage = widgets::Card(resultWell, Color::Rgb(255, 236, 196), 105, false);
    resultImage->outlineColor = theme::kAccent;
    resultImage->outlineWidth = 4;
    resultImage->raycastTarget = false;
    auto* unknown = widgets::Text(resultWell, "UnknownResultMark", "?", theme::kTextTitle * 1.6f, theme::kPrimaryDark,
                                  TextAnchor::MiddleCenter, {0.5f, 0.5f}, {200, 200});
    unknown->bold = true;
    unknown->gameObject()->SetActive(false);
    board->imageResult = widgets::Fill(resultWell, "ImageResult", 30)->AddComponent<ui::Image>();
    board->imageResult->preserveAspect = true;
    board->imageResult->raycastTarget = false;
    board->imageResult->gameObject()->SetActive(false);

    auto* invite = widgets::Text(go, "CraftYourWeaponText", "Drag two items from your inventory onto the board",
                                 theme::kTextBody, theme::kText, TextAnchor::MiddleCenter, {0.5f, 0}, {900, 50},
                                 {0, 146});
    board->craftYourWeaponText = invite->gameObject();

    board->craftButton = widgets::MakeButton(go, "CraftButton", "Craft!", kButtonDark, {0.5f, 0}, {340, 100},
                                             {0, 32}, [] {
                                                 if (CraftBoard::instance) CraftBoard::instance->CraftItemsOnBoard();
                                             }, theme::kTextTitle * 0.8f);
    R(board->craftButton->gameObject())->pivot = {0.5f, 0};
    auto* a = board->craftButton->gameObject()->AddComponent<ui::Animator>();
    a->AddState("Dark").Add(ui::Tween::ColorTo(kButtonDark, 0.2f)).Add(ui::Tween::ScaleTo({1, 1}, 0.2f));
    a->AddState("Lit")
        .Add(ui::Tween::ColorTo(theme::kPrimary, 0.2f))
        .Loop(ui::Tween::Scale({1, 1}, {1.08f, 1.08f}, 0.55f));
    a->AddTransition("*", "Lit", ui::Condition::IfBool("isActive", true));
    a->AddTransition("Lit", "Dark", ui::Condition::IfBool("isActive", false));
    board->craftButtonAnimator = a;

    auto* view = go->AddComponent<CraftBoardView>();
    view->board = board;
    view->unknownResultMark = unknown->gameObject();
    view->resultWell = resultWell;
    return board;
}

EquipArea* BuildEquipArea(GameObject* area) {
    auto* go = GameObject::Create("EquipBoard", area);
    auto* rt = R(go);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, kEquipHeight};
    auto* card = widgets::Card(go, theme::kPanel, theme::kRadiusLarge);
    card->outlineColor = theme::kOutline.WithAlpha(0.5f);
    card->outlineWidth = 3;
    auto* equip = go->AddComponent<EquipArea>();
    auto* view = go->AddComponent<EquipAreaView>();
    view->equipArea = equip;

    auto* title = widgets::Text(go, "EquipBoardTitle", "Weapons for the next fight", theme::kTextBody, theme::kTextMuted,
                                TextAnchor::MiddleLeft, {0, 1}, {700, 50}, {30, -14});
    R(title->gameObject())->pivot = {0, 1};
    title->autoSize = true;
    title->fontSizeMin = 20;
    title->fontSizeMax = theme::kTextBody;

    for (int i = 0; i < EquipArea::kSlots; ++i) {
        const std::string n = std::to_string(i);
        const float slotX = 0.115f + i * 0.215f;
        auto* slotGo = Box(go, "EquipItemSlot_" + n, {slotX, 0.5f}, {190, 190}, {0, 6});
        R(slotGo)->pivot = {0.5f, 0.5f};
        view->slotWells[i] = Well(slotGo, theme::kRadiusLarge);
        auto* slot = slotGo->AddComponent<InventoryChildItem>();
        auto parts = MakeSlotPicture(slotGo, "CraftDragObjects_" + n, "EquipItemImages_" + n,
                                     CraftDropManager::DropLocation::EquipArea, 24);
        parts.drag->inventoryItem = slot;
        equip->currentWeaponItems[i] = slot;
        equip->craftDragObjects[i] = parts.drag;
        equip->equipItemImages[i] = parts.image;
        auto* name = widgets::Text(go, "EquipItemNames_" + n, EquipArea::kEmptyName, theme::kTextSmall, theme::kText,
                                   TextAnchor::MiddleCenter, {slotX, 0.5f}, {220, 44}, {0, -122});
        R(name->gameObject())->pivot = {0.5f, 0.5f};
        name->wordWrap = false;
        name->autoSize = true;
        name->fontSizeMin = 14;
        name->fontSizeMax = theme::kTextSmall;
        equip->equipItemNames[i] = name;
    }

    auto* fight = widgets::MakeButton(go, "FightButton", "Fight!", theme::kDanger, {0.5f, 0.5f}, {300, 160}, {0, -6},
                                      [] {
                                          if (EquipArea::instance) EquipArea::instance->StartFight();
                                      }, theme::kTextTitle);
    auto* frt = R(fight->gameObject());
    frt->anchorMin = {0.69f, 0.5f};
    frt->anchorMax = {0.96f, 0.5f};
    frt->sizeDelta = {0, 160};
    return equip;
}

void BuildTopBar(GameObject* canvas, GameObject* mainArea) {
    auto* record = progress::PlayerData::ActiveData();
    std::string level = "Free crafting";
    if (record) {
        if (auto data = progress::GetCurrentLevelData(*record))
            level = "Level " + std::to_string(record->currentStoryLevelIndex) + ": " + data->levelName;
    }
    auto* levelText = widgets::Text(canvas, "LevelText", level, theme::kTextTitle * 0.8f, theme::kTextLight,
                                    TextAnchor::MiddleLeft, {0, 1}, {720, 90}, {kMargin + 10, -18});
    R(levelText->gameObject())->pivot = {0, 1};
    levelText->bold = true;
    levelText->wordWrap = false;
    levelText->autoSize = true;
    levelText->fontSizeMin = 24;
    levelText->fontSizeMax = theme::kTextTitle * 0.8f;

    auto* stars = Box(canvas, "StarCount", {1, 1}, {220, 84}, {-410, -22});
    R(stars)->pivot = {1, 1};
    widgets::Card(stars, theme::kPanelDark, 42, false)->raycastTarget = false;
    auto* starText = widgets::Text(stars, "StarsEarnedText",
                                   std::to_string(record ? record->starsEarned : 0) + " " +
                                       std::string(GameConfigs::StarIconString),
                                   theme::kTextBody + 4, theme::kAccent, TextAnchor::MiddleCenter, {0.5f, 0.5f},
                                   {210, 80});
    starText->bold = true;

    // The hint button by the star count: a hint costs stars.
    auto* hints = stars->AddComponent<HintButtonManager>();
    hints->starsEarnedText = starText;
    hints->hintSuccessSfx = kHintSuccessEvent;
    hints->hintFailSfx = kHintFailEvent;
    hints->getHintButton = widgets::MakeButton(
        canvas, "GetHintButton", "Hint " + std::to_string(hints->hintCost) + " " + std::string(GameConfigs::StarIconString),
        theme::kPrimary, {1, 1}, {kHintWidth, 84}, {-642, -22}, [hints = Ref<HintButtonManager>(hints)] {
            if (auto* h = hints.get()) h->GetPlayerHint();
        }, theme::kTextBody - 2);
    R(hints->getHintButton->gameObject())->pivot = {1, 1};
    widgets::Icon(hints->getHintButton->gameObject(), "HintIcon", "UI/Hint", {0, 0.5f}, {50, 50}, {14, 0});
    if (auto* caption = hints->getHintButton->gameObject()->Find("Text")) {
        R(caption)->anchoredPosition = {24, 0};
        R(caption)->sizeDelta = {kHintWidth - 20 - 58, 76};
    }

    auto* compendium = widgets::MakeButton(canvas, "CompendiumButton", "", theme::kSecondary, {1, 1}, {116, 96},
                                           {-272, -16}, [] {
                                               if (auto* lists = compendium::CompendiumListManager::instance)
                                                   lists->OpenCompendiumList();
                                           });
    R(compendium->gameObject())->pivot = {1, 1};
    widgets::Icon(compendium->gameObject(), "BookIcon", "UI/Book", {0.5f, 0.5f}, {66, 66});
    (void)mainArea;
}

void BuildCraftScene(Scene&) {
    GameObject::Create("CraftManager")->AddComponent<CraftManager>();

    auto* canvasObject = GameObject::Create("CraftCanvas");
    // The inventory, the board's two wells with the result and the top bar need this much room, and the
    // board above the equip area needs the full reference height.
    canvasObject->AddComponent<ui::Canvas>()->minimumCanvasSize = {1640, 1080};
    auto* background = widgets::Fill(canvasObject, "Background");
    background->AddComponent<ui::Image>()->color = theme::kBackdrop;
    auto* band = Box(canvasObject, "TopBand", {0.5f, 1}, {4000, kTopBar}, {0, 0});
    R(band)->pivot = {0.5f, 1};
    auto* bandImage = band->AddComponent<ui::Image>();
    bandImage->color = theme::kPanelDark;
    bandImage->raycastTarget = false;

    // Everything right of the inventory, board on top and equip area below.
    auto* mainArea = GameObject::Create("MainArea", canvasObject);
    auto* mrt = R(mainArea);
    mrt->anchorMin = {0, 0};
    mrt->anchorMax = {1, 1};
    mrt->pivot = {0, 1};
    mrt->sizeDelta = {-(kInventoryWidth + 3 * kMargin), -(kTopBar + kMargin)};
    mrt->anchoredPosition = {kInventoryWidth + 2 * kMargin, -kTopBar};

    GameObject* scroll = nullptr;
    InventoryView* inventoryView = nullptr;
    auto* inv = BuildInventory(canvasObject, scroll, inventoryView);
    BuildScrollButtons(inv->gameObject(), scroll->GetComponent<ui::ScrollRect>());
    auto* column = GameObject::Create("BoardColumn", mainArea);
    auto* colrt = R(column);
    colrt->anchorMin = {0, 0.5f};
    colrt->anchorMax = {1, 0.5f};
    colrt->sizeDelta = {0, kBoardHeight + kMargin + kEquipHeight};
    BuildCraftBoard(column);
    BuildEquipArea(column);
    BuildTopBar(canvasObject, mainArea);
    store::BuildEquipmentWindow(canvasObject, {1, 1}, {-642 - kHintWidth - 12, -12});  // left of the hint button

    // The loot bag sits on the inventory's top edge; what it brings flies into the bubbles.
    store::ConnectEquipmentToLootBag();
    auto* bagManager = GameObject::Create("ItemDropBagManager", canvasObject)->AddComponent<combat::ItemDropBagManager>();
    auto* bag = widgets::Icon(inv->gameObject(), "ItemDropBag", "UI/Bag", {1, 1}, {110, 110}, {-30, 20});
    R(bag->gameObject())->pivot = {1, 1};
    bagManager->itemDropBag = bag->gameObject();
    for (auto* ele : inv->eleItemManagers)
        bagManager->itemIdTransformDestinations.push_back({ele->gameObject()->name.substr(9), ele->gameObject()});
    for (auto* perma : inv->permaItemManagers)
        bagManager->itemIdTransformDestinations.push_back({perma->gameObject()->name.substr(11), perma->gameObject()});
    bagManager->itemIdTransformDestinations.push_back({"", scroll});

    auto* highlight = canvasObject->AddComponent<DropTargetHighlight>();
    for (const char* name : {"CraftAreaLeft", "CraftAreaRight", "EquipItemSlot_0", "EquipItemSlot_1", "EquipItemSlot_2",
                             "CompendiumButton"})
        if (auto* go = canvasObject->FindDeep(name)) highlight->Add(name, go->GetComponent<ui::Image>());

    canvasObject->AddComponent<RecipePartnerHighlight>();

    // Dragged pictures float on this layer, above the panels (the options window still covers it).
    auto* dragWindow = widgets::Fill(canvasObject, "DragWindow");
    inv->dragWindow = dragWindow;
    bagManager->dragCanvas = dragWindow;
    AddCraftFeedback(dragWindow);

    shell::AddOptionsButton(canvasObject, {1, 1}, {-24, -16});
    // The compendium slides in over the whole screen (the options window still covers it); its page
    // over its lists.
    compendium::BuildCompendiumLists(canvasObject, compendium::CompendiumListManager::CompendiumListMode::CraftScene);
    compendium::BuildCompendiumPage(canvasObject);
    shell::AddOptionsWindow(canvasObject, shell::OptionsScene::CraftScene);
    canvasObject->AddComponent<shell::SceneMusicSwitch>()->sceneMusicEvent = kCraftMusicEvent;
    dialogue::BuildCraftSceneDialogue(canvasObject);
}

}  // namespace

void RegisterCraftTemplates() {
    auto& templates = Engine::Get().templates;
    templates.Register(InventoryManager::kItemBubbleTemplate, RegularBubbleTemplate);
    templates.Register(InventoryDragDrop::kDragObjectTemplate, DragObjectTemplate);
    templates.Register(combat::ItemDropItem::kTemplate, SendItemTemplate);
    compendium::RegisterCompendiumTemplates();
}

}  // namespace wexo::crafting

namespace wexo::shell {

void RegisterCraftScene() {
    crafting::RegisterCraftTemplates();
    platform::Engine::Get().scenes.RegisterScene("CraftScene", crafting::BuildCraftScene);
}

}  // namespace wexo::shell

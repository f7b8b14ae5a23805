/*
 * Builds the dialogue and tutorial layer on a finished craft canvas and hands its parts to the two
 * managers that run it. The helpers each make one piece, such as a nameplate, portrait, pointer or
 * animator, mostly in its hidden state. BuildCraftSceneDialogue then creates the box, the
 * DialogueManager, the continue button and the CraftingTutorialManager, and looks up bubbles,
 * slots and boards by name. It therefore has to run after those objects exist. The animators are
 * driven from elsewhere through the bools and triggers declared here.
 */
#include "dialogue/craft_scene_dialogue.h"

#include <string>
#include <utility>

#include "crafting/inventory_item_manager.h"
#include "crafting/inventory_manager.h"
#include "dialogue/crafting_tutorial_manager.h"
#include "dialogue/dialogue_manager.h"
#include "dialogue/tutorial_item_marker.h"
#include "dialogue/wexo_figure.h"
#include "platform/assets/asset_store.h"
#include "platform/core/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "shell/main_menu_widgets.h"
#include "shell/scene_music_switch.h"

namespace wexo::dialogue {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = wexo::shell::widgets;
using ui::TextAnchor;
using widgets::Box;

namespace {

// The dialogue box lies over the board column, right of the inventory, which stays in view: the
// tutorial's drags start there.
constexpr float kBoxLeft = 672, kBoxMargin = 24, kBoxHeight = 290;
// A portrait starts 20 units in from the box's side and ends at 270, so text inset by 290 clears
// it by 20.
constexpr float kPortrait = 250, kTextInset = 290;

const Color kBlocker = Color::Rgb(20, 22, 40, 80);
const Color kNameplate = theme::kSecondary;

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// Pictures ignore raycasts so that they don't take presses meant for the controls beneath them.
// Without a sprite name the image stays empty, for its owner to fill later.
ui::Image* Picture(GameObject* go, const std::string& sprite = "") {
    auto* image = go->AddComponent<ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    if (!sprite.empty()) image->sprite = AssetStore::Get().LoadSprite(sprite);
    return image;
}

// Callers anchor the plate to the box's top edge with a vertical pivot of 0.5, so half of its 62
// units stand above the box. It starts inactive and with empty text.
GameObject* Nameplate(GameObject* box, const char* name, Vec2 anchor, Vec2 pivot, float x) {
    auto* plate = Box(box, name, anchor, {300, 62}, {x, 0});
    R(plate)->pivot = pivot;
    auto* card = widgets::Card(plate, kNameplate, 31);
    card->raycastTarget = false;
    card->outlineColor = Color::Rgb(255, 255, 255, 110);
    card->outlineWidth = 3;
    auto* text = widgets::Text(plate, "Text", "", theme::kTextBody, theme::kTextLight, TextAnchor::MiddleCenter,
                               {0.5f, 0.5f}, {280, 56});
    text->bold = true;
    // One line only: a long name shrinks from the body size down to 18 instead of wrapping out of
    // the plate.
    text->wordWrap = false;
    text->autoSize = true;
    text->fontSizeMin = 18;
    text->fontSizeMax = theme::kTextBody;
    plate->SetActive(false);
    return plate;
}

ui::Image* Portrait(GameObject* box, const char* name, bool left) {
    // Anchor, pivot and offset all flip with the side, which makes the two portraits mirror
    // images.
    auto* go = Box(box, name, {left ? 0.0f : 1.0f, 0}, {kPortrait, kPortrait}, {left ? 20.0f : -20.0f, 16});
    R(go)->pivot = {left ? 0.0f : 1.0f, 0};
    auto* image = Picture(go);
    image->color = Color::White().WithAlpha(0);  // hidden until a dialogue shows a picture
    return image;
}

// The box slides up and fades in while "isOpen" is set.
ui::Animator* BoxAnimator(GameObject* box) {
    auto* a = box->AddComponent<ui::Animator>();
    a->AddState("Closed").Add(ui::Tween::AlphaTo(0, 0.2f)).Add(ui::Tween::PositionTo({0, -40}, 0.2f));
    a->AddState("Open")
        .Add(ui::Tween::AlphaTo(1, 0.25f))
        .Add(ui::Tween::PositionTo({0, 0}, 0.3f).WithEase(ui::Tween::Ease::Back));
    // "*" matches any state, so the box can open from whichever state it is in, while closing is
    // reached from Open alone.
    a->AddTransition("*", "Open", ui::Condition::IfBool("isOpen", true));
    a->AddTransition("Open", "Closed", ui::Condition::IfBool("isOpen", false));
    return a;
}

// A pointing hand beside a button: hidden, or bobbing towards the button while "isPointing" is set.
ui::Animator* ButtonPointer(GameObject* parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pivot,
                            Vec2 position, Vec2 nudge) {
    auto* go = Box(parent, name, anchor, {100, 100}, position);
    R(go)->pivot = pivot;
    // Transparent from the start, so the hand can't flash up before the Hidden state has run.
    Picture(go, sprite)->color = Color::White().WithAlpha(0);
    auto* a = go->AddComponent<ui::Animator>();
    a->AddState("Hidden").Add(ui::Tween::AlphaTo(0, 0.2f)).Add(ui::Tween::PositionTo({0, 0}, 0.2f));
    a->AddState("Pointing").Add(ui::Tween::AlphaTo(1, 0.2f)).Loop(ui::Tween::Position({0, 0}, nudge, 0.45f));
    a->AddTransition("*", "Pointing", ui::Condition::IfBool("isPointing", true));
    a->AddTransition("Pointing", "Hidden", ui::Condition::IfBool("isPointing", false));
    return a;
}

// Wexo's poses: each trigger plays a little motion, holds the pose a moment and returns to idle.
ui::Animator* WexoAnimator(GameObject* figure) {
    using ui::Tween;
    auto* a = figure->AddComponent<ui::Animator>();
    a->AddState("Idle").Add(Tween::PositionTo({0, 0}, 0.2f)).Loop(Tween::Scale({1, 1}, {1.03f, 0.97f}, 0.9f));
    // Alpha from 1 to 1 changes nothing visible; the tween is there for its duration, which keeps
    // the pose up.
    auto hold = [](float seconds) { return Tween::Alpha(1, 1, seconds); };
    // One hop is a rise of 0.16 s and a fall of 0.2 s. Delays count from the start of the state,
    // so the fall has to wait for the rise as well as for the hop's own delay.
    auto hop = [](float delay, float height) {
        return std::pair{Tween::Position({0, 0}, {0, height}, 0.16f).WithEase(Tween::Ease::Out).WithDelay(delay),
                         Tween::Position({0, height}, {0, 0}, 0.2f).WithDelay(delay + 0.16f)};
    };
    auto [up, down] = hop(0, 46);
    a->AddState("Hop").Add(up).Add(down).Add(Tween::ScaleTo({1, 1}, 0.1f)).Add(hold(1.2f)).Then("Idle");
    auto [up1, down1] = hop(0, 54);
    // The first hop ends at 0.16 + 0.2 = 0.36 s, so a delay of 0.42 leaves a 0.06 s rest on the
    // ground before the second, lower one.
    auto [up2, down2] = hop(0.42f, 40);
    a->AddState("Cheer")
        .Add(up1).Add(down1).Add(up2).Add(down2)
        .Add(Tween::Scale({1, 1}, {1.08f, 1.08f}, 0.3f))
        .Add(hold(2.0f))
        .Then("Idle");
    a->AddState("Wave").Loop(Tween::Scale({1, 1}, {1.04f, 1.0f}, 0.3f)).Add(hold(2.0f)).Then("Idle");
    a->AddState("Think").Add(Tween::ScaleTo({0.97f, 0.97f}, 0.3f)).Add(hold(2.6f)).Then("Idle");
    a->AddState("Surprised")
        .Add(Tween::Scale({1, 1}, {1.15f, 1.15f}, 0.12f).WithEase(Tween::Ease::Out))
        .Add(Tween::Scale({1.15f, 1.15f}, {1, 1}, 0.25f).WithDelay(0.12f))
        .Add(hold(1.6f))
        .Then("Idle");
    a->AddState("Determined").Add(Tween::ScaleTo({1.05f, 1.05f}, 0.2f)).Add(hold(2.0f)).Then("Idle");
    // Trigger and state share one name, so each entry of kPoses needs a state above spelled the
    // same way. Starting from "*" lets a new pose interrupt the one being played.
    for (std::string_view pose : WexoFigure::kPoses)
        a->AddTransition("*", std::string(pose), ui::Condition::OnTrigger(std::string(pose)));
    return a;
}

GameObject* BuildWexoFigure(GameObject* board, ui::Animator*& animatorOut) {
    auto* go = Box(board, "WexoFigure", {0, 0}, {190, 190}, {26, 16});
    R(go)->pivot = {0.15f, 0};  // he squashes and hops from his feet
    auto* figure = go->AddComponent<WexoFigure>();
    figure->image = Picture(go, "Dialogue/Wexo/Neutral");
    // The same animator goes to the figure and, through the reference parameter, to the caller,
    // which stores it in the tutorial manager.
    figure->animator = animatorOut = WexoAnimator(go);
    figure->neutralPose = "Dialogue/Wexo/Neutral";
    // The keys repeat the state names of WexoAnimator; a renamed pose has to change in both
    // places.
    figure->poseSprites = {{"Hop", "Dialogue/Wexo/Happy"},         {"Cheer", "Dialogue/Wexo/Cheer"},
                           {"Wave", "Dialogue/Wexo/Wave"},         {"Think", "Dialogue/Wexo/Thinking"},
                           {"Surprised", "Dialogue/Wexo/Surprised"}, {"Determined", "Dialogue/Wexo/Determined"}};
    return go;
}

// The level the fight button goes to: its picture and name under the button.
void BuildLevelPreview(GameObject* equipBoard, CraftingTutorialManager* tutorial) {
    // The 0.825 anchor is shared with FightButtonPointer, which keeps the preview and the pointing
    // hand on one vertical line.
    auto* row = Box(equipBoard, "LevelPreview", {0.825f, 0}, {330, 70}, {0, 14});
    R(row)->pivot = {0.5f, 0};
    auto* picture = Box(row, "LevelPreviewImage", {0, 0.5f}, {64, 64}, {4, 0});
    // Picture and name are created blank; the tutorial manager receives both so that they can be
    // filled in later.
    tutorial->levelPreviewImage = Picture(picture);
    auto* name = widgets::Text(row, "LevelPreviewText", "", theme::kTextSmall, theme::kText, TextAnchor::MiddleLeft,
                               {0, 0.5f}, {250, 60}, {78, 0});
    name->bold = true;
    name->wordWrap = false;
    name->autoSize = true;
    name->fontSizeMin = 16;
    name->fontSizeMax = theme::kTextSmall;
    tutorial->levelPreviewText = name;
}

// A marker has no graphic: it is a small invisible rectangle that serves as a position.
GameObject* Marker(GameObject* canvas, const char* name, Vec2 anchor) { return Box(canvas, name, anchor, {8, 8}); }

// The hand: its pivot is the fingertip, which follows the drag; the carried picture sits under it.
GameObject* BuildPointerHand(GameObject* canvas, ui::Image*& iconOut) {
    auto* hand = Box(canvas, "PointerTransform", {0.5f, 0.5f}, {8, 8});
    // Created before the finger, so the carried picture is drawn beneath it.
    auto* icon = Box(hand, "PointerIcon", {0.5f, 0.5f}, {92, 92});
    iconOut = Picture(icon);
    iconOut->color = Color::White().WithAlpha(0.75f);
    auto* finger = Box(hand, "PointerHand", {0.5f, 0.5f}, {120, 120});
    // In a 120 unit square this pivot is 50.4 from the left and 108 from the bottom. That point of
    // the drawing lands on the centre of the parent, which is what gets moved.
    R(finger)->pivot = {0.42f, 0.9f};
    Picture(finger, "Dialogue/PointerHand");
    hand->SetActive(false);
    return hand;
}

}  // namespace

void BuildCraftSceneDialogue(GameObject* craftCanvas) {
    // Over everything on the craft canvas (the compendium page too) but under the options window, which
    // stays usable while a dialogue runs.
    auto* layer = widgets::Fill(craftCanvas, "DialogueLayer");
    // Taking the options window's index pushes that window one place further: if it was at 5, the
    // layer becomes 5 and the window 6, drawn later and so on top. Without such a window the layer
    // stays the last child.
    if (auto* options = craftCanvas->Find("OptionsCanvas")) layer->SetSiblingIndex(options->GetSiblingIndex());

    // Creation order in the layer is stacking order. The blocker lies behind the box, the continue
    // button covers both, and the skip button and pointer hand, made last, stay above the continue
    // button.
    auto* blocker = widgets::Fill(layer, "ScreenBlocker");
    blocker->AddComponent<ui::Image>()->color = kBlocker;
    blocker->SetActive(false);

    // The dialogue box.
    auto* box = GameObject::Create("DialogueBox", layer);
    auto* brt = R(box);
    brt->anchorMin = {0, 0};
    brt->anchorMax = {1, 0};
    brt->pivot = {0.5f, 0};
    // With anchors stretched across the width, sizeDelta.x is added to the parent's width. On a
    // canvas 1920 wide the box gets 1920 - 696 = 1224, and its centre moves 324 right of the
    // middle to 1284. It then spans 672 to 1896, which is kBoxLeft on one side and kBoxMargin on
    // the other.
    brt->sizeDelta = {-(kBoxLeft + kBoxMargin), kBoxHeight};
    brt->anchoredPosition = {(kBoxLeft - kBoxMargin) / 2, kBoxMargin};
    auto* group = box->AddComponent<ui::CanvasGroup>();
    // Invisible until the animator's Open state raises the alpha.
    group->alpha = 0;
    group->blocksRaycasts = false;  // presses go to the continue button above it
    auto* card = widgets::Card(box, theme::kPanel, theme::kRadiusLarge);
    card->outlineColor = theme::kOutline.WithAlpha(0.6f);
    card->outlineWidth = 4;
    auto* dialogueAnimator = BoxAnimator(box);

    auto* manager = layer->AddComponent<DialogueManager>();
    // The order matters to users of the list: index 0 is the left portrait and index 1 the right.
    manager->images = {Portrait(box, "PortraitLeft", true), Portrait(box, "PortraitRight", false)};
    auto* text = GameObject::Create("DialogueText", box);
    // Both sides get the full inset, so the text keeps its place whether a portrait shows on the
    // left, the right or both.
    R(text)->Stretch(kTextInset, 46, kTextInset, 40);
    auto* label = text->AddComponent<ui::Label>();
    label->fontSize = theme::kTextBody;
    label->color = theme::kText;
    label->lineSpacing = 4;
    manager->dialogueText = text;
    // Side plates begin 270 units in, level with the inner edge of the portrait; the right one
    // uses the negative offset from the opposite edge.
    manager->nameplateLeft = Nameplate(box, "NameplateLeft", {0, 1}, {0, 0.5f}, kTextInset - 20);
    manager->nameplateCenter = Nameplate(box, "NameplateCenter", {0.5f, 1}, {0.5f, 0.5f}, 0);
    manager->nameplateRight = Nameplate(box, "NameplateRight", {1, 1}, {1, 0.5f}, -(kTextInset - 20));
    manager->dialogues = Dialogue::LoadAll();

    // A press anywhere continues; the arrow in the box's corner says so.
    auto* cont = widgets::Fill(layer, "ContinueButton");
    auto* contImage = cont->AddComponent<ui::Image>();
    // Fully clear but still needed: the image is the graphic that gives the button an area to
    // press, here the whole layer.
    contImage->color = Color::Clear();
    auto* contButton = cont->AddComponent<ui::Button>();
    contButton->targetGraphic = contImage;
    // This handler adds just the click sound; moving the dialogue on is left to the manager, which
    // is given the button below.
    contButton->onClick.Subscribe([] { widgets::PlayClick(); });
    // Measured from the screen corner, since the parent fills the layer: 24 + 290 - 10 = 304 units
    // in from the right and 38 up, near the lower end of the text column. As a child of the button
    // it appears and disappears with it.
    auto* cue = Box(cont, "ContinueCue", {1, 0}, {52, 52}, {-(kBoxMargin + kTextInset - 10), kBoxMargin + 14});
    R(cue)->pivot = {1, 0};
    Picture(cue, "Dialogue/ContinueArrow");
    auto* cueAnimator = cue->AddComponent<ui::Animator>();
    cueAnimator->AddState("Bob").Loop(ui::Tween::Position({0, 0}, {0, -10}, 0.5f));
    cont->SetActive(false);
    manager->continueButton = contButton;
    manager->screenBlocker = blocker;

    auto* tutorial = GameObject::Create("CraftingTutorialManager", layer)->AddComponent<CraftingTutorialManager>();
    tutorial->dialogueManager = manager;
    tutorial->dialogueAnimator = dialogueAnimator;
    // Dialogues are loaded by id once, while the scene is being built, and each is tied by hand to
    // the field the tutorial reads.
    auto load = [](const char* id) { return Dialogue::LoadFromResources(id); };
    tutorial->tdP1 = load("TutorialP1");
    tutorial->tdP2 = load("TutorialP2");
    tutorial->tdP3 = load("TutorialP3");
    tutorial->tdP4 = load("TutorialP4");
    tutorial->tdP5 = load("TutorialP5");
    tutorial->tdP62 = load("TutorialP62");
    tutorial->tdP7 = load("TutorialP7");
    tutorial->tdNotEnoughEquipped = load("TutorialNotEnoughEquipped");
    tutorial->tdInvalidCombo = load("TutorialInvalidCombo");
    tutorial->tdDuplicateCraft = load("TutorialDuplicateCraft");
    tutorial->tdPermaItemForge = load("TutorialPermaItemForge");
    tutorial->tdPermaItemFreezer = load("TutorialPermaItemFreezer");
    tutorial->mdCourierWexoUnlock = load("CourierWexoUnlock");
    tutorial->ftDiscoveredAllItems = load("DiscoveredAllItems");

    // The name is prefix plus id, so "Fire" looks for "EleBubbleFire" anywhere under the canvas. A
    // missing object or component gives null, and the field is then set to null.
    auto bubble = [craftCanvas](const char* id) -> crafting::InventoryItemManager* {
        auto* go = craftCanvas->FindDeep(std::string("EleBubble") + id);
        return go ? go->GetComponent<crafting::InventoryItemManager>() : nullptr;
    };
    tutorial->bubbleManagerFire = bubble("Fire");
    tutorial->bubbleManagerElec = bubble("Electricity");
    tutorial->bubbleManagerAir = bubble("Air");
    tutorial->bubbleManagerWood = bubble("Wood");
    tutorial->bubbleManagerStone = bubble("Stone");
    tutorial->bubbleManagerWater = bubble("Water");

    auto* firstItem = Marker(layer, "FirstInventoryItemTransform", {0, 1});
    // This marker alone carries an item id, taken from the tutorial's own constant so that the two
    // can't drift apart.
    firstItem->AddComponent<TutorialItemMarker>()->itemId = CraftingTutorialManager::kTutorialItemId;
    tutorial->FirstInventoryItemTransform = firstItem;
    tutorial->CompendiumBookTransform = craftCanvas->FindDeep("CompendiumButton");
    // Over the open compendium page: from its middle, far enough right to close it.
    tutorial->CompendiumSwipeTransform1 = Marker(layer, "CompendiumSwipeTransform1", {0.42f, 0.55f});
    tutorial->CompendiumSwipeTransform2 = Marker(layer, "CompendiumSwipeTransform2", {0.78f, 0.55f});
    tutorial->EquipAreaTransform1 = craftCanvas->FindDeep("EquipItemSlot_0");

    // Each board is optional. Without it the pointer and figure or preview that belong on it are
    // not built, and the matching tutorial fields are left as they were.
    if (auto* board = craftCanvas->FindDeep("CraftBoard")) {
        // The nudge follows the sprite's direction: the left-pointing hand bobs 20 units left, the
        // down-pointing one below bobs 18 down.
        tutorial->craftButtonPointer = ButtonPointer(board, "CraftButtonPointer", "Dialogue/PointLeft", {0.5f, 0},
                                                     {0, 0.5f}, {186, 82}, {-20, 0});
        BuildWexoFigure(board, tutorial->wexoAnimator);
    }
    if (auto* equip = craftCanvas->FindDeep("EquipBoard")) {
        tutorial->fightButtonPointer = ButtonPointer(equip, "FightButtonPointer", "Dialogue/PointDown", {0.825f, 0},
                                                     {0.5f, 0}, {0, 252}, {0, -18});
        BuildLevelPreview(equip, tutorial);
    }
    tutorial->sceneMusic = craftCanvas->GetComponent<shell::SceneMusicSwitch>();

    // The bottom edge sits at 24 + 290 + 14 = 328, which is 14 above the box's top at 314. The
    // handler captures the tutorial component, which lives under the same layer as the button.
    auto* skip = widgets::MakeButton(layer, "SkipTutorialButton", "Skip tutorial", theme::kPanelDark, {1, 0},
                                     {240, 58}, {-(kBoxMargin + 20), kBoxMargin + kBoxHeight + 14},
                                     [tutorial] { tutorial->SkipTutorial(); }, theme::kTextSmall);
    R(skip->gameObject())->pivot = {1, 0};
    skip->gameObject()->SetActive(false);
    tutorial->skipTutorialButton = skip->gameObject();

    // Built last so that the hand passes over everything else in the layer; the call also fills
    // pointerIcon through its reference parameter.
    tutorial->pointerTransform = BuildPointerHand(layer, tutorial->pointerIcon);
}

}  // namespace wexo::dialogue

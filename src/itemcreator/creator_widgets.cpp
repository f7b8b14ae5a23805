/*
 * Builds the pieces that the item creator's screens are put together from: cards, captions,
 * buttons, toggles, item slots, modal windows and scrolling lists. The builders create objects
 * under the given parent and, apart from AddTooltip and ViewHeader, return what the caller needs
 * to keep, so no state is held here between calls. Several set the pivot equal to the anchor,
 * which measures a position between matching corners: anchor {1, 1} with {-24, -14} puts the top
 * right corner 24 left of and 14 below the parent's. SmallButton is the base for HoldButton and
 * the header's button, and tooltips go through AddTooltip.
 */
#include "itemcreator/creator_widgets.h"

#include "itemcreator/item_creator_manager.h"
#include "itemcreator/on_hover_tooltip.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"

namespace wexo::itemcreator::creator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

// Makes a card with an optional title. The title covers the strip from 14 to 70 below the top
// edge, so content placed by the caller should start lower. An empty title creates no label and
// leaves that strip free.
GameObject* Section(GameObject* parent, const std::string& name, const std::string& title, Vec2 anchor, Vec2 size,
                    Vec2 position) {
    auto* go = widgets::Box(parent, name, anchor, size, position);
    widgets::RectOf(go)->pivot = anchor;
    auto* card = widgets::Card(go, theme::kPanel, theme::kRadiusLarge);
    card->outlineColor = kCardLine;
    card->outlineWidth = 2;
    if (!title.empty()) {
        // The width leaves 24 on both sides, so a card of 680 gets a title of 632.
        auto* t = widgets::Text(go, "Title", title, theme::kTextBody, theme::kText, TextAnchor::MiddleLeft, {0, 1},
                                {size.x - 48, 56}, {24, -14});
        widgets::RectOf(t->gameObject())->pivot = {0, 1};
        t->bold = true;
        t->wordWrap = false;
    }
    return go;
}

// A font size of zero or less selects the default, kTextSmall - 2, so a caller that does not care
// about the size need not know it.
ui::Label* Caption(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                   Vec2 position, float fontSize) {
    auto* label = widgets::Text(parent, name, text, fontSize > 0 ? fontSize : theme::kTextSmall - 2, theme::kTextMuted,
                                TextAnchor::MiddleLeft, anchor, size, position);
    widgets::RectOf(label->gameObject())->pivot = anchor;
    return label;
}

void AddTooltip(GameObject* element, const std::string& tooltip) {
    // Builders pass their tooltip on unchecked and rely on this test: an empty text adds no
    // component at all.
    if (!element || tooltip.empty()) return;
    element->AddComponent<OnHoverTooltip>()->tooltip = tooltip;
}

ui::Button* SmallButton(GameObject* parent, const std::string& name, const std::string& text, Color color, Vec2 anchor,
                        Vec2 size, Vec2 position, std::function<void()> onClick, const std::string& tooltip) {
    auto* b = widgets::MakeButton(parent, name, text, color, anchor, size, position, std::move(onClick), theme::kTextSmall);
    // Set after the button is made, so the offset is measured from the button's own matching edge
    // or corner and not from its middle.
    widgets::RectOf(b->gameObject())->pivot = anchor;
    AddTooltip(b->gameObject(), tooltip);
    return b;
}

// A button that acts for as long as it is held. Press and release come from pointer events, so the
// normal click handler is left null and does not add a third action.
ui::Button* HoldButton(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                       Vec2 position, std::function<void()> press, std::function<void()> release,
                       const std::string& tooltip) {
    auto* b = SmallButton(parent, name, text, theme::kSecondary, anchor, size, position, nullptr, tooltip);
    auto* trigger = b->gameObject()->AddComponent<ui::EventTrigger>();
    trigger->onPointerDown.Subscribe([press](ui::PointerEventData&) {
        if (press) press();
    });
    // Subscribed to pointer up and to pointer exit, so dragging off the button ends the hold too.
    // The release handler can therefore run twice for one press, or without a press when the
    // pointer merely passes over, and must tolerate both.
    auto up = [release](ui::PointerEventData&) {
        if (release) release();
    };
    trigger->onPointerUp.Subscribe(up);
    trigger->onPointerExit.Subscribe(up);
    return b;
}

ui::Toggle* SmallToggle(GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 size,
                        Vec2 position, std::function<void(bool)> onChanged, const std::string& tooltip) {
    auto* toggle = widgets::MakeToggle(parent, name, caption, anchor, size, position, std::move(onChanged));
    widgets::RectOf(toggle->gameObject())->pivot = anchor;
    // The caption is a child named "Label" made by MakeToggle. Without it the toggle still works
    // and only the styling is skipped.
    if (auto* label = toggle->gameObject()->Find("Label")) {
        auto* text = label->GetComponent<ui::Label>();
        text->fontSize = theme::kTextSmall;
        text->wordWrap = false;
        // The caption stays on one line and shrinks down to 16 to fit the width.
        text->autoSize = true;
        text->fontSizeMin = 16;
        text->fontSizeMax = theme::kTextSmall;
    }
    AddTooltip(toggle->gameObject(), tooltip);
    return toggle;
}

// Builds a pressable well with a picture above a name, and wires it to open the compendium. The
// component is filled in here and returned, so the caller can store it and read the picked item
// from it.
ItemCreatorCompendiumSlot* ItemSlot(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position,
                                    ItemCreatorCompendiumSlot::CompendiumMode mode, const std::string& tooltip) {
    auto* go = widgets::Box(parent, name, anchor, size, position);
    widgets::RectOf(go)->pivot = anchor;
    auto* well = widgets::Card(go, kWell, theme::kRadius, false);
    well->outlineColor = kCardLine;
    well->outlineWidth = 3;
    auto* slot = go->AddComponent<ItemCreatorCompendiumSlot>();
    slot->mode = mode;
    // The largest square that leaves 52 of the height for the name strip and 20 of the width for
    // side margins. A slot of 200 by 180 gives min(128, 180) = 128.
    float icon = std::min(size.y - 52, size.x - 20);
    auto* iconGo = widgets::Box(go, "ItemImage", {0.5f, 1}, {icon, icon}, {0, -10});
    widgets::RectOf(iconGo)->pivot = {0.5f, 1};
    slot->itemImage = iconGo->AddComponent<ui::Image>();
    slot->itemImage->preserveAspect = true;
    // The picture lets the pointer through to the well behind it, which is the graphic the button
    // responds with.
    slot->itemImage->raycastTarget = false;
    // Shows the slot's own text for "empty" until an item is set.
    slot->itemNameTMP = widgets::Text(go, "ItemName", ItemCreatorCompendiumSlot::kEmptyName, theme::kTextSmall - 4,
                                      theme::kText, TextAnchor::MiddleCenter, {0.5f, 0}, {size.x - 12, 38}, {0, 6});
    widgets::RectOf(slot->itemNameTMP->gameObject())->pivot = {0.5f, 0};
    slot->itemNameTMP->wordWrap = false;
    slot->itemNameTMP->autoSize = true;
    slot->itemNameTMP->fontSizeMin = 13;
    slot->itemNameTMP->fontSizeMax = theme::kTextSmall - 4;
    // Item names can come from players, so markup in them is not applied.
    slot->itemNameTMP->richText = false;
    auto* button = go->AddComponent<ui::Button>();
    button->targetGraphic = well;
    Ref<ItemCreatorCompendiumSlot> ref(slot);
    button->onClick.Subscribe([ref] {
        // The button is added here as a bare component instead of through MakeButton, so the click
        // sound is played by hand.
        widgets::PlayClick();
        if (auto* s = ref.get()) s->OpenCompendiumListAndWaitForResult();
    });
    // A slot is never left without a tooltip: an empty one is replaced by a general hint.
    AddTooltip(go, tooltip.empty() ? "Press to pick an item from the compendium." : tooltip);
    return slot;
}

// Builds a notice with an OK button that only hides it, so the same window can be shown again.
// Callers find the labels by the names "Title" and "Message" to change their texts.
GameObject* MessageWindow(GameObject* canvas, const std::string& name, const std::string& title, const std::string& text,
                          const std::string& icon) {
    auto* window = widgets::Modal(canvas, name, {900, 500});
    auto* card = window->Find("Card");
    widgets::Icon(card, "Icon", icon, {0.5f, 1}, {100, 100}, {0, -28});
    auto* t = widgets::Text(card, "Title", title, theme::kTextTitle * 0.8f, theme::kText, TextAnchor::MiddleCenter,
                            {0.5f, 1}, {820, 70}, {0, -140});
    t->bold = true;
    widgets::Text(card, "Message", text, theme::kTextBody - 2, theme::kText, TextAnchor::UpperCenter, {0.5f, 1},
                  {800, 170}, {0, -220});
    // Capturing the raw pointer works because the button sits inside that window and does not
    // outlive it.
    widgets::MakeButton(card, "OkButton", "OK", theme::kPrimary, {0.5f, 0}, {260, 90}, {0, 34},
                        [window] { window->SetActive(false); });
    return window;
}

// Puts the same title and leave button on a view. Only the title object's name and the tooltip
// differ, so a view can explain what leaving means there.
void ViewHeader(GameObject* view, const std::string& titleName, const std::string& leaveTooltip) {
    auto* title = widgets::Text(view, titleName, "Item Creator", theme::kTextTitle, theme::kTextLight, TextAnchor::MiddleLeft,
                                {0, 1}, {900, 90}, {40, -12});
    widgets::RectOf(title->gameObject())->pivot = {0, 1};
    title->bold = true;
    SmallButton(view, "ReturnToMainMenuButton", "Main menu", theme::kPanelDark, {1, 1}, {240, 76}, {-40, -18},
                [] {
                    if (auto* s = ItemCreatorManager::instance) s->ReturnToMainMenu();
                }, leaveTooltip);
}

// Returns the message label, created empty, so the caller can word the question each time before
// showing the window. The window itself has to be looked up by its name.
ui::Label* ConfirmWindow(GameObject* canvas, const std::string& name, const std::string& title,
                         const std::string& confirmName, std::function<void()> onConfirm, const std::string& cancelName,
                         std::function<void()> onCancel) {
    auto* window = widgets::Modal(canvas, name, {900, 460});
    auto* card = window->Find("Card");
    auto* t = widgets::Text(card, "Title", title, theme::kTextTitle * 0.8f, theme::kText, TextAnchor::MiddleCenter,
                            {0.5f, 1}, {820, 80}, {0, -30});
    t->bold = true;
    auto* message = widgets::Text(card, "Message", "", theme::kTextBody - 2, theme::kText, TextAnchor::UpperCenter,
                                  {0.5f, 1}, {800, 170}, {0, -130});
    message->richText = false;  // names are shown as the player typed them
    // The handler is passed on as it is, so confirming does not hide the window; closing it is up
    // to the caller's handler.
    widgets::MakeButton(card, confirmName, "Delete", theme::kDanger, {0.5f, 0}, {260, 90}, {150, 34}, std::move(onConfirm));
    widgets::MakeButton(card, cancelName, "Keep it", theme::kPanelDark, {0.5f, 0}, {260, 90}, {-150, 34},
                        [window, onCancel = std::move(onCancel)] {
                            // Runs before the window is hidden, and may be null when cancelling
                            // needs no more than closing.
                            if (onCancel) onCancel();
                            window->SetActive(false);
                        });
    return message;
}

// Makes a scrolling list and returns its content object, which is where entries belong. One column
// or fewer gives a vertical list that ignores the cell size; two or more give a grid with that
// fixed number of columns.
GameObject* ScrollList(GameObject* parent, const std::string& name, float margin, int columns, Vec2 cell, float spacing) {
    auto* scroll = ui::CreateScrollView(name, parent, false, true);
    widgets::RectOf(scroll->gameObject())->Stretch(margin, margin, margin, margin);
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;
    scroll->gameObject()->GetComponent<ui::Image>()->color = kWell;
    GameObject* content = scroll->content->gameObject();
    if (columns <= 1) {
        auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
        column->spacing = spacing;
        column->padding = {8, 8, 8, 8};
        // Rows are stretched to the list's width but keep their own height, so a row has to set
        // its height itself, as RowBase does.
        column->childControlWidth = true;
        column->childControlHeight = false;
        column->childForceExpandWidth = true;
        column->childForceExpandHeight = false;
    } else {
        auto* grid = content->AddComponent<ui::GridLayoutGroup>();
        // The grid does not adapt cells to the width. Columns times the cell width, plus the
        // spacing between them and 16 of padding, has to fit the list: six columns need six cells,
        // five gaps and 16.
        grid->cellSize = cell;
        grid->spacing = {spacing, spacing};
        grid->padding = {8, 8, 8, 8};
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
    }
    // Lets the content grow with its entries. Without it the content would keep its starting
    // height and entries beyond that could not be scrolled to.
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    return content;
}

}  // namespace wexo::itemcreator::creator

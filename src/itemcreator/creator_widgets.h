#pragma once
// Building blocks of the item creator's screens, on top of the menu widgets: titled cards, item slots,
// message windows, scroll lists, tooltips, held buttons. Builders wire the screens with these.
#include <functional>
#include <string>

#include "itemcreator/item_creator_compendium_slot.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "shell/main_menu_widgets.h"

namespace wexo::platform::ui {
class Button;
class Label;
class ScrollRect;
class Toggle;
}

namespace wexo::itemcreator::creator {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

// Colours of the item creator (the workshop's warm wood around cream cards).
inline constexpr Color kWorkshop = Color::Rgb(52, 48, 74);
inline constexpr Color kCardLine = Color::Rgb(196, 176, 142);
inline constexpr Color kWell = Color::Rgb(236, 226, 204);

// A cream card at a place of its parent, with a bold title at its top when `title` is not empty.
GameObject* Section(GameObject* parent, const std::string& name, const std::string& title, Vec2 anchor, Vec2 size,
                    Vec2 position = {});
// A caption in the small muted style.
platform::ui::Label* Caption(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                             Vec2 size, Vec2 position = {}, float fontSize = 0);
// The item creator's tooltip on an element (OnHoverTooltip).
void AddTooltip(GameObject* element, const std::string& tooltip);
// A small pill button; `tooltip` shows in the tooltip line while hovered.
platform::ui::Button* SmallButton(GameObject* parent, const std::string& name, const std::string& text, Color color,
                                  Vec2 anchor, Vec2 size, Vec2 position, std::function<void()> onClick,
                                  const std::string& tooltip = {});
// A button that acts while held: `press` when it goes down, `release` when it comes up or the pointer leaves.
platform::ui::Button* HoldButton(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                                 Vec2 size, Vec2 position, std::function<void()> press, std::function<void()> release,
                                 const std::string& tooltip = {});
// An item slot: a well with the item's picture and short name that opens the compendium lists when pressed.
ItemCreatorCompendiumSlot* ItemSlot(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position,
                                    ItemCreatorCompendiumSlot::CompendiumMode mode, const std::string& tooltip = {});
// A message window with a title, a text and an OK button ("<name>/Card/OkButton") that closes it.
GameObject* MessageWindow(GameObject* canvas, const std::string& name, const std::string& title, const std::string& text,
                          const std::string& icon = "UI/Hint");
// A check box with a caption in the small text size.
platform::ui::Toggle* SmallToggle(GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                                  Vec2 size, Vec2 position, std::function<void(bool)> onChanged,
                                  const std::string& tooltip = {});
// The title of a view at its top left and the way back to the main menu at its top right
// ("ReturnToMainMenuButton"; the tooltip says what leaving means here).
void ViewHeader(GameObject* view, const std::string& titleName, const std::string& leaveTooltip);
// A window that asks before something that cannot be undone: a title, a message (returned, to be filled in
// when the window opens) and two buttons, `confirmName` ("Delete") and `cancelName` ("Keep it").
platform::ui::Label* ConfirmWindow(GameObject* canvas, const std::string& name, const std::string& title,
                                   const std::string& confirmName, std::function<void()> onConfirm,
                                   const std::string& cancelName, std::function<void()> onCancel);
// A vertical scroll list filling `parent` with margins; the returned content lays its children out in a
// column (`columns` 1) or a grid of cells of `cell` size.
GameObject* ScrollList(GameObject* parent, const std::string& name, float margin, int columns = 1, Vec2 cell = {},
                       float spacing = 12);

}  // namespace wexo::itemcreator::creator

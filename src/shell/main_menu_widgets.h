#pragma once
// Building blocks of the menu-style screens (main menu, options, intro, end screens): rounded cards,
// labels, buttons, toggles, sliders and modal windows in the game's theme. Builders wire scenes with these;
// the behaviours never create interface objects themselves.
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/layout.h"

namespace wexo::platform::ui {
class Button;
class Image;
class Label;
class RectTransform;
class Slider;
class Toggle;
}

namespace wexo::shell::widgets {

using platform::Color;
using platform::GameObject;
using platform::Vec2;

// The object's RectTransform, added when missing.
platform::ui::RectTransform* RectOf(GameObject* go);

// An empty interface object placed at an anchor of its parent (pivot at the anchor).
GameObject* Box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position = {});
// An empty interface object filling its parent with margins.
GameObject* Fill(GameObject* parent, const std::string& name, float margin = 0);

// A rounded card with a soft shadow.
platform::ui::Image* Card(GameObject* go, Color color, float radius, bool shadow = true);

platform::ui::Label* Text(GameObject* parent, const std::string& name, const std::string& text, float size,
                          Color color, platform::ui::TextAnchor alignment, Vec2 anchor, Vec2 boxSize,
                          Vec2 position = {});

// A pill button with a label child "Text"; the click sound plays before `onClick`.
platform::ui::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Color color,
                                 Vec2 anchor, Vec2 size, Vec2 position, std::function<void()> onClick,
                                 float fontSize = 0);

// A check box with its caption to the right; the check mark is the child "Checkmark".
platform::ui::Toggle* MakeToggle(GameObject* parent, const std::string& name, const std::string& caption,
                                 Vec2 anchor, Vec2 size, Vec2 position, std::function<void(bool)> onChanged);

// A horizontal slider of whole numbers: track (the object itself), "Fill" and "Handle" as direct children,
// so the fill's centre stands for half the value.
platform::ui::Slider* MakeSlider(GameObject* parent, const std::string& name, float minValue, float maxValue,
                                 Vec2 anchor, Vec2 size, Vec2 position, std::function<void(float)> onChanged);

// A full-screen window: a dimmed backdrop that swallows the pointer, with a centred card of `size`.
// Returns the window root (inactive when `startHidden`); the card is the child "Card".
GameObject* Modal(GameObject* parent, const std::string& name, Vec2 size, bool startHidden = true);

// An icon from the asset store (preserving its aspect); nothing shown when the picture is missing.
platform::ui::Image* Icon(GameObject* parent, const std::string& name, const std::string& spritePath, Vec2 anchor,
                          Vec2 size, Vec2 position = {});

// The interface sounds.
void PlayClick();
void PlayBack();

}  // namespace wexo::shell::widgets

#pragma once
// Ready-made controls in the game's look, for scene builders: each returns the new object's main component
// (its object carries a RectTransform; place it with rectTransform()->Place or Stretch). Child objects
// are named as noted, so scenes and scenario scripts can find them.
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_entry.h"
#include "platform/ui/toggle.h"

namespace wexo::platform::ui {

class Dropdown;

// An object with a RectTransform (fills its parent until placed).
GameObject* CreateUiObject(const std::string& name, GameObject* parent);
RectTransform* RectTransformOf(GameObject* go);
// A root canvas (add it under nothing, or under a scene root object).
Canvas* CreateCanvas(const std::string& name, GameObject* parent = nullptr, int sortingOrder = 0);
// A rounded cream panel with a soft shadow.
Image* CreatePanel(const std::string& name, GameObject* parent, Color color = theme::kPanel, float radius = theme::kRadiusLarge);
Image* CreateImage(const std::string& name, GameObject* parent, SpritePtr sprite = nullptr, Color color = Color::White());
Label* CreateLabel(const std::string& name, GameObject* parent, const std::string& text, float size = theme::kTextBody,
                   Color color = theme::kText, TextAnchor alignment = TextAnchor::MiddleLeft);
// A rounded button with a centred label (child "Text").
Button* CreateButton(const std::string& name, GameObject* parent, const std::string& text, Color color = theme::kPrimary);
// A check box (child "Background" with "Checkmark") and its label (child "Label").
Toggle* CreateToggle(const std::string& name, GameObject* parent, const std::string& text, bool isOn = false);
// A horizontal slider: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
Slider* CreateSlider(const std::string& name, GameObject* parent, float minValue = 0, float maxValue = 1, float value = 0,
                     bool wholeNumbers = false);
// A one-line entry: "Text Area/Placeholder", "Text Area/Text".
TextEntry* CreateTextEntry(const std::string& name, GameObject* parent, const std::string& placeholder = "");
// A scroll view: "Viewport/Content" (the content is returned through scrollRect->content).
ScrollRect* CreateScrollView(const std::string& name, GameObject* parent, bool horizontal = false, bool vertical = true);
Dropdown* CreateDropdown(const std::string& name, GameObject* parent, const std::vector<std::string>& options = {});

}  // namespace wexo::platform::ui

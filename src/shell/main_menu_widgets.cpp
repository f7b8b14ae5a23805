/*
 * Assembles themed interface objects from a few layers. Box and Fill create a child and position
 * it through RectOf, Card and Text put the visible part on it, and MakeButton, MakeToggle,
 * MakeSlider and Modal combine these into complete controls. Handlers passed by the caller are
 * moved into the control's event, so they live as long as that subscription. No state is kept
 * here: the functions return a pointer to the new component or object, which the caller may go on
 * adjusting.
 */
#include "shell/main_menu_widgets.h"

#include "platform/assets/asset_store.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"
#include "shell/disabled_look.h"

namespace wexo::shell::widgets {

using namespace wexo::platform;
namespace theme = platform::ui::theme;

// Safe to call repeatedly on one object: a later call finds the transform that an earlier one
// added. Builders rely on this when they fetch the rect again to change its pivot or anchors.
ui::RectTransform* RectOf(GameObject* go) {
    if (auto* r = go->GetComponent<ui::RectTransform>()) return r;
    return go->AddComponent<ui::RectTransform>();
}

GameObject* Box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position) {
    auto* go = GameObject::Create(name, parent);
    RectOf(go)->Place(anchor, size, position);
    return go;
}

GameObject* Fill(GameObject* parent, const std::string& name, float margin) {
    auto* go = GameObject::Create(name, parent);
    RectOf(go)->Stretch(margin, margin, margin, margin);
    return go;
}

// Adds a new Image at each call, so call it once per object. Without a shadow the shadow fields
// keep their defaults. The image is returned so that callers can add an outline or stop it taking
// the pointer.
ui::Image* Card(GameObject* go, Color color, float radius, bool shadow) {
    auto* image = go->AddComponent<ui::Image>();
    image->color = color;
    image->cornerRadius = radius;
    if (shadow) {
        image->shadowColor = theme::kShadow;
        image->shadowOffset = {0, theme::kShadowDrop};
    }
    return image;
}

ui::Label* Text(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
                ui::TextAnchor alignment, Vec2 anchor, Vec2 boxSize, Vec2 position) {
    auto* go = Box(parent, name, anchor, boxSize, position);
    auto* label = go->AddComponent<ui::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    return label;
}

// A `fontSize` of zero or less selects the theme's button size. An empty `onClick` is allowed: the
// button then just makes its sound.
ui::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Color color, Vec2 anchor,
                       Vec2 size, Vec2 position, std::function<void()> onClick, float fontSize) {
    auto* go = Box(parent, name, anchor, size, position);
    // Half the height gives fully round ends, and the theme's large radius caps it. A button 96
    // high asks for 48 and gets the smaller of 48 and that cap.
    auto* image = Card(go, color, std::min(size.y * 0.5f, theme::kRadiusLarge));
    image->outlineColor = Color::Rgb(255, 255, 255, 70);
    image->outlineWidth = 3;
    auto* button = go->AddComponent<ui::Button>();
    button->targetGraphic = image;
    // The caption box is 24 narrower and 8 lower than the button, which keeps text off the rounded
    // edge: 340 x 96 leaves 316 x 88.
    auto* label = Text(go, "Text", text, fontSize > 0 ? fontSize : theme::kTextButton, theme::kTextLight,
                       ui::TextAnchor::MiddleCenter, {0.5f, 0.5f}, size - Vec2{24, 8});
    label->bold = true;
    label->wordWrap = false;
    // With wrapping off, a long caption stays on one line and may shrink from the requested size
    // down to 18.
    label->autoSize = true;
    label->fontSizeMin = 18;
    label->fontSizeMax = fontSize > 0 ? fontSize : theme::kTextButton;
    button->onClick.Subscribe([onClick = std::move(onClick)] {
        PlayClick();
        if (onClick) onClick();
    });
    // DisabledLook gets the button, caption and card together, so it has to be added after all
    // three exist.
    auto* look = go->AddComponent<DisabledLook>();
    look->button = button;
    look->caption = label;
    look->card = image;
    return button;
}

ui::Toggle* MakeToggle(GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                       Vec2 size, Vec2 position, std::function<void(bool)> onChanged) {
    auto* go = Box(parent, name, anchor, size, position);
    // The whole row takes the click: a clear hit area under the box and caption.
    auto* hit = go->AddComponent<ui::Image>();
    hit->color = Color::Clear();
    // The box is square, as high as the row but at most 56. In a row of 400 x 60 it is 56, the
    // mark is 38, and the caption starts at 76 and is 324 wide, ending at the row's right edge.
    const float box = std::min(size.y, 56.0f);
    auto* back = Box(go, "Background", {0, 0.5f}, {box, box}, {0, 0});
    RectOf(back)->pivot = {0, 0.5f};
    auto* backImage = Card(back, theme::kTrack, theme::kRadiusSmall, false);
    backImage->outlineColor = theme::kOutline;
    backImage->outlineWidth = 2;
    auto* mark = Box(back, "Checkmark", {0.5f, 0.5f}, {box - 18, box - 18});
    auto* markImage = Card(mark, theme::kSuccess, theme::kRadiusSmall * 0.7f, false);
    auto* label = Text(go, "Label", caption, theme::kTextBody, theme::kText, ui::TextAnchor::MiddleLeft, {0, 0.5f},
                       {size.x - box - 20, size.y}, {box + 20, 0});
    RectOf(label->gameObject())->pivot = {0, 0.5f};
    auto* toggle = go->AddComponent<ui::Toggle>();
    toggle->targetGraphic = backImage;
    toggle->graphic = markImage;
    // The click belongs to the value change, so whatever fires this event makes the sound, not
    // just a pointer press.
    toggle->onValueChanged.Subscribe([onChanged = std::move(onChanged)](bool on) {
        PlayClick();
        if (onChanged) onChanged(on);
    });
    return toggle;
}

ui::Slider* MakeSlider(GameObject* parent, const std::string& name, float minValue, float maxValue, Vec2 anchor,
                       Vec2 size, Vec2 position, std::function<void(float)> onChanged) {
    auto* go = Box(parent, name, anchor, size, position);
    auto* track = Card(go, theme::kTrack, size.y * 0.5f, false);
    auto* fill = GameObject::Create("Fill", go);
    auto* fillRect = RectOf(fill);
    // Anchors from 0 to 0.5 with no extra size make the fill cover the left half of the track
    // exactly. The handle is anchored at the same 0.5, so both agree before a value is set.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {0.5f, 1};
    fillRect->sizeDelta = {0, 0};
    Card(fill, theme::kSecondary, size.y * 0.5f, false)->raycastTarget = false;
    // The knob stands 11 above and below the track. For a track 22 high it is 44 across, and the
    // corner radius of 22 makes it a circle.
    const float knob = size.y + 22;
    auto* handle = GameObject::Create("Handle", go);
    auto* handleRect = RectOf(handle);
    handleRect->anchorMin = {0.5f, 0.5f};
    handleRect->anchorMax = {0.5f, 0.5f};
    handleRect->sizeDelta = {knob, knob};
    auto* handleImage = Card(handle, theme::kPanel, knob * 0.5f, true);
    handleImage->outlineColor = theme::kSecondary;
    handleImage->outlineWidth = 4;
    auto* slider = go->AddComponent<ui::Slider>();
    slider->targetGraphic = handleImage;
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->wholeNumbers = true;
    (void)track;
    // Subscribed last, so setting the range above cannot reach the caller's handler. An empty
    // handler is not subscribed at all, because calling an empty std::function throws.
    if (onChanged) slider->onValueChanged.Subscribe(std::move(onChanged));
    return slider;
}

GameObject* Modal(GameObject* parent, const std::string& name, Vec2 size, bool startHidden) {
    auto* root = Fill(parent, name);
    auto* dim = root->AddComponent<ui::Image>();
    dim->color = Color::Rgb(16, 18, 34, 170);  // a raycast target: clicks behind the window are swallowed
    auto* card = Box(root, "Card", {0.5f, 0.5f}, size);
    auto* image = Card(card, theme::kPanel, theme::kRadiusLarge);
    image->outlineColor = theme::kOutline;
    image->outlineWidth = 3;
    // The root is switched off rather than the card, so the dimmed backdrop disappears too and
    // stops catching clicks.
    if (startHidden) root->SetActive(false);
    return root;
}

ui::Image* Icon(GameObject* parent, const std::string& name, const std::string& spritePath, Vec2 anchor, Vec2 size,
                Vec2 position) {
    auto* go = Box(parent, name, anchor, size, position);
    auto* image = go->AddComponent<ui::Image>();
    image->sprite = AssetStore::Get().LoadSprite(spritePath);
    image->preserveAspect = true;
    image->raycastTarget = false;
    // An Image without a sprite still draws its colour, as the cards do, so a missing picture has
    // to be made transparent or it would show as a plain rectangle. The object keeps its size and
    // place.
    if (!image->sprite) image->color = Color::Clear();
    return image;
}

void PlayClick() { audio::Audio().PlayOneShot("event:/Sound Effects/UI/Click"); }
void PlayBack() { audio::Audio().PlayOneShot("event:/Sound Effects/UI/Back"); }

}  // namespace wexo::shell::widgets

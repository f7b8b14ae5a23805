/*
 * Builds ready-made controls in code as small trees of game objects with components, anchors and
 * theme colours. CreateUiObject gives the bare object that stretches over its parent; the larger
 * controls then fix their own size, build parts with CreatePanel, CreateImage and CreateLabel, and
 * wire them into the control component that is returned. Sizes are starting values that callers
 * can change afterwards. Where a starting value depends on the wiring, as in CreateSlider, it is
 * set last.
 */
#include "platform/ui/ui_factory.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/dropdown.h"

namespace wexo::platform::ui {

namespace {

// A small downward triangle for dropdowns, smoothed by supersampling.
SpritePtr ArrowSprite() {
    static SpritePtr arrow;
    // Built on the first call and then shared by later dropdowns.
    if (arrow) return arrow;
    const int w = 40, h = 26;
    platform::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int in = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    // The half width shrinks from 20 at the top to 0 at the bottom; halfway down,
                    // at py = 13, it is 10, so the triangle covers x from 10 to 30.
                    float half = (w / 2.0f) * (1 - py / h);
                    in += std::fabs(px - w / 2.0f) <= half;
                }
            // Alpha is the share of the 16 samples inside the triangle: 8 hits give 0.5. Pixels
            // without a hit keep the zeros they were filled with.
            if (in) img.Set(x, y, Color{1, 1, 1, in / 16.0f});
        }
    arrow = Sprite::Create(Texture::FromImage(img), "DropdownArrow");
    return arrow;
}

}  // namespace

GameObject* CreateUiObject(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // The default is to fill the parent; callers that want another layout overwrite it.
    rt->Stretch();
    return go;
}

RectTransform* RectTransformOf(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

Canvas* CreateCanvas(const std::string& name, GameObject* parent, int sortingOrder) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    auto* c = go->AddComponent<Canvas>();
    c->sorting = sortingOrder;
    return c;
}

Image* CreatePanel(const std::string& name, GameObject* parent, Color color, float radius) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    // Panels get a shadow by default; flat parts such as the slider track clear shadowColor
    // afterwards.
    img->shadowColor = theme::kShadow;
    img->shadowOffset = {0, theme::kShadowDrop};
    return img;
}

Image* CreateImage(const std::string& name, GameObject* parent, SpritePtr sprite, Color color) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    // Tests the member, since the sprite parameter has been moved from by now.
    img->preserveAspect = img->sprite != nullptr;
    return img;
}

Label* CreateLabel(const std::string& name, GameObject* parent, const std::string& text, float size, Color color,
                   TextAnchor alignment) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    auto* l = go->AddComponent<Label>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->alignment = alignment;
    return l;
}

Button* CreateButton(const std::string& name, GameObject* parent, const std::string& text, Color color) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {320, 96});
    auto* bg = go->AddComponent<Image>();
    bg->color = color;
    bg->cornerRadius = theme::kRadius;
    bg->shadowColor = theme::kShadow;
    bg->shadowOffset = {0, theme::kShadowDrop};
    auto* b = go->AddComponent<Button>();
    b->targetGraphic = bg;
    auto* l = CreateLabel("Text", go, text, theme::kTextButton, theme::kTextLight, TextAnchor::MiddleCenter);
    l->bold = true;
    l->rectTransform()->Stretch(16, 4, 16, 4);
    return b;
}

Toggle* CreateToggle(const std::string& name, GameObject* parent, const std::string& text, bool isOn) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {420, 64});
    // A transparent hit area over the whole row, so the label is clickable too.
    auto* hit = go->AddComponent<Image>();
    hit->color = Color::Clear();
    auto* t = go->AddComponent<Toggle>();
    auto* box = CreatePanel("Background", go, Color::White(), theme::kRadiusSmall);
    box->outlineColor = theme::kTrack;
    box->outlineWidth = 3;
    box->shadowColor = Color::Clear();
    box->rectTransform()->Place({0, 0.5f}, {56, 56}, {4, 0});
    // With the pivot on its left edge the box spans 4 to 60 from the row's left; the label's
    // margin of 76 leaves a gap of 16.
    box->rectTransform()->pivot = {0, 0.5f};
    auto* check = CreatePanel("Checkmark", box->gameObject(), theme::kSuccess, 7);
    check->shadowColor = Color::Clear();
    check->rectTransform()->Stretch(10, 10, 10, 10);
    auto* l = CreateLabel("Label", go, text, theme::kTextBody, theme::kText, TextAnchor::MiddleLeft);
    l->rectTransform()->Stretch(76, 0, 0, 0);
    // State tints go to the visible box; on the clear hit image they would not show.
    t->targetGraphic = box;
    t->graphic = check;
    t->SetIsOnWithoutNotify(isOn);
    // Needed for false: isOn_ already starts false, so the setter returns before ShowGraphic and
    // does not hide the check mark.
    check->SetEnabled(isOn);
    return t;
}

Slider* CreateSlider(const std::string& name, GameObject* parent, float minValue, float maxValue, float value, bool whole) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {480, 48});
    auto* hit = go->AddComponent<Image>();
    hit->color = Color::Clear();
    auto* s = go->AddComponent<Slider>();
    auto* track = CreatePanel("Background", go, theme::kTrack, 9);
    track->shadowColor = Color::Clear();
    track->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->rectTransform()->sizeDelta = {0, 18};
    // Track and fill let the pointer through, so presses there can reach the slider's clear hit
    // image.
    track->raycastTarget = false;
    GameObject* fillArea = CreateUiObject("Fill Area", go);
    fillArea->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f});
    fillArea->GetComponent<RectTransform>()->sizeDelta = {0, 18};
    auto* fill = CreatePanel("Fill", fillArea, theme::kPrimary, 9);
    fill->shadowColor = Color::Clear();
    fill->raycastTarget = false;
    // Zero width at the left, full height. In the default direction UpdateVisuals changes only the
    // x anchors, so these y anchors stay; with sizeDelta at zero the anchors alone set the size.
    fill->rectTransform()->anchorMin = {0, 0};
    fill->rectTransform()->anchorMax = {0, 1};
    fill->rectTransform()->sizeDelta = {0, 0};
    GameObject* slide = CreateUiObject("Handle Slide Area", go);
    // Half the handle's width of 48 on each side, so the handle stays within the slider at both
    // ends. ValueAtScreenPoint measures along this area, as the handle's parent, so a press in the
    // outer 24 units gives the end value.
    slide->GetComponent<RectTransform>()->Stretch(24, 0, 24, 0);
    auto* handle = CreatePanel("Handle", slide, Color::White(), 24);
    handle->outlineColor = theme::kPrimaryDark;
    handle->outlineWidth = 3;
    handle->rectTransform()->anchorMin = {0, 0};
    handle->rectTransform()->anchorMax = {0, 1};
    handle->rectTransform()->sizeDelta = {48, 0};
    s->targetGraphic = handle;
    s->fillRect = fill->rectTransform();
    s->handleRect = handle->rectTransform();
    // Range and rounding must precede the value, which is clamped on entry: with the default range
    // of 0 to 1, a value of 50 would be stored as 1. The fill and handle are wired earlier so that
    // the same call positions them.
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->wholeNumbers = whole;
    s->SetValueWithoutNotify(value);
    return s;
}

TextEntry* CreateTextEntry(const std::string& name, GameObject* parent, const std::string& placeholder) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {520, 80});
    auto* bg = go->AddComponent<Image>();
    bg->color = Color::White();
    bg->cornerRadius = theme::kRadiusSmall;
    bg->outlineColor = theme::kTrack;
    bg->outlineWidth = 3;
    auto* e = go->AddComponent<TextEntry>();
    GameObject* area = CreateUiObject("Text Area", go);
    // TextEntry scrolls its label within this parent and takes the visible width from it: 520 less
    // 20 on each side is 480. The mask hides text shifted outside.
    area->GetComponent<RectTransform>()->Stretch(20, 6, 20, 6);
    area->AddComponent<RectMask2D>();
    auto* ph = CreateLabel("Placeholder", area, placeholder, theme::kTextBody, theme::kTextMuted, TextAnchor::MiddleLeft);
    ph->italic = true;
    ph->wordWrap = false;
    // Left alignment matters: TextEntry measures caret positions from the label's left edge.
    auto* text = CreateLabel("Text", area, "", theme::kTextBody, theme::kText, TextAnchor::MiddleLeft);
    text->wordWrap = false;
    text->richText = false;
    e->targetGraphic = bg;
    e->textComponent = text;
    e->placeholder = ph;
    return e;
}

ScrollRect* CreateScrollView(const std::string& name, GameObject* parent, bool horizontal, bool vertical) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {480, 400});
    auto* bg = go->AddComponent<Image>();
    bg->color = theme::kPanelAlt;
    bg->cornerRadius = theme::kRadius;
    auto* sr = go->AddComponent<ScrollRect>();
    GameObject* viewport = CreateUiObject("Viewport", go);
    viewport->GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    viewport->AddComponent<RectMask2D>();
    auto* vpImage = viewport->AddComponent<Image>();
    vpImage->color = Color::Clear();  // catches drags between rows
    GameObject* content = CreateUiObject("Content", viewport);
    auto* crt = content->GetComponent<RectTransform>();
    // Content that scrolls along one axis fills the viewport across it and is pinned at its start,
    // top or left, so growing it extends it down or to the right.
    if (vertical && !horizontal) {
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {0, 400};
        crt->anchoredPosition = {0, 0};
    } else if (horizontal && !vertical) {
        crt->anchorMin = {0, 0};
        crt->anchorMax = {0, 1};
        crt->pivot = {0, 0.5f};
        crt->sizeDelta = {600, 0};
        crt->anchoredPosition = {0, 0};
    } else {
        // Both axes or neither: a fixed block anchored at the top left corner, with no stretching.
        crt->Place({0, 1}, {600, 600});
    }
    sr->content = crt;
    sr->viewport = viewport->GetComponent<RectTransform>();
    sr->horizontal = horizontal;
    sr->vertical = vertical;
    return sr;
}

Dropdown* CreateDropdown(const std::string& name, GameObject* parent, const std::vector<std::string>& options) {
    Engine::BuildScope build;
    GameObject* go = CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {440, 76});
    auto* bg = go->AddComponent<Image>();
    bg->color = Color::White();
    bg->cornerRadius = theme::kRadiusSmall;
    bg->outlineColor = theme::kTrack;
    bg->outlineWidth = 3;
    auto* d = go->AddComponent<Dropdown>();
    auto* icon = CreateImage("Icon", go);
    icon->rectTransform()->Place({0, 0.5f}, {52, 52}, {14, 0});
    icon->raycastTarget = false;
    icon->SetEnabled(false);
    auto* caption = CreateLabel("Label", go, "", theme::kTextBody, theme::kText, TextAnchor::MiddleLeft);
    caption->wordWrap = false;
    // Longer captions are cut to the 354 units left between the margins of 22 and 64; the wider
    // right one keeps the text clear of the arrow.
    caption->overflow = Label::Overflow::Truncate;
    caption->rectTransform()->Stretch(22, 4, 64, 4);
    auto* arrow = CreateImage("Arrow", go, ArrowSprite(), theme::kPrimary);
    arrow->rectTransform()->Place({1, 0.5f}, {28, 18}, {-22, 0});
    arrow->raycastTarget = false;
    // Caption and icon are wired before the options go in, so AddOptions can already reach them.
    d->targetGraphic = bg;
    d->captionText = caption;
    d->captionImage = icon;
    d->AddOptions(options);
    return d;
}

}  // namespace wexo::platform::ui

/*
 * Builds the small box that shows one running status effect and registers its builder under a
 * template name, so boxes can be spawned by that name. MakeBox assembles the backdrop, the timer
 * and the picture, then stores references to them in the box's manager component. The picture's
 * sprite and the timer's fill amount keep their defaults here.
 */
#include "combat/status_effect_box_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace wexo::combat {

using namespace wexo::platform;

// Each reference is tested on its own, so a partly wired box is handled too.
void StatusEffectBoxManager::SetLocalScale() {
    if (statusEffectBox) statusEffectBox->localScale = {1, 1};
    if (statusEffectIndicatorImg) statusEffectIndicatorImg->gameObject()->localScale = {1, 1};
}

namespace {

constexpr float kBoxSize = 34;  // canvas units of the enemy's health bar canvas

// The inset is the same on all four sides: in the 34-unit box, 2 leaves a 30-unit square and 4
// leaves 26.
ui::Image* FilledImage(const char* name, GameObject* parent, Color color, float inset) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<ui::RectTransform>()->Stretch(inset, inset, inset, inset);
    auto* image = go->AddComponent<ui::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

GameObject* MakeBox(GameObject* parent) {
    auto* go = GameObject::Create(kStatusEffectBoxTemplate, parent);
    go->AddComponent<ui::RectTransform>()->Place({0, 0.5f}, {kBoxSize, kBoxSize});
    auto* element = go->AddComponent<ui::LayoutElement>();
    // Repeats the placed size as the preferred size, so a layout group sizing its children by
    // preference keeps the box square.
    element->preferredWidth = element->preferredHeight = kBoxSize;
    auto* back = go->AddComponent<ui::Image>();
    back->color = Color::Rgb(24, 22, 40, 200);
    back->cornerRadius = 7;
    back->raycastTarget = false;
    auto* box = go->AddComponent<StatusEffectBoxManager>();
    box->statusEffectBox = go;
    // The time left: a light curtain that shrinks from the top as the effect runs out.
    ui::Image* timer = FilledImage("StatusEffectBoxImg", go, Color::Rgb(255, 255, 255, 110), 2);
    timer->cornerRadius = 6;
    timer->type = ui::Image::Type::Filled;
    timer->fillMethod = ui::Image::FillMethod::Vertical;
    box->statusEffectBoxImg = timer;
    ui::Image* picture = FilledImage("StatusEffectIndicatorImg", go, Color::White(), 4);
    picture->preserveAspect = true;
    box->statusEffectIndicatorImg = picture;
    return go;
}

}  // namespace

void RegisterStatusEffectBoxTemplate() {
    auto& templates = Engine::Get().templates;
    if (!templates.Has(kStatusEffectBoxTemplate)) templates.Register(kStatusEffectBoxTemplate, MakeBox);
}

}  // namespace wexo::combat

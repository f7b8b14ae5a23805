#include "crafting/craft_scene_feedback.h"

#include "crafting/craft_refusal_notice.h"
#include "crafting/item_tooltip.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "shell/main_menu_widgets.h"

namespace wexo::crafting {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;

namespace {

void BuildRefusalNotice(GameObject* layer) {
    auto* pill = widgets::Box(layer, "CraftRefusalNotice", {0.5f, 0.5f}, {880, 92});
    auto* back = widgets::Card(pill, Color::Rgb(58, 46, 70, 235), 46);
    back->outlineColor = theme::kDanger;
    back->outlineWidth = 3;
    back->raycastTarget = false;
    auto* label = widgets::Text(pill, "CraftRefusalText", "", theme::kTextBody, theme::kTextLight,
                                ui::TextAnchor::MiddleCenter, {0.5f, 0.5f}, {840, 84});
    label->autoSize = true;
    label->fontSizeMin = 18;
    label->fontSizeMax = theme::kTextBody;
    auto* notice = layer->AddComponent<CraftRefusalNotice>();
    notice->notice = pill;
    notice->text = label;
    notice->fade = pill->AddComponent<ui::CanvasGroup>();
    notice->fade->blocksRaycasts = false;
    pill->SetActive(false);
}

void BuildItemTooltip(GameObject* layer) {
    auto* card = widgets::Box(layer, "ItemTooltip", {0.5f, 0.5f}, {560, 250});
    auto* back = widgets::Card(card, theme::kPanel, theme::kRadius);
    back->outlineColor = theme::kOutline;
    back->outlineWidth = 3;
    back->raycastTarget = false;
    auto* name = widgets::Text(card, "ItemTooltipName", "", theme::kTextBody + 4, theme::kText,
                               ui::TextAnchor::UpperLeft, {0.5f, 1}, {520, 50}, {0, -16});
    name->bold = true;
    name->wordWrap = false;
    name->autoSize = true;
    name->fontSizeMin = 20;
    name->fontSizeMax = theme::kTextBody + 4;
    auto* text = widgets::Text(card, "ItemTooltipText", "", theme::kTextSmall, theme::kTextMuted,
                               ui::TextAnchor::UpperLeft, {0.5f, 1}, {520, 170}, {0, -70});
    text->autoSize = true;
    text->fontSizeMin = 14;
    text->fontSizeMax = theme::kTextSmall;
    auto* tooltip = layer->AddComponent<ItemTooltip>();
    tooltip->card = card;
    tooltip->nameText = name;
    tooltip->descriptionText = text;
    card->SetActive(false);
}

}  // namespace

void AddCraftFeedback(GameObject* layer) {
    BuildItemTooltip(layer);
    BuildRefusalNotice(layer);
}

}  // namespace wexo::crafting

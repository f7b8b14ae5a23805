/*
 * Keeps a selected index into options, mirrors it in the caption, and shows the options in a list
 * built anew by each Show and destroyed by Hide. The list hangs under the outermost canvas rather
 * than under the control, so list_ is what ties the two together. Choosing an item goes through
 * its toggle to SetValue and then Hide; a click outside the panel reaches the blocker, which just
 * hides the list.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_factory.h"

namespace wexo::platform::ui {

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list lives outside this object's subtree, so it would stay on screen if it were not
    // closed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Set(int index, bool notify) {
    // -1 selects nothing (a value no option matches); other indices are clamped to the options.
    int clamped = index == -1 ? -1 : options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = clamped != value_;
    value_ = clamped;
    // Value and caption are updated before the event, so listeners see the new state; setting the
    // same index again raises none.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to the first index without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? &options[value_] : nullptr;
    if (Label* l = captionText.get()) {
        l->text = o ? o->text : "";
        bool withImage = o && o->image && captionImage.get();
        if (auto* rt = l->rectTransform()) rt->Stretch(withImage ? 80 : 22, 4, 64, 4);
    }
    if (Image* img = captionImage.get()) {
        img->sprite = o ? o->image : nullptr;
        img->preserveAspect = true;
        img->SetEnabled(o && o->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get()) Destroy(l);
    list_.reset();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = Canvas::Of(gameObject());
    RectTransform* own = RectOf(gameObject());
    if (!canvas || !own) return;
    // screenRect and scaleFactor come from the last layout, so it is brought up to date before
    // they are used.
    canvas->UpdateLayout();
    Engine::BuildScope build;
    GameObject* root = canvas->gameObject();
    RectTransform* rootRt = RectOf(root);
    // Everything the open list needs lives under one object at the top of the canvas.
    GameObject* holder = CreateUiObject(gameObject()->name + " List", root);
    list_ = holder;
    // Catches clicks outside the panel. It has to be created before the panel, because later
    // children lie on top and it would otherwise cover the items.
    auto* blocker = CreateImage("Blocker", holder, nullptr, Color::Clear());
    blocker->rectTransform()->Stretch();
    auto* close = blocker->gameObject()->AddComponent<Button>();
    Ref<Dropdown> self(this);
    close->onClick.Subscribe([self] {
        if (self) self->Hide();
    });

    Rect screen = own->screenRect();
    float scale = canvas->scaleFactor();
    // Screen y grows downward, so the bottom edge is at y + h.
    Vec2 bottomLeft = rootRt ? rootRt->ScreenToLocal({screen.x, screen.y + screen.h}) : Vec2{};
    Vec2 topLeft = rootRt ? rootRt->ScreenToLocal({screen.x, screen.y}) : Vec2{};
    float width = screen.w / scale;
    int shown = std::min(static_cast<int>(options.size()), std::max(1, visibleItems));
    // Ten options of height 50 with visibleItems 5 give 5 * 50 + 16 = 266.
    float height = shown * itemHeight + 16;
    // Below the control when it fits, otherwise above it.
    bool below = bottomLeft.y - height >= 0 || topLeft.y + height > canvas->canvasSize().y;
    auto* panel = CreatePanel("Dropdown List", holder, Color::White(), theme::kRadiusSmall);
    panel->outlineColor = theme::kTrack;
    panel->outlineWidth = 3;
    auto* prt = panel->rectTransform();
    prt->anchorMin = prt->anchorMax = {0, 0};
    // Opening down pins the panel's top edge 4 units under the control; opening up pins its bottom
    // edge 4 units over it. When neither side has room it opens down.
    prt->pivot = {0, below ? 1.0f : 0.0f};
    prt->sizeDelta = {width, height};
    prt->anchoredPosition = below ? Vec2{bottomLeft.x, bottomLeft.y - 4} : Vec2{topLeft.x, topLeft.y + 4};

    auto* scroll = CreateScrollView("Scroll", panel->gameObject(), false, true);
    scroll->gameObject()->GetComponent<RectTransform>()->Stretch();
    scroll->gameObject()->GetComponent<Image>()->color = Color::Clear();
    scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* content = scroll->content->gameObject();
    auto* vlg = content->AddComponent<VerticalLayoutGroup>();
    vlg->childControlWidth = true;
    // Items keep the itemHeight set on them below, and the fitter then sizes the content to hold
    // them all.
    vlg->childControlHeight = false;
    vlg->childForceExpandHeight = false;
    auto* fit = content->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const OptionData& o = options[i];
        GameObject* item = CreateUiObject("Item " + std::to_string(i) + ": " + o.text, content);
        item->GetComponent<RectTransform>()->sizeDelta = {0, itemHeight};
        auto* bg = item->AddComponent<Image>();
        bg->color = i == value_ ? theme::kPanelAlt : Color::White();
        bg->cornerRadius = 8;
        auto* t = item->AddComponent<Toggle>();
        t->targetGraphic = bg;
        t->SetIsOnWithoutNotify(i == value_);
        float left = 18;
        if (o.image) {
            auto* icon = CreateImage("Item Image", item, o.image);
            icon->rectTransform()->Place({0, 0.5f}, {itemHeight - 14, itemHeight - 14}, {12, 0});
            icon->raycastTarget = false;
            left = itemHeight + 8;
        }
        auto* label = CreateLabel("Item Label", item, o.text, theme::kTextBody, theme::kText, TextAnchor::MiddleLeft);
        label->wordWrap = false;
        label->overflow = Label::Overflow::Truncate;
        label->rectTransform()->Stretch(left, 0, 12, 0);
        // The bool is ignored, since either flip of the toggle means the item was picked. The
        // index is captured by value because the loop variable is gone by then.
        t->onValueChanged.Subscribe([self, i](bool) {
            if (!self) return;
            self->SetValue(i);
            self->Hide();
        });
    }
    // Open with the selected option in view.
    float contentHeight = options.size() * itemHeight;
    float viewHeight = height - 16;
    if (contentHeight > viewHeight) {
        // Centres the selected item but stays within the scroll range: index 10 of 20 at height 50
        // in a view of 250 gives 500 - 100 = 400, and index 0 gives -100, raised to 0.
        float top = std::clamp(value_ * itemHeight - (viewHeight - itemHeight) * 0.5f, 0.0f, contentHeight - viewHeight);
        scroll->content->anchoredPosition.y = top;
    }
    onListShown.Invoke(holder);
}

}  // namespace wexo::platform::ui

// Field rows built from authored field sets: a caption on the left and the field's control on the right
// (a text entry, a dropdown, a dropdown with a play button, or a slider with its value box).
#include <string>

#include "itemcreator/creator_widgets.h"
#include "itemcreator/custom_item_audio_dropdown_field.h"
#include "itemcreator/custom_item_dropdown_field.h"
#include "itemcreator/custom_item_slider_field.h"
#include "itemcreator/custom_item_text_field.h"
#include "itemcreator/dropdown_autoscroller.h"
#include "itemcreator/field_set.h"
#include "itemcreator/item_creator_views.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/log.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_entry.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_factory.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

// Two of these and the gap of 16 make 1204, which fits the 1236 wide fields area of
// BuildFieldWindow.
constexpr Vec2 kWindowCell{594, 82};
constexpr float kCaptionWidth = 200;
constexpr float kControlHeight = 66;
constexpr float kValueWidth = 150;

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// The control's box: the right part of the row.
void PlaceControl(GameObject* control, float width, float right = 0) {
    // Anchor and pivot are both the middle of the right edge, so `right` is the free space between
    // the control and the end of the row: 0 puts it flush, 110 leaves room for the play button.
    R(control)->Place({1, 0.5f}, {width, kControlHeight}, {-right, 0});
    R(control)->pivot = {1, 0.5f};
}

// Used by choice and sound rows alike; a sound row passes a smaller width and a right inset to
// make room for its button.
ui::Dropdown* Dropdown(GameObject* row, const std::vector<DropdownOption>& options, float width, float right = 0) {
    auto* d = ui::CreateDropdown("Input", row);
    PlaceControl(d->gameObject(), width, right);
    d->captionText->fontSize = theme::kTextSmall;
    // Six items of 58 come to 348, the height of the items in view at once.
    d->itemHeight = 58;
    d->visibleItems = 6;
    ShowOptions(d, options);
    DropdownAutoscroller::AttachTo(d->gameObject());
    return d;
}

// Serves both as the wide entry of a text row and as the narrow value box of a number row, which
// is why name and width come from the caller.
ui::TextEntry* Entry(GameObject* row, const std::string& name, float width, float right = 0) {
    auto* e = ui::CreateTextEntry(name, row);
    PlaceControl(e->gameObject(), width, right);
    if (auto* t = e->textComponent.get()) t->fontSize = theme::kTextSmall;
    // The placeholder is held as a more general type, so the cast picks out the case where it is a
    // label; anything else keeps its own size.
    if (auto* p = dynamic_cast<ui::Label*>(e->placeholder.get())) p->fontSize = theme::kTextSmall;
    return e;
}

// Makes the part all kinds share: the named row, its caption and its tooltip. The name "Field_"
// plus the property is relied on elsewhere, as the effect editor finds its rows by it.
GameObject* Row(GameObject* content, const FieldEntry& entry, Vec2 cell) {
    auto* row = ui::CreateUiObject("Field_" + entry.property, content);
    R(row)->sizeDelta = cell;
    row->AddComponent<ui::LayoutElement>()->preferredHeight = cell.y;
    row->AddComponent<ui::Image>()->color = Color::Clear();  // the whole row shows its tooltip
    auto* caption = widgets::Text(row, "Caption", entry.label, theme::kTextSmall, theme::kText, TextAnchor::MiddleLeft,
                                  {0, 0.5f}, {kCaptionWidth, cell.y}, {8, 0});
    R(caption->gameObject())->pivot = {0, 0.5f};
    caption->wordWrap = true;
    // A long caption wraps in its 200 wide column and then shrinks, down to size 16 at the least,
    // instead of running into the control.
    caption->autoSize = true;
    caption->fontSizeMin = 16;
    caption->fontSizeMax = theme::kTextSmall;
    creator::AddTooltip(row, entry.tooltip);
    return row;
}

// Adds to the row the component that edits the property, then builds the control and hands it to
// that component. The entries come from LoadFieldSet, so their kind and property have been checked
// already.
void BuildRow(GameObject* content, const FieldEntry& entry, Rigidbody2D* previewBody, Vec2 cell) {
    GameObject* row = Row(content, entry, cell);
    // What the caption leaves, less a gap of 20: 594 - 200 - 20 = 374 in a tab window, 574 - 200 -
    // 20 = 354 in the effect editor.
    const float controlWidth = cell.x - kCaptionWidth - 20;
    switch (entry.kind) {
    case FieldEntry::Kind::Text: {
        auto* field = row->AddComponent<CustomItemTextField>();
        field->propertyName = entry.property;
        field->tooltip = entry.tooltip;
        field->inputField = Entry(row, "Input", controlWidth);
        field->inputField->characterLimit = entry.characterLimit;
        break;
    }
    case FieldEntry::Kind::Choice: {
        auto* field = row->AddComponent<CustomItemDropdownField>();
        field->propertyName = entry.property;
        field->tooltip = entry.tooltip;
        // The component and the dropdown get the same list in the same order, so a position in one
        // means the same option in the other.
        field->dropdownOptions = entry.options;
        field->inputField = Dropdown(row, entry.options, controlWidth);
        break;
    }
    case FieldEntry::Kind::Sound: {
        auto* field = row->AddComponent<CustomItemAudioDropdownField>();
        field->propertyName = entry.property;
        field->tooltip = entry.tooltip;
        field->dropdownOptions = entry.options;
        // May be null: the effect editor passes no body, and the scene has none when the lab has
        // no hero.
        field->rb2d = previewBody;
        // The 110 is the 100 wide play button and a gap of 10. In a tab window the dropdown is
        // thus 374 - 110 = 264 wide.
        field->inputField = Dropdown(row, entry.options, controlWidth - 110, 110);
        // The handler keeps a Ref and not the bare pointer, so a press after the field is gone
        // finds null and does nothing.
        Ref<CustomItemAudioDropdownField> ref(field);
        auto* play = creator::SmallButton(row, "PlayButton", "Play", theme::kSecondary, {1, 0.5f}, {100, kControlHeight},
                                          {0, 0}, [ref] {
                                              if (auto* f = ref.get()) f->PlaySound();
                                          }, "Hear the sound again.");
        (void)play;
        break;
    }
    case FieldEntry::Kind::Number: {
        auto* field = row->AddComponent<CustomItemSliderField>();
        field->target = entry.target;
        field->propertyName = entry.property;
        field->tooltip = entry.tooltip;
        // The authored range, curve and divisor go to the component, while the slider below is
        // created with a plain 0 to 1.
        field->minValue = entry.minValue;
        field->maxValue = entry.maxValue;
        field->sliderToValueExponent = entry.exponent;
        field->sliderToValueDivisor = entry.divisor;
        field->valueFormat = entry.format;
        field->valueSuffix = entry.suffix;
        // With a control width of 374 the slider gets 374 - 150 - 34 = 190. It ends 174 from the
        // right, 24 before the 150 wide value box, and starts 364 from the right, which leaves the
        // last 10 free towards the caption.
        const float sliderWidth = controlWidth - kValueWidth - 34;
        auto* slider = widgets::MakeSlider(row, "Slider", 0, 1, {1, 0.5f}, {sliderWidth, 22}, {-(kValueWidth + 24), 0}, nullptr);
        R(slider->gameObject())->pivot = {1, 0.5f};
        slider->wholeNumbers = entry.wholeNumbers;
        field->inputField = slider;
        field->valueTextField = Entry(row, "ValueText", kValueWidth);
        // Plain text, because a number-only box would refuse the letters a value suffix can hold.
        field->valueTextField->contentType = ui::TextEntry::ContentType::Standard;
        break;
    }
    }
}

}  // namespace

// Entries that were dropped are logged as warnings and the remaining rows are still built. If the
// set itself cannot be read, an error is logged and the content stays empty.
void BuildFieldRows(GameObject* content, const std::string& fieldSet, Rigidbody2D* previewBody, Vec2 cell) {
    std::vector<std::string> problems;
    auto set = LoadFieldSet("ItemCreator/Fields/" + fieldSet, &problems);
    for (const auto& p : problems) LogWarning(p);
    if (!set) {
        LogError(set.error());
        return;
    }
    for (const auto& entry : set->fields) BuildRow(content, entry, previewBody, cell);
}

// Gives back a window even when the field set cannot be read: the title is then the window's name
// and the list has no rows. The caller can put the result among its tabs either way.
GameObject* BuildFieldWindow(GameObject* windowsArea, const std::string& windowName, const std::string& fieldSet,
                             Rigidbody2D* previewBody) {
    Engine::BuildScope build;
    auto* window = widgets::Fill(windowsArea, windowName);
    // Read here just for the title and the note. BuildFieldRows reads the same set again and logs
    // its problems, so no problem list is passed here and each problem is logged once.
    auto set = LoadFieldSet("ItemCreator/Fields/" + fieldSet);
    auto* card = creator::Section(window, "Card", set ? set->title : windowName, {0.5f, 0.5f}, {1260, 764});
    if (set && !set->note.empty()) {
        auto* note = creator::Caption(card, "Note", set->note, {1, 1}, {760, 56}, {-24, -14});
        note->alignment = TextAnchor::MiddleRight;
        note->italic = true;
    }
    auto* area = widgets::Box(card, "FieldsArea", {0.5f, 0}, {1236, 672}, {0, 12});
    R(area)->pivot = {0.5f, 0};
    GameObject* content = creator::ScrollList(area, "Viewport", 0, 2, kWindowCell, 16);
    BuildFieldRows(content, fieldSet, previewBody, kWindowCell);
    // Hidden only after its rows are in place; the tab stays closed until something activates it.
    window->SetActive(false);
    return window;
}

}  // namespace wexo::itemcreator

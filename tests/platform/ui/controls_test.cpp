/*
 * Drives buttons, toggles, sliders, dropdowns and text entries through simulated input and
 * compares their state, visuals and notifications with expected values. Input is queued first and
 * takes effect when frames run, so a check on pointer or key results comes after a Frame, Click or
 * Drag. Handlers subscribed at the start of a test collect what the control reports into local
 * counters or lists, which separates changes that notify from silent ones. Calls made straight on
 * a control, such as setting a slider's value, are checked without a frame in between.
 */
#include "platform/services/services.h"
#include "platform/ui/dropdown.h"
#include "ui_fixture.h"

namespace wexo::platform::ui::testing {
namespace {

TEST_F(UiTest, ButtonClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
    auto* button = CreateButton("Play", root(), "Play");
    auto* other = CreateButton("Other", root(), "Other");
    // Both buttons are created the same way, so one is moved 300 units off to give the drag below
    // a separate release target.
    other->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, 300};
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Frame();
    Click(button->gameObject());
    EXPECT_EQ(clicks, 1);
    // Pressed here, released on another button: no click on either.
    Drag(CenterOf(button->gameObject()), CenterOf(other->gameObject()));
    EXPECT_EQ(clicks, 1);
    // Clicking the label inside the button counts for the button.
    Click(button->gameObject()->Find("Text"));
    EXPECT_EQ(clicks, 2);
    button->interactable = false;
    Click(button->gameObject());
    EXPECT_EQ(clicks, 2);
    button->interactable = true;
    // The button's own flag is true again here, so the refused click is due to the group alone:
    // both flags must allow interaction.
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click(button->gameObject());
    EXPECT_EQ(clicks, 2);
    group->interactable = true;
    Click(button->gameObject());
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, ButtonTintFollowsPointerState) {
    auto* button = CreateButton("Play", root(), "Play");
    // With no fade the tint reaches its target within one frame; a longer fade could leave a
    // blended colour at the checks below.
    button->colors.fadeDuration = 0;
    Graphic* g = button->targetGraphic.get();
    Frame();
    EXPECT_EQ(g->tint(), button->colors.normalColor);
    Input::SimulatePointerMove(CenterOf(button->gameObject()));
    Frame();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(g->tint(), button->colors.highlightedColor);
    Input::SimulatePointerDown(CenterOf(button->gameObject()));
    Frame();
    EXPECT_EQ(g->tint(), button->colors.pressedColor);
    // Released in the corner, away from the button, so the state falls back to Normal and not to
    // Highlighted.
    Input::SimulatePointerUp({5, 5});
    Frame();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    button->interactable = false;
    Frame();
    EXPECT_EQ(g->tint(), button->colors.disabledColor);
}

TEST_F(UiTest, ToggleFlipsAndRadioGroupsKeepOneOn) {
    auto* t = CreateToggle("Skip", root(), "Skip", false);
    std::vector<bool> seen;
    t->onValueChanged.Subscribe([&](bool v) { seen.push_back(v); });
    Frame();
    // Starting from off, two clicks report true and then false, and the check mark graphic ends up
    // disabled.
    Click(t->gameObject());
    Click(t->gameObject());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t->graphic->enabled());
    // The silent setter still updates the graphic; it just leaves the two recorded notifications
    // as they were.
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(t->graphic->enabled());

    auto* group = root()->AddComponent<ToggleGroup>();
    auto* a = CreateToggle("A", root(), "A", true);
    auto* b = CreateToggle("B", root(), "B", false);
    // The toggles join with one on and one off. Turning b on must then switch a off through the
    // group, without a being touched directly.
    a->group = group;
    b->group = group;
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    b->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
}

TEST_F(UiTest, SliderValueArithmetic) {
    auto* s = CreateSlider("Volume", root(), 0, 100, 50, true);
    std::vector<float> seen;
    s->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    // Values round to whole numbers (42.4 to 42, 42.6 to 43), clamp to 0..100, and NaN ends at the
    // minimum, 0.
    struct Case {
        float set, expected;
    } cases[] = {{42.4f, 42}, {42.6f, 43}, {-5, 0}, {250, 100}, {NAN, 0}};
    // Starting at 50, each case lands on a value that differs from the one before it, so five sets
    // give exactly five notifications.
    for (auto& c : cases) {
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{42, 43, 0, 100, 0}));
    s->SetValueWithoutNotify(70);
    EXPECT_EQ(seen.size(), 5u);
    // 70 on a 0..100 range is 0.7. The fill's right anchor and the handle's left anchor follow it
    // even though the set was silent.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.7f);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.7f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0.7f);

    auto* fine = CreateSlider("Fine", root(), -1, 1, 0, false);
    // A quarter of the way from -1 to 1 is -1 + 0.25 * 2 = -0.5. The last creation argument is
    // false here, so the fraction is not rounded away.
    fine->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(fine->value(), -0.5f);
}

TEST_F(UiTest, SliderFollowsThePointerAlongItsTrack) {
    auto* s = CreateSlider("Volume", root(), 0, 100, 0, true);
    Frame();
    // The handle travels the track inside 24-unit margins: measure the ends from the slide area.
    Rect track = *ScreenRectOf(s->gameObject()->Find("Handle Slide Area"));
    Vec2 left{track.x, track.Center().y}, quarter{track.x + track.w * 0.25f, track.Center().y};
    Drag(left, quarter);
    EXPECT_FLOAT_EQ(s->value(), 25);
    Vec2 past{track.x + track.w + 10, track.Center().y};  // past the track's end clamps
    // A press without any movement already sets the value: the handle jumps to the pointer and
    // stops at 100.
    Input::SimulatePointerDown(past);
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 100);
    Input::SimulatePointerUp(past);
    Frame();
    // The same drag gave 25 earlier, so staying at 100 shows that the disabled slider ignored it.
    s->interactable = false;
    Drag(left, quarter);
    EXPECT_FLOAT_EQ(s->value(), 100);
}

// Scenes make their canvas on a bare object; the open list must still sit right under its control.
TEST_F(UiTest, DropdownListOpensUnderItsControlOnEveryKindOfCanvas) {
    GameObject* bare = GameObject::Create("BareCanvas");
    bare->AddComponent<Canvas>();
    for (GameObject* parent : {root(), bare}) {
        auto* d = CreateDropdown("Fruit", parent, {"Apple", "Banana", "Cherry"});
        d->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {300, 60}, {200, 150});
        Frame();
        Click(d->gameObject());
        ASSERT_TRUE(d->IsExpanded()) << parent->name;
        // The list is measured one frame after it opened, once its layout has been brought up to
        // date.
        Frame();
        Rect control = *ScreenRectOf(d->gameObject());
        Rect list = *ScreenRectOf(d->listObject()->FindDeep("Dropdown List"));
        EXPECT_NEAR(list.x, control.x, 1) << parent->name;
        // Screen y grows downwards, so the list's top should meet the control's bottom edge. The
        // tolerance of 8 leaves room for a small gap, while x and width must match within 1.
        EXPECT_NEAR(list.y, control.y + control.h, 8) << parent->name;
        EXPECT_NEAR(list.w, control.w, 1) << parent->name;
        // Both dropdowns use the same placement, so the first is closed and switched off before
        // the second one is clicked.
        d->Hide();
        d->gameObject()->SetActive(false);
    }
}

TEST_F(UiTest, DropdownOpensPicksAndCloses) {
    auto* d = CreateDropdown("Fruit", root(), {"Apple", "Banana", "Cherry", "Durian", "Elder", "Fig", "Grape"});
    // Moved up by 300, which leaves room for the list that opens below the control.
    d->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, 300};
    std::vector<int> seen;
    d->onValueChanged.Subscribe([&](int v) { seen.push_back(v); });
    Frame();
    EXPECT_EQ(d->captionText->text, "Apple");
    Click(d->gameObject());
    ASSERT_TRUE(d->IsExpanded());
    // Items are named by zero-based index and text, so Cherry, the third option, is item 2.
    GameObject* item = d->listObject()->FindDeep("Item 2: Cherry");
    ASSERT_NE(item, nullptr);
    Click(item);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(d->captionText->text, "Cherry");
    EXPECT_EQ(seen, (std::vector<int>{2}));

    // Clicking beside the list closes it and changes nothing.
    Click(d->gameObject());
    ASSERT_TRUE(d->IsExpanded());
    Click(Vec2{5, 5});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(seen.size(), 1u);

    // Seven options in a five-row list: the list scrolls and the last one can be reached.
    Click(d->gameObject());
    auto* scroll = d->listObject()->GetComponentInChildren<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Position 0 is the bottom of the list. The frame that follows applies the scroll before the
    // click looks up where the last item now lies.
    scroll->SetVerticalNormalizedPosition(0);
    Frame();
    Click(d->listObject()->FindDeep("Item 6: Grape"));
    EXPECT_EQ(d->value(), 6);

    // Indices out of range clamp to the nearest option: with seven options 99 becomes 6, and -3
    // becomes 0.
    d->SetValue(99);
    EXPECT_EQ(d->value(), 6);
    d->SetValue(-3);
    EXPECT_EQ(d->value(), 0);
    d->ClearOptions();
    EXPECT_EQ(d->captionText->text, "");
    Click(d->gameObject());
    EXPECT_FALSE(d->IsExpanded());  // nothing to choose from
}

TEST_F(UiTest, TextEntryEditing) {
    auto* e = CreateTextEntry("Name", root(), "Name...");
    std::vector<std::string> changes, ends, submits;
    e->onValueChanged.Subscribe([&](const std::string& s) { changes.push_back(s); });
    e->onEndEdit.Subscribe([&](const std::string& s) { ends.push_back(s); });
    e->onSubmit.Subscribe([&](const std::string& s) { submits.push_back(s); });
    Frame();
    EXPECT_TRUE(e->placeholder->enabled());
    Click(e->gameObject());
    ASSERT_TRUE(e->isFocused());
    Input::SimulateText("Wexo");
    Frame();
    EXPECT_EQ(e->text(), "Wexo");
    EXPECT_FALSE(e->placeholder->enabled());
    // Two steps left from the end of "Wexo" put the caret between "We" and "xo", where the next
    // character goes in.
    Input::SimulateKey("left");
    Input::SimulateKey("left");
    Frame(2);
    Input::SimulateText("é");
    Frame();
    EXPECT_EQ(e->text(), "Weéxo");
    // The caret stands after the é, so the first backspace removes that whole two-byte character
    // and the second removes the e, leaving "Wxo".
    Input::SimulateKey("backspace");
    Input::SimulateKey("backspace");
    Frame(2);
    EXPECT_EQ(e->text(), "Wxo");
    Input::SimulateKey("end");
    Frame();
    // Each shifted step extends the selection back from the end, so two of them cover "xo".
    Input::SimulateKey("shift+left");
    Input::SimulateKey("shift+left");
    Frame(2);
    EXPECT_EQ(e->selectedText(), "xo");
    Input::SimulateKey("ctrl+c");
    Frame();
    EXPECT_EQ(GetClipboardText(), "xo");
    Input::SimulateText("!");  // typing replaces the selection
    Frame();
    EXPECT_EQ(e->text(), "W!");
    SetClipboardText("line one\nline two");
    Input::SimulateKey("ctrl+v");
    Frame();
    EXPECT_EQ(e->text(), "W!line oneline two");  // one line: newlines are dropped
    // Return ends the edit and submits as well, so both lists receive the same single text.
    Input::SimulateKey("return");
    Frame();
    EXPECT_FALSE(e->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"W!line oneline two"}));
    EXPECT_EQ(submits, ends);
    EXPECT_EQ(changes.back(), "W!line oneline two");

    // Escape puts back the text from before editing; clicking elsewhere just ends editing.
    Click(e->gameObject());
    // Selecting everything first makes "zzz" replace the old text, so escape has a real change to
    // undo.
    Input::SimulateKey("ctrl+a");
    Frame();
    Input::SimulateText("zzz");
    Frame();
    Input::SimulateKey("escape");
    Frame();
    EXPECT_EQ(e->text(), "W!line oneline two");
    Click(e->gameObject());
    Input::SimulateText("?");
    Frame();
    Click(Vec2{5, 5});
    EXPECT_FALSE(e->isFocused());
    // Compared with the entry's own text, because where the "?" lands depends on the caret
    // position that the click chose.
    EXPECT_EQ(ends.back(), e->text());
    // Clicking away reports the end of editing but not a submit, so the count is still the one
    // from return.
    EXPECT_EQ(submits.size(), 1u);
}

TEST_F(UiTest, TextEntryFiltersAndLimits) {
    auto* e = CreateTextEntry("Amount", root());
    // A minus is kept at the front and dropped later, a second decimal point is dropped, and a
    // limit of 0 means no limit. The limit counts characters and not bytes: four é are eight
    // bytes.
    struct Case {
        TextEntry::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    } cases[] = {
        {TextEntry::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {TextEntry::ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
        {TextEntry::ContentType::Alphanumeric, 0, "a b_c9", "abc9"},
        {TextEntry::ContentType::Standard, 4, "ééééé", "éééé"},
        {TextEntry::ContentType::Standard, 0, "tab\there", "tabhere"},
    };
    for (auto& c : cases) {
        // Type and limit are set before the text goes in because Insert is what applies them.
        e->contentType = c.type;
        e->characterLimit = c.limit;
        e->SetTextWithoutNotify("");
        e->Insert(c.typed);
        EXPECT_EQ(e->text(), c.expected) << c.typed;
    }
    // A minus typed in the middle of a number is refused.
    e->contentType = TextEntry::ContentType::IntegerNumber;
    e->characterLimit = 0;
    e->SetTextWithoutNotify("12");
    // Caret 1 lies between the 1 and the 2, so the minus would not be leading.
    e->SetCaret(1);
    e->Insert("-");
    EXPECT_EQ(e->text(), "12");
    // Read-only must stop both insertion and deletion; either one getting through would change
    // "12".
    e->readOnly = true;
    e->Insert("3");
    e->Backspace();
    EXPECT_EQ(e->text(), "12");
}

}  // namespace
}  // namespace wexo::platform::ui::testing

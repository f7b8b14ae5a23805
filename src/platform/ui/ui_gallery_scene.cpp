/*
 * Builds a one-canvas page that shows the interface controls in four panels side by side, and
 * registers its builder as the "UiGallery" scene. The builder runs straight through: canvas and
 * backdrop first, then each panel, its heading and its children, since a child needs its parent
 * object at creation. Positions inside a panel are measured from its top-left corner with y
 * growing downwards, and a helper converts them. Live parts are joined by event handlers that hold
 * a Ref to the label they write and test it first. Handlers run on change only, so each label's
 * starting text is written by hand to match its control.
 */
#include "platform/ui/ui_gallery_scene.h"

#include <fmt/format.h>

#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/ui_factory.h"

namespace wexo::platform::ui {

namespace {

Label* Heading(GameObject* panel, const std::string& text) {
    auto* l = CreateLabel("Heading", panel, text, 40, theme::kText, TextAnchor::UpperLeft);
    l->bold = true;
    l->rectTransform()->Place({0, 1}, {560, 56}, {28, -20});
    return l;
}

// Offsets here are in the canvas's own direction, with negative y going down, unlike those given
// to At. The four panels cover x 40 to 480, 510 to 1010, 1040 to 1460 and 1490 to 1880, so
// widening one means moving those to its right to keep the gaps of 30.
Image* Section(GameObject* root, const std::string& name, Vec2 topLeft, Vec2 size) {
    auto* p = CreatePanel(name, root);
    p->rectTransform()->Place({0, 1}, size, topLeft);
    return p;
}

// Places a child at a position from its section's top-left corner (y down, as one reads the page).
void At(Component* c, Vec2 fromTopLeft, Vec2 size) {
    // The object must have a RectTransform, as the result is used unchecked. With both anchors on
    // one point, sizeDelta is the actual size, and the top-left pivot makes anchoredPosition the
    // corner itself. The sign of y is flipped: {40, 96} becomes {40, -96}, 96 below the panel's
    // top.
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = size;
    rt->anchoredPosition = {fromTopLeft.x, -fromTopLeft.y};
}

void BuildGallery(Scene&) {
    // A named local, so the scope opens before the first object is created and closes only when
    // the whole page is built.
    Engine::BuildScope build;
    Canvas* canvas = CreateCanvas("GalleryCanvas");
    GameObject* root = canvas->gameObject();
    auto* bg = CreateImage("Backdrop", root, nullptr, theme::kBackdrop);
    bg->rectTransform()->Stretch();
    // The backdrop covers the whole canvas but is decoration, so it is kept out of pointer hits.
    bg->raycastTarget = false;
    auto* title = CreateLabel("Title", root, "Interface gallery <sprite=\"Star\" index=0>", theme::kTextTitle, theme::kTextLight,
                              TextAnchor::MiddleCenter);
    title->bold = true;
    title->rectTransform()->Place({0.5f, 1}, {1400, 90}, {0, -18});

    // Buttons in their states.
    GameObject* buttons = Section(root, "Buttons", {40, -120}, {440, 900})->gameObject();
    Heading(buttons, "Buttons");
    const char* names[] = {"Normal", "Hover", "Pressed", "Disabled"};
    for (int i = 0; i < 4; ++i) {
        auto* b = CreateButton(std::string(names[i]) + "Button", buttons, names[i]);
        // Tops fall at 96, 216, 336 and 456. Each button is 96 high, leaving gaps of 24, and the
        // last one ends at 552, above the "Click me!" button at 600.
        At(b, {40, 96.0f + i * 120}, {360, 96});
        // Hover and pressed normally need a pointer, so these two buttons wear that state's colour
        // as their normal one and show it in a still picture.
        if (i == 1) b->colors.normalColor = b->colors.highlightedColor;
        if (i == 2) b->colors.normalColor = b->colors.pressedColor;
        if (i == 3) b->interactable = false;
    }
    auto* click = CreateButton("ClickMeButton", buttons, "Click me!", theme::kSecondary);
    At(click, {40, 600}, {360, 96});
    auto* counter = CreateLabel("ClickCounter", buttons, "Clicks: 0", theme::kTextBody, theme::kText, TextAnchor::MiddleCenter);
    At(counter, {40, 710}, {360, 50});
    Ref<Label> counterRef(counter);
    // The count is shared with the handler because it must outlive this function. It is raised
    // before formatting, so the first click shows "Clicks: 1", and it stays put if the label is
    // gone.
    auto clicks = std::make_shared<int>(0);
    click->onClick.Subscribe([counterRef, clicks] {
        if (counterRef) counterRef->text = fmt::format("Clicks: {}", ++*clicks);
    });
    // A faded panel (canvas group) that ignores the pointer.
    auto* faded = CreatePanel("FadedGroup", buttons, theme::kSecondary, theme::kRadius);
    At(faded, {40, 780}, {360, 90});
    // The caption below is created as a child of this panel, so the group's fade and pointer
    // setting cover it too.
    auto* cg = faded->gameObject()->AddComponent<CanvasGroup>();
    cg->alpha = 0.45f;
    cg->blocksRaycasts = false;
    auto* fadedText = CreateLabel("FadedText", faded->gameObject(), "Canvas group 45%", 30, theme::kTextLight, TextAnchor::MiddleCenter);
    fadedText->rectTransform()->Stretch();

    // Toggles, sliders, dropdown.
    GameObject* controls = Section(root, "Controls", {510, -120}, {500, 900})->gameObject();
    Heading(controls, "Toggles and sliders");
    auto* t1 = CreateToggle("ToggleOn", controls, "Skip tutorial", true);
    At(t1, {36, 96}, {420, 64});
    auto* t2 = CreateToggle("ToggleOff", controls, "Speed-run timer", false);
    At(t2, {36, 176}, {420, 64});
    auto* t3 = CreateToggle("ToggleDisabled", controls, "Disabled", true);
    At(t3, {36, 256}, {420, 64});
    t3->interactable = false;
    // Whole numbers from 0 to 100, so the cast to int in the handler loses nothing. The handler
    // writes only the label; the game's audio volume is not touched.
    auto* volume = CreateSlider("VolumeSlider", controls, 0, 100, 50, true);
    At(volume, {36, 380}, {420, 48});
    auto* volumeText = CreateLabel("VolumeValue", controls, "Volume: 50", theme::kTextBody, theme::kText, TextAnchor::MiddleLeft);
    At(volumeText, {36, 330}, {420, 44});
    Ref<Label> vt(volumeText);
    volume->onValueChanged.Subscribe([vt](float v) {
        if (vt) vt->text = fmt::format("Volume: {}", static_cast<int>(v));
    });
    auto* fine = CreateSlider("FineSlider", controls, 0, 1, 0.3f);
    At(fine, {36, 460}, {420, 48});
    auto* dropdown = CreateDropdown("FruitDropdown", controls, {});
    // Looked up once and shared by the first dropdown option and the two star images below.
    SpritePtr star = InlineSprites::Resolve("Star", 0);
    dropdown->options = {{"Star fruit", star}, {"Apple", nullptr}, {"Banana", nullptr}, {"Cherry", nullptr},
                         {"Durian", nullptr},   {"Elderberry", nullptr}, {"Fig", nullptr}, {"Grape", nullptr}};
    // The dropdown was created without options and its list was then assigned directly, so the
    // shown choice has to be refreshed by hand.
    dropdown->RefreshShownValue();
    At(dropdown, {36, 560}, {420, 76});
    auto* choice = CreateLabel("FruitChoice", controls, "Chosen: Star fruit", theme::kTextBody, theme::kText, TextAnchor::MiddleLeft);
    At(choice, {36, 650}, {420, 50});
    Ref<Label> ch(choice);
    Ref<Dropdown> dd(dropdown);
    // The handler reads the dropdown and writes the label, so both must still exist. The index is
    // used as given and has to fit the option list as it stands when the event fires.
    dropdown->onValueChanged.Subscribe([ch, dd](int i) {
        if (ch && dd) ch->text = "Chosen: " + dd->options[i].text;
    });
    auto* bar = CreatePanel("ProgressBack", controls, theme::kTrack, 14);
    bar->shadowColor = Color::Clear();
    At(bar, {36, 740}, {420, 36});
    // Track and fill share one rectangle. The fill is created second so that it draws over the
    // track, and its progress comes from fillAmount, not from a narrower size.
    auto* fill = CreatePanel("ProgressFill", controls, theme::kSuccess, 14);
    fill->shadowColor = Color::Clear();
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.65f;
    At(fill, {36, 740}, {420, 36});
    auto* radial = CreateImage("RadialStar", controls, star);
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    // 0.7 of a full turn shows 252 of the 360 degrees.
    radial->fillAmount = 0.7f;
    At(radial, {36, 800}, {80, 80});
    auto* full = CreateImage("FloatingStar", controls, star);
    At(full, {140, 800}, {80, 80});
    auto* anim = full->gameObject()->AddComponent<Animator>();
    anim->AddState("Floating").Loop(Tween::Position({0, 0}, {0, 10}, 0.9f));

    // Text: entry and rich text.
    GameObject* text = Section(root, "Text", {1040, -120}, {420, 900})->gameObject();
    Heading(text, "Text");
    auto* entry = CreateTextEntry("NameEntry", text, "Your name...");
    At(entry, {28, 96}, {364, 80});
    auto* echo = CreateLabel("NameEcho", text, "Hello, stranger", theme::kTextBody, theme::kText, TextAnchor::MiddleLeft);
    At(echo, {28, 186}, {364, 50});
    Ref<Label> ec(echo);
    // An emptied entry falls back to "stranger", which brings back the label's starting text;
    // typing Ann gives "Hello, Ann".
    entry->onValueChanged.Subscribe([ec](const std::string& s) {
        if (ec) ec->text = "Hello, " + (s.empty() ? std::string("stranger") : s);
    });
    auto* rich = CreateLabel("RichText", text,
                             "<b>Bold</b>, <i>italic</i> and <color=#e85858>red</color> words.\n"
                             "<size=48>Big</size> and <size=24>small</size> text.\n"
                             "Stars: 120<sprite=\"Star\" index=0>\n"
                             "Long lines wrap at the edge of their box, word by word, as a story would.",
                             theme::kTextBody, theme::kText, TextAnchor::UpperLeft);
    At(rich, {28, 260}, {364, 400});
    auto* fit = CreateLabel("AutoSized", text, "Auto-sized text fits its box", 60, theme::kPrimaryDark, TextAnchor::MiddleCenter);
    fit->autoSize = true;
    // The font size may settle anywhere from 16 to 60, so the text has to fit 364 by 70 within
    // that range.
    fit->fontSizeMin = 16;
    fit->fontSizeMax = 60;
    At(fit, {28, 700}, {364, 70});
    auto* centred = CreateLabel("Centred", text, "Centred, muted", theme::kTextSmall, theme::kTextMuted, TextAnchor::MiddleCenter);
    At(centred, {28, 800}, {364, 50});

    // Layout groups inside a scroll view.
    GameObject* lists = Section(root, "Lists", {1490, -120}, {390, 900})->gameObject();
    Heading(lists, "Scrolling lists");
    auto* scroll = CreateScrollView("GridScroll", lists, false, true);
    At(scroll, {24, 96}, {342, 440});
    GameObject* content = scroll->content->gameObject();
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // Two columns need 2 * 140 + 14 + 24 = 318 units, which fits the view's width of 342. A larger
    // cell or padding must stay within that.
    grid->cellSize = {140, 140};
    grid->spacing = {14, 14};
    grid->padding = {12, 12, 12, 12};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // The content takes its height from the grid, which gives the view something to scroll: 14
    // bubbles make 7 rows, 7 * 140 + 6 * 14 + 24 = 1088 units against a view 440 high.
    auto* gfit = content->AddComponent<ContentSizeFitter>();
    gfit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Color bubbles[] = {theme::kPrimary, theme::kSecondary, theme::kAccent, theme::kSuccess, theme::kDanger};
    for (int i = 0; i < 14; ++i) {
        // Five colours repeat, so Bubble5 has the colour of Bubble0. A radius of 70 is half the
        // cell, which makes circles. Names count from 0 and captions from 1: Bubble0 shows "1".
        // The caption is not placed, so it fills its bubble.
        auto* b = CreatePanel(fmt::format("Bubble{}", i), content, bubbles[i % 5], 70);
        auto* l = CreateLabel("Text", b->gameObject(), fmt::format("{}", i + 1), 44, theme::kTextLight, TextAnchor::MiddleCenter);
        l->bold = true;
    }
    auto* rowsBox = CreatePanel("Rows", lists, theme::kPanelAlt, theme::kRadius);
    rowsBox->shadowColor = Color::Clear();
    At(rowsBox, {24, 560}, {342, 310});
    auto* vlg = rowsBox->gameObject()->AddComponent<VerticalLayoutGroup>();
    vlg->padding = {14, 14, 14, 14};
    vlg->spacing = 10;
    vlg->childControlWidth = true;
    vlg->childControlHeight = true;
    // Rows keep their preferred height instead of sharing the spare space: 3 * 80 + 2 * 10 + 28 =
    // 288 of the 310 available.
    vlg->childForceExpandHeight = false;
    for (const char* row : {"Vertical layout", "Rows share the width", "Preferred heights"}) {
        // All three objects are named "Row", so a search by name cannot tell them apart; their
        // captions can.
        auto* r = CreatePanel("Row", rowsBox->gameObject(), Color::White(), theme::kRadiusSmall);
        r->shadowColor = Color::Clear();
        auto* le = r->gameObject()->AddComponent<LayoutElement>();
        le->preferredHeight = 80;
        auto* l = CreateLabel("Text", r->gameObject(), row, 30, theme::kText, TextAnchor::MiddleCenter);
        l->rectTransform()->Stretch();
    }
}

}  // namespace

// Has to run before the scene is asked for by this name.
void RegisterUiGalleryScene() { Engine::Get().scenes.RegisterScene("UiGallery", BuildGallery); }

}  // namespace wexo::platform::ui

// The art tab: the square canvas (a checkerboard where the picture stays clear) with the layer of control
// panels above it and the template previews, the palette of placed icons with the add and undo buttons,
// and the palette row template with its canvas picture and control panel.
#include <algorithm>
#include <cmath>
#include <string>

#include "itemcreator/creator_widgets.h"
#include "itemcreator/custom_item_palette_item.h"
#include "itemcreator/custom_item_sprite_behaviour.h"
#include "itemcreator/item_creator_art_manager.h"
#include "itemcreator/item_creator_views.h"
#include "itemcreator/item_sprite_creator.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

// Side of the square picture area. The canvas, the preview layer and the foreground layer all use
// it, so they cover exactly the same square.
constexpr float kCanvasSide = 560;

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// Light and lighter squares: what is clear in the picture shows as this pattern.
SpritePtr CheckerSprite() {
    // Drawn on the first call and then kept, so later calls return the same sprite.
    static SpritePtr sprite;
    if (sprite) return sprite;
    Image img;
    img.width = img.height = 280;
    // Four bytes per pixel. The cast comes first so that the whole product is computed as size_t,
    // not int.
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    // Squares are 20 pixels wide, so 14 fit along each side and each shows 40 units wide on the
    // canvas of 560. Pixel (0, 0) gives 0 and the darker colour, (20, 0) gives 1 and the lighter
    // one, (20, 20) gives 2 and the darker one again.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.Set(x, y, ((x / 20) + (y / 20)) % 2 ? Color::Rgb(246, 240, 228) : Color::Rgb(232, 224, 208));
    sprite = Sprite::Create(Texture::FromImage(img), "ArtCanvasChecker", 100);
    return sprite;
}

// A white arrow pointing right, drawn in code (the font has no arrow glyphs), smoothed at the edges.
SpritePtr ArrowRightSprite() {
    static SpritePtr sprite;
    if (sprite) return sprite;
    Image img;
    img.width = 256;
    img.height = 64;
    // Filled with zeros, so pixels the loop leaves alone stay fully clear.
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Distance from the middle line. With 64 rows the middle falls between rows 31 and 32,
            // so both are 0.5 away and the arrow is symmetrical.
            float dy = std::fabs(y - 31.5f);
            // The shaft is solid up to a distance of 6.5 and gone at 7.5, which gives the 14 rows
            // from 25 to 38. It runs a little way into the head, which starts at column 192, so no
            // gap can show where they meet.
            float shaft = x < 200 ? std::clamp(7.5f - dy, 0.0f, 1.0f) : 0.0f;
            // The head narrows by half a pixel on each side per column. At x = 192 the half height
            // is 32 and the column is full; at x = 224 it is 16, so a distance of 15.5 is solid
            // and 16.5 is clear. At odd columns the outermost pixel gets 0.5, which smooths the
            // slope.
            float head = x >= 192 ? std::clamp((256 - x) * 0.5f - dy + 0.5f, 0.0f, 1.0f) : 0.0f;
            // The larger value is taken, not the sum, as both parts cover the columns from 192 to
            // 199.
            float a = std::max(shaft, head);
            if (a > 0) img.Set(x, y, Color::White().WithAlpha(a));
        }
    sprite = Sprite::Create(Texture::FromImage(img), "ArrowRight", 100);
    return sprite;
}

struct PreviewEntry {
    const char* templateName;
    const char* caption;
};
// One preview for each template. The name ends up both in the object's name and in the art
// manager's `templateImages`, so it is a key and not just a label; the caption is what the player
// reads.
constexpr PreviewEntry kPreviews[] = {
    {"Slash", "Swings around Wexo: the right side points away from him."},
    {"Stab", "Thrusts towards the aim: the right side leads."},
    {"Projectile", "Flies towards the aim: the right side leads."},
    {"Block", "Moves towards the aim: the right side leads."},
};

GameObject* TemplatePreview(GameObject* parent, const PreviewEntry& entry) {
    auto* go = widgets::Fill(parent, std::string("TemplatePreview") + entry.templateName);
    auto* arrow = widgets::Box(go, "Arrow", {0.5f, 0.5f}, {260, 64}, {130, 0});
    auto* image = arrow->AddComponent<ui::Image>();
    image->sprite = ArrowRightSprite();
    // The arrow's sprite is white, so its colour comes from this tint alone. It is partly
    // see-through to keep the picture below visible.
    image->color = theme::kPrimary.WithAlpha(0.75f);
    image->raycastTarget = false;
    auto* caption = widgets::Text(go, "Caption", entry.caption, theme::kTextSmall - 4, theme::kText, TextAnchor::LowerCenter,
                                  {0.5f, 0}, {kCanvasSide - 40, 60}, {0, 12});
    caption->italic = true;
    // Previews start hidden; the toggle under the canvas goes through the art manager to show
    // them.
    go->SetActive(false);
    return go;
}

// Stacks three layers of equal size in one frame: the masked canvas, the previews, and the
// foreground for the control panels. They must be made in this order, since later ones draw on
// top. It also fills in the art manager's pointers to them.
void BuildCanvas(GameObject* window, ItemCreatorArtManager* art) {
    auto* card = creator::Section(window, "ArtCanvasCard", "Picture", {0, 1}, {640, 764}, {0, 0});
    // The extra 16 units leave a border of 8 on each side of the canvas, where the frame's own
    // colour shows.
    auto* frame = widgets::Box(card, "ArtCanvasFrame", {0.5f, 1}, {kCanvasSide + 16, kCanvasSide + 16}, {0, -80});
    R(frame)->pivot = {0.5f, 1};
    widgets::Card(frame, creator::kCardLine, theme::kRadiusSmall, false)->raycastTarget = false;
    auto* canvas = widgets::Box(frame, "ArtCanvas", {0.5f, 0.5f}, {kCanvasSide, kCanvasSide});
    auto* back = canvas->AddComponent<ui::Image>();
    back->sprite = CheckerSprite();
    back->raycastTarget = false;
    canvas->AddComponent<ui::RectMask2D>();  // the picture is cut at the canvas edge, as the photograph is
    art->canvasTransform = canvas;
    auto* previews = widgets::Box(frame, "TemplatePreviews", {0.5f, 0.5f}, {kCanvasSide, kCanvasSide});
    for (const auto& p : kPreviews) art->templateImages.push_back({p.templateName, TemplatePreview(previews, p)});
    // A sibling of the canvas and not its child, so the mask doesn't cut off control panels that
    // reach over the edge.
    art->canvasForeground = widgets::Box(frame, "ArtCanvasForeground", {0.5f, 0.5f}, {kCanvasSide, kCanvasSide});

    // The toggle's callback looks the manager up through this reference at each change and does
    // nothing once the manager is gone.
    Ref<ItemCreatorArtManager> ref(art);
    art->templateToggle = creator::SmallToggle(card, "TemplateToggle", "Show which way it points", {0, 0}, {480, 56}, {36, 36},
                                               [ref](bool on) {
                                                   if (auto* a = ref.get()) a->ToggleTemplate(on);
                                               }, "Shows the direction the weapon is fired in over the picture.");
}

// Builds the icon list with its two buttons. Both find the art manager through its `instance` at
// the moment of the press, so nothing is captured and a press without a manager has no effect.
void BuildPalette(GameObject* window, ItemCreatorArtManager* art) {
    auto* card = creator::Section(window, "PaletteCard", "Icons", {1, 1}, {600, 764}, {0, 0});
    art->undoDeleteButton = creator::SmallButton(card, "UndoDeleteButton", "Undo", theme::kPanelDark, {1, 1}, {150, 64}, {-220, -14},
                                                 [] {
                                                     if (auto* a = ItemCreatorArtManager::instance) a->UndoLastDelete();
                                                 }, "Brings back the icon you just deleted.");
    // Nothing has been deleted yet, so there is nothing to undo.
    art->undoDeleteButton->interactable = false;
    creator::SmallButton(card, "AddIconButton", "Add icon", theme::kPrimary, {1, 1}, {190, 64}, {-20, -14},
                         [] {
                             if (auto* a = ItemCreatorArtManager::instance) a->CreateNewPaletteItemWithoutReturn();
                         }, "Places a new icon on top of the picture.");
    auto* area = widgets::Box(card, "PaletteArea", {0.5f, 0}, {560, 660}, {0, 20});
    R(area)->pivot = {0.5f, 0};
    // The rows' parent is the content that the scroll list returns, not the area around it.
    art->paletteContentTransform = creator::ScrollList(area, "PaletteList", 0, 1, {}, 10);
    // Placed in the area beside the list, not inside it, so that it isn't laid out or scrolled as
    // if it were a row.
    auto* empty = widgets::Text(area, "EmptyPaletteText", "No icons yet: press \"Add icon\".", theme::kTextBody - 4,
                                theme::kTextMuted, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {520, 120});
    empty->italic = true;
    art->emptyPaletteText = empty->gameObject();
}

// The panel over a selected picture: turn and resize while held, mirror, done.
GameObject* ControlPanel(GameObject* row, CustomItemPaletteItem* item) {
    auto* panel = widgets::Box(row, "ControlPanel", {0.5f, 0.5f}, {492, 70});
    auto* back = widgets::Card(panel, theme::kPanelDark.WithAlpha(0.92f), theme::kRadius, true);
    // The panel itself catches presses, so one that lands between two buttons doesn't reach the
    // picture below.
    back->raycastTarget = true;
    Ref<CustomItemPaletteItem> ref(item);
    // Turns an action on the item into a callback without arguments. The reference is checked at
    // the time of the press, so a button that outlives its item does nothing.
    auto call = [ref](auto f) {
        return [ref, f] {
            if (auto* p = ref.get()) f(*p);
        };
    };
    float x = 8;
    // Adds one button and moves `x` on by its width of 74 plus a gap of 6. The four calls start at
    // 8, 88, 168 and 248 and leave 328 for the mirror button, so their order is the order on
    // screen.
    auto hold = [&](const char* name, const char* text, auto press, auto release, const char* tip) {
        creator::HoldButton(panel, name, text, {0, 0.5f}, {74, 56}, {x, 0}, call(press), call(release), tip);
        x += 80;
    };
    // The sign gives the direction: 1 turns anticlockwise and -1 clockwise, and likewise 1 grows
    // and -1 shrinks below. Each press needs its matching release, or the change would have no
    // end.
    hold("TurnLeftButton", "Turn L", [](CustomItemPaletteItem& p) { p.PressRotateButton(1); },
         [](CustomItemPaletteItem& p) { p.ReleaseRotateButton(); }, "Hold to turn anticlockwise; it speeds up.");
    hold("TurnRightButton", "Turn R", [](CustomItemPaletteItem& p) { p.PressRotateButton(-1); },
         [](CustomItemPaletteItem& p) { p.ReleaseRotateButton(); }, "Hold to turn clockwise; it speeds up.");
    hold("GrowButton", "Grow", [](CustomItemPaletteItem& p) { p.PressScaleButton(1); },
         [](CustomItemPaletteItem& p) { p.ReleaseScaleButton(); }, "Hold to make the icon bigger.");
    hold("ShrinkButton", "Shrink", [](CustomItemPaletteItem& p) { p.PressScaleButton(-1); },
         [](CustomItemPaletteItem& p) { p.ReleaseScaleButton(); }, "Hold to make the icon smaller.");
    creator::SmallButton(panel, "FlipButton", "Mirror", theme::kSecondary, {0, 0.5f}, {86, 56}, {x, 0},
                         call([](CustomItemPaletteItem& p) { p.FlipSprite(); }), "Mirrors the icon left to right.");
    x += 92;
    creator::SmallButton(panel, "DoneButton", "Done", theme::kPrimary, {0, 0.5f}, {78, 56}, {x, 0},
                         call([](CustomItemPaletteItem& p) { p.DeselectItem(); }), "Closes these controls.");
    panel->SetActive(false);
    return panel;
}

// Builds one whole palette row: the slot, the edit buttons, the picture for the canvas and its
// control panel. Each call makes its own set, with all callbacks bound to the item of that row.
GameObject* PaletteItemTemplate(GameObject* parent) {
    auto* row = ui::CreateUiObject("PaletteItem", parent);
    R(row)->sizeDelta = {540, 112};
    row->AddComponent<ui::LayoutElement>()->preferredHeight = 112;
    auto* card = widgets::Card(row, theme::kPanel, theme::kRadius, false);
    card->outlineColor = creator::kCardLine;
    card->outlineWidth = 2;
    // Created before the slot, the buttons and the picture, because all of them are stored in it
    // or refer to it.
    auto* item = row->AddComponent<CustomItemPaletteItem>();
    item->spriteSlot = creator::ItemSlot(row, "ItemSlot", {0, 0.5f}, {120, 100}, {6, 0},
                                         ItemCreatorCompendiumSlot::CompendiumMode::NoCustomItems,
                                         "Press to choose the icon from the compendium.");
    Ref<CustomItemPaletteItem> ref(item);
    auto call = [ref](auto f) {
        return [ref, f] {
            if (auto* p = ref.get()) f(*p);
        };
    };
    struct B {
        const char* name;
        const char* text;
        Vec2 pos;
        // A plain function pointer, so the lambdas in the table can't capture anything; the item
        // reaches them as the argument.
        void (*act)(CustomItemPaletteItem&);
        const char* tip;
    };
    // Columns are 132 apart, the button width of 124 plus a gap of 8. The y values get 20 added
    // below, so 8 and -48 become 28 and -28, evenly placed about the middle of the row.
    const B buttons[] = {
        {"SelectButton", "Edit", {140, 8}, [](CustomItemPaletteItem& p) { p.SelectItem(); }, "Shows the controls of this icon."},
        {"CopyButton", "Copy", {272, 8}, [](CustomItemPaletteItem& p) { p.CopyItem(); }, "Puts a copy right above it."},
        {"DeleteButton", "Delete", {404, 8}, [](CustomItemPaletteItem& p) { p.DeleteItem(); }, "Removes the icon (Undo brings it back)."},
        {"MoveUpButton", "Up", {140, -48}, [](CustomItemPaletteItem& p) { p.MoveItemUp(); }, "Moves the icon over the one above."},
        {"MoveDownButton", "Down", {272, -48}, [](CustomItemPaletteItem& p) { p.MoveItemDown(); }, "Moves the icon under the one below."},
    };
    // The name is wrapped in a string so that the text is compared and not the pointers. Only the
    // delete button gets the warning colour.
    for (const auto& b : buttons)
        creator::SmallButton(row, b.name, b.text, std::string(b.name) == "DeleteButton" ? theme::kDanger : theme::kSecondary,
                             {0, 0.5f}, {124, 46}, {b.pos.x, b.pos.y + 20}, call(b.act), b.tip);

    auto* picture = ui::CreateUiObject("CanvasPicture", row);
    auto* image = picture->AddComponent<ArtCanvasPicture>();
    auto* behaviour = picture->AddComponent<CustomItemSpriteBehaviour>();
    behaviour->image = image;
    // The row and its picture point at each other: this link leads from the picture to the row's
    // item, and `spriteOnCanvas` leads back. Both have to be set for the two to work as a pair.
    behaviour->paletteItemParent = item;
    // A new row has no picture to show yet, so it starts hidden.
    picture->SetActive(false);
    item->spriteOnCanvas = behaviour;
    item->itemControlPanel = ControlPanel(row, item);
    return row;
}

}  // namespace

// Creates the tab's window and the two components that run it. The components sit on `managers`,
// outside the window, so hiding the tab doesn't switch them off. The art manager has to exist
// before the two build steps, which store their widgets in it.
ItemCreatorArtManager* BuildArtTab(GameObject* windowsArea, GameObject* managers) {
    Engine::BuildScope build;
    auto* window = widgets::Fill(windowsArea, "Art");
    auto* art = managers->AddComponent<ItemCreatorArtManager>();
    art->paletteItemTemplate = kPaletteItemTemplate;
    art->itemSpriteCreator = managers->AddComponent<ItemSpriteCreator>();
    BuildCanvas(window, art);
    BuildPalette(window, art);
    // Hidden once everything is built; showing the tab is left to the caller.
    window->SetActive(false);
    return art;
}

// Ties the name given to the art manager in BuildArtTab to the function that builds a row, so this
// must run before the first icon is added.
void RegisterArtTemplates() { Engine::Get().templates.Register(kPaletteItemTemplate, PaletteItemTemplate); }

}  // namespace wexo::itemcreator

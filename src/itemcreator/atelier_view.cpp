// The atelier: the player's weapons in a grid, the selected weapon with edit, export and delete, the way
// to a new weapon, the boxes that trade weapons as text, and the windows that preview a package, report a
// text that is no weapon, and confirm a deletion.
#include <string>

#include "compendium/compendium_category_manager.h"
#include "compendium/compendium_look.h"
#include "itemcreator/creator_widgets.h"
#include "itemcreator/item_creator_atelier_manager.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/item_creator_ui_manager.h"
#include "itemcreator/item_creator_views.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_entry.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_factory.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// Button handlers call this at press time instead of capturing a pointer while the view is built,
// and a null instance turns the press into nothing.
ItemCreatorAtelierManager* Atelier() { return ItemCreatorAtelierManager::instance; }

// Builds the left card and hands the manager the grid's content object, the entry template and the
// text for an empty list. No weapons are added here; the grid starts out empty.
void BuildWeaponList(GameObject* view, ItemCreatorAtelierManager* atelier) {
    // The card spans x 40 to 1160, and the cards on the right take the last 720 units of the view
    // (680 plus a margin of 40). A view narrower than 1880 would make them overlap.
    auto* card = creator::Section(view, "WeaponListCard", "Your weapons", {0, 1}, {1120, 900}, {40, -120});
    creator::SmallButton(card, "NewWeaponButton", "New weapon", theme::kPrimary, {1, 1}, {260, 70}, {-24, -14},
                         [] {
                             if (auto* s = ItemCreatorManager::instance) s->CreateNewCustomWeapon();
                         }, "Start a new weapon from a plain sword.");
    // 1072 is the card's 1120 less 24 on both sides. The area reaches 24 + 770 = 794 up from the
    // bottom of the 900 high card, which leaves 106 for the title and the button.
    auto* area = widgets::Box(card, "ListArea", {0.5f, 0}, {1072, 770}, {0, 24});
    // With the pivot on the bottom edge, the offset of 24 is the gap between the area and the
    // bottom of the card.
    R(area)->pivot = {0.5f, 0};
    // Six columns select ScrollList's grid branch. Cell size and spacing come from the compendium
    // because the entries use the compendium's item template; changing one without the other would
    // misfit the entries.
    atelier->listParentTransform =
        creator::ScrollList(area, "WeaponList", 0, 6, compendium::look::kEntrySize, compendium::look::kEntrySpacing);
    atelier->listItemTemplate = compendium::CompendiumCategoryManager::kItemTemplate;
    // A sibling of the scroll list, not a child of its content, so clearing the grid's entries
    // does not remove it.
    auto* empty = widgets::Text(area, "EmptyListText", "No weapons yet. Press \"New weapon\" to make your first one!",
                                theme::kTextBody, theme::kTextMuted, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {900, 200});
    empty->italic = true;
    atelier->emptyListText = empty->gameObject();
}

// Splits what it builds between two owners: the picture and the name go to the UI manager, the
// three buttons to the atelier manager. Both must exist before this runs.
void BuildSelection(GameObject* view, ItemCreatorUIManager* ui, ItemCreatorAtelierManager* atelier) {
    auto* card = creator::Section(view, "SelectedCard", "Selected weapon", {1, 1}, {680, 420}, {-40, -120});
    auto* well = widgets::Box(card, "SelectedWell", {0, 1}, {210, 210}, {24, -84});
    R(well)->pivot = {0, 1};
    // The backing card does not take pointer events, and neither does the picture on it.
    widgets::Card(well, creator::kWell, theme::kRadius, false)->raycastTarget = false;
    auto* pic = widgets::Fill(well, "AtelierSelectedItemImage", 12);
    ui->currentAtelierSelectedItemImage = pic->AddComponent<ui::Image>();
    ui->currentAtelierSelectedItemImage->preserveAspect = true;
    ui->currentAtelierSelectedItemImage->raycastTarget = false;
    // The picture well ends at x 24 + 210 = 234, so the text starts at 254 with a gap of 20. The
    // name covers y -90 to -170, which is where the hint below begins.
    ui->currentAtelierSelectedItemName = widgets::Text(card, "AtelierSelectedItemName", "...", theme::kTextBody + 4,
                                                       theme::kText, TextAnchor::MiddleLeft, {0, 1}, {400, 80}, {254, -90});
    R(ui->currentAtelierSelectedItemName->gameObject())->pivot = {0, 1};
    ui->currentAtelierSelectedItemName->bold = true;
    // Weapon names are typed by players, so markup in a name is shown as written instead of being
    // applied.
    ui->currentAtelierSelectedItemName->richText = false;
    // Long names shrink towards 20 rather than running out of the 400 by 80 box.
    ui->currentAtelierSelectedItemName->autoSize = true;
    ui->currentAtelierSelectedItemName->fontSizeMin = 20;
    ui->currentAtelierSelectedItemName->fontSizeMax = theme::kTextBody + 4;
    auto* hint = creator::Caption(card, "SelectHint", "Pick a weapon in your list.", {0, 1}, {400, 60}, {254, -170});
    hint->italic = true;
    // Three buttons of 200 with gaps of 16 start at 24, 240 and 456. The last ends at 656, which
    // leaves the same margin of 24 in the 680 wide card.
    atelier->editButton = creator::SmallButton(card, "EditButton", "Edit", theme::kPrimary, {0, 0}, {200, 70}, {24, 24},
                                               [] {
                                                   if (auto* a = Atelier()) a->EditSelectedItem();
                                               }, "Change the selected weapon.");
    // Opens the preview only; the text reaches the export box after the player confirms there.
    atelier->exportButton = creator::SmallButton(card, "ExportButton", "Export", theme::kSecondary, {0, 0}, {200, 70}, {240, 24},
                                                 [] {
                                                     if (auto* a = Atelier()) a->DisplaySelectedItemForExport();
                                                 }, "Turn the weapon into text to send to a friend.");
    // Asks first. The deletion itself hangs on the confirm button wired in BuildAtelierWindows.
    atelier->deleteButton = creator::SmallButton(card, "DeleteButton", "Delete", theme::kDanger, {0, 0}, {200, 70}, {456, 24},
                                                 [] {
                                                     if (auto* a = Atelier()) a->AskToDeleteSelectedItem();
                                                 }, "Remove the weapon for good.");
}

// Makes a text entry for the share card. Inside this namespace a bare Box means this helper, while
// widgets::Box makes a plain container, so the qualifier matters. Just the height varies, which
// keeps both entries aligned at x 24.
ui::TextEntry* Box(GameObject* card, const std::string& name, const std::string& placeholder, float y) {
    auto* entry = ui::CreateTextEntry(name, card, placeholder);
    R(entry->gameObject())->Place({0, 1}, {450, 70}, {24, y});
    R(entry->gameObject())->pivot = {0, 1};
    entry->characterLimit = 0;
    if (auto* t = entry->textComponent.get()) t->fontSize = theme::kTextSmall - 4;
    // The placeholder is held as a more general type, so it is cast before its font size is set.
    // One that is not a Label keeps its own size.
    if (auto* p = dynamic_cast<ui::Label*>(entry->placeholder.get())) p->fontSize = theme::kTextSmall - 4;
    return entry;
}

// The selection card above ends at 120 + 420 = 540, so this one starts 16 lower at 556. With its
// height of 464 it ends at 1020, level with the weapon list (120 + 900). A change to one height
// has to be balanced in the others.
void BuildShare(GameObject* view, ItemCreatorAtelierManager* atelier) {
    auto* card = creator::Section(view, "ShareCard", "Share with friends", {1, 1}, {680, 464}, {-40, -556});
    creator::Caption(card, "ImportCaption", "A friend's weapon:", {0, 1}, {600, 36}, {24, -74});
    atelier->importInputField = Box(card, "ImportInputField", "Paste the text here", -112);
    // The entry ends at 24 + 450 = 474, so the button at 492 leaves a gap of 18. The Copy button
    // uses the same x beside the other entry.
    creator::SmallButton(card, "ImportPasteButton", "Paste", theme::kSecondary, {0, 1}, {160, 70}, {492, -112},
                         [] {
                             if (auto* a = Atelier()) a->PasteClipboardToImportField();
                         }, "Puts the text you copied into the box.");
    creator::SmallButton(card, "ImportFromTextButton", "Import", theme::kPrimary, {0, 1}, {200, 64}, {24, -192},
                         [] {
                             if (auto* a = Atelier()) a->ImportSelectedItemFromClipboard();
                         }, "Shows what the text holds before anything is stored.");
    creator::Caption(card, "ExportCaption", "Your weapon to send:", {0, 1}, {600, 36}, {24, -266});
    atelier->exportInputField = Box(card, "ExportInputField", "Select a weapon and press Export", -302);
    // The player cannot edit this text, so Copy hands over exactly what the last export wrote.
    // CopyToExportField fills it from code.
    atelier->exportInputField->readOnly = true;
    creator::SmallButton(card, "ExportCopyButton", "Copy", theme::kSecondary, {0, 1}, {160, 70}, {492, -302},
                         [] {
                             if (auto* a = Atelier()) a->CopyExportFieldToClipboard();
                         }, "Copies the text, ready to paste into a chat.");
    // One status line serves both halves of the card. It starts at 240, 16 right of the Import
    // button, which ends at 224.
    atelier->exchangeStatusText = creator::Caption(card, "ExchangeStatusText", "", {0, 1}, {420, 60}, {240, -188},
                                                   theme::kTextSmall - 6);
    atelier->exchangeStatusText->wordWrap = true;
    // Caption uses the muted colour; this line reports results, so it gets the normal text colour.
    atelier->exchangeStatusText->color = theme::kText;
}

}  // namespace

// Adds the manager before the three cards, because their builders write straight into its fields.
// The returned pointer is needed for BuildAtelierWindows, which fills the window fields that stay
// unset here.
ItemCreatorAtelierManager* BuildAtelierView(GameObject* canvas, ItemCreatorUIManager* ui) {
    Engine::BuildScope build;
    auto* view = widgets::Fill(canvas, "AtelierMainMenu");
    auto* atelier = view->AddComponent<ItemCreatorAtelierManager>();
    ui->atelierMainMenu = view;
    creator::ViewHeader(view, "AtelierTitle", "Back to the main menu.");
    BuildWeaponList(view, atelier);
    BuildSelection(view, ui, atelier);
    BuildShare(view, atelier);
    return atelier;
}

// Second half of the setup, run with the manager that BuildAtelierView returned. The windows hang
// from the canvas and not from the atelier's view, so they are not part of the view's own layout.
void BuildAtelierWindows(GameObject* canvas, ItemCreatorAtelierManager* atelier) {
    Engine::BuildScope build;
    auto* window = widgets::Modal(canvas, "ImportListWindow", {1200, 780});
    atelier->importListWindow = window;
    auto* card = window->Find("Card");
    atelier->importListTitle = widgets::Text(card, "ImportListTitle", "", theme::kTextTitle * 0.8f, theme::kText,
                                             TextAnchor::MiddleCenter, {0.5f, 1}, {1100, 80}, {0, -20});
    atelier->importListTitle->bold = true;
    // The title can hold a weapon's name, as in "Share " followed by the name, so markup in it is
    // left alone.
    atelier->importListTitle->richText = false;
    // Two columns of 560: the first spans 30 to 590, the second 610 to 1170. That leaves 20
    // between them and 30 at both edges of the 1200 wide card.
    for (auto [name, caption, x] : {std::tuple{"ImportListWeapons", "Weapons", 30.0f}, std::tuple{"ImportListEffects", "Effects", 610.0f}}) {
        creator::Caption(card, std::string(name) + "Caption", caption, {0, 1}, {560, 40}, {x, -110});
        auto* area = widgets::Box(card, std::string(name) + "Area", {0, 1}, {560, 470}, {x, -156});
        R(area)->pivot = {0, 1};
        // One column selects ScrollList's vertical layout, which ignores the cell size, hence the
        // empty braces. The name then decides which parent field receives the content; it is
        // wrapped in a std::string there because comparing the bare pointers would compare
        // addresses, not text.
        GameObject* content = creator::ScrollList(area, name, 0, 1, {}, 10);
        (std::string(name) == "ImportListWeapons" ? atelier->importListWeaponParent : atelier->importListWeaponEffectParent) = content;
    }
    // Used for both columns, so a weapon and an effect are shown by the same kind of row.
    atelier->importListWeaponTemplate = kPackageRowTemplate;
    // Shares its position with the Export button below. The two preview methods show one and hide
    // the other, and both buttons confirm whatever package_ holds at that moment.
    atelier->importListImportButton = creator::SmallButton(card, "ImportListImportButton", "Import", theme::kPrimary, {0.5f, 0},
                                                           {260, 86}, {160, 34}, [] {
                                                               if (auto* a = Atelier()) a->FinalizeSelectedItemImport();
                                                           });
    atelier->importListExportButton = creator::SmallButton(card, "ImportListExportButton", "Export", theme::kPrimary, {0.5f, 0},
                                                           {260, 86}, {160, 34}, [] {
                                                               if (auto* a = Atelier()) a->ExportSelectedItemToClipboard();
                                                           });
    // Centred 160 left of the middle, so it spans -290 to -30 and mirrors the confirm button at 30
    // to 290.
    creator::SmallButton(card, "CloseImportListButton", "Cancel", theme::kPanelDark, {0.5f, 0}, {260, 86}, {-160, 34}, [] {
        if (auto* a = Atelier()) a->CloseImportListWindow();
    });

    // The texts given here are only starting values; ShowExchangeFailure replaces title and
    // message each time it opens the window.
    auto* fail = creator::MessageWindow(canvas, "ImportFailMessageWindow", "That text is not a weapon",
                                        "Copy the whole text your friend sent, paste it into the box and try again. "
                                        "Nothing was changed.",
                                        "UI/Package");
    atelier->importFailMessageWindow = fail;
    // The paths rely on the object names "Title" and "Message" that MessageWindow gives its
    // labels. The results are used without a null check, so a rename there has to be repeated
    // here.
    atelier->importFailTitle = fail->Find("Card/Title")->GetComponent<ui::Label>();
    atelier->importFailMessage = fail->Find("Card/Message")->GetComponent<ui::Label>();
    // MessageWindow has no line for technical details, so one is added to its card. It stays empty
    // until a failure supplies some.
    atelier->importFailDetails = widgets::Text(fail->Find("Card"), "Details", "", theme::kTextSmall - 8, theme::kTextMuted,
                                               TextAnchor::UpperCenter, {0.5f, 0}, {800, 60}, {0, 132});
    atelier->importFailDetails->richText = false;

    // ConfirmWindow returns its message label, which is kept so the question can be worded for the
    // weapon at hand. The null cancel handler means "Keep it" just hides the window.
    atelier->deleteConfirmText = creator::ConfirmWindow(
        canvas, "DeleteWeaponConfirmWindow", "Delete this weapon?", "ConfirmDeleteButton",
        [] {
            if (auto* a = Atelier()) a->ConfirmDeleteSelectedItem();
        },
        "CancelDeleteButton", nullptr);
    // The window itself is not returned, so it is looked up by name, which must equal the name
    // passed to ConfirmWindow above.
    atelier->deleteConfirmWindow = canvas->Find("DeleteWeaponConfirmWindow");
}

}  // namespace wexo::itemcreator

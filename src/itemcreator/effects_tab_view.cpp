// The effects tab (a slot per effect of the weapon, the add button), the effect editor window (what the
// effect spawns and its fields), the list of saved effects and the delete confirmation.
#include "itemcreator/creator_widgets.h"
#include "itemcreator/custom_weapon_effect_manager.h"
#include "itemcreator/item_creator_views.h"
#include "platform/core/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

// Shortens the pivot changes below. The layout calls take an offset from a parent corner, and
// moving the pivot to that same corner makes the offset measure to the element's own corner.
ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }
// Looked up anew on each press: the button handlers below capture nothing, so a press that comes
// when there is no manager does nothing.
CustomWeaponEffectManager* Effects() { return CustomWeaponEffectManager::instance; }

// Builds the editor on the canvas and stores the window, the spawn slot and three of the field
// rows in the manager, which the Save and Cancel buttons then call. The left column holds the
// slot, the right side the scrolling fields.
void BuildEditorWindow(GameObject* canvas, CustomWeaponEffectManager* effects) {
    auto* window = widgets::Modal(canvas, "WeaponEffectEditorWindow", {1500, 900});
    effects->weaponEffectEditorWindow = window;
    auto* card = window->Find("Card");
    auto* title = widgets::Text(card, "Title", "Effect", theme::kTextTitle * 0.8f, theme::kText, TextAnchor::MiddleLeft,
                                {0, 1}, {900, 80}, {40, -20});
    R(title->gameObject())->pivot = {0, 1};
    title->bold = true;
    creator::Caption(card, "SpawnCaption", "Spawns", {0, 1}, {220, 40}, {40, -120});
    effects->compendiumSlot = creator::ItemSlot(card, "SpawnWeaponSlot", {0, 1}, {220, 220}, {40, -166},
                                                ItemCreatorCompendiumSlot::CompendiumMode::AllItems,
                                                "The weapon the effect spawns: press to pick it from the compendium.");
    auto* about = creator::Caption(card, "SpawnAbout", "Each time the effect fires, this weapon appears and does what it does.",
                                   {0, 1}, {220, 200}, {40, -400}, theme::kTextSmall - 6);
    about->wordWrap = true;
    about->alignment = TextAnchor::UpperLeft;
    // Hung from the card's top right corner: in the 1500 wide card it runs from x = 270 to 1470,
    // which leaves 10 free beside the 220 wide left column that starts at 40.
    auto* area = widgets::Box(card, "EffectFieldsArea", {1, 1}, {1200, 680}, {-30, -110});
    R(area)->pivot = {1, 1};
    constexpr Vec2 kCell{574, 82};
    // Two columns: 574 + 10 + 574 = 1158, which fits the 1200 wide area.
    GameObject* content = creator::ScrollList(area, "EffectFields", 0, 2, kCell, 10);
    // No preview body is at hand here, so null is passed; only sound rows take one.
    BuildFieldRows(content, "WeaponEffect", nullptr, kCell);
    // Rows are found by the name "Field_" plus the property, as the row builder names them. The
    // field set "WeaponEffect" must therefore keep these three properties, spelled as they are
    // here.
    effects->timeUntilEffectField = content->Find("Field_timeUntilEffect");
    effects->generationSpeedField = content->Find("Field_generationSpeed");
    effects->onlyActivateOnceField = content->Find("Field_onlyActivatesOnce");
    creator::SmallButton(card, "SaveEffectButton", "Save effect", theme::kPrimary, {1, 0}, {260, 84}, {-30, 28},
                         [] {
                             if (auto* e = Effects()) e->SaveEditorWindowAndReturnWeaponEffect();
                         }, "Stores the effect; every weapon that uses it changes with it.");
    // The offset of -310 is the 30 margin, the 260 wide save button and a gap of 20.
    creator::SmallButton(card, "CancelEffectButton", "Cancel", theme::kPanelDark, {1, 0}, {220, 84}, {-310, 28},
                         [] {
                             if (auto* e = Effects()) e->CancelEditorWindowWithoutSaving();
                         }, "Closes the editor without storing.");
}

// Builds the list of saved effects and, after it, the delete confirmation on the same canvas. The
// manager gets the parent for the rows, the text for an empty list and both windows; no row is
// made here.
void BuildListWindow(GameObject* canvas, CustomWeaponEffectManager* effects) {
    auto* window = widgets::Modal(canvas, "WeaponEffectListWindow", {1200, 820});
    effects->weaponEffectListWindow = window;
    auto* card = window->Find("Card");
    auto* title = widgets::Text(card, "Title", "Your saved effects", theme::kTextTitle * 0.8f, theme::kText,
                                TextAnchor::MiddleLeft, {0, 1}, {900, 80}, {40, -20});
    R(title->gameObject())->pivot = {0, 1};
    title->bold = true;
    auto* area = widgets::Box(card, "EffectListArea", {0.5f, 1}, {1120, 580}, {0, -110});
    R(area)->pivot = {0.5f, 1};
    effects->weaponEffectListParent = creator::ScrollList(area, "EffectList", 0, 1, {}, 10);
    // A child of the area and not of the scrolling content, so it takes no place among the rows
    // and can be shown or hidden apart from them.
    auto* empty = widgets::Text(area, "EmptyEffectListText", "No saved effects yet. Make one with \"New / edit\" on a slot.",
                                theme::kTextBody - 4, theme::kTextMuted, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {1000, 120});
    empty->italic = true;
    effects->weaponEffectListEmptyText = empty->gameObject();
    creator::SmallButton(card, "CloseEffectListButton", "Close", theme::kPanelDark, {0.5f, 0}, {240, 84}, {0, 26},
                         [] {
                             if (auto* e = Effects()) e->CloseWeaponEffectListWithoutResult();
                         });

    // The call gives back the confirmation's text, not its window, so the window is fetched by
    // name afterwards. Both names must stay the same.
    effects->weaponEffectDeleteWindowText = creator::ConfirmWindow(
        canvas, "WeaponEffectDeleteWindow", "Delete this effect?", "ConfirmDeleteEffectButton",
        [] {
            if (auto* e = Effects()) e->ConfirmDeleteWeaponEffect();
        },
        "CancelDeleteEffectButton", [] {
            if (auto* e = Effects()) e->CancelDeleteWeaponEffect();
        });
    effects->weaponEffectDeleteWindow = canvas->Find("WeaponEffectDeleteWindow");
}

}  // namespace

// Builds the tab and its windows and returns the manager, which the scene hands to the
// ItemCreatorManager. The manager has to exist first, since each later step stores its parts in
// it.
CustomWeaponEffectManager* BuildEffectsTab(GameObject* windowsArea, GameObject* canvas, GameObject* managers) {
    Engine::BuildScope build;
    // The scene finds this window again by the name "Effects" to add it to its tab windows, so
    // renaming it here means renaming it there too.
    auto* window = widgets::Fill(windowsArea, "Effects");
    // Sits on the managers object and not on the tab's window, so hiding the tab does not switch
    // the manager off.
    auto* effects = managers->AddComponent<CustomWeaponEffectManager>();
    effects->itemWeaponEffectTemplate = kEffectSlotTemplate;
    effects->weaponEffectListTemplate = kEffectListRowTemplate;
    auto* card = creator::Section(window, "EffectsCard", "Effects", {0.5f, 0.5f}, {1260, 764});
    // The note ends 268 from the right edge: 24 margin, the 220 wide "Add slot" button and another
    // 24 as a gap.
    auto* note = creator::Caption(card, "Note", "Each effect spawns more weapons.", {1, 1}, {560, 56}, {-268, -18});
    note->italic = true;
    note->alignment = TextAnchor::MiddleRight;
    creator::SmallButton(card, "NewEffectButton", "Add slot", theme::kPrimary, {1, 1}, {220, 64}, {-24, -14},
                         [] {
                             if (auto* e = Effects()) e->AddNewEmptyWeaponEffect();
                         }, "Adds an empty effect slot: then make a new effect or choose a saved one.");
    auto* area = widgets::Box(card, "EffectSlotsArea", {0.5f, 0}, {1220, 660}, {0, 20});
    R(area)->pivot = {0.5f, 0};
    effects->weaponEffectTabListParent = creator::ScrollList(area, "EffectSlots", 0, 1, {}, 10);
    auto* empty = widgets::Text(area, "EmptyEffectsText", "No effects: press \"Add slot\", then make a new effect or choose a saved one.",
                                theme::kTextBody - 4, theme::kTextMuted, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {1100, 120});
    empty->italic = true;
    effects->weaponEffectTabEmptyText = empty->gameObject();
    // The tab starts hidden. The editor and list windows are made on the canvas and not inside
    // this window, so they can show whatever the state of the tab.
    window->SetActive(false);
    BuildEditorWindow(canvas, effects);
    BuildListWindow(canvas, effects);
    return effects;
}

}  // namespace wexo::itemcreator

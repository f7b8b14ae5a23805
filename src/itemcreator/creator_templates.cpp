// The rows the item creator's tabs copy: a recipe row with its delete control, an effect slot, a row of the
// saved effects, a multiweapon member and a package preview row.
#include "compendium/compendium_lookup_recipe.h"
#include "compendium/compendium_manager.h"
#include "itemcreator/creator_widgets.h"
#include "itemcreator/custom_item_multiweapon_manager.h"
#include "itemcreator/custom_weapon_effect_slot.h"
#include "itemcreator/generic_display_field.h"
#include "itemcreator/item_creator_views.h"
#include "platform/core/engine.h"
#include "platform/core/templates.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_factory.h"

namespace wexo::itemcreator {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;

namespace {

ui::RectTransform* R(GameObject* go) { return widgets::RectOf(go); }

// Common start of three of the row templates. The height is set twice: as the rect's size, which
// counts in a column that leaves child heights alone, and as the preferred height for a layout
// that asks for it. The width of 1000 is only a start, since the columns made by ScrollList
// control their children's width.
GameObject* RowBase(GameObject* parent, const std::string& name, float height) {
    auto* row = ui::CreateUiObject(name, parent);
    R(row)->sizeDelta = {1000, height};
    row->AddComponent<ui::LayoutElement>()->preferredHeight = height;
    auto* card = widgets::Card(row, theme::kPanel, theme::kRadius, false);
    card->outlineColor = creator::kCardLine;
    card->outlineWidth = 2;
    // The backing does not catch the pointer, leaving it to the buttons on the row.
    card->raycastTarget = false;
    return row;
}

// The well sits 12 from the left edge and the picture is inset by 6 on all sides, so a side of 92
// gives a picture of 80. Text beside it has to start beyond 12 + side, here 104, and the callers
// choose their x to suit.
ui::Image* Picture(GameObject* row, float side) {
    auto* well = widgets::Box(row, "PictureWell", {0, 0.5f}, {side, side}, {12, 0});
    R(well)->pivot = {0, 0.5f};
    widgets::Card(well, creator::kWell, theme::kRadiusSmall, false)->raycastTarget = false;
    auto* image = widgets::Fill(well, "Picture", 6)->AddComponent<ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// One line of text beside the picture. The flag picks weight and colour together: bold for the
// name, muted for the line below it. The y offset counts from the row's middle, so 18 and -22
// place two lines around it.
ui::Label* RowText(GameObject* row, const std::string& name, float x, float y, float width, float size, bool bold) {
    auto* t = widgets::Text(row, name, "", size, bold ? theme::kText : theme::kTextMuted, TextAnchor::MiddleLeft, {0, 0.5f},
                            {width, 44}, {x, y});
    R(t->gameObject())->pivot = {0, 0.5f};
    t->bold = bold;
    // Rows show names typed by players, so markup stays visible as plain characters.
    t->richText = false;
    // A long text stays on one line and shrinks down to 14, because a second line would run into
    // its neighbour.
    t->wordWrap = false;
    t->autoSize = true;
    t->fontSizeMin = 14;
    t->fontSizeMax = size;
    return t;
}

// Starts from the compendium's own recipe row and adds a delete button, so recipes look the same
// in both places. That template must be registered by the time this runs; a null row is passed on
// to the caller.
GameObject* RecipeRowTemplate(GameObject* parent) {
    GameObject* row = Instantiate(compendium::CompendiumManager::kRecipeTemplate, parent);
    if (!row) return nullptr;
    row->name = "RecipeRow";
    // Room for the delete control at the right end.
    if (auto* parts = row->Find("Parts")) R(parts)->Stretch(18, 8, 190, 8);
    // The handler keeps a Ref and tests it when pressed, so a press does nothing once the
    // component can no longer be reached.
    Ref<compendium::CompendiumLookupRecipe> ref(row->GetComponent<compendium::CompendiumLookupRecipe>());
    // The button takes 16 + 160 = 176 units at the right end, which fits into the 190 that the
    // stretched parts leave free.
    creator::SmallButton(row, "DeleteRecipeButton", "Remove", theme::kDanger, {1, 0.5f}, {160, 60}, {-16, 0},
                         [ref] {
                             if (auto* r = ref.get()) r->DeleteFromCustomItemRecipeList();
                         }, "Removes this recipe from the weapon.");
    return row;
}

GameObject* EffectSlotTemplate(GameObject* parent) {
    auto* row = RowBase(parent, "EffectSlot", 112);
    auto* slot = row->AddComponent<CustomWeaponEffectSlot>();
    slot->effectImage = Picture(row, 92);
    slot->effectName = RowText(row, "EffectName", 124, 18, 460, theme::kTextBody - 4, true);
    slot->effectType = RowText(row, "EffectType", 124, -22, 460, theme::kTextSmall - 4, false);
    Ref<CustomWeaponEffectSlot> ref(slot);
    // Turns a member function of the slot into a click handler, so the three buttons share one
    // null test. The inner lambda copies the Ref and the function pointer, as it is called long
    // after this function has returned.
    auto call = [ref](void (CustomWeaponEffectSlot::*f)()) {
        return [ref, f] {
            if (auto* s = ref.get()) (s->*f)();
        };
    };
    // Offsets count from the right edge: Remove covers 20 to 180, Choose saved 190 to 410 and this
    // button 420 to 620. The text ends at 124 + 460 = 584 from the left, so the three stay clear
    // of it in a row at least 1204 wide.
    creator::SmallButton(row, "EditEffectButton", "New / edit", theme::kPrimary, {1, 0.5f}, {200, 64}, {-420, 0},
                         call(&CustomWeaponEffectSlot::OpenWeaponEffectEditorWindow),
                         "Opens the effect in the editor (a new one for an empty slot).");
    creator::SmallButton(row, "EffectListButton", "Choose saved", theme::kSecondary, {1, 0.5f}, {220, 64}, {-190, 0},
                         call(&CustomWeaponEffectSlot::OpenWeaponEffectListAndSubscribeToResult),
                         "Puts one of your saved effects into this slot.");
    creator::SmallButton(row, "RemoveEffectButton", "Remove", theme::kDanger, {1, 0.5f}, {160, 64}, {-20, 0},
                         call(&CustomWeaponEffectSlot::RemoveFromCurrentWeapon), "Takes the slot off this weapon.");
    return row;
}

// A row of the saved effects. Choosing hands the effect back to the slot that opened the list,
// while deleting acts on the saved effect itself, so the two buttons are kept 20 apart.
GameObject* EffectListRowTemplate(GameObject* parent) {
    auto* row = RowBase(parent, "EffectListRow", 104);
    auto* item = row->AddComponent<CustomWeaponEffectListItem>();
    item->weaponEffectImage = Picture(row, 84);
    item->weaponEffectName = RowText(row, "EffectName", 116, 16, 520, theme::kTextBody - 4, true);
    item->weaponEffectType = RowText(row, "EffectType", 116, -22, 520, theme::kTextSmall - 4, false);
    Ref<CustomWeaponEffectListItem> ref(item);
    creator::SmallButton(row, "ChooseEffectButton", "Choose", theme::kPrimary, {1, 0.5f}, {170, 62}, {-200, 0}, [ref] {
        if (auto* r = ref.get()) r->ReturnListResult();
    }, "Puts this effect into the slot.");
    creator::SmallButton(row, "DeleteEffectButton", "Delete", theme::kDanger, {1, 0.5f}, {160, 62}, {-20, 0}, [ref] {
        if (auto* r = ref.get()) r->TryDeleteWeaponEffect();
    }, "Deletes the effect from every weapon that uses it.");
    return row;
}

// A tile rather than a row, so it does not use RowBase. The slot takes the top 180 of its 260 and
// the button spans 6 to 66 from the bottom, leaving 14 between them.
GameObject* MemberFieldTemplate(GameObject* parent) {
    auto* go = ui::CreateUiObject("MemberField", parent);
    R(go)->sizeDelta = {224, 260};
    auto* field = go->AddComponent<CustomItemMultiweaponField>();
    // AllItems is the mode the slot carries when it opens the compendium for this member.
    field->slot = creator::ItemSlot(go, "MemberSlot", {0.5f, 1}, {200, 180}, {0, 0},
                                    ItemCreatorCompendiumSlot::CompendiumMode::AllItems,
                                    "Press to pick the member weapon from the compendium.");
    Ref<CustomItemMultiweaponField> ref(field);
    creator::SmallButton(go, "RemoveMemberButton", "Remove", theme::kDanger, {0.5f, 0}, {170, 60}, {0, 6}, [ref] {
        if (auto* f = ref.get()) f->DeleteMultiweaponField();
    }, "Takes this member out.");
    return go;
}

// Exposes its picture and texts through named fields instead of a component of its own. FillRow
// finds them by "sprite", "name" and "description", so the keys must stay the same in both places.
GameObject* PackageRowTemplate(GameObject* parent) {
    auto* row = RowBase(parent, "PackageRow", 100);
    auto* fields = row->AddComponent<GenericDisplayField>();
    fields->imageFields.push_back({"sprite", Picture(row, 80)});
    fields->textFields.push_back({"name", RowText(row, "Name", 106, 16, 420, theme::kTextBody - 4, true)});
    fields->textFields.push_back({"description", RowText(row, "Description", 106, -22, 420, theme::kTextSmall - 4, false)});
    return row;
}

}  // namespace

// Ties the template keys to the builder functions above. It has to run before a tab or window
// instantiates one of these keys; BuildAtelierWindows, for example, only stores the key of the
// package row.
void RegisterItemCreatorTemplates() {
    auto& templates = Engine::Get().templates;
    templates.Register(kRecipeRowTemplate, RecipeRowTemplate);
    templates.Register(kEffectSlotTemplate, EffectSlotTemplate);
    templates.Register(kEffectListRowTemplate, EffectListRowTemplate);
    templates.Register(kMemberFieldTemplate, MemberFieldTemplate);
    templates.Register(kPackageRowTemplate, PackageRowTemplate);
    // Called from here so that a single call registers the art templates along with the rows.
    RegisterArtTemplates();
}

}  // namespace wexo::itemcreator

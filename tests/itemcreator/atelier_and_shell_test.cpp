// The shell of the item creator: tabs by name and the type's stats window, the tooltip line, saving with and
// without activation, the atelier's selection and deletion with the repair of what referred to the deleted
// weapon, the multiweapon members, and texts that are no weapon.
#include <gtest/gtest.h>

#include "combat/mini_fight_manager.h"
#include "combat/player.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "item_creator_scene_fixture.h"
#include "itemcreator/custom_item_multiweapon_manager.h"
#include "itemcreator/item_creator_compendium_slot.h"
#include "itemcreator/on_hover_tooltip.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/text_entry.h"
#include "platform/ui/toggle.h"

using namespace wexo;
using namespace wexo::itemcreator;
using combat::WeaponType;

namespace {

// Drives the item creator's shell and its atelier through the scene: tests click named buttons or
// call the managers, let frames pass, then check both the visible windows and the player record.
// Stored weapons live in that record twice, as live objects and as serialized forms, and deletion
// or import has to keep the two in step. The list on screen is built from the record by
// RegenerateList, so a test that stores weapons itself calls it before clicking a row. A weapon's
// GUID links the row name, the record key and the references held by other weapons.
class AtelierTest : public scene_testing::ItemCreatorSceneTest {
protected:
    void SetUp() override {
        ItemCreatorSceneTest::SetUp();
        Open();
        ui = ItemCreatorUIManager::instance;
        atelier = ItemCreatorAtelierManager::instance;
    }
    // The spawned weapon is set before saving, because the stored form names it as it was at that
    // moment. Passing true writes the form as well as the live entry.
    std::shared_ptr<combat::WeaponEffect> StoredEffect(const std::shared_ptr<combat::Weapon>& spawn) {
        auto e = CustomWeaponEffectManager::instance->CreateNewEffect();
        e->spawnWeapon = spawn;
        record->SaveCustomWeaponEffect(e, true);
        return e;
    }
    ItemCreatorUIManager* ui = nullptr;
    ItemCreatorAtelierManager* atelier = nullptr;
};

TEST_F(AtelierTest, TheStatsTabOpensTheWindowOfTheWeaponsType) {
    ItemCreatorManager::instance->CreateNewCustomWeapon();
    struct Case {
        WeaponType type;
        const char* window;
        const char* tooltipStart;
    };
    const Case cases[] = {
        {WeaponType::MeleeSlash, "Weapon Stats_Melee", "Tune the swing"},
        {WeaponType::Projectile, "Weapon Stats_Projectile", "Tune the shot"},
        {WeaponType::Multiweapon, "Weapon Stats_Multiweapon", "Choose how the members fire"},
    };
    for (const auto& c : cases) {
        // The type is changed directly on the weapon. From the second case on the stats tab is
        // already open, so switching to the same tab again must still swap the window.
        Editing()->weapon->weaponType = c.type;
        ui->SwitchToTab("Weapon Stats");
        Frame();
        EXPECT_TRUE(Find(c.window)) << c.window;
        // Counting the active windows shows that the stats window of the previous case was closed,
        // which finding the new one alone would not.
        int shown = 0;
        for (auto* w : ui->tabWindows) shown += w->activeSelf();
        EXPECT_EQ(shown, 1) << c.window;
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // tooltip begins with the expected words.
        EXPECT_EQ(ui->tooltipText->text.rfind(c.tooltipStart, 0), 0u) << ui->tooltipText->text;
        EXPECT_FALSE(Find("TabBar/Weapon Stats")->GetComponent<platform::ui::Toggle>()->interactable) << "the open tab";
        EXPECT_TRUE(Find("TabBar/Art")->GetComponent<platform::ui::Toggle>()->interactable);
    }
    ui->ShowTooltip("kept");
    // An unknown name closes the windows and leaves every tab clickable, but does not touch the
    // tooltip line. The marker text "kept" would reveal a change.
    ui->SwitchToTab("No such tab");
    for (auto* t : ui->tabs) EXPECT_TRUE(t->interactable);
    for (auto* w : ui->tabWindows) EXPECT_FALSE(w->activeSelf());
    EXPECT_EQ(ui->tooltipText->text, "kept");
}

TEST_F(AtelierTest, HoveringShowsATooltipAndLeavingClearsIt) {
    ItemCreatorManager::instance->CreateNewCustomWeapon();
    Frame();
    // Find does not return objects that are hidden, so a field on a closed tab counts as absent.
    auto* row = Find("Field_playerDamage");
    ASSERT_FALSE(row) << "only the open tab's fields are on screen";
    row = Find("Field_name");
    ASSERT_TRUE(row);
    auto rect = platform::ui::ScreenRectOf(row);
    platform::Input::SimulatePointerMove(rect->Center());
    Frame(2);
    EXPECT_EQ(ui->tooltipText->text, row->GetComponent<OnHoverTooltip>()->tooltip);
    // A point away from the row, so the pointer leaves it and the line is emptied.
    platform::Input::SimulatePointerMove({5, 1075});
    Frame(2);
    EXPECT_EQ(ui->tooltipText->text, "");

    auto* plain = platform::GameObject::Create("Plain", row);
    plain->AddComponent<OnHoverTooltip>();
    // The component gets a frame to set itself up before the check. With an empty tooltip it adds
    // no EventTrigger.
    Frame();
    EXPECT_FALSE(plain->GetComponent<platform::ui::EventTrigger>()) << "no tooltip, no pointer handling";
}

TEST_F(AtelierTest, SaveAndReturnActivatesTheTestCommandDoesNot) {
    auto* shell = ItemCreatorManager::instance;
    shell->CreateNewCustomWeapon();
    auto cw = Editing();
    shell->TestCurrentWeapon();
    EXPECT_FALSE(cw->IsActivated);
    EXPECT_TRUE(record->customWeapons.count(cw->GUID)) << "testing saves";
    // A custom weapon's name is its GUID, so this identifies the very weapon being edited in the
    // hero's first slot.
    EXPECT_EQ(combat::Player::instance->weapons[0]->name, cw->GUID) << "the stage's hero holds the weapon";
    // Puts the weapon into a known inactive state, so that the activation seen below can come only
    // from saving and returning.
    cw->Deactivate();
    shell->SaveCurrentWeaponAndReturnToListView();
    EXPECT_TRUE(cw->IsActivated);
    // The flag must reach the stored form too, since that is what goes into the save file.
    EXPECT_TRUE(record->customWeapons_Serialized[cw->GUID]->IsActivated);
    Frame();
    EXPECT_TRUE(Find("AtelierMainMenu"));
    EXPECT_FALSE(Find("EditingView"));
    EXPECT_TRUE(Find("ListItem" + cw->GUID)) << "the list shows the saved weapon";
    EXPECT_EQ(TextOf("AtelierSelectedItemName"), "...");
}

TEST_F(AtelierTest, SelectingShowsTheWeaponAndAStaleRowSelectsNothing) {
    auto cw = Stored("Sunblade");
    atelier->RegenerateList();
    Frame();
    // With nothing selected there is nothing to edit, so the button starts out disabled.
    EXPECT_FALSE(atelier->editButton->interactable);
    Click("ListItem" + cw->GUID);
    EXPECT_EQ(atelier->selected(), cw);
    EXPECT_TRUE(atelier->editButton->interactable);
    EXPECT_EQ(TextOf("AtelierSelectedItemName"), "Sunblade");
    Click("EditButton");
    EXPECT_EQ(Editing(), cw);
    EXPECT_TRUE(Find("EditingView"));

    // A live entry filed under another key than its GUID: its row selects nothing and the entry goes.
    auto stray = CustomWeapon::CreateNewCustomWeapon(WeaponType::MeleeSlash);
    // The craft item carries the weapon's GUID as its id, which does not match "stray-key".
    // Selecting it also drops the earlier selection of Sunblade instead of leaving that weapon
    // open to edit or delete.
    record->customWeapons["stray-key"] = stray;
    atelier->SelectItemToEdit(stray->craftItem);
    EXPECT_FALSE(atelier->selected());
    EXPECT_FALSE(record->customWeapons.count("stray-key"));
    EXPECT_TRUE(record->customWeapons.count(cw->GUID));
}

TEST_F(AtelierTest, DeletingAWeaponRepairsTheWeaponsAndEffectsThatUsedIt) {
    auto gone = Stored("Gone");
    auto user = Stored("User");
    // The first recipe uses the doomed weapon as an ingredient and must go; the second does not
    // mention it and must stay.
    user->combos->push_back({gone->GUID, "Fire", user->GUID});
    user->combos->push_back({"Water", "Forge", user->GUID});
    auto multi = Stored("Duo");
    multi->weapon->weaponType = WeaponType::Multiweapon;
    multi->weapon->multiweapons = {gone->weapon, combat::Weapon::LoadFromResources("Fire")};
    auto effect = StoredEffect(gone->weapon);
    user->weapon->weaponEffects = {effect};
    // Stored wrote the forms before these edits. Saving again puts the references to the doomed
    // weapon into the forms, so that their repair can be checked as well.
    for (auto& cw : {user, multi}) record->SaveCustomWeapon(cw, true);
    atelier->RegenerateList();
    Frame();

    Click("ListItem" + gone->GUID);
    Click("DeleteButton");
    EXPECT_TRUE(Find("DeleteWeaponConfirmWindow"));
    // The first click only opens the confirmation window; the record changes after the second.
    EXPECT_TRUE(record->customWeapons.count(gone->GUID)) << "asks first";
    Click("ConfirmDeleteButton");
    Frame();

    EXPECT_FALSE(record->customWeapons.count(gone->GUID));
    EXPECT_FALSE(record->customWeapons_Serialized.count(gone->GUID));
    ASSERT_EQ(user->combos->size(), 1u);
    EXPECT_EQ((*user->combos)[0].item1Id, "Water");
    EXPECT_EQ(record->customWeapons_Serialized[user->GUID]->combos->size(), 1u);
    // The member list shrinks from two to one: the deleted member is taken out, not replaced by a
    // default weapon. An effect's single spawn weapon is replaced instead.
    ASSERT_EQ(multi->weapon->multiweapons.size(), 1u);
    EXPECT_EQ(multi->weapon->multiweapons[0]->name, "Fire");
    EXPECT_EQ(record->customWeapons_Serialized[multi->GUID]->weapon->multiweapons, std::vector<std::string>{"Fire"});
    EXPECT_EQ(effect->spawnWeapon->name, "Air") << "an effect that spawned it spawns the default weapon";
    EXPECT_EQ(record->customWeaponEffects_Serialized[effect->GUID]->spawnWeapon, "Air");
    EXPECT_FALSE(Find("ListItem" + gone->GUID));
    EXPECT_FALSE(atelier->selected());
}

TEST_F(AtelierTest, MembersAreTheFilledSlotsInOrder) {
    ItemCreatorManager::instance->CreateNewCustomWeapon();
    auto* members = CustomItemMultiweaponManager::instance;
    auto* cm = crafting::CraftManager::instance;
    members->CreateNewMultiweaponField()->slot->UpdateItem(cm->GetCraftItem("Bow"));
    // This slot stays empty on purpose. Saving skips it, so three fields give two members, with
    // Sword moving up to index 1.
    members->CreateNewMultiweaponField();
    members->CreateNewMultiweaponField()->slot->UpdateItem(cm->GetCraftItem("Sword"));
    members->SaveMultiweaponsToCurrentWeapon();
    auto& list = Editing()->weapon->multiweapons;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name, "Bow");
    EXPECT_EQ(list[1]->name, "Sword");

    // A member that is no item any more shows as an empty slot.
    auto gone = std::make_shared<combat::Weapon>();
    gone->name = "00000000-dead-4000-8000-000000000000";
    // Put in front, so that a field dropped for the unknown member would shift Bow to index 0 and
    // be noticed.
    list.insert(list.begin(), gone);
    members->InitWithCurrentCustomWeapon();
    // Unlike empty slots on saving, an unknown member keeps its field on loading: one empty and
    // two filled make three.
    ASSERT_EQ(members->fields().size(), 3u);
    EXPECT_FALSE(members->fields()[0]->slot->craftItem);
    EXPECT_EQ(members->fields()[1]->slot->craftItem->itemId, "Bow");
}

TEST_F(AtelierTest, ATextThatIsNoWeaponIsRefusedVisiblyAndStoresNothing) {
    auto cw = Stored("Keeper");
    // The last text is packed by the atelier itself, so it unpacks properly and fails only on its
    // content, a number where the list of weapons belongs.
    const std::string texts[] = {"", "not a package at all", "H4sIAAAAAAAA/w==", atelier->Compress("{\"serializedCustomWeapons\": 5}")};
    for (const auto& text : texts) {
        atelier->importInputField->SetText(text);
        atelier->ImportSelectedItemFromClipboard();
        Frame();
        EXPECT_TRUE(Find("ImportFailMessageWindow")) << text;
        // An empty field gets its own title and no details; the other texts share one title and
        // give a reason.
        EXPECT_EQ(TextOf("ImportFailMessageWindow/Card/Title"), text.empty() ? "Nothing to import" : "That text is not a weapon");
        EXPECT_EQ(TextOf("ImportFailMessageWindow/Card/Details").empty(), text.empty()) << "the reason, for modders";
        EXPECT_FALSE(Find("ImportListWindow")) << text;
        // Hidden again, so that finding the window in the next round proves it was opened anew.
        Find("ImportFailMessageWindow")->SetActive(false);
    }
    EXPECT_EQ(record->customWeapons.size(), 1u);
    EXPECT_EQ(record->customWeapons_Serialized.size(), 1u);
}

TEST_F(AtelierTest, ExportedTextComesBackWithTheSameGuidAfterADeletion) {
    auto cw = Stored("Roundtrip");
    cw->customSpriteDatas->assign({{.Scale = 2, .spriteItemId = "Fire"}});
    // Saved again so that the stored form holds the single Fire icon set just above.
    record->SaveCustomWeapon(cw, true);
    atelier->RegenerateList();
    Frame();
    Click("ListItem" + cw->GUID);
    Click("ExportButton");
    EXPECT_EQ(TextOf("ImportListWindow/Card/ImportListTitle"), "Share Roundtrip");
    Click("ImportListExportButton");
    Click("ExportCopyButton");
    std::string text = atelier->exportInputField->text();
    ASSERT_FALSE(text.empty());
    // Called directly, which deletes without the confirmation window. The weapon must be gone
    // before the import, or its return would prove nothing.
    atelier->DeleteSelectedItem();
    ASSERT_FALSE(record->customWeapons.count(cw->GUID));

    Click("ImportPasteButton");
    // The text travels through the clipboard: the copy button put it there, and pasting must
    // return it unchanged.
    EXPECT_EQ(atelier->importInputField->text(), text);
    Click("ImportFromTextButton");
    // Export and import share one list window; the button it offers tells which of the two is
    // under way.
    EXPECT_TRUE(Find("ImportListImportButton"));
    EXPECT_FALSE(Find("ImportListExportButton"));
    EXPECT_EQ(TextOf("PackageRow/Name"), "Roundtrip");
    EXPECT_EQ(TextOf("PackageRow/Description"), "MeleeSlash");
    Click("ImportListImportButton");
    Frame();
    ASSERT_TRUE(record->customWeapons.count(cw->GUID));
    // Fetched from the record again, because cw still points to the object from before the
    // deletion.
    auto back = record->customWeapons[cw->GUID];
    EXPECT_EQ(back->Name, "Roundtrip");
    ASSERT_TRUE(back->weapon->artwork) << "the picture is drawn again from the arrangement";
    EXPECT_TRUE(Find("ListItem" + cw->GUID));
}

}  // namespace

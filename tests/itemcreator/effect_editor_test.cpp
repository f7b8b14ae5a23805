// The effects tab: shared custom effects edited once for every weapon that uses them, the saved-effects list,
// and deleting an effect everywhere after a confirmation.
#include <gtest/gtest.h>

#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "item_creator_scene_fixture.h"
#include "itemcreator/custom_item_text_field.h"
#include "itemcreator/custom_weapon_effect_slot.h"
#include "itemcreator/serialized_forms.h"
#include "platform/ui/text_entry.h"
#include "progress/player_data_serialization.h"

using namespace wexo;
using namespace wexo::itemcreator;
using combat::WeaponEffect;

namespace {

// Runs the effects tab inside the game's item creator scene and checks that an effect agrees in
// three places: the live object, its serialized form in the record, and the slots, list rows and
// labels on screen. A test first stores its effects and weapons, then opens a weapon with Edit,
// and only then uses the slots, because they are filled from the weapon being edited. Weapons
// share effects as live objects but serialize them as GUIDs, so a rename reaches other weapons by
// itself while a deletion has to rewrite them.
class EffectEditorTest : public scene_testing::ItemCreatorSceneTest {
protected:
    // The base class builds the engine and the record, and Open loads the scene; the manager
    // pointer is read last, once the scene is running.
    void SetUp() override {
        ItemCreatorSceneTest::SetUp();
        Open();
        effects = CustomWeaponEffectManager::instance;
    }
    // The name is set before saving because the serialized form keeps the values of that moment.
    // The list is then generated again so that the new effect has a row to click.
    std::shared_ptr<WeaponEffect> StoredEffect(const std::string& name) {
        auto e = effects->CreateNewEffect();
        e->effectName = name;
        record->SaveCustomWeaponEffect(e, true);
        effects->GenerateWeaponEffectList();
        return e;
    }
    // A weapon's effects must be set before this call: the tab makes one slot for each of them
    // when the weapon is loaded.
    void Edit(const std::shared_ptr<CustomWeapon>& cw) {
        ItemCreatorManager::instance->EditCustomWeapon(cw);
        ItemCreatorUIManager::instance->SwitchToTab("Effects");
        Frame();
    }
    // Works only while the effect editor is open, since Find returns null for a field that is not
    // on screen. The text goes straight into the live effect, before any save.
    void Rename(const std::string& name) {
        auto* field = Find("Field_effectName")->GetComponent<CustomItemTextField>();
        field->inputField->SetText(name);
    }
    CustomWeaponEffectManager* effects = nullptr;
};

TEST_F(EffectEditorTest, ASharedEffectIsEditedOnceForEveryWeaponThatUsesIt) {
    auto burst = StoredEffect("Burst");
    auto a = Stored("Blade A");
    auto b = Stored("Blade B");
    // Both weapons get the same pointer. They are saved a second time because Stored serialized
    // them while they had no effects.
    for (auto& cw : {a, b}) {
        cw->weapon->weaponEffects = {burst};
        record->SaveCustomWeapon(cw, true);
    }
    // Kept to compare pointers later: if the weapon were serialized again, the record would hold a
    // different form.
    auto formA = record->customWeapons_Serialized[a->GUID];
    Edit(a);
    ASSERT_EQ(effects->slots().size(), 1u);
    effects->slots()[0]->OpenWeaponEffectEditorWindow();
    Frame();
    EXPECT_EQ(CustomWeaponEffectManager::currentEditingCustomWeaponEffect, burst) << "the effect itself, not a copy";
    Rename("Big Burst");
    effects->SaveEditorWindowAndReturnWeaponEffect();

    // Blade B was never opened, so it can show the new name only through the shared object.
    EXPECT_EQ(b->weapon->weaponEffects[0]->effectName, "Big Burst");
    EXPECT_EQ(record->customWeaponEffects_Serialized[burst->GUID]->effectName, "Big Burst") << "the effect is stored anew";
    EXPECT_EQ(record->customWeapons_Serialized[a->GUID], formA) << "the weapons refer to it by its GUID only";
    EXPECT_EQ(TextOf("EffectSlot_0/EffectName"), "Big Burst");
    EXPECT_FALSE(Find("WeaponEffectEditorWindow"));
}

TEST_F(EffectEditorTest, SavingANewEffectListsItOnceAndCancelKeepsEditsInMemory) {
    Edit(Stored("Lance"));
    effects->AddNewEmptyWeaponEffect();
    EXPECT_EQ(TextOf("EffectSlot_0/EffectName"), "...");
    // Opening the editor from an empty slot creates the effect to be edited.
    effects->slots()[0]->OpenWeaponEffectEditorWindow();
    Frame();
    auto fresh = CustomWeaponEffectManager::currentEditingCustomWeaponEffect;
    ASSERT_TRUE(fresh);
    // 32 hex digits and 4 hyphens make 36 characters.
    EXPECT_EQ(fresh->GUID.size(), 36u);
    EXPECT_EQ(fresh->effectType, combat::EffectType::OnHit) << "from the new-effect template";
    EXPECT_TRUE(Find("Field_onlyActivatesOnce")) << "an on-hit effect shows its own field";
    EXPECT_FALSE(Find("Field_generationSpeed"));
    effects->SaveEditorWindowAndReturnWeaponEffect();
    EXPECT_EQ(effects->listRows().size(), 1u);
    EXPECT_EQ(effects->slots()[0]->weaponEffect, fresh) << "the slot that opened the editor gets the effect";
    EXPECT_TRUE(record->customWeaponEffects.count(fresh->GUID));

    effects->slots()[0]->OpenWeaponEffectEditorWindow();
    Frame();
    Rename("Renamed");
    effects->CancelEditorWindowWithoutSaving();
    EXPECT_EQ(fresh->effectName, "Renamed") << "cancel keeps what was already written";
    EXPECT_NE(record->customWeaponEffects_Serialized[fresh->GUID]->effectName, "Renamed") << "but stores nothing";
    // The name left in memory by the cancelled edit is now stored, without typing it again.
    effects->slots()[0]->OpenWeaponEffectEditorWindow();
    effects->SaveEditorWindowAndReturnWeaponEffect();
    EXPECT_EQ(effects->listRows().size(), 1u) << "a listed effect gets no second row";
    EXPECT_EQ(effects->listRows()[0]->weaponEffectName->text, "Renamed") << "the list shows the new name";

    // The weapon takes the slots' effects when it is saved, leaving out empty slots.
    effects->AddNewEmptyWeaponEffect();
    ItemCreatorManager::instance->SaveCurrentWeapon();
    // Two slots are open here, one filled and one empty, and just the filled one reaches the
    // weapon.
    EXPECT_EQ(Editing()->weapon->weaponEffects, std::vector<std::shared_ptr<WeaponEffect>>{fresh});
}

TEST_F(EffectEditorTest, TheEditorShowsTheFieldsOfTheEffectsType) {
    auto e = StoredEffect("Rain");
    // Set after the save, so only the live effect has this type; the editor must read that one,
    // not the serialized form.
    e->effectType = combat::EffectType::Generated;
    Edit(Stored("Cloud"));
    // The null slot means that no slot is waiting for the edited effect.
    effects->OpenWindowAndEditEffect(e, nullptr);
    Frame();
    EXPECT_TRUE(Find("Field_timeUntilEffect"));
    EXPECT_TRUE(Find("Field_generationSpeed"));
    EXPECT_FALSE(Find("Field_onlyActivatesOnce"));
    effects->ChangeEffectType(combat::EffectType::OnDeath);
    // No frame runs after the type change. Find skips objects already marked for destruction, so
    // the old fields must be gone or marked by the time the call returns.
    EXPECT_FALSE(Find("Field_timeUntilEffect"));
    EXPECT_FALSE(Find("Field_onlyActivatesOnce"));
}

TEST_F(EffectEditorTest, DeletingAnEffectAsksFirstThenTakesItOutOfEveryStoredWeapon) {
    auto burst = StoredEffect("Burst");
    auto keep = StoredEffect("Trail");
    auto user = Stored("Bomb Stick");
    user->weapon->weaponEffects = {burst, keep};
    record->SaveCustomWeapon(user, true);
    Edit(user);
    effects->AddNewEmptyWeaponEffect();  // an unsaved change, reset by the deletion
    // Two effects from the weapon plus the empty slot make three.
    ASSERT_EQ(effects->slots().size(), 3u);

    effects->OpenWeaponEffectListAndSubscribe(nullptr);
    Frame();
    // Burst was stored first and so has row 0; the message below confirms which effect was picked.
    Click("EffectListRow_0/DeleteEffectButton");
    EXPECT_EQ(TextOf("WeaponEffectDeleteWindow/Card/Message"), "Are you sure you would like to permanently delete Burst?");
    EXPECT_TRUE(record->customWeaponEffects.count(burst->GUID)) << "nothing happens before the confirmation";
    Click("ConfirmDeleteEffectButton");

    EXPECT_FALSE(record->customWeaponEffects.count(burst->GUID));
    EXPECT_FALSE(record->customWeaponEffects_Serialized.count(burst->GUID));
    EXPECT_EQ(user->weapon->weaponEffects, std::vector<std::shared_ptr<WeaponEffect>>{keep});
    // The serialized weapon lists GUIDs, so removing the live pointer alone would leave the
    // deleted one here.
    EXPECT_EQ(record->customWeapons_Serialized[user->GUID]->weapon->weaponEffects, std::vector<std::string>{keep->GUID});
    EXPECT_EQ(effects->slots().size(), 1u) << "the tab reloads from the weapon";
    EXPECT_EQ(effects->listRows().size(), 1u);
    EXPECT_FALSE(Find("WeaponEffectDeleteWindow"));

    // A reloaded save names no deleted effect.
    auto bytes = progress::SerializePlayerData(*record);
    ASSERT_TRUE(bytes);
    auto reread = progress::DeserializePlayerData(*bytes);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->customWeapons_Serialized[user->GUID]->weapon->weaponEffects, std::vector<std::string>{keep->GUID});
}

TEST_F(EffectEditorTest, ChoosingASavedEffectFillsTheSlotThatAsked) {
    auto trail = StoredEffect("Trail");
    Edit(Stored("Comet"));
    effects->AddNewEmptyWeaponEffect();
    effects->AddNewEmptyWeaponEffect();
    // The second of two empty slots asks, so code that simply filled the first empty slot would
    // fail.
    auto* asking = effects->slots()[1];
    asking->OpenWeaponEffectListAndSubscribeToResult();
    Frame();
    Click("EffectListRow_0/ChooseEffectButton");
    EXPECT_EQ(asking->weaponEffect, trail);
    EXPECT_FALSE(effects->slots()[0]->weaponEffect);
    EXPECT_FALSE(Find("WeaponEffectListWindow"));
}

}  // namespace

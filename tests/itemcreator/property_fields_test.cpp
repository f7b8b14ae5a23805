// The field controls of the editing views, on the real screens: choice, number, text and sound fields read
// the weapon (or effect) being edited each time they are shown and write into it as soon as they change.
#include <gtest/gtest.h>

#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "item_creator_scene_fixture.h"
#include "itemcreator/custom_item_audio_dropdown_field.h"
#include "itemcreator/custom_item_dropdown_field.h"
#include "itemcreator/custom_item_slider_field.h"
#include "itemcreator/custom_item_text_field.h"
#include "itemcreator/dropdown_autoscroller.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_entry.h"
#include "platform/ui/ui_factory.h"

using namespace wexo;
using namespace wexo::itemcreator;
using combat::WeaponType;

namespace {

class PropertyFieldsTest : public scene_testing::ItemCreatorSceneTest {
protected:
    void SetUp() override {
        ItemCreatorSceneTest::SetUp();
        Open();
        // The fields need a weapon to read and write, so one is created once the screen is open,
        // and the frame after it lets the views catch up.
        ItemCreatorManager::instance->CreateNewCustomWeapon();
        Frame();
    }
    // Null when the row is not found or has no such component, so a caller that goes on to use the
    // field checks it first or relies on the row being there.
    template <class T>
    T* FieldOn(const std::string& row) {
        platform::GameObject* g = Find(row);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Picks the option with that value, as the dropdown does when the player chooses it.
    template <class T>
    void Choose(T* field, const std::string& value) {
        // A failed assertion here leaves only this helper; the calling test carries on with its
        // next line.
        ASSERT_TRUE(field);
        for (size_t i = 0; i < field->dropdownOptions.size(); ++i)
            if (field->dropdownOptions[i].OptionValue == value) {
                // SetValue notifies the field's listeners, and that is what writes the choice into
                // the weapon. SetValueWithoutNotify would move the selection and leave the weapon
                // as it was.
                field->inputField->SetValue(static_cast<int>(i));
                return;
            }
        FAIL() << "no option " << value;
    }
    // The frame after the switch gives the newly shown fields time to fill from the weapon before
    // a test reads them.
    void OpenTab(const std::string& tab) {
        ItemCreatorUIManager::instance->SwitchToTab(tab);
        Frame();
    }
};

TEST_F(PropertyFieldsTest, WeaponTypeGivesTheTypesOwnTemplateAndCoversTheEffectsTab) {
    // The same weapon object is checked after every change of type, so a type change has to alter
    // it in place and not put a new one in its stead.
    auto weapon = Editing()->weapon;
    Choose(FieldOn<CustomItemDropdownField>("Field_weaponType"), "Projectile");
    OpenTab("Weapon Stats");
    ASSERT_TRUE(Find("Weapon Stats_Projectile"));
    // The option carries the bare template name, while the weapon stores it with its folder, as
    // Weapons/Block.
    Choose(FieldOn<CustomItemDropdownField>("Field_prefab"), "Block");
    EXPECT_EQ(weapon->prefab, "Weapons/Block");

    OpenTab("Basic");
    auto* type = FieldOn<CustomItemDropdownField>("Field_weaponType");
    // Going through MeleeSlash makes the next choice a real change of type. Without it Projectile
    // would already be selected, and the Block template would have no reason to give way.
    Choose(type, "MeleeSlash");
    Choose(type, "Projectile");
    EXPECT_EQ(weapon->prefab, "Weapons/Projectile") << "the chosen template gives way to the type's own";
    EXPECT_FALSE(Find("EffectsGreyout"));
    Choose(type, "Multiweapon");
    EXPECT_EQ(weapon->weaponType, WeaponType::Multiweapon);
    // A multiweapon has no template of its own, so the earlier one is cleared and not left behind.
    EXPECT_EQ(weapon->prefab, "");
    EXPECT_TRUE(Find("EffectsGreyout")) << "a multiweapon carries no effects";
}

TEST_F(PropertyFieldsTest, ChoiceFieldShowsNothingForAValueWithoutOption) {
    // Writing straight to the weapon goes round the field, so the tab is opened afterwards to make
    // the field read the value. With no matching option it shows -1, which is no selection, and
    // not the first entry.
    Editing()->weapon->prefab = "Weapons/Projectile";  // no option of the melee window
    OpenTab("Weapon Stats");
    auto* prefab = FieldOn<CustomItemDropdownField>("Field_prefab");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->inputField->value(), -1);
    EXPECT_EQ(FieldOn<CustomItemDropdownField>("Field_slashType")->inputField->value(), 0) << "CW is the first option";
}

TEST_F(PropertyFieldsTest, RenamingOverwritesTheShortName) {
    auto cw = Editing();
    // The short name is changed first to show that it leaves the full name alone. The full name
    // then goes the other way and replaces even a short name the player had typed.
    FieldOn<CustomItemTextField>("Field_nameShort")->inputField->SetText("Zap");
    EXPECT_EQ(cw->craftItem->shortName, "Zap");
    EXPECT_EQ(cw->Name, "New Weapon");
    FieldOn<CustomItemTextField>("Field_name")->inputField->SetText("Thunder Fork");
    EXPECT_EQ(cw->Name, "Thunder Fork");
    EXPECT_EQ(cw->craftItem->fullName, "Thunder Fork");
    EXPECT_EQ(cw->craftItem->shortName, "Thunder Fork");
    FieldOn<CustomItemTextField>("Field_description")->inputField->SetText("Forks lightning.");
    EXPECT_EQ(cw->weapon->description, "Forks lightning.");
}

TEST_F(PropertyFieldsTest, NumberFieldFillsFromTheWeaponAndRefusesWhatIsNoNumber) {
    OpenTab("Weapon Stats");
    auto* damage = FieldOn<CustomItemSliderField>("Field_playerDamage");
    ASSERT_TRUE(damage);
    auto weapon = Editing()->weapon;
    EXPECT_EQ(damage->valueTextField->text(), "5.0");
    EXPECT_FLOAT_EQ(damage->inputField->value(), 5);

    // A typed entry has to reach both the weapon and the slider, and the text is then rewritten
    // from the stored value. So "lots" turns back into 7.5, and 500 is cut to the upper limit of
    // 20.
    damage->UpdateFieldFromInputField("7.5");
    EXPECT_FLOAT_EQ(weapon->playerDamage, 7.5f);
    EXPECT_FLOAT_EQ(damage->inputField->value(), 7.5f);
    damage->UpdateFieldFromInputField("lots");
    EXPECT_FLOAT_EQ(weapon->playerDamage, 7.5f);
    EXPECT_EQ(damage->valueTextField->text(), "7.5") << "a refused entry shows the value again";
    damage->UpdateFieldFromInputField("500");
    EXPECT_FLOAT_EQ(weapon->playerDamage, 20) << "typed values stay in the field's range";

    // Moving the slider works in the other direction: it writes the weapon and refreshes the text,
    // with one decimal.
    damage->inputField->SetValue(12);
    EXPECT_FLOAT_EQ(weapon->playerDamage, 12);
    EXPECT_EQ(damage->valueTextField->text(), "12.0");

    // Shown again after the weapon changed elsewhere, it reads the weapon anew.
    weapon->playerDamage = 3;
    // Leaving the tab and coming back shows the field again, which is when it reads the weapon.
    // The pointer to the field stays usable because the tab is not rebuilt in between.
    OpenTab("Basic");
    OpenTab("Weapon Stats");
    EXPECT_EQ(damage->valueTextField->text(), "3.0");
}

TEST_F(PropertyFieldsTest, NumberFieldsReachFloatAndIntegerFieldsByName) {
    auto weapon = std::make_shared<combat::Weapon>();
    // One record type can hold either a weapon or an effect, so the same two functions serve both
    // editors. No screen is involved here.
    NumberFieldRecord r = weapon;
    EXPECT_TRUE(WriteNumberField(r, "arcOffset", 2.9f));
    EXPECT_EQ(weapon->arcOffset, 2) << "an integer keeps the whole part";
    // The negative value tells cutting off from rounding down: -2.9 becomes -2, where rounding
    // down would give -3.
    EXPECT_TRUE(WriteNumberField(r, "arcOffset", -2.9f));
    EXPECT_EQ(weapon->arcOffset, -2) << "toward zero";
    EXPECT_TRUE(WriteNumberField(r, "radius", 2.9f));
    EXPECT_FLOAT_EQ(weapon->radius, 2.9f);
    EXPECT_FLOAT_EQ(*ReadNumberField(r, "arcOffset"), -2);
    // A field of another kind, an unknown name and an empty record are all refused through the
    // return value, so a caller can tell that nothing was written.
    EXPECT_FALSE(WriteNumberField(r, "prefab", 1)) << "not a number field";
    EXPECT_FALSE(ReadNumberField(r, "flipX").has_value());
    EXPECT_FALSE(WriteNumberField(r, "noSuchField", 1));

    auto effect = std::make_shared<combat::WeaponEffect>();
    NumberFieldRecord e = effect;
    EXPECT_TRUE(WriteNumberField(e, "numberSpawned", 4.7f));
    EXPECT_EQ(effect->numberSpawned, 4);
    EXPECT_FALSE(WriteNumberField(NumberFieldRecord{}, "radius", 1)) << "no record bound";
}

TEST_F(PropertyFieldsTest, DisplayScaleShowsTurnsAsDegrees) {
    // The effect editor's spread is stored in turns and shown in degrees (divisor 360).
    auto* effects = CustomWeaponEffectManager::instance;
    // Two null arguments still leave an effect being edited, and it is fetched only after the
    // window has opened because opening is what sets it.
    effects->OpenWindowAndEditEffect(nullptr, nullptr);
    Frame();
    auto* spread = FieldOn<CustomItemSliderField>("Field_spreadMaxAngle");
    ASSERT_TRUE(spread);
    auto effect = CustomWeaponEffectManager::currentEditingCustomWeaponEffect;
    EXPECT_EQ(spread->valueTextField->text(), "360°");
    // Typed degrees are divided by 360 before they are stored: 90 / 360 = 0.25 turns. The slider's
    // maximum must come out as exactly one turn, or the end of the range could not be reached.
    spread->UpdateFieldFromInputField("90");
    EXPECT_FLOAT_EQ(effect->spreadMaxAngle, 0.25f);
    spread->inputField->SetValue(spread->inputField->maxValue);
    EXPECT_FLOAT_EQ(effect->spreadMaxAngle, 1) << "the slider's end is the range's end";
}

TEST_F(PropertyFieldsTest, SoundFieldsPreviewOneShotsOnceAndLoopsForThreeSeconds) {
    // The dummy driver lets events start and stop without a sound device. It has to be running
    // before the first choice, because choosing a sound plays it.
    platform::audio::Audio().Init({.dummyDriver = true});
    auto* hit = FieldOn<CustomItemAudioDropdownField>("Field_sfxOnHit");
    auto* alive = FieldOn<CustomItemAudioDropdownField>("Field_sfxWhileAlive");
    ASSERT_TRUE(hit && alive);
    EXPECT_FALSE(alive->loopingSoundEvent.IsValid()) << "being shown plays nothing";

    Choose(hit, "event:/Sound Effects/Weapons/Zap");
    EXPECT_EQ(Editing()->weapon->sfxOnHit, "event:/Sound Effects/Weapons/Zap");
    EXPECT_EQ(hit->PlaySound(), CustomItemAudioDropdownField::Preview::OneShot);

    Choose(alive, "event:/Sound Effects/Weapons/FireLoop");
    // The handle is copied because the next choice replaces the one in the field, and the test
    // still has to ask the old loop whether it stopped.
    auto fire = alive->loopingSoundEvent;
    ASSERT_TRUE(fire.IsPlaying());
    Frame(60);
    Choose(alive, "event:/Sound Effects/Weapons/WindLoop");
    EXPECT_EQ(fire.GetPlaybackState(), platform::audio::PlaybackState::Stopped) << "a new loop cuts the running one";
    auto wind = alive->loopingSoundEvent;
    EXPECT_TRUE(wind.IsPlaying());
    // At 60 frames a second three seconds are 180 frames, so 185 is just past the end. The check
    // asks only that the loop is no longer playing, which also accepts one that is still fading
    // out.
    Frame(185);
    EXPECT_NE(wind.GetPlaybackState(), platform::audio::PlaybackState::Playing) << "the preview lasts three seconds";

    Choose(alive, "");
    EXPECT_EQ(Editing()->weapon->sfxWhileAlive, "");
    EXPECT_EQ(alive->PlaySound(), CustomItemAudioDropdownField::Preview::None);
    platform::audio::Audio().Shutdown();
}

TEST_F(PropertyFieldsTest, AnOpenedListScrollsItsSelectedOptionNearTheTop) {
    // The index counts from zero, so 3 is the fourth of ten options. The position runs from 1 at
    // the top of the list to 0 at the bottom.
    EXPECT_FLOAT_EQ(DropdownAutoscroller::ScrollPositionFor(3, 10), 0.685f);

    auto* holder = platform::ui::CreateUiObject("Holder", Find("ItemCreatorCanvas"));
    auto* d = platform::ui::CreateDropdown("TenOptions", holder, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    // Only four of the ten options fit, so the list has something to scroll.
    d->visibleItems = 4;
    DropdownAutoscroller::AttachTo(d->gameObject());
    // The selection is made before the list opens, since the scroller works from the value it
    // finds then. The frame after Show lets the new list be laid out before its position is read.
    d->SetValueWithoutNotify(3);
    Frame();
    d->Show();
    Frame();
    auto* scroll = d->listObject()->GetComponentInChildren<platform::ui::ScrollRect>();
    ASSERT_TRUE(scroll);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.685f, 0.01f);
}

}  // namespace

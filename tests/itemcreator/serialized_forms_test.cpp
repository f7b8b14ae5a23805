// The stored forms and their conversions: every field by name, references by name, pictures as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/status_effect.h"
#include "combat/weapon.h"
#include "combat/weapon_effect_field_table.h"
#include "combat/weapon_field_table.h"
#include "itemcreator/serialized_form_members.h"
#include "itemcreator/serialized_forms.h"
#include "item_creator_fixture.h"

namespace wexo::itemcreator {
namespace {

using combat::Weapon;
using combat::WeaponEffect;

class SerializedFormsTest : public fixtures::ItemCreatorTest {};

// A value unlike the default for every plain field, chosen by the field's position.
template <class Record, class Table>
void FillPlainFields(Record& r, const Table& table) {
    // The running position makes neighbouring fields differ, so two fields swapped in the form
    // would be noticed. References and lists match none of the branches and stay as they are.
    int i = 0;
    for (const auto& f : table) {
        ++i;
        auto v = f.read(r);
        // Quarters are exact in binary, so the values can later be compared for equality without a
        // tolerance.
        if (std::holds_alternative<float>(v)) f.write(r, 0.25f + static_cast<float>(i));
        else if (std::holds_alternative<bool>(v)) f.write(r, true);
        else if (std::holds_alternative<std::string>(v)) f.write(r, "text " + std::string(f.name));
        else if (std::holds_alternative<int32_t>(v)) {
            int32_t current = std::get<int32_t>(v);
            // Writing reports failure when an enumeration has no such value. Numbers above 100 are
            // therefore taken only by plain integers, and an enumeration falls through to the loop
            // below.
            if (f.write(r, int32_t{100 + i})) continue;  // a plain integer
            for (int32_t n : {0, 1, 2, 3, 5})              // an enumeration: another value it names
                if (n != current && f.write(r, n)) break;
        }
    }
}

TEST_F(SerializedFormsTest, EveryPlainWeaponAndEffectFieldSurvivesItsFormByName) {
    Weapon w;
    w.name = "0f8fad5b-d9cb-469f-a165-70867728950e";
    FillPlainFields(w, combat::WeaponFieldTable());
    // The fill has just put "text prefab" here, which names no template and could not come back.
    w.prefab = "";  // the template travels by its object name, checked on its own
    auto form = Weapon_SERIALIZEABLE::SerializeWeapon(w);
    EXPECT_EQ(form->name, w.name);
    auto back = form->Deserialize();
    // The loop goes through the field table and not a list written out here, so a plain field
    // added to the table is checked without touching this test.
    for (const auto& f : combat::WeaponFieldTable()) {
        auto v = f.read(w);
        if (std::holds_alternative<float>(v) || std::holds_alternative<bool>(v) || std::holds_alternative<int32_t>(v) ||
            (std::holds_alternative<std::string>(v) && f.name != "prefab")) {
            EXPECT_EQ(f.read(*back), v) << f.name;
        }
    }

    WeaponEffect e;
    FillPlainFields(e, combat::WeaponEffectFieldTable());
    auto eform = WeaponEffect_SERIALIZEABLE::SerializeWeaponEffect(e);
    auto eback = eform->GetDeserialized();
    for (const auto& f : combat::WeaponEffectFieldTable()) {
        auto v = f.read(e);
        // For effects the filter works the other way round: only the spawned weapon and the list
        // of effects are left out, because they come back empty until they are hooked up.
        if (!std::holds_alternative<std::shared_ptr<Weapon>>(v) && !std::holds_alternative<std::vector<std::shared_ptr<WeaponEffect>>>(v)) {
            EXPECT_EQ(f.read(*eback), v) << f.name;
        }
    }
    EXPECT_EQ(eback->name, e.GUID) << "a custom effect's object name is its GUID";
}

TEST_F(SerializedFormsTest, ReferencesTravelAsNamesAndComeBackEmptyForTheHookUp) {
    auto member = Stored("Member");
    auto effect = StoredEffect("Burst", member->weapon);
    auto candidate = StoredEffect("Candidate", nullptr);
    effect->randomWeaponEffects = {candidate};
    auto status = std::make_shared<combat::StatusEffect>();
    status->name = "Burn";
    Weapon w;
    w.name = "9b2e8a3c-1d4f-4e5a-8b6c-7d8e9f0a1b2c";
    w.weaponType = combat::WeaponType::Multiweapon;
    w.prefab = "Weapons/Projectile";
    // The list mixes a built-in weapon with a custom one on purpose: the first is stored as
    // "Fire", the second by its GUID.
    w.multiweapons = {combat::Weapon::LoadFromResources(std::string("Fire")), member->weapon};
    w.weaponEffects = {effect};
    w.statusEffects = {status};

    auto form = Weapon_SERIALIZEABLE::SerializeWeapon(w);
    EXPECT_EQ(form->prefab, "Projectile");
    EXPECT_EQ(form->multiweapons, (std::vector<std::string>{"Fire", member->GUID}));
    EXPECT_EQ(form->weaponEffects, std::vector<std::string>{effect->GUID});
    EXPECT_EQ(form->statusEffects, std::vector<std::string>{"Burn"});
    auto eform = WeaponEffect_SERIALIZEABLE::SerializeWeaponEffect(*effect);
    EXPECT_EQ(eform->spawnWeapon, member->GUID);
    EXPECT_EQ(eform->randomWeaponEffects, std::vector<std::string>{candidate->GUID});

    // Rebuilding looks up only the template. The lists stay empty because the items they name may
    // not be loaded yet; a second step fills them from the same form.
    auto back = form->Deserialize();
    EXPECT_EQ(back->prefab, "Weapons/Projectile") << "CustomItemPrefabs/Projectile names the template";
    EXPECT_TRUE(back->multiweapons.empty() && back->weaponEffects.empty() && back->statusEffects.empty());
    auto eback = eform->GetDeserialized();
    EXPECT_EQ(eback->spawnWeapon, nullptr);
    EXPECT_TRUE(eback->randomWeaponEffects.empty());
    eback->HookUpReferencesFromSerialized(*eform);
    // The pointers are compared, so the hook-up must find the stored objects themselves and not
    // make equal copies.
    EXPECT_EQ(eback->spawnWeapon, member->weapon);
    EXPECT_EQ(eback->randomWeaponEffects, std::vector<std::shared_ptr<WeaponEffect>>{candidate});
}

TEST_F(SerializedFormsTest, TemplateObjectsComeOnlyFromCustomItemPrefabs) {
    // An empty template whose weapon names a template object: a form without one must not inherit it.
    WriteAsset("CustomWeaponData/CustomTemplateEmpty.json", R"({"weapon": {"prefab": "Weapons/Slash", "radius": 7}})");
    struct Case {
        const char* stored;
        const char* rebuilt;
    };
    // Slash and Stab are real templates and get their folder back, while an unknown name gives
    // none. "../Slash" must also give none, because a stored name may not lead out of the folder.
    for (auto c : {Case{"", ""}, Case{"Slash", "Weapons/Slash"}, Case{"Stab", "Weapons/Stab"}, Case{"Nothing", ""},
                   Case{"../Slash", ""}}) {
        Weapon_SERIALIZEABLE form;
        form.prefab = c.stored;
        EXPECT_EQ(form.Deserialize()->prefab, c.rebuilt) << c.stored;
    }
}

TEST_F(SerializedFormsTest, DamagedNumbersAndEnumerationsKeepTheTemplatesValues) {
    // Three damaged values sit beside one good one. Each damaged value falls back to the
    // template's on its own, and the knockback of 3 still comes through, so one bad field does not
    // spoil the rest of the form.
    Weapon_SERIALIZEABLE form;
    form.weaponType = static_cast<combat::WeaponType>(4);  // no such type
    form.cooldown = std::numeric_limits<float>::quiet_NaN();
    form.radius = std::numeric_limits<float>::infinity();
    form.knockback = 3;
    auto w = form.Deserialize();
    EXPECT_EQ(w->weaponType, combat::WeaponType::MeleeSlash);
    EXPECT_TRUE(std::isfinite(w->cooldown));
    EXPECT_EQ(w->radius, 2);
    EXPECT_EQ(w->knockback, 3);
}

TEST_F(SerializedFormsTest, PicturesArePngWithThePivotAsFractions) {
    platform::Image img;
    img.width = 4;
    img.height = 2;
    img.rgba.assign(4 * 2 * 4, 0);
    // Two different colours in opposite corners reveal a flipped picture or swapped channels, and
    // the alpha of 128 reveals lost transparency.
    img.Set(0, 0, platform::Color::Rgb(255, 0, 0));
    img.Set(3, 1, platform::Color::Rgb(0, 0, 255, 128));
    auto sprite = platform::Sprite::Create(platform::Texture::FromImage(img), "art");
    // The pivot is off centre and differs on each axis, so neither a default nor swapped axes
    // would pass.
    sprite->pivot = {0.25f, 1.0f};

    auto t = Weapon_SERIALIZEABLE::SerializeSprite(sprite);
    EXPECT_EQ(t->x, 4);
    EXPECT_EQ(t->y, 2);
    // A PNG file begins with a signature of eight bytes, and its second byte is the letter P.
    ASSERT_GE(t->bytes.size(), 8u);
    EXPECT_EQ(t->bytes[1], 'P');
    EXPECT_FLOAT_EQ(t->pivotX, 0.25f);
    EXPECT_FLOAT_EQ(t->pivotY, 1.0f);

    auto back = Weapon_SERIALIZEABLE::DeserializeSprite(*t, "Sprite_x");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Sprite_x");
    EXPECT_EQ(back->pixelsPerUnit, 100);
    EXPECT_EQ(back->pivot.x, 0.25f);
    // PNG is lossless, so the pixels must match byte for byte.
    EXPECT_EQ(back->texture->ToImage().rgba, img.rgba);

    // No picture, and bytes that are no usable PNG: an empty record, and no picture back.
    EXPECT_EQ(*Weapon_SERIALIZEABLE::SerializeSprite(nullptr), SerializeTexture{});
    EXPECT_FALSE(Weapon_SERIALIZEABLE::DeserializeSprite(SerializeTexture{}));
    SerializeTexture damaged = *t;
    // Half the file keeps a valid signature and header, so the refusal has to come from the
    // missing picture data.
    damaged.bytes.resize(damaged.bytes.size() / 2);
    EXPECT_FALSE(Weapon_SERIALIZEABLE::DeserializeSprite(damaged));
    SerializeTexture huge = *t;
    // After the signature of 8 bytes, the chunk length of 4 and the chunk type of 4, byte 16 is
    // the highest byte of the width. 0x7F there turns a width of 4 into 2130706436.
    huge.bytes[16] = 0x7F;  // a header claiming a picture of two billion pixels a row
    EXPECT_FALSE(Weapon_SERIALIZEABLE::DeserializeSprite(huge));
}

}  // namespace
}  // namespace wexo::itemcreator

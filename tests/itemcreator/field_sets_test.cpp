// The shipped field sets of the editing views: every field works, every number a player tunes has a field,
// and the ranges hold the new-weapon template (so a weapon that starts playable stays in reach).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/weapon_effect.h"
#include "combat/weapon_effect_field_table.h"
#include "combat/weapon_field_table.h"
#include "item_creator_fixture.h"
#include "itemcreator/custom_item_slider_field.h"
#include "itemcreator/field_set.h"

using namespace wexo;
using namespace wexo::itemcreator;

namespace {

// Checks the field set files, which describe the editor's input fields, against the weapon and
// effect data they edit. One group of tests loads the shipped sets and compares them with the
// field tables and the new-weapon template; the last test writes a faulty set of its own to see
// what the loader drops. Loading is lenient: a bad entry is left out with a line in the problems
// list, and only a missing set gives null, so tests must look at both results.
class FieldSetsTest : public fixtures::ItemCreatorTest {};

// The effect set is kept apart because its properties belong to effects and are compared with a
// different table.
const char* kWeaponSets[] = {"Basic", "WeaponStatsMelee", "WeaponStatsProjectile", "WeaponStatsMultiweapon"};

// A set that fails to load gives an empty list, and a loop over it checks nothing.
// EveryShippedFieldWorks is the test that catches a missing set.
std::vector<FieldEntry> Fields(const std::string& name) {
    auto set = LoadFieldSet("ItemCreator/Fields/" + name);
    return set ? set->fields : std::vector<FieldEntry>{};
}

TEST_F(FieldSetsTest, EveryShippedFieldWorks) {
    for (const char* name : {"Basic", "WeaponStatsMelee", "WeaponStatsProjectile", "WeaponStatsMultiweapon", "WeaponEffect"}) {
        std::vector<std::string> problems;
        auto set = LoadFieldSet(std::string("ItemCreator/Fields/") + name, &problems);
        ASSERT_TRUE(set) << name;
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems[0]);
        EXPECT_FALSE(set->fields.empty()) << name;
        for (const auto& f : set->fields) {
            EXPECT_FALSE(f.tooltip.empty()) << name << " " << f.property << " tells the player nothing";
            if (f.kind == FieldEntry::Kind::Number) {
                EXPECT_GT(f.maxValue, f.minValue) << f.property;
                // The integer check needs a record of the kind the field writes to, so a default
                // weapon or effect serves.
                NumberFieldRecord probe = f.target == CustomItemFieldTarget::CustomWeaponEffect
                                              ? NumberFieldRecord(std::make_shared<combat::WeaponEffect>())
                                              : NumberFieldRecord(std::make_shared<combat::Weapon>());
                EXPECT_EQ(IsIntegerNumberField(probe, f.property), f.wholeNumbers)
                    << f.property << ": whole-number sliders for integer fields, and only for them";
            }
        }
    }
}

TEST_F(FieldSetsTest, EveryNumberAPlayerTunesHasAField) {
    std::set<std::string> weaponNumbers, effectNumbers;
    // The sets are merged, so a number needs a field in just one of them.
    for (const char* name : kWeaponSets)
        for (const auto& f : Fields(name))
            if (f.kind == FieldEntry::Kind::Number) weaponNumbers.insert(f.property);
    for (const auto& f : Fields("WeaponEffect"))
        if (f.kind == FieldEntry::Kind::Number) effectNumbers.insert(f.property);
    // Read by no rule of the game: nothing to tune.
    const std::set<std::string> untuned = {"enemyDamage"};
    // The comparison runs from the table to the fields, so a new Float or Int32 member of a weapon
    // fails here until it gets a field or joins the untuned names.
    for (const auto& f : combat::WeaponFieldTable()) {
        if (f.type == combat::WeaponFieldType::Float || f.type == combat::WeaponFieldType::Int32) {
            EXPECT_TRUE(weaponNumbers.count(std::string(f.name)) || untuned.count(std::string(f.name))) << f.name;
        }
    }
    for (const auto& f : combat::WeaponEffectFieldTable()) {
        if (f.type == combat::WeaponEffectFieldType::Float || f.type == combat::WeaponEffectFieldType::Int32) {
            EXPECT_TRUE(effectNumbers.count(std::string(f.name))) << f.name;
        }
    }
}

TEST_F(FieldSetsTest, TheNewWeaponTemplateLiesInsideEveryRange) {
    auto cw = CustomWeapon::CreateNewCustomWeapon(combat::WeaponType::MeleeSlash);
    NumberFieldRecord weapon = cw->weapon;
    for (const auto& f : Fields("WeaponStatsMelee")) {
        if (f.kind != FieldEntry::Kind::Number) continue;
        // Dereferenced without a check, which relies on the loader having dropped number fields
        // that name no number.
        float v = *ReadNumberField(weapon, f.property);
        // Both ends belong to the range, so a template value equal to the minimum or maximum
        // passes.
        EXPECT_GE(v, f.minValue) << f.property;
        EXPECT_LE(v, f.maxValue) << f.property;
    }
}

TEST_F(FieldSetsTest, AFieldThatCannotWorkIsLeftOutAndReported) {
    // Five faulty entries come before one good one. Among them, prefab is text and not a number,
    // and a range from 3 to 1 is empty. The good radius entry must survive although earlier
    // entries for the same property were dropped.
    WriteAsset("ItemCreator/Fields/Broken.json", R"({"fields": [
        {"kind": "number", "property": "prefab", "min": 0, "max": 1},
        {"kind": "number", "property": "radius", "min": 3, "max": 1},
        {"kind": "choice", "property": "diesOnHit", "options": [{"text": "Yes", "value": "True"}]},
        {"kind": "sound", "property": "sfxOnHit", "options": "noSuchList"},
        {"kind": "text", "property": "radius"},
        {"kind": "number", "property": "radius", "min": 0.5, "max": 4, "tooltip": "ok"}]})");
    std::vector<std::string> problems;
    auto set = LoadFieldSet("ItemCreator/Fields/Broken", &problems);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->fields.size(), 1u);
    EXPECT_EQ(set->fields[0].property, "radius");
    // One line for each dropped entry: six entries less the one kept.
    EXPECT_EQ(problems.size(), 5u);
    EXPECT_FALSE(LoadFieldSet("ItemCreator/Fields/Missing"));
}

}  // namespace

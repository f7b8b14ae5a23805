/*
 * Connects a dropdown to one named property of the edited weapon or effect, using option text as
 * the common form. A table built once holds a reader and a writer for each property; CurrentValue
 * and WriteValue find the entry, fetch the record it belongs to and call it. Fill shows the
 * record's value when the field is enabled, and a user's change travels back through
 * OnFieldChangeAction to the writer. Two writers also notify the editor's managers, so writing a
 * value can change more than the record.
 */
#include "itemcreator/custom_item_dropdown_field.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "itemcreator/custom_weapon_effect_manager.h"
#include "itemcreator/item_creator_ui_manager.h"
#include "itemcreator/serialized_forms.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "platform/ui/dropdown.h"

namespace wexo::itemcreator {

using combat::Weapon;
using combat::WeaponEffect;

// The whole text must match: "TRUE" gives true, while " true" or "1" gives no value. The lambda
// takes unsigned char because std::tolower is undefined for negative values.
std::optional<bool> ParseBoolOption(const std::string& text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

namespace {

// This is the spelling CurrentValue reports for flags, so an option's value has to match it to be
// selected.
std::string BoolText(bool b) { return b ? "True" : "False"; }

// One property of the choice fields: how its record's value reads as option text and how an option value
// is written. Properties of the effect being edited have `onEffect`.
struct ChoiceProperty {
    const char* name;
    bool onEffect;
    // Both functions receive a weapon and an effect so that all entries share one signature; the
    // record an entry does not concern is a blank one.
    std::function<std::string(const Weapon&, const WeaponEffect&)> read;
    // Returns false and leaves the record unchanged when the text names no value.
    std::function<bool(Weapon&, WeaponEffect&, const std::string&)> write;
};

// Makes an entry for an enumeration field of the effect. `names` is a function giving the name
// table, and both directions use it, so a name that was read can be written back.
template <class E>
ChoiceProperty EffectEnum(const char* name, std::span<const combat::EnumEntry<E>> (*names)(), E WeaponEffect::*field) {
    return {name, true,
            [names, field](const Weapon&, const WeaponEffect& e) { return std::string(combat::EnumName(names(), e.*field)); },
            [names, field](Weapon&, WeaponEffect& e, const std::string& v) {
                auto parsed = combat::EnumFromName(names(), v);
                if (parsed) e.*field = *parsed;
                return parsed.has_value();
            }};
}

// Makes an entry for a bool of the weapon; text other than true or false leaves the flag as it
// was.
ChoiceProperty WeaponFlag(const char* name, bool Weapon::*field) {
    return {name, false, [field](const Weapon& w, const WeaponEffect&) { return BoolText(w.*field); },
            [field](Weapon& w, WeaponEffect&, const std::string& v) {
                auto b = ParseBoolOption(v);
                if (b) w.*field = *b;
                return b.has_value();
            }};
}

// Built on the first call and never changed afterwards, so pointers into it from FindChoice stay
// valid.
const std::vector<ChoiceProperty>& ChoiceProperties() {
    static const std::vector<ChoiceProperty> table = [] {
        std::vector<ChoiceProperty> t;
        t.push_back({"weaponType", false, [](const Weapon& w, const WeaponEffect&) { return std::string(combat::WeaponTypeName(w.weaponType)); },
                     [](Weapon& w, WeaponEffect&, const std::string& v) {
                         auto type = combat::WeaponTypeFromName(v);
                         // Leaves before anything is touched, so an unknown name cannot change the
                         // type, the template or the tabs.
                         if (!type) return false;
                         w.weaponType = *type;
                         // The type's own template, whatever template was chosen before.
                         if (*type == combat::WeaponType::MeleeSlash) w.prefab = Weapon_SERIALIZEABLE::GetPrefab("Slash");
                         else if (*type == combat::WeaponType::Projectile) w.prefab = Weapon_SERIALIZEABLE::GetPrefab("Projectile");
                         else w.prefab.clear();
                         // The manager is told last, when the weapon already has its new type and
                         // template. Without a manager the write still succeeds.
                         if (auto* ui = ItemCreatorUIManager::instance) ui->UpdateCustomWeaponType(*type);
                         return true;
                     }});
        // The weapon stores a path while the options use short names: reading takes the asset name
        // from the path, and writing looks the path up again. A name without a path is refused and
        // the current template stays.
        t.push_back({"prefab", false,
                     [](const Weapon& w, const WeaponEffect&) { return w.prefab.empty() ? std::string() : platform::AssetNameOf(w.prefab); },
                     [](Weapon& w, WeaponEffect&, const std::string& v) {
                         std::string path = Weapon_SERIALIZEABLE::GetPrefab(v);
                         if (path.empty()) return false;
                         w.prefab = path;
                         return true;
                     }});
        t.push_back({"slashType", false, [](const Weapon& w, const WeaponEffect&) { return std::string(combat::SlashTypeName(w.slashType)); },
                     [](Weapon& w, WeaponEffect&, const std::string& v) {
                         auto s = combat::SlashTypeFromName(v);
                         if (s) w.slashType = *s;
                         return s.has_value();
                     }});
        t.push_back(WeaponFlag("rotateWithParent", &Weapon::rotateWithParent));
        // Keeps the ordinary flag reader and replaces only the writer, to log the change. The log
        // line comes before the assignment, as it shows the old value beside the new one.
        ChoiceProperty upright = WeaponFlag("staysUpright", &Weapon::staysUpright);
        upright.write = [](Weapon& w, WeaponEffect&, const std::string& v) {
            auto b = ParseBoolOption(v);
            if (!b) return false;
            platform::LogInfoF("staysUpright: {} -> {}", BoolText(w.staysUpright), BoolText(*b));
            w.staysUpright = *b;
            return true;
        };
        t.push_back(upright);
        t.push_back({"multiweaponType", false,
                     [](const Weapon& w, const WeaponEffect&) { return std::string(combat::MultiweaponTypeName(w.multiweaponType)); },
                     [](Weapon& w, WeaponEffect&, const std::string& v) {
                         auto m = combat::MultiweaponTypeFromName(v);
                         if (m) w.multiweaponType = *m;
                         return m.has_value();
                     }});
        t.push_back(WeaponFlag("multiweaponIndexPersists", &Weapon::multiweaponIndexPersists));
        t.push_back(WeaponFlag("stickInFirstHit", &Weapon::stickInFirstHit));
        t.push_back(WeaponFlag("changeDirectionOnHit", &Weapon::changeDirectionOnHit));
        t.push_back(WeaponFlag("flipX", &Weapon::flipX));
        ChoiceProperty effectType = EffectEnum("effectType", &combat::EffectTypeNames, &WeaponEffect::effectType);
        // The plain writer is copied out before it is replaced, so the new one can call it without
        // calling itself.
        auto writeType = effectType.write;
        effectType.write = [writeType](Weapon& w, WeaponEffect& e, const std::string& v) {
            if (!writeType(w, e, v)) return false;
            // Reached only after a successful write, so e.effectType already holds the new type.
            if (auto* m = CustomWeaponEffectManager::instance) m->ChangeEffectType(e.effectType);
            return true;
        };
        t.push_back(effectType);
        t.push_back(EffectEnum("spreadType", &combat::SpreadTypeNames, &WeaponEffect::spreadType));
        t.push_back(EffectEnum("spreadStart", &combat::SpreadStartNames, &WeaponEffect::spreadStart));
        // Written out by hand because WeaponFlag accepts only members of Weapon, and this flag
        // belongs to the effect.
        t.push_back({"onlyActivatesOnce", true, [](const Weapon&, const WeaponEffect& e) { return BoolText(e.onlyActivatesOnce); },
                     [](Weapon&, WeaponEffect& e, const std::string& v) {
                         auto b = ParseBoolOption(v);
                         if (b) e.onlyActivatesOnce = *b;
                         return b.has_value();
                     }});
        return t;
    }();
    return table;
}

// Names must match exactly, including case; null means the property is unknown.
const ChoiceProperty* FindChoice(const std::string& name) {
    for (const auto& p : ChoiceProperties())
        if (name == p.name) return &p;
    return nullptr;
}

}  // namespace

bool CustomItemDropdownField::IsKnownProperty(const std::string& propertyName) { return FindChoice(propertyName) != nullptr; }

std::optional<std::string> CustomItemDropdownField::CurrentValue(const std::string& propertyName) {
    const ChoiceProperty* p = FindChoice(propertyName);
    if (!p) return std::nullopt;
    // Blank records to fill the argument a reader does not use. They can be shared between calls
    // because readers take both records as const.
    static const Weapon kNoWeapon;
    static const WeaponEffect kNoEffect;
    if (p->onEffect) {
        auto effect = EditedWeaponEffect();
        if (!effect) return std::nullopt;
        return p->read(kNoWeapon, *effect);
    }
    auto weapon = EditedWeapon();
    if (!weapon) return std::nullopt;
    return p->read(*weapon, kNoEffect);
}

bool CustomItemDropdownField::WriteValue(const std::string& propertyName, const std::string& optionValue) {
    const ChoiceProperty* p = FindChoice(propertyName);
    if (!p) return false;
    // Writers take their records as mutable, so each call gets fresh blanks and nothing written to
    // one could carry over to the next.
    Weapon noWeapon;
    WeaponEffect noEffect;
    if (p->onEffect) {
        auto effect = EditedWeaponEffect();
        // The null check comes first, so with no effect open the writer is not called and the
        // result is false.
        return effect && p->write(noWeapon, *effect, optionValue);
    }
    auto weapon = EditedWeapon();
    return weapon && p->write(*weapon, noEffect, optionValue);
}

void CustomItemDropdownField::Awake() {
    if (!inputField) return;
    // The callback reaches the field through a Ref and does nothing once the field is gone.
    platform::Ref<CustomItemDropdownField> self(this);
    inputField->onValueChanged.Subscribe([self](int) {
        if (auto* f = self.get(); f && !f->filling_) f->OnFieldChangeAction();
    });
}

void CustomItemDropdownField::OnEnable() { Fill(); }

void CustomItemDropdownField::Fill() {
    if (!inputField) return;
    ShowOptions(inputField, dropdownOptions);
    // While this is set, a change event from the dropdown is not taken as a user's choice and
    // nothing is written back.
    filling_ = true;
    int index = 0;
    if (IsKnownProperty(propertyName)) {
        auto value = CurrentValue(propertyName);
        // For example, flipX set on the weapon reads as "True", which selects index 1 in a list of
        // "False", "True". A known property whose record is not open selects nothing.
        index = value ? IndexOfValue(dropdownOptions, *value) : -1;
    }
    inputField->SetValueWithoutNotify(index);
    filling_ = false;
}

void CustomItemDropdownField::OnFieldChangeAction() {
    if (!inputField) return;
    int i = inputField->value();
    // With no option selected (-1) nothing is written, so a value the list does not offer stays in
    // the record.
    if (i < 0 || i >= static_cast<int>(dropdownOptions.size())) return;
    // The option's value is written, not its position, so reordering the options does not change
    // what is stored.
    WriteValue(propertyName, dropdownOptions[static_cast<size_t>(i)].OptionValue);
}

}  // namespace wexo::itemcreator

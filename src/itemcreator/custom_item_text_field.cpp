/*
 * Binds a text box to one string of the custom weapon or effect being edited, chosen by property
 * name. Enabling the field copies the record's text into the box, and a change of the box writes
 * its text straight back. The static read and write functions look up the edited record on each
 * call, so the field itself holds no record.
 */
#include "itemcreator/custom_item_text_field.h"

#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "itemcreator/custom_weapon.h"
#include "platform/core/game_object.h"
#include "platform/ui/text_entry.h"

namespace wexo::itemcreator {

bool CustomItemTextField::IsKnownProperty(const std::string& p) {
    return p == "name" || p == "nameShort" || p == "description" || p == "effectName";
}

std::optional<std::string> CustomItemTextField::CurrentValue(const std::string& p) {
    auto cw = EditedCustomWeapon();
    if (!cw) return std::nullopt;
    if (p == "name") return cw->Name;
    // A missing item reads as empty text, which clears the box, whereas nullopt makes Fill leave
    // the box as it is.
    if (p == "nameShort") return cw->craftItem ? cw->craftItem->shortName : std::string();
    if (p == "description") return cw->weapon ? cw->weapon->description : std::string();
    if (p == "effectName") {
        auto e = EditedWeaponEffect();
        if (e) return e->effectName;
    }
    return std::nullopt;
}

bool CustomItemTextField::WriteValue(const std::string& p, const std::string& text) {
    auto cw = EditedCustomWeapon();
    if (p == "effectName") {
        auto e = EditedWeaponEffect();
        if (!e) return false;
        e->effectName = text;
        return true;
    }
    if (!cw) return false;
    if (p == "name") {
        cw->Name = text;
        // Replaces a short name typed earlier, since both item names follow the weapon's name; a
        // later "nameShort" edit changes only the short one.
        if (cw->craftItem) cw->craftItem->fullName = cw->craftItem->shortName = text;
        return true;
    }
    if (p == "nameShort") {
        if (!cw->craftItem) return false;
        cw->craftItem->shortName = text;
        return true;
    }
    if (p == "description") {
        if (!cw->weapon) return false;
        cw->weapon->description = text;
        return true;
    }
    return false;
}

void CustomItemTextField::Awake() {
    if (!inputField) return;
    // The handler holds a Ref, checked before use, instead of a bare this, in case the field is
    // gone when the box reports a change.
    platform::Ref<CustomItemTextField> self(this);
    inputField->onValueChanged.Subscribe([self](const std::string&) {
        if (auto* f = self.get(); f && !f->filling_) f->OnFieldChangeAction();
    });
}

void CustomItemTextField::OnEnable() { Fill(); }

void CustomItemTextField::Fill() {
    if (!inputField || !EditedCustomWeapon()) return;
    auto value = CurrentValue(propertyName);
    if (!value) return;
    filling_ = true;
    inputField->SetTextWithoutNotify(*value);
    filling_ = false;
}

void CustomItemTextField::OnFieldChangeAction() {
    if (!inputField || !WriteValue(propertyName, inputField->text())) return;
    // The name is also the short name: a short-name box beside this one shows it at once.
    if (propertyName == "name" && gameObject()->parent())
        for (auto* other : gameObject()->parent()->GetComponentsInChildren<CustomItemTextField>())
            if (other != this && other->propertyName == "nameShort") other->Fill();
}

}  // namespace wexo::itemcreator

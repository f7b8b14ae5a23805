#pragma once
// The multiweapon tab: one field per member, each an item slot whose item's weapon becomes the member when
// the weapon is saved (empty slots are left out). The member list is written whatever the weapon's type.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::itemcreator {

class ItemCreatorCompendiumSlot;

class CustomItemMultiweaponField : public platform::Behaviour {
public:
    ItemCreatorCompendiumSlot* slot = nullptr;
    void DeleteMultiweaponField();  // the field's remove button
};

class CustomItemMultiweaponManager : public platform::Behaviour {
public:
    static CustomItemMultiweaponManager* instance;

    platform::GameObject* multiweaponLayoutGroupParent = nullptr;
    std::string multiweaponFieldTemplate;
    platform::GameObject* emptyListText = nullptr;  // shown while there is no member

    void Awake() override;
    void OnDestroy() override;

    void InitWithCurrentCustomWeapon();
    void SaveMultiweaponsToCurrentWeapon();
    void CreateNewMultiweaponFieldWithoutReturn() { CreateNewMultiweaponField(); }
    CustomItemMultiweaponField* CreateNewMultiweaponField();
    void DeleteMultiweaponField(CustomItemMultiweaponField* field);

    const std::vector<CustomItemMultiweaponField*>& fields() const { return fields_; }

private:
    void RenameFields();
    std::vector<CustomItemMultiweaponField*> fields_;
};

}  // namespace wexo::itemcreator

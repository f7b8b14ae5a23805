#pragma once
// The weapon lab's screen: lists every catalogue item in the weapon picker, gives the chosen item's
// weapon to the stage and shows what the weapon is.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class Dropdown;
class Label;
}

namespace wexo::combat {

class MiniFightManager;

class WeaponLabScreen : public platform::Behaviour {
public:
    platform::Ref<platform::ui::Dropdown> weaponPicker;
    platform::Ref<platform::ui::Label> weaponDescription;
    MiniFightManager* manager = nullptr;

    void Start() override;
    // Gives the stage the weapon of the picker's item at `index`.
    void PickWeapon(int index);
    const std::vector<std::string>& itemIds() const { return itemIds_; }

private:
    std::vector<std::string> itemIds_;
};

}  // namespace wexo::combat

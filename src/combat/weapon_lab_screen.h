#pragma once
// The weapon lab's screen: lists every catalogue item in the weapon picker, gives the chosen item's
// weapon to the stage and shows what the weapon is; lists the enemy kinds in the enemy picker and spawns the
// chosen one on the stage.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform::ui {
class Dropdown;
class Label;
}

namespace wexo::combat {

class LabEnemies;
class MiniFightManager;

class WeaponLabScreen : public platform::Behaviour {
public:
    platform::Ref<platform::ui::Dropdown> weaponPicker;
    platform::Ref<platform::ui::Label> weaponDescription;
    MiniFightManager* manager = nullptr;
    platform::Ref<platform::ui::Dropdown> enemyPicker;
    LabEnemies* enemies = nullptr;

    void Start() override;
    // Gives the stage the weapon of the picker's item at `index`.
    void PickWeapon(int index);
    // Spawns an enemy of the kind the enemy picker shows.
    void SpawnPickedEnemy();
    const std::vector<std::string>& itemIds() const { return itemIds_; }
    const std::vector<std::string>& enemyKinds() const { return enemyKinds_; }

private:
    std::vector<std::string> itemIds_;
    std::vector<std::string> enemyKinds_;
};

}  // namespace wexo::combat

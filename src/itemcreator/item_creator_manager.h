#pragma once
// The item creator's shell: holds the custom weapon being edited, loads it into the tabs, saves it into the
// record (and the save file), test-fires it on the stage and leaves for the main menu. One per item creator
// scene, reachable as ItemCreatorManager::instance.
#include <memory>

#include "itemcreator/power_budget.h"
#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace wexo::itemcreator {

struct CustomWeapon;
struct CustomWeapon_SERIALIZEABLE;
class ItemCreatorRecipeManager;
class ItemCreatorArtManager;
class CustomWeaponEffectManager;
class CustomItemMultiweaponManager;

class ItemCreatorManager : public platform::Behaviour {
public:
    static ItemCreatorManager* instance;
    // The weapon being edited (none at first). A new weapon that was never saved lives only here.
    static std::shared_ptr<CustomWeapon> currentCustomWeapon;

    ItemCreatorRecipeManager* recipeManager = nullptr;
    ItemCreatorArtManager* artManager = nullptr;
    CustomWeaponEffectManager* weaponEffectManager = nullptr;
    CustomItemMultiweaponManager* multiweaponManager = nullptr;
    // The six weights of the power formula ("ItemCreator/PowerBudgetTuning").
    PowerBudgetTuning powerTuning;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CreateNewCustomWeapon();
    void EditCustomWeapon(const std::shared_ptr<CustomWeapon>& customWeaponToEdit);
    // Hands the tabs' recipes, picture, effects and members to the weapon, stores it with its effects and
    // writes the save file (with a scene controller).
    void SaveCurrentWeapon();
    void SaveCurrentWeaponAndReturnToListView();
    void TryActivateItem();
    void TryDeactivateItem();
    // Saves, then gives the weapon to the test-firing stage.
    void TestCurrentWeapon();
    // A new picture was taken: it becomes the weapon's artwork and the editing view's picture.
    void UpdateSprite(const platform::SpritePtr& newSprite);
    // Validates the record and fades to the main menu (only with a scene controller); unsaved edits stay unsaved.
    void ReturnToMainMenu();

    // The power of the weapon being edited per second of cooldown (live, not the weapon's cached figure).
    int32_t CurrentPower() const;

    // Debugging commands, not part of the player's flow.
    void TestSerialization();
    void TestDeserialization();

private:
    void InitManagers();
    std::shared_ptr<CustomWeapon_SERIALIZEABLE> debugSerialized_;
};

}  // namespace wexo::itemcreator

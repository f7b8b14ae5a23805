#pragma once
// The effects tab: one slot per effect of the weapon being edited, each filled from the list of the player's
// saved custom effects or made in the effect editor. Custom effects are stored on their own and shared:
// editing one changes it for every weapon that uses it. The list window also deletes effects (after a
// confirmation) from storage and from every weapon that uses them.
#include <memory>
#include <string>
#include <vector>

#include "combat/weapon_effect.h"
#include "platform/core/component.h"
#include "platform/core/multicast.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Label;
}

namespace wexo::itemcreator {

class CustomWeaponEffectSlot;
class CustomWeaponEffectListItem;
class ItemCreatorCompendiumSlot;

class CustomWeaponEffectManager : public platform::Behaviour {
public:
    static CustomWeaponEffectManager* instance;
    // The starting values of every new effect.
    static constexpr const char* kNewEffectTemplate = "CustomWeaponEffectTemplates/CustomTemplateNew";

    std::string itemWeaponEffectTemplate;   // a slot row
    std::string weaponEffectListTemplate;   // a list row
    std::string weaponEffectTemplate = kNewEffectTemplate;
    platform::GameObject* weaponEffectTabListParent = nullptr;
    platform::GameObject* weaponEffectTabEmptyText = nullptr;  // shown while the weapon has no slot
    platform::GameObject* weaponEffectEditorWindow = nullptr;
    ItemCreatorCompendiumSlot* compendiumSlot = nullptr;
    platform::GameObject* timeUntilEffectField = nullptr;
    platform::GameObject* generationSpeedField = nullptr;
    platform::GameObject* onlyActivateOnceField = nullptr;
    static platform::Multicast<std::shared_ptr<combat::WeaponEffect>> weaponEffectEditorCallback;
    platform::GameObject* weaponEffectListWindow = nullptr;
    platform::GameObject* weaponEffectListParent = nullptr;
    platform::GameObject* weaponEffectListEmptyText = nullptr;  // shown while nothing is saved
    static platform::Multicast<std::shared_ptr<combat::WeaponEffect>> weaponEffectListCallback;
    platform::GameObject* weaponEffectDeleteWindow = nullptr;
    platform::ui::Label* weaponEffectDeleteWindowText = nullptr;
    // The effect open in the editor: the record the effect fields edit.
    static std::shared_ptr<combat::WeaponEffect> currentEditingCustomWeaponEffect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitWithCurrentCustomWeapon();
    void SaveEffectsToCurrentWeapon();
    std::shared_ptr<combat::WeaponEffect> CreateNewEffect();
    void AddNewEmptyWeaponEffect();
    CustomWeaponEffectSlot* AddNewWeaponEffect(std::shared_ptr<combat::WeaponEffect> weaponEffect);
    void RemoveWeaponEffect(CustomWeaponEffectSlot* slot);
    void RefreshAllCurrentWeaponEffects();

    using EffectCallback = std::function<void(std::shared_ptr<combat::WeaponEffect>)>;
    void OpenWindowAndEditEffect(std::shared_ptr<combat::WeaponEffect> effectToEdit, EffectCallback callback);
    void SaveEditorWindowAndReturnWeaponEffect();
    void CancelEditorWindowWithoutSaving();
    void ChangeEffectType(combat::EffectType type);

    void GenerateWeaponEffectList();
    void OpenWeaponEffectListAndSubscribe(EffectCallback callback);
    void CloseWeaponEffectListWithoutResult();
    void CloseWeaponEffectListAndReturnResult(std::shared_ptr<combat::WeaponEffect> selectedWeaponEffect);
    void OpenWeaponEffectDeleteWindow(CustomWeaponEffectListItem* weaponEffectToDelete);
    void CancelDeleteWeaponEffect();
    void ConfirmDeleteWeaponEffect();

    static platform::Multicast<std::shared_ptr<combat::WeaponEffect>>::Token AddWeaponEffectEditorListener(EffectCallback c);
    static void RemoveWeaponEffectEditorListener(platform::Multicast<std::shared_ptr<combat::WeaponEffect>>::Token t);
    static platform::Multicast<std::shared_ptr<combat::WeaponEffect>>::Token AddWeaponEffectListListener(EffectCallback c);
    static void RemoveWeaponEffectListListener(platform::Multicast<std::shared_ptr<combat::WeaponEffect>>::Token t);

    const std::vector<CustomWeaponEffectSlot*>& slots() const { return currentItemWeaponEffects_; }
    const std::vector<CustomWeaponEffectListItem*>& listRows() const { return weaponEffectListItems_; }

private:
    CustomWeaponEffectListItem* AddListRow(std::shared_ptr<combat::WeaponEffect> effect);
    void RefreshListRows();
    void NameRows();
    std::vector<CustomWeaponEffectSlot*> currentItemWeaponEffects_;
    std::vector<CustomWeaponEffectListItem*> weaponEffectListItems_;
    CustomWeaponEffectListItem* rowToDelete_ = nullptr;
};

}  // namespace wexo::itemcreator

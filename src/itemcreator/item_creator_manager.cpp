/*
 * Moves one custom weapon through its editing life: created or taken from the atelier, loaded into
 * the tabs, collected from them again, stored and tested. The tabs are handed no weapon; they read
 * the static currentCustomWeapon, so it must be set before InitManagers runs. Saving goes the
 * other way: each tab writes its part into the weapon, then the weapon goes into the player
 * record, and the record goes to the save file.
 */
#include "itemcreator/item_creator_manager.h"

#include "combat/mini_fight_manager.h"
#include "compendium/compendium_list_manager.h"
#include "itemcreator/custom_artwork.h"
#include "itemcreator/custom_item_multiweapon_manager.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/custom_weapon_effect_manager.h"
#include "itemcreator/item_creator_art_manager.h"
#include "itemcreator/item_creator_atelier_manager.h"
#include "itemcreator/item_creator_recipe_manager.h"
#include "itemcreator/item_creator_ui_manager.h"
#include "itemcreator/serialized_forms.h"
#include "platform/services/log.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "shell/scene_controller.h"

namespace wexo::itemcreator {

ItemCreatorManager* ItemCreatorManager::instance = nullptr;
std::shared_ptr<CustomWeapon> ItemCreatorManager::currentCustomWeapon;

namespace {
// Skips the file silently when there is no active record or no scene controller; what was stored
// in the record stays there in memory.
void WriteSaveFile() {
    auto* record = progress::PlayerData::ActiveData();
    if (record && shell::SceneController::instance) progress::SaveSystem::SavePlayerData(*record);
}
}  // namespace

void ItemCreatorManager::Awake() {
    instance = this;
    powerTuning = PowerBudgetTuning::Load();
}

void ItemCreatorManager::Start() {
    // Without a player record there are no stored weapons to choose from, so editing starts on a
    // new one straight away.
    if (!progress::PlayerData::ActiveData()) CreateNewCustomWeapon();
}

void ItemCreatorManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The pointer is static and would otherwise keep the weapon alive after the scene is gone.
    currentCustomWeapon.reset();
}

// The picture is made before the tabs load and the editing view opens, so both already find it on
// the weapon. A weapon that comes with artwork keeps it.
void ItemCreatorManager::CreateNewCustomWeapon() {
    currentCustomWeapon = CustomWeapon::CreateNewCustomWeapon(combat::WeaponType::MeleeSlash);
    // The template's arrangement gives the new weapon a picture before its first save.
    if (currentCustomWeapon->weapon && !currentCustomWeapon->weapon->artwork)
        currentCustomWeapon->weapon->artwork = CreateArtwork(*currentCustomWeapon);
    InitManagers();
    if (auto* ui = ItemCreatorUIManager::instance) ui->OpenEditingView();
}

// The weapon is shared with the caller, not copied: what the tabs write goes into the same object
// the atelier got from the record. A null weapon leaves the current one and the view as they are.
void ItemCreatorManager::EditCustomWeapon(const std::shared_ptr<CustomWeapon>& customWeaponToEdit) {
    if (!customWeaponToEdit) return;
    currentCustomWeapon = customWeaponToEdit;
    InitManagers();
    if (auto* ui = ItemCreatorUIManager::instance) ui->OpenEditingView();
}

// Tabs that are not assigned are skipped. The UI learns the weapon type last, when the tabs
// already hold the new weapon's data.
void ItemCreatorManager::InitManagers() {
    if (recipeManager) recipeManager->InitWithCurrentCustomWeapon();
    if (artManager) artManager->InitWithCurrentCustomWeapon();
    if (weaponEffectManager) weaponEffectManager->InitWithCurrentCustomWeapon();
    if (multiweaponManager) multiweaponManager->InitWithCurrentCustomWeapon();
    if (auto* ui = ItemCreatorUIManager::instance; ui && currentCustomWeapon && currentCustomWeapon->weapon)
        ui->UpdateCustomWeaponType(currentCustomWeapon->weapon->weaponType);
}

// Collects the tabs' state before SaveToPlayerData, since anything written into the weapon later
// would miss this store, and writes the file last so that it contains the updated record. A
// missing tab leaves its part of the weapon as it was.
void ItemCreatorManager::SaveCurrentWeapon() {
    auto cw = currentCustomWeapon;
    if (!cw) return;
    if (recipeManager && cw->combos) *cw->combos = recipeManager->GetCraftItemCombos();
    if (artManager) artManager->PrintToCameraCanvas();
    if (weaponEffectManager) weaponEffectManager->SaveEffectsToCurrentWeapon();
    if (multiweaponManager) multiweaponManager->SaveMultiweaponsToCurrentWeapon();
    cw->SaveToPlayerData();
    WriteSaveFile();
}

// Activates the weapon, then saves it. The selection is cleared before the main menu opens, and
// the compendium's custom list is rebuilt at the end, when the record holds the saved weapon.
void ItemCreatorManager::SaveCurrentWeaponAndReturnToListView() {
    TryActivateItem();
    SaveCurrentWeapon();
    if (auto* atelier = ItemCreatorAtelierManager::instance) atelier->ClearSelectedItem();
    if (auto* ui = ItemCreatorUIManager::instance) ui->OpenMainMenu();
    if (auto* lists = compendium::CompendiumListManager::instance) lists->RegenerateCustomItemList();
}

void ItemCreatorManager::TryActivateItem() {
    if (!currentCustomWeapon) return;
    currentCustomWeapon->Activate();
    // The recipes come from the rows on screen, so the activation that follows works with the
    // edited list and not with the one last saved.
    if (recipeManager && currentCustomWeapon->combos) *currentCustomWeapon->combos = recipeManager->GetCraftItemCombos();
    currentCustomWeapon->Activate();
}

void ItemCreatorManager::TryDeactivateItem() {
    if (currentCustomWeapon) currentCustomWeapon->Deactivate();
}

// A test is a full save: it takes a new picture, updates the record and writes the file, so the
// edits are stored even if the player dislikes the result on the stage.
void ItemCreatorManager::TestCurrentWeapon() {
    if (!currentCustomWeapon) return;
    SaveCurrentWeapon();
    if (auto* stage = combat::MiniFightManager::instance) stage->LoadNewWeapon(currentCustomWeapon->weapon);
}

void ItemCreatorManager::UpdateSprite(const platform::SpritePtr& newSprite) {
    if (currentCustomWeapon && currentCustomWeapon->weapon) currentCustomWeapon->weapon->artwork = newSprite;
    // The view gets the sprite even when there is no current weapon to carry it.
    if (auto* ui = ItemCreatorUIManager::instance) ui->UpdateArtwork(newSprite);
}

void ItemCreatorManager::ReturnToMainMenu() {
    auto* controller = shell::SceneController::instance;
    // Without a controller the record is not validated either; validation belongs to leaving the
    // scene.
    if (!controller) return;
    if (auto* record = progress::PlayerData::ActiveData()) record->ValidateData();
    controller->FadeAndLoadScene("MainMenu");
}

int32_t ItemCreatorManager::CurrentPower() const {
    if (!currentCustomWeapon || !currentCustomWeapon->weapon) return 0;
    return CalculatePower(*currentCustomWeapon->weapon, false, powerTuning);
}

void ItemCreatorManager::TestSerialization() {
    if (!currentCustomWeapon || !currentCustomWeapon->weapon) return;
    // This works on the weapon being edited, not on a copy, so the command changes the live weapon
    // before serializing it.
    currentCustomWeapon->weapon->ClearUnusedProperties();
    debugSerialized_ = CustomWeapon_SERIALIZEABLE::SerializeWeapon(*currentCustomWeapon);
    platform::LogInfoF("Serialized {} for the debugging commands", currentCustomWeapon->GUID);
}

void ItemCreatorManager::TestDeserialization() {
    // Does nothing until TestSerialization has run. The rebuilt weapon is just reported in the log
    // and then dropped; the current weapon is not replaced.
    if (!debugSerialized_) return;
    auto rebuilt = debugSerialized_->GetDeserialized();
    platform::LogInfoF("Rebuilt {} from its serialized form ({})", debugSerialized_->GUID, rebuilt ? "ok" : "failed");
}

}  // namespace wexo::itemcreator

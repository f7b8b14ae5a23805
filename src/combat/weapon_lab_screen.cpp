/*
 * Connects the lab's pickers to the stage. Start fills the weapon and enemy lists and keeps the
 * ids beside the options, so that a chosen index leads back to an item or a kind. PickWeapon loads
 * the chosen weapon, hands it to the manager, describes it and clears the dummy's tally.
 * SpawnPickedEnemy acts on the enemy picker's current value when the spawn button is pressed.
 */
#include "combat/weapon_lab_screen.h"

#include <fmt/format.h>

#include "combat/enemy_info.h"
#include "combat/mini_fight_manager.h"
#include "combat/weapon_lab_enemies.h"
#include "combat/weapon.h"
#include "crafting/craft_item.h"
#include "crafting/craft_manager.h"
#include "platform/services/log.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/label.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

// A few words on what firing the weapon does, for the lab's side panel.
std::string Summary(const crafting::CraftItem& item, const Weapon& w) {
    // The tests run in order, and whatever is neither a multiweapon nor a projectile counts as
    // melee: a stab when its arc is exactly 0, else a slash. A block is told from other
    // projectiles only by "Block" in its prefab name, capital included.
    std::string kind = w.weaponType == WeaponType::Multiweapon ? "Combo of " + std::to_string(w.multiweapons.size())
                       : w.weaponType == WeaponType::Projectile ? (w.prefab.find("Block") != std::string::npos ? "Block" : "Projectile")
                       : w.halfArcLength == 0 ? "Stab"
                                              : "Slash";
    std::string text = fmt::format("<b>{}</b>  ({})\n", item.fullName.empty() ? item.itemId : item.fullName, kind);
    if (!w.description.empty()) text += w.description + "\n";
    // The cooldown comes from ShotCooldown, so an AllAtOnce combo shows the wait of its slowest
    // member, not its own field.
    text += fmt::format("Damage {:g}   Cooldown {:g} s", w.playerDamage, w.ShotCooldown());
    if (w.ShotMoveSpeed() > 0) text += fmt::format("   Lunge {:g}", w.ShotMoveSpeed());
    // The sign is turned round for display: -3 reads "Backstep 3", and a speed of 0 adds neither
    // phrase.
    if (w.ShotMoveSpeed() < 0) text += fmt::format("   Backstep {:g}", -w.ShotMoveSpeed());
    return text;
}

}  // namespace

void WeaponLabScreen::Start() {
    auto* catalogue = crafting::CraftManager::instance;
    ui::Dropdown* picker = weaponPicker.get();
    if (!catalogue || !picker) return;
    catalogue->LoadCatalogue();
    picker->ClearOptions();
    itemIds_.clear();
    for (const auto& item : catalogue->GetAllCraftItems()) {
        if (!item) continue;
        // The id and the option are added together, and null items are skipped for both, so index
        // i means the same item in each list. PickWeapon relies on this.
        itemIds_.push_back(item->itemId);
        picker->options.push_back({item->fullName.empty() ? item->itemId : item->fullName,
                                   crafting::CraftItem::LoadSpriteFromResources(item.get())});
    }
    picker->SetValueWithoutNotify(0);
    Ref<WeaponLabScreen> self(this);
    picker->onValueChanged.Subscribe([self](int index) {
        if (self) self->PickWeapon(index);
    });
    // The first option was set without notifying, so its weapon is loaded directly here. With an
    // empty catalogue the call ends at PickWeapon's range check.
    PickWeapon(0);

    if (ui::Dropdown* kinds = enemyPicker.get()) {
        kinds->ClearOptions();
        enemyKinds_ = LabEnemies::Kinds();
        for (const auto& kind : enemyKinds_) {
            auto info = EnemyInfo::LoadFromResources(kind);
            // A kind whose info can't be loaded is still listed, only without a picture, which
            // keeps the options in step with enemyKinds_.
            kinds->options.push_back({kind, info ? info->idle : nullptr});
        }
        kinds->SetValueWithoutNotify(0);
    }
}

void WeaponLabScreen::SpawnPickedEnemy() {
    ui::Dropdown* kinds = enemyPicker.get();
    // The range check covers an empty list and a picker with nothing chosen.
    if (!enemies || !kinds || kinds->value() < 0 || kinds->value() >= static_cast<int>(enemyKinds_.size())) return;
    enemies->SpawnKind(enemyKinds_[kinds->value()]);
}

void WeaponLabScreen::PickWeapon(int index) {
    auto* catalogue = crafting::CraftManager::instance;
    if (!catalogue || index < 0 || index >= static_cast<int>(itemIds_.size())) return;
    auto item = catalogue->GetCraftItem(itemIds_[index]);
    std::shared_ptr<Weapon> w = item ? Weapon::LoadFromResources(*item) : nullptr;
    // Covers both an unknown item and an item without a weapon. Only the description changes; the
    // weapon on the stage and the dummy's tally are left as they were.
    if (!w) {
        LogWarningF("Weapon lab: {} has no weapon", itemIds_[index]);
        if (weaponDescription) weaponDescription->SetText(itemIds_[index] + " has no weapon to try.");
        return;
    }
    if (manager) manager->LoadNewWeapon(w);
    if (weaponDescription) weaponDescription->SetText(Summary(*item, *w));
    // The dummy measures the weapon now in hand.
    if (enemies && enemies->dummy) enemies->dummy->Reset();
}

}  // namespace wexo::combat

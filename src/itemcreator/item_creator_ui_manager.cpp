/*
 * Runs the item creator's screen: it swaps the atelier and the editing view, opens the window of
 * the chosen tab and refreshes the texts and pictures around it. The weapon shown is the shared
 * ItemCreatorManager::currentCustomWeapon, read afresh on each call, and Update compares its power
 * and budget with the last drawn pair. SwitchToTab turns a tab name and the weapon's type into a
 * window name, which picks both the tooltip and the window.
 */
#include "itemcreator/item_creator_ui_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "itemcreator/custom_weapon.h"
#include "itemcreator/item_creator_art_manager.h"
#include "itemcreator/item_creator_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"

namespace wexo::itemcreator {

ItemCreatorUIManager* ItemCreatorUIManager::instance = nullptr;

namespace {
// The clamp runs in double because the largest int32 has no exact float, and casting a float
// beyond the range is undefined. NaN would pass through a clamp, so it is caught first. 12.9 gives
// 12, -3.7 gives -3 and 1e12 gives 2147483647.
int32_t Truncated(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp<double>(std::trunc(v), std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}
}  // namespace

void ItemCreatorUIManager::Awake() { instance = this; }

void ItemCreatorUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ItemCreatorUIManager::Start() {
    // A scene opened on its own starts straight in the editing view (the shell made a new weapon).
    if (!ItemCreatorManager::currentCustomWeapon) OpenMainMenu();
}

void ItemCreatorUIManager::Update() {
    if (!editingView || !editingView->activeInHierarchy()) return;
    auto* shell = ItemCreatorManager::instance;
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!shell || !cw) return;
    // The power follows every edit; measuring is cheap, redrawing the text only when it changes.
    float power = static_cast<float>(shell->CurrentPower());
    float budget = static_cast<float>(cw->powerBudget);
    // Both stored values start at -1, so a first pair of, say, 0 and 100 counts as a change and is
    // drawn.
    if (power != shownPower_ || budget != shownBudget_) UpdatePowerBudget(power, budget);
}

std::string ItemCreatorUIManager::WindowNameOfTab(const std::string& tabName, combat::WeaponType weaponType) {
    if (tabName != kWeaponStatsTab) return tabName;
    switch (weaponType) {
    case combat::WeaponType::Multiweapon: return tabName + "_Multiweapon";
    case combat::WeaponType::Projectile: return tabName + "_Projectile";
    case combat::WeaponType::MeleeSlash: return tabName + "_Melee";
    }
    return tabName;
}

void ItemCreatorUIManager::OpenMainMenu() {
    if (atelierMainMenu) atelierMainMenu->SetActive(true);
    if (editingView) editingView->SetActive(false);
    for (auto* window : tabWindows)
        if (window) window->SetActive(false);
    openTab_.clear();
    UpdateAtelierSelectedItem(nullptr);
}

void ItemCreatorUIManager::OpenEditingView() {
    if (atelierMainMenu) atelierMainMenu->SetActive(false);
    auto cw = ItemCreatorManager::currentCustomWeapon;
    if (!cw) return;
    if (editingView) editingView->SetActive(true);
    if (itemArtwork) UpdateArtwork(cw->weapon ? cw->weapon->artwork : nullptr);
    // Has to precede SwitchToTab: a tooltip stored for the "Basic" window replaces this greeting,
    // and without one the greeting stays.
    ShowTooltip("Start by choosing your weapon type and name!");
    SwitchToTab("Basic");
}

// Null means nothing is selected: the picture's object is hidden and the name reads "...". A
// selected weapon without artwork keeps the object active with no sprite.
void ItemCreatorUIManager::UpdateAtelierSelectedItem(const CustomWeapon* atelierSelectedItem) {
    if (currentAtelierSelectedItemImage) {
        auto art = atelierSelectedItem && atelierSelectedItem->weapon ? atelierSelectedItem->weapon->artwork : nullptr;
        currentAtelierSelectedItemImage->sprite = art;
        currentAtelierSelectedItemImage->gameObject()->SetActive(atelierSelectedItem != nullptr);
    }
    if (currentAtelierSelectedItemName) currentAtelierSelectedItemName->SetText(atelierSelectedItem ? atelierSelectedItem->Name : "...");
}

void ItemCreatorUIManager::UpdateCustomWeaponType(combat::WeaponType weaponType) {
    for (auto* cover : multiweaponTabGreyouts)
        if (cover) cover->SetActive(weaponType == combat::WeaponType::Multiweapon);
}

void ItemCreatorUIManager::UpdateArtwork(const platform::SpritePtr& sprite) {
    if (!itemArtwork) return;
    itemArtwork->sprite = sprite;
    itemArtwork->SetEnabled(sprite != nullptr);
}

void ItemCreatorUIManager::UpdatePowerBudget(float current, float total) {
    shownPower_ = current;
    shownBudget_ = total;
    if (powerBudgetSlider) {
        // For 30 of 120 the bar fills to 0.25; for 150 of 100 the ratio 1.5 is cut to 1. A budget
        // of 0 gives an empty bar instead of a division by zero.
        powerBudgetSlider->fillAmount = total != 0 ? std::clamp(current / total, 0.0f, 1.0f) : 0;
        // Over the budget the bar warns; the weapon still works (the power is only a guide).
        powerBudgetSlider->color = current > total ? platform::ui::theme::kPrimary : platform::ui::theme::kSecondary;
    }
    if (powerBudgetText) powerBudgetText->SetText(std::to_string(Truncated(current)) + "/" + std::to_string(Truncated(total)));
}

void ItemCreatorUIManager::ShowTooltip(const std::string& message) {
    if (tooltipText) tooltipText->SetText(message);
}

void ItemCreatorUIManager::SwitchToTab(const std::string& tabName) {
    for (auto* tab : tabs) {
        if (!tab) continue;
        bool open = tab->gameObject()->name == tabName;
        // The open tab stops taking presses, and its marker is set without notifying listeners, so
        // marking does not count as another press.
        tab->interactable = !open;
        tab->SetIsOnWithoutNotify(open);  // the open tab's marker
    }
    auto cw = ItemCreatorManager::currentCustomWeapon;
    auto type = cw && cw->weapon ? cw->weapon->weaponType : combat::WeaponType::MeleeSlash;
    const std::string window = WindowNameOfTab(tabName, type);
    // Looked up by window name, so each weapon type can have its own stats text; the first match
    // wins, and no match leaves the line as it is.
    for (const auto& t : tabTooltips)
        if (t.tabName == window) {
            ShowTooltip(t.tooltip);
            break;
        }
    // Stays empty if no window has the name. On a match it holds the tab's name, such as "Weapon
    // Stats", not the window's.
    openTab_.clear();
    for (auto* w : tabWindows) {
        if (!w) continue;
        bool open = w->name == window;
        w->SetActive(open);
        if (open) openTab_ = tabName;
    }
    if (window == "Art")
        if (auto* art = ItemCreatorArtManager::instance) art->OnTabOpened();
}

}  // namespace wexo::itemcreator

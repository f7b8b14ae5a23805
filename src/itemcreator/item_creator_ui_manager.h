#pragma once
// The item creator's two views and the editing view's tabs: the atelier (the list of stored weapons) and the
// editing view with its tab windows, the tooltip line, the weapon's picture, the power display and the
// covers over the tabs a multiweapon has no use for. Tabs and windows are found by their object names: the
// toggle "Weapon Stats" opens the window of the weapon's type ("Weapon Stats_Melee", "Weapon
// Stats_Projectile", "Weapon Stats_Multiweapon").
#include <string>
#include <vector>

#include "combat/weapon_types.h"
#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Image;
class Label;
class Toggle;
}

namespace wexo::itemcreator {

struct CustomWeapon;

struct TabTooltip {
    std::string tabName;  // a window name
    std::string tooltip;
};

class ItemCreatorUIManager : public platform::Behaviour {
public:
    static ItemCreatorUIManager* instance;
    static constexpr const char* kWeaponStatsTab = "Weapon Stats";

    platform::ui::Image* currentAtelierSelectedItemImage = nullptr;
    platform::ui::Label* currentAtelierSelectedItemName = nullptr;
    std::vector<platform::ui::Toggle*> tabs;
    std::vector<platform::GameObject*> tabWindows;
    std::vector<TabTooltip> tabTooltips;
    std::vector<platform::GameObject*> multiweaponTabGreyouts;
    platform::GameObject* atelierMainMenu = nullptr;
    platform::GameObject* editingView = nullptr;  // everything of the editing view besides the tab windows
    platform::ui::Image* itemArtwork = nullptr;
    platform::ui::Image* powerBudgetSlider = nullptr;  // a filled bar
    platform::ui::Label* powerBudgetText = nullptr;
    platform::ui::Label* tooltipText = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenMainMenu();
    void OpenEditingView();
    void UpdateAtelierSelectedItem(const CustomWeapon* atelierSelectedItem);
    void UpdateCustomWeaponType(combat::WeaponType weaponType);
    void UpdateArtwork(const platform::SpritePtr& sprite);
    // The bar at current / total and the text "{current}/{total}", both truncated to whole numbers.
    void UpdatePowerBudget(float current, float total);
    void ShowTooltip(const std::string& message);
    void SwitchToTab(const std::string& tabName);

    // The window a tab opens for the weapon being edited.
    static std::string WindowNameOfTab(const std::string& tabName, combat::WeaponType weaponType);
    // The tab whose window is shown, "" when none is.
    const std::string& openTab() const { return openTab_; }

private:
    std::string openTab_;
    float shownPower_ = -1, shownBudget_ = -1;
};

}  // namespace wexo::itemcreator

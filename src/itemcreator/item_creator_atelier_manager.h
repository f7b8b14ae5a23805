#pragma once
// The atelier: the list of the player's stored custom weapons with the selected one's picture and name; edit,
// export and delete of the selection; new weapons; and the exchange of weapons as text (an import box with a
// paste button, an export box with a copy button, and a window that previews what a package holds).
#include <memory>
#include <optional>
#include <string>

#include "crafting/craft_item.h"
#include "itemcreator/custom_item_package.h"
#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Button;
class Label;
class TextEntry;
}

namespace wexo::itemcreator {

struct CustomWeapon;

class ItemCreatorAtelierManager : public platform::Behaviour {
public:
    static ItemCreatorAtelierManager* instance;

    platform::GameObject* listParentTransform = nullptr;
    std::string listItemTemplate;  // a compendium list entry
    platform::ui::Button* editButton = nullptr;
    platform::ui::Button* exportButton = nullptr;
    platform::ui::Button* deleteButton = nullptr;
    platform::GameObject* emptyListText = nullptr;  // shown while there is nothing to list

    // The package exchange.
    platform::GameObject* importListWindow = nullptr;
    platform::GameObject* importListWeaponParent = nullptr;
    platform::GameObject* importListWeaponEffectParent = nullptr;
    std::string importListWeaponTemplate;  // a GenericDisplayField row
    platform::ui::Button* importListImportButton = nullptr;
    platform::ui::Button* importListExportButton = nullptr;
    platform::ui::Label* importListTitle = nullptr;
    platform::ui::TextEntry* importInputField = nullptr;
    platform::ui::TextEntry* exportInputField = nullptr;
    platform::GameObject* importFailMessageWindow = nullptr;
    platform::ui::Label* importFailTitle = nullptr;
    platform::ui::Label* importFailMessage = nullptr;
    platform::ui::Label* importFailDetails = nullptr;  // the reason, in small print for modders
    platform::ui::Label* exchangeStatusText = nullptr;  // "Copied!" and the like, under the boxes
    platform::GameObject* deleteConfirmWindow = nullptr;
    platform::ui::Label* deleteConfirmText = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ClearSelectedItem();
    void SelectItemToEdit(const crafting::CraftItemPtr& customWeaponCraftItem);
    void EditSelectedItem();
    // Asks first: the confirmation window names the weapon; ConfirmDeleteSelectedItem deletes.
    void AskToDeleteSelectedItem();
    void ConfirmDeleteSelectedItem();
    void DeleteSelectedItem();
    // Repairs what refers to items that are gone (see itemcreator/weapon_references.h).
    void ValidateAllWeaponReferences();
    void RegenerateList();

    // The text encoding of a package (itemcreator/package_text.h).
    static std::string Compress(const std::string& s);
    static std::optional<std::string> Decompress(const std::string& s);

    void DisplaySelectedItemForExport();
    void ExportSelectedItemToClipboard();
    void CopyToExportField(const std::string& value);
    // Copies the export box's text to the system clipboard; pastes the clipboard into the import box.
    void CopyExportFieldToClipboard();
    void PasteClipboardToImportField();
    void ImportSelectedItemFromClipboard();
    std::optional<std::string> LoadFromImportField();
    void DisplayCustomItemPackageForImport(CustomItemPackage package);
    void FinalizeSelectedItemImport();
    void DisplayCustomItemPackage(const CustomItemPackage& package);
    void CloseImportListWindow();

    const std::shared_ptr<CustomWeapon>& selected() const { return selected_; }
    const std::optional<CustomItemPackage>& rememberedPackage() const { return package_; }

private:
    void SetSelectionButtons(bool usable);
    void ShowExchangeFailure(const std::string& title, const std::string& message, const std::string& details);
    void ShowExchangeStatus(const std::string& text);
    std::shared_ptr<CustomWeapon> selected_;
    std::optional<CustomItemPackage> package_;
    bool started_ = false;
};

}  // namespace wexo::itemcreator

// The atelier's half that trades weapons as text: export of the selected weapon into the export box, import
// of the text in the import box after a preview of what it holds, and the clipboard buttons beside both.
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "compendium/compendium_list_manager.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/generic_display_field.h"
#include "itemcreator/item_creator_atelier_manager.h"
#include "itemcreator/package_text.h"
#include "itemcreator/ui_children.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/templates.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/text_entry.h"
#include "progress/player_data.h"
#include "progress/save_system.h"
#include "shell/scene_controller.h"

namespace wexo::itemcreator {

namespace {
// Shared by both ways an import can fail, unpacking the text and reading the package out of it.
// The player gets the same advice for either, while the details line tells the two apart. Its
// promise that nothing was changed holds because both paths return before package_ or the player's
// record is touched.
constexpr const char* kNotAWeapon =
    "Copy the whole text your friend sent, paste it into the box and try again. Nothing was changed.";

// One preview row: a name, a kind and a picture (hidden when there is none).
void FillRow(platform::GameObject* row, const std::string& name, const std::string& description, const platform::SpritePtr& sprite) {
    // A null row is accepted, so callers can pass on whatever Instantiate gave them.
    auto* fields = row ? row->GetComponentInChildren<GenericDisplayField>(true) : nullptr;
    if (!fields) return;
    // The three keys have to match the ones PackageRowTemplate registers. A key that is not found
    // is skipped in silence, so a rename on one side shows up only as a blank row.
    if (auto* t = fields->GetTextField("name")) t->SetText(name);
    if (auto* t = fields->GetTextField("description")) t->SetText(description);
    if (auto* i = fields->GetImageField("sprite")) {
        i->sprite = sprite;
        // The whole picture object is switched off when there is no sprite, as with effect rows,
        // which pass nullptr.
        i->gameObject()->SetActive(sprite != nullptr);
    }
}
}  // namespace

// The namespace qualifier is needed: a bare Compress would find this member again and recurse.
std::string ItemCreatorAtelierManager::Compress(const std::string& s) { return itemcreator::Compress(s); }

// Drops the error text of the free function and reports only success or failure.
// ImportSelectedItemFromClipboard calls the free function directly because it shows that error to
// the player.
std::optional<std::string> ItemCreatorAtelierManager::Decompress(const std::string& s) {
    auto json = itemcreator::Decompress(s);
    if (!json) return std::nullopt;
    return *json;
}

// The labels are filled before the window is switched on, and a label that was not wired up is
// skipped. Title, message and details are rewritten on each call, so nothing of an earlier failure
// stays visible.
void ItemCreatorAtelierManager::ShowExchangeFailure(const std::string& title, const std::string& message,
                                                    const std::string& details) {
    platform::audio::Audio().PlayOneShot("event:/Sound Effects/UI/Fail");
    if (importFailTitle) importFailTitle->SetText(title);
    if (importFailMessage) importFailMessage->SetText(message);
    // Empty details clear the label, while "bad header" would read "Details: bad header".
    if (importFailDetails) importFailDetails->SetText(details.empty() ? "" : "Details: " + details);
    if (importFailMessageWindow) importFailMessageWindow->SetActive(true);
}

void ItemCreatorAtelierManager::ShowExchangeStatus(const std::string& text) {
    if (exchangeStatusText) exchangeStatusText->SetText(text);
}

// First step of an export: packs the selected weapon and shows the preview. The export box is not
// written until ExportSelectedItemToClipboard runs from the preview's Export button. If packing
// fails, the method returns before package_ or the preview window changes.
void ItemCreatorAtelierManager::DisplaySelectedItemForExport() {
    if (!selected_) return;
    auto package = CustomItemPackage::CustomWeaponToItemPackage(*selected_, progress::PlayerData::ActiveData());
    if (!package) {
        platform::LogWarning(package.error());
        ShowExchangeFailure("This weapon can't be shared",
                            "Something it is made of cannot travel with it as text. Nothing was changed.", package.error());
        return;
    }
    // Import and export share one window, and their buttons sit in the same spot, so one has to be
    // hidden whenever the other is shown.
    if (importListImportButton) importListImportButton->gameObject()->SetActive(false);
    if (importListExportButton) importListExportButton->gameObject()->SetActive(true);
    if (importListTitle) importListTitle->SetText("Share " + selected_->Name);
    // Stored before it is displayed, because the confirm button works from package_ later and the
    // local has been moved from.
    package_ = std::move(package).value();
    DisplayCustomItemPackage(*package_);
}

// Second step of an export. It serialises the package_ left by the preview rather than reading
// selected_ again, and does nothing when no preview has filled it.
void ItemCreatorAtelierManager::ExportSelectedItemToClipboard() {
    if (!package_) return;
    std::string json = package_->GetSerializedString();
    platform::LogInfo(json);
    CopyToExportField(json);
    CloseImportListWindow();
    ShowExchangeStatus("Your weapon is in the box below. Press Copy and send the text to a friend.");
}

// The box receives the compressed form, which is what Decompress expects on the friend's side,
// while the log gets the plain JSON.
void ItemCreatorAtelierManager::CopyToExportField(const std::string& value) {
    if (exportInputField) exportInputField->SetText(Compress(value));
}

void ItemCreatorAtelierManager::CopyExportFieldToClipboard() {
    // Copy reads the box and not package_, so it works after the preview is closed. A missing box
    // gets the same hint as an empty one.
    if (!exportInputField || exportInputField->text().empty()) {
        ShowExchangeStatus("Choose a weapon and press Export first.");
        return;
    }
    platform::SetClipboardText(exportInputField->text());
    ShowExchangeStatus("Copied! Paste the text wherever you chat with your friends.");
}

void ItemCreatorAtelierManager::PasteClipboardToImportField() {
    if (!importInputField) return;
    std::string text = platform::GetClipboardText();
    // Checked before the box is written, so an empty clipboard leaves the text already in the box
    // alone.
    if (text.empty()) {
        ShowExchangeStatus("The clipboard is empty. Copy a weapon's text first.");
        return;
    }
    importInputField->SetText(text);
    ShowExchangeStatus("Pasted. Press Import to see what the text holds.");
}

// A missing box and a text that cannot be unpacked both come back as nullopt.
std::optional<std::string> ItemCreatorAtelierManager::LoadFromImportField() {
    if (!importInputField) return std::nullopt;
    return Decompress(importInputField->text());
}

// Turns text into JSON and JSON into a package, stopping at the first step that fails. Success
// only opens the preview; the player's record is changed in FinalizeSelectedItemImport.
void ItemCreatorAtelierManager::ImportSelectedItemFromClipboard() {
    const std::string text = importInputField ? importInputField->text() : "";
    if (text.empty()) {
        ShowExchangeFailure("Nothing to import", "Paste the text of a weapon into the box first, then press Import.", "");
        return;
    }
    auto json = itemcreator::Decompress(text);
    if (!json) {
        platform::LogWarning("Import: " + json.error());
        ShowExchangeFailure("That text is not a weapon", kNotAWeapon, json.error());
        return;
    }
    auto package = CustomItemPackage::TryDeserializePackageFromString(*json);
    if (!package) {
        platform::LogWarning("Import: " + package.error());
        ShowExchangeFailure("That text is not a weapon", kNotAWeapon, package.error());
        return;
    }
    DisplayCustomItemPackageForImport(std::move(package).value());
}

// Takes the package by value so the caller can move it in. It has to outlive this call, since the
// Import button uses package_ when it is pressed.
void ItemCreatorAtelierManager::DisplayCustomItemPackageForImport(CustomItemPackage package) {
    if (importListImportButton) importListImportButton->gameObject()->SetActive(true);
    if (importListExportButton) importListExportButton->gameObject()->SetActive(false);
    if (importListTitle) importListTitle->SetText("Import these?");
    package_ = std::move(package);
    DisplayCustomItemPackage(*package_);
}

void ItemCreatorAtelierManager::FinalizeSelectedItemImport() {
    auto* record = progress::PlayerData::ActiveData();
    // Needs a previewed package and an active record. A second press after a finished import finds
    // package_ empty and stops here, so the weapons are not added twice.
    if (!package_ || !record) return;
    package_->SavePackageToPlayerData(*record);
    // Read before reset() destroys the package, because the closing message picks singular or
    // plural from it.
    size_t count = package_->customWeapons.size();
    package_.reset();
    RegenerateList();
    if (auto* lists = compendium::CompendiumListManager::instance) lists->RegenerateCustomItemList();
    // The save comes after the package has entered the record, so the file includes it. Without a
    // SceneController this method writes no save and the import stays in the record in memory.
    if (shell::SceneController::instance) progress::SaveSystem::SavePlayerData(*record);
    CloseImportListWindow();
    // Emptying the box means another press of Import reports nothing to import instead of offering
    // the same package again.
    if (importInputField) importInputField->SetText("");
    ShowExchangeStatus(count == 1 ? "Imported! The weapon is in your list." : "Imported! The weapons are in your list.");
}

// Rebuilds both columns for import and export alike. The old rows are removed first, or the
// previous package would still be listed above the new one.
void ItemCreatorAtelierManager::DisplayCustomItemPackage(const CustomItemPackage& package) {
    if (importListWindow) importListWindow->SetActive(true);
    RemoveAllChildren(importListWeaponParent);
    RemoveAllChildren(importListWeaponEffectParent);
    for (const auto& cw : package.customWeapons) {
        if (!cw) continue;
        auto* row = platform::Instantiate(importListWeaponTemplate, importListWeaponParent);
        // An entry without its inner weapon still gets a row, with its name but no kind and no
        // picture.
        FillRow(row, cw->Name, cw->weapon ? combat::WeaponTypeName(cw->weapon->weaponType) : "",
                cw->weapon ? cw->weapon->artwork : nullptr);
    }
    for (const auto& e : package.weaponEffects) {
        if (!e) continue;
        auto* row = platform::Instantiate(importListWeaponTemplate, importListWeaponEffectParent);
        FillRow(row, e->effectName, std::string(combat::EnumName(combat::EffectTypeNames(), e->effectType)), nullptr);
    }
}

// Only hides the window. package_ keeps its value until the next preview replaces it or an import
// resets it.
void ItemCreatorAtelierManager::CloseImportListWindow() {
    if (importListWindow) importListWindow->SetActive(false);
}

}  // namespace wexo::itemcreator

/*
 * Turns item packages from text to JSON and back, and moves them into and out of save files.
 * RunPackage picks one of four commands; Decode and Encode work on a text or JSON file alone,
 * while Import and Export first set the asset folder and load a save through LoadSave. That load
 * makes the record the process-wide active one, and LoadedSave takes it back when the command
 * ends. Errors travel up as Result or Status values and are printed at the command level, where
 * they become exit code 1. Import is the one command that writes a file.
 */
#include "tools/wexo_tool/package_commands.h"

#include <iostream>

#include "itemcreator/custom_item_package.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/package_text.h"
#include "platform/serialization/guid.h"
#include "platform/services/files.h"
#include "progress/player_data.h"
#include "progress/player_data_serialization.h"
#include "progress/save_system.h"

namespace wexo::tools {
namespace {

using itemcreator::CustomItemPackage;

// Wrong usage ends with 2, which keeps it apart from the 1 that Fail returns for bad input.
int Usage(std::ostream& err) {
    err << "usage: wexo-tool package decode TEXTFILE | package encode JSONFILE | package import SAVE TEXTFILE | "
           "package export SAVE GUID\n";
    return 2;
}

int Fail(const ToolContext& ctx, const std::string& message) {
    ctx.err << message << "\n";
    return 1;
}

// The path is put in front of the error here, so callers pass the message on unchanged.
platform::Result<std::string> ReadText(const std::string& path) {
    auto bytes = platform::ReadFileBytes(path);
    if (!bytes) return platform::Fail(path + ": " + bytes.error());
    return std::string(bytes->begin(), bytes->end());
}

// A save file's record, completed as the game completes it at boot (without the repairs, which are the
// game's business and would change more than the command asks for), and made the active record.
struct LoadedSave {
    std::unique_ptr<progress::PlayerData> record;
    // A destructor's body runs before the members are destroyed, so the active record is cleared
    // while the object it points to still exists. This also covers every early return after a
    // LoadedSave was declared, including a load that failed halfway.
    ~LoadedSave() { progress::PlayerData::ClearActiveDataSource(); }
};

platform::Status LoadSave(const std::string& path, LoadedSave& out) {
    auto bytes = platform::ReadFileBytes(path);
    if (!bytes) return platform::Fail(path + ": " + bytes.error());
    // An empty file gets its own message instead of whatever the decoder would say about zero
    // bytes.
    if (bytes->empty()) return platform::Fail(path + ": the file is empty");
    auto record = progress::DeserializePlayerData(*bytes);
    if (!record) return platform::Fail(path + ": " + record.error());
    // The record is moved to the heap and owned by out, so the raw pointer registered next stays
    // valid for as long as the caller keeps its LoadedSave.
    out.record = std::make_unique<progress::PlayerData>(std::move(record).value());
    progress::PlayerData::SetActiveRecord(out.record.get());
    // Runs with the record already active, so any lookup it makes through the active data reaches
    // this save and no other.
    out.record->LoadSerializedCustomWeaponData();
    return platform::Ok{};
}

// Works in three steps: text to JSON text, JSON text to a parsed value, and a check that the value
// makes a valid package. A failure in the first two leaves nothing to show; a failure in the third
// still returns 1, after the JSON has been printed.
int Decode(const ToolContext& ctx, const std::string& textFile) {
    auto text = ReadText(textFile);
    if (!text) return Fail(ctx, text.error());
    auto json = itemcreator::Decompress(*text);
    if (!json) return Fail(ctx, textFile + ": " + json.error());
    auto parsed = itemcreator::ParsePackageJson(*json);
    if (!parsed) return Fail(ctx, textFile + ": " + parsed.error());
    // With the replace handler, bytes that are not UTF-8 come out as U+FFFD; the default handler
    // would throw.
    ctx.out << parsed->dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    // The JSON is shown either way; whether the game would take it is told apart.
    auto checked = itemcreator::PackageFormsFromJson(*json);
    if (!checked) return Fail(ctx, textFile + ": the game would refuse this package: " + checked.error());
    return 0;
}

int Encode(const ToolContext& ctx, const std::string& jsonFile) {
    auto json = ReadText(jsonFile);
    if (!json) return Fail(ctx, json.error());
    // The JSON goes through the package forms and is written again from them, so the text is built
    // from what was understood, not from the file's own spelling.
    auto forms = itemcreator::PackageFormsFromJson(*json);
    if (!forms) return Fail(ctx, jsonFile + ": " + forms.error());
    ctx.out << itemcreator::Compress(itemcreator::PackageFormsToJson(*forms)) << "\n";
    return 0;
}

int Import(const ToolContext& ctx, const std::string& savePath, const std::string& textFile) {
    UseAssetFolder(ctx);
    auto text = ReadText(textFile);
    if (!text) return Fail(ctx, text.error());
    LoadedSave save;
    if (auto loaded = LoadSave(savePath, save); !loaded) return Fail(ctx, loaded.error());
    // The import changes the record in memory. The file on disk stays as it was until the write
    // below, so a refused package or a failed serialization leaves it alone.
    auto package = itemcreator::ImportItemPackage(*text, *save.record);
    if (!package) return Fail(ctx, textFile + ": " + package.error());
    auto bytes = progress::SerializePlayerData(*save.record, progress::SaveSystem::format);
    if (!bytes) return Fail(ctx, savePath + ": " + bytes.error());
    // The write is atomic, so a failure here does not leave a half-written save in place of the
    // old one.
    if (auto written = platform::WriteFileAtomically(savePath, *bytes); !written) return Fail(ctx, savePath + ": " + written.error());
    ctx.out << "imported " << package->customWeapons.size() << " custom weapons and " << package->weaponEffects.size()
            << " weapon effects:";
    for (const auto& cw : package->customWeapons) ctx.out << " " << cw->GUID << " \"" << cw->Name << "\"";
    ctx.out << "\n";
    return 0;
}

int Export(const ToolContext& ctx, const std::string& savePath, const std::string& guid) {
    UseAssetFolder(ctx);
    LoadedSave save;
    if (auto loaded = LoadSave(savePath, save); !loaded) return Fail(ctx, loaded.error());
    const auto& weapons = save.record->customWeapons;
    // The GUID is tried as typed first, since the keys may hold it in just that form. Only if that
    // finds nothing is the normalized spelling tried, and a word that is no GUID goes straight to
    // the error.
    auto it = weapons.find(guid);
    if (it == weapons.end())
        if (auto normal = platform::NormalizeGuid(guid)) it = weapons.find(*normal);
    // An entry without a weapon behind it is treated like a missing one, because the weapon is
    // dereferenced next.
    if (it == weapons.end() || !it->second) return Fail(ctx, savePath + ": no custom weapon " + guid);
    auto package = CustomItemPackage::CustomWeaponToItemPackage(*it->second, save.record.get());
    if (!package) return Fail(ctx, package.error());
    std::string json = package->GetSerializedString();
    // Only texts that another installation will take are handed out.
    if (auto checked = itemcreator::PackageFormsFromJson(json); !checked)
        return Fail(ctx, "The weapon cannot be shared: " + checked.error());
    ctx.out << itemcreator::Compress(json) << "\n";
    return 0;
}

}  // namespace

// The count includes the command word, so decode with its one file needs 2 and import with a save
// and a text needs 3. A wrong count falls through to the usage text just as an unknown command
// does.
int RunPackage(const ToolContext& ctx, const std::vector<std::string>& args) {
    if (args.empty()) return Usage(ctx.err);
    const std::string& command = args[0];
    if (command == "decode" && args.size() == 2) return Decode(ctx, args[1]);
    if (command == "encode" && args.size() == 2) return Encode(ctx, args[1]);
    if (command == "import" && args.size() == 3) return Import(ctx, args[1], args[2]);
    if (command == "export" && args.size() == 3) return Export(ctx, args[1], args[2]);
    return Usage(ctx.err);
}

}  // namespace wexo::tools

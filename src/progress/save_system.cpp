/*
 * Saves the player record to one file and loads it back, taking care that a file it could not read
 * is not overwritten. A save stamps the record, turns it into bytes and writes them atomically; a
 * load reads the bytes, decodes them, completes the record and only then hands it to the caller.
 * Two file-wide variables link the two paths: a load that cannot read the file, or cannot move a
 * damaged one away, sets a reason that makes later saves fail until ResetSaveState. The load
 * therefore has to run before the first save for this protection to work.
 */
#include "progress/save_system.h"

#include <system_error>

#include "platform/services/clock.h"
#include "platform/services/files.h"
#include "platform/services/log.h"
#include "platform/services/player_messages.h"
#include "platform/services/services.h"

namespace wexo::progress {

// A replaceable step that LoadPlayer runs after UpdateData and before ValidateData; setting it to
// an empty function skips it.
std::function<void(PlayerData&)> SaveSystem::loadSerializedCustomWeaponData = [](PlayerData& record) {
    record.LoadSerializedCustomWeaponData();
};
// Used for writing only; decoding takes nothing but the bytes.
SaveFormatSettings SaveSystem::format;

namespace {

// Empty means saving is allowed. A later successful load does not clear it.
std::string gSavingBlockedReason;
// True from a failed save until the next one that works, so a run of failures shows the player one
// message.
bool gLastSaveFailed = false;

bool InBrowser() { return platform::CurrentPlatform() == platform::PlatformKind::WebGLPlayer; }

std::string Join(const auto& items) {
    std::string out;
    for (const auto& s : items) {
        if (!out.empty()) out += ",";
        out += s;
    }
    return out;
}

// A free name next to the save for a file that could not be used.
std::filesystem::path DamagedName(const std::filesystem::path& path) {
    // The first 19 characters end at the seconds; without dashes and colons (a colon is not
    // allowed in Windows file names) the example gives 20261222T232140.
    std::string iso = platform::UtcNow().ToIsoString();  // 2026-12-22T23:21:40.0000000Z
    std::string stamp;
    for (char c : iso.substr(0, 19))
        if (c != '-' && c != ':') stamp += c;
    std::filesystem::path candidate = path.string() + ".damaged-" + stamp;
    // A second damaged file within the same second gets -1, the next -2, so an earlier copy is not
    // replaced.
    for (int i = 1; std::filesystem::exists(candidate); ++i)
        candidate = path.string() + ".damaged-" + stamp + "-" + std::to_string(i);
    return candidate;
}

// A file that stays in place and must not be overwritten: saving is off for the session.
void BlockSaving(const std::filesystem::path& path, const std::string& why) {
    gSavingBlockedReason = "the save file " + path.string() + " could not be read (" + why + ")";
    platform::LogError("Save file " + path.string() + " cannot be read (" + why + "); it is left as it is and nothing "
                       "will be saved over it");
    platform::PostPlayerMessage(
        "Your save could not be read",
        "Wexo could not read " + path.string() + " (" + why + "). The file is left untouched and nothing will be saved "
        "this time, so it cannot be overwritten. Fix the file or its folder and start Wexo again to play on with it.");
}

// Moving the file away frees the save path, so the new game can be saved there. If the rename
// fails the damaged file still occupies that path, and saving is blocked instead.
void KeepAside(const std::filesystem::path& path, const std::string& why) {
    std::error_code ec;
    auto aside = DamagedName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        BlockSaving(path, why + "; it could not be kept aside either: " + ec.message());
        return;
    }
    platform::LogWarning("Save file " + path.string() + " cannot be loaded (" + why + "); kept as " + aside.string());
    platform::PostPlayerMessage("Your save was damaged",
                                "Wexo could not make sense of its save file, so a new game has begun. The old file is "
                                "kept as " + aside.string() + ".");
}

}  // namespace

std::filesystem::path SaveSystem::SaveFolder() {
    if (InBrowser()) return webglAppPath;
    return platform::PersistentDataPath();
}

// The name is appended as plain text and no separator is added here, unlike with the path operator
// /.
std::string SaveSystem::SavePath() { return SaveFolder().string() + kFileName; }

// Month/day/year without leading zeros, because the parts pass through integers: 2026-03-05
// becomes 3/5/2026.
std::string SaveSystem::ShortDate(const platform::DateTime& date) {
    std::string iso = date.ToIsoString();
    int y = std::stoi(iso.substr(0, 4)), m = std::stoi(iso.substr(5, 2)), d = std::stoi(iso.substr(8, 2));
    return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

platform::Status SaveSystem::WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    return platform::WriteFileAtomically(path, bytes);
}

const std::string& SaveSystem::SavingBlockedReason() { return gSavingBlockedReason; }

void SaveSystem::ResetSaveState() {
    gSavingBlockedReason.clear();
    gLastSaveFailed = false;
}

// The version, date and model are stamped on the caller's record before it is serialized, so they
// stay changed even if the write then fails.
bool SaveSystem::SavePlayerData(PlayerData& data) {
    std::filesystem::path path = SavePath();
    auto fail = [&path](const std::string& message) {
        if (!InBrowser()) platform::LogError("Failed to Save: " + message);
        // When saving is blocked, BlockSaving has already told the player, so only the log repeats
        // it.
        if (!gLastSaveFailed && gSavingBlockedReason.empty())
            platform::PostPlayerMessage("Progress not saved",
                                        "Wexo could not save to " + path.parent_path().string() + " (" + message +
                                            "). Your progress is kept while the game runs, but will be lost when it "
                                            "closes unless a later save works.");
        gLastSaveFailed = true;
        return false;
    };
    if (!gSavingBlockedReason.empty()) return fail("saving is off because " + gSavingBlockedReason);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail(path.parent_path().string() + ": " + ec.message());

    data.version = platform::ApplicationVersion();
    data.dateSaved = platform::UtcNow();
    data.modelName = platform::DeviceModel();
    platform::LogInfo("data.dateSaved = " + ShortDate(data.dateSaved));

    auto bytes = SerializePlayerData(data, format);
    if (!bytes) return fail(bytes.error());
    auto written = WriteFileAtomically(path, *bytes);
    if (!written) return fail(written.error());
    gLastSaveFailed = false;
    return true;
}

// Returns true only when a record was loaded; on each false return the caller's active record is
// left as it was.
bool SaveSystem::LoadPlayer(std::unique_ptr<PlayerData>& active) {
    std::filesystem::path path = SavePath();
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    // A missing file is not an error here: ec is set only when the check itself fails, for
    // instance on a folder without access, and a save may then still exist.
    if (ec) {
        BlockSaving(path, ec.message());
        return false;
    }
    if (!exists) {
        platform::LogInfo("Save file not found in " + path.string());
        return false;
    }
    // Only a file that was read and then failed to decode is set aside; one that cannot be read may be
    // perfectly good (a permission, a flaky disk) and stays where it is.
    auto read = platform::ReadFileBytes(path);
    if (!read) {
        BlockSaving(path, read.error());
        return false;
    }
    std::vector<uint8_t> bytes = std::move(read.value());
    // An empty file holds nothing to keep, so it counts as no save: saving stays on and the next
    // save replaces it.
    if (bytes.empty()) {
        platform::LogInfo("Save file is empty: " + path.string());
        return false;
    }
    auto decoded = DeserializePlayerData(bytes);
    if (!decoded) {
        KeepAside(path, decoded.error());
        return false;
    }

    auto record = std::make_unique<PlayerData>(std::move(*decoded));
    // The decoder leaves the record raw, so it is completed before it replaces the active one; the
    // custom items are then rebuilt, and validation comes last to see the finished record.
    PlayerData::UpdateData(*record);
    active = std::move(record);
    if (loadSerializedCustomWeaponData) loadSerializedCustomWeaponData(*active);
    active->ValidateData();
    PrintPlayerDataToDebugLog(*active);
    return true;
}

void SaveSystem::PrintPlayerDataToDebugLog(const PlayerData& data) {
    std::string text;
    text += "data.currentWeaponIds: " + Join(data.currentWeaponIds) + "\n";
    text += "data.discoveredItemIds: " + Join(data.discoveredItemIds) + "\n";
    text += "data.inventoryItemIds: " + Join(data.inventoryItemIds) + "\n";
    text += "data.equipmentIdsPurchased: " + Join(data.equipmentIdsPurchased) + "\n";
    text += "data.equipmentIdsEquipped: " + Join(data.equipmentIdsEquipped) + "\n";
    text += "data.dateSaved = " + ShortDate(data.dateSaved) + "\n";
    platform::LogDetail(text);
}

}  // namespace wexo::progress

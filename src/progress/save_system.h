#pragma once
// The save file: the whole progress record, written at fixed moments and read
// once at boot. Writes are atomic (temporary file, flush, rename), so a failed
// save leaves the previous one intact; a file that was read but cannot be
// decoded is kept aside under a new name before the game starts over with a
// fresh record. A file that cannot be read at all (permissions, I/O) is left
// where it is and nothing is saved over it for the rest of the session. The
// player is told about each of these, and about saves that fail.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/serialization/result.h"
#include "progress/player_data.h"
#include "progress/player_data_serialization.h"

namespace wexo::progress {

struct SaveSystem {
    static constexpr const char* kFileName = "/quorvanedata.ugu";
    // The browser build keeps the save in this folder of its persistent file system.
    static constexpr const char* webglAppPath = "/idbfs/6c1f3e0a9b2d4c7e8f5a1b3c9d0e2f47";

    // The folder: the persistent data folder, or webglAppPath in the browser build.
    static std::filesystem::path SaveFolder();
    // The folder + "/quorvanedata.ugu".
    static std::string SavePath();

    // Stamps version, dateSaved (UTC now) and modelName into the record itself,
    // then writes it. A failure is logged ("Failed to Save: ...") and swallowed;
    // the answer says whether the file was written. The first failure after a
    // good save is also shown to the player.
    static bool SavePlayerData(PlayerData& data);

    // Why saving is off for this session (the stored file could not be read and
    // must not be replaced), or empty while saving works.
    static const std::string& SavingBlockedReason();
    // Turns saving back on and forgets earlier failures (a new session, tests).
    static void ResetSaveState();

    // Reads, completes and installs the record at boot. The record is put into
    // `active` (the scene controller's playerData) before the custom items are
    // rebuilt and the record validated, since both look it up as the active
    // record. Answers false, and leaves `active` alone, when the file is
    // missing, empty, unreadable, damaged or holds something else; a non-empty
    // file that was read but cannot be used is first renamed to
    // <path>.damaged-<UTC time>. An unreadable one stays and blocks saving.
    static bool LoadPlayer(std::unique_ptr<PlayerData>& active);

    // The after-load lines of the developer log.
    static void PrintPlayerDataToDebugLog(const PlayerData& data);

    // The rebuild of the in-memory custom items from their stored forms:
    // PlayerData's LoadSerializedCustomWeaponData (owned by the item creator)
    // unless a test replaces it. LoadPlayer runs it as the third completion
    // step when it is set.
    static std::function<void(PlayerData&)> loadSerializedCustomWeaponData;

    // Runtime-dependent names of the byte form (library, comparers).
    static SaveFormatSettings format;

    // Writes bytes to `path` through a temporary file in the same folder that is
    // flushed to disk and renamed over the old file.
    static platform::Status WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

    // "M/d/yyyy", the short date of the log lines.
    static std::string ShortDate(const platform::DateTime& date);
};

}  // namespace wexo::progress

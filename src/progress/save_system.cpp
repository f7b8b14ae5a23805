#include "progress/save_system.h"

#include <system_error>

#include "platform/services/clock.h"
#include "platform/services/files.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace wexo::progress {

std::function<void(PlayerData&)> SaveSystem::loadSerializedCustomWeaponData = [](PlayerData& record) {
    record.LoadSerializedCustomWeaponData();
};
SaveFormatSettings SaveSystem::format;

namespace {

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
    std::string iso = platform::UtcNow().ToIsoString();  // 2026-12-22T23:21:40.0000000Z
    std::string stamp;
    for (char c : iso.substr(0, 19))
        if (c != '-' && c != ':') stamp += c;
    std::filesystem::path candidate = path.string() + ".damaged-" + stamp;
    for (int i = 1; std::filesystem::exists(candidate); ++i)
        candidate = path.string() + ".damaged-" + stamp + "-" + std::to_string(i);
    return candidate;
}

void KeepAside(const std::filesystem::path& path, const std::string& why) {
    std::error_code ec;
    auto aside = DamagedName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        platform::LogError("Save file " + path.string() + " cannot be loaded (" + why + ") and could not be kept aside: " +
                           ec.message());
    } else {
        platform::LogWarning("Save file " + path.string() + " cannot be loaded (" + why + "); kept as " + aside.string());
    }
}

}  // namespace

std::filesystem::path SaveSystem::SaveFolder() {
    if (InBrowser()) return webglAppPath;
    return platform::PersistentDataPath();
}

std::string SaveSystem::SavePath() { return SaveFolder().string() + kFileName; }

std::string SaveSystem::ShortDate(const platform::DateTime& date) {
    std::string iso = date.ToIsoString();
    int y = std::stoi(iso.substr(0, 4)), m = std::stoi(iso.substr(5, 2)), d = std::stoi(iso.substr(8, 2));
    return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

platform::Status SaveSystem::WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    return platform::WriteFileAtomically(path, bytes);
}

bool SaveSystem::SavePlayerData(PlayerData& data) {
    std::filesystem::path path = SavePath();
    auto fail = [](const std::string& message) {
        if (!InBrowser()) platform::LogError("Failed to Save: " + message);
        return false;
    };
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
    return true;
}

bool SaveSystem::LoadPlayer(std::unique_ptr<PlayerData>& active) {
    std::filesystem::path path = SavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        platform::LogInfo("Save file not found in " + path.string());
        return false;
    }
    auto read = platform::ReadFileBytes(path);
    if (!read) {
        KeepAside(path, read.error());
        return false;
    }
    std::vector<uint8_t> bytes = std::move(read.value());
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
    platform::LogInfo(text);
}

}  // namespace wexo::progress

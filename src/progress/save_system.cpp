#include "progress/save_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace wexo::progress {

std::function<void(PlayerData&)> SaveSystem::loadSerializedCustomWeaponData;
SaveFormatSettings SaveSystem::format;

namespace {

bool InBrowser() { return platform::CurrentPlatform() == platform::PlatformKind::WebGLPlayer; }

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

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
    std::filesystem::path folder = path.parent_path();
    static std::mt19937_64 rng{std::random_device{}()};
    std::filesystem::path temp = path.string() + ".tmp-" + std::to_string(rng() % 1000000000);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return platform::Fail(Errno(temp.c_str()));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = Errno("write");
            ::close(fd);
            ::unlink(temp.c_str());
            return platform::Fail(why);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        std::string why = Errno("fsync");
        ::close(fd);
        ::unlink(temp.c_str());
        return platform::Fail(why);
    }
    if (::close(fd) != 0) {
        std::string why = Errno("close");
        ::unlink(temp.c_str());
        return platform::Fail(why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = Errno("rename");
        ::unlink(temp.c_str());
        return platform::Fail(why);
    }
    // Make the rename itself durable.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return platform::Ok{};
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        KeepAside(path, "it cannot be opened");
        return false;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bool readFailed = in.bad();
    in.close();
    if (readFailed) {
        KeepAside(path, "reading it failed");
        return false;
    }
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

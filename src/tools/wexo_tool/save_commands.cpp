#include "tools/wexo_tool/save_commands.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "progress/player_data_serialization.h"
#include "progress/save_system.h"

namespace wexo::tools {
namespace {

int Usage() {
    std::cerr << "usage: wexo-tool save dump FILE | save check FILE | save new FILE [--filled]\n";
    return 2;
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

platform::Result<progress::PlayerData> Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, bytes)) return platform::Fail(path + ": cannot be read");
    if (bytes.empty()) return platform::Fail(path + ": the file is empty");
    return progress::DeserializePlayerData(bytes);
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    const std::string& command = args[0];
    const std::string& path = args[1];
    if (command == "dump" || command == "check") {
        if (args.size() != 2) return Usage();
        auto record = Load(path);
        if (!record) {
            std::cerr << record.error() << "\n";
            if (command == "check") std::cout << record.error() << "\n";
            return 1;
        }
        if (command == "check") {
            std::cout << "ok\n";
        } else {
            // Bytes that are not UTF-8 are shown as U+FFFD rather than refused.
            std::cout << progress::StoredMembersToJson(*record).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                      << "\n";
        }
        return 0;
    }
    if (command == "new") {
        bool filled = args.size() == 3 && args[2] == "--filled";
        if (args.size() > 3 || (args.size() == 3 && !filled)) return Usage();
        progress::PlayerData record = filled ? progress::MakeFilledRecord() : progress::PlayerData();
        auto bytes = progress::SerializePlayerData(record, progress::SaveSystem::format);
        if (!bytes) {
            std::cerr << bytes.error() << "\n";
            return 1;
        }
        auto written = progress::SaveSystem::WriteFileAtomically(path, *bytes);
        if (!written) {
            std::cerr << written.error() << "\n";
            return 1;
        }
        return 0;
    }
    return Usage();
}

}  // namespace wexo::tools

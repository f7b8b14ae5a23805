#include "tools/wexo_tool/save_commands.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "progress/player_data_serialization.h"
#include "progress/save_system.h"

namespace wexo::tools {
namespace {

int Usage(std::ostream& err) {
    err << "usage: wexo-tool save dump FILE | save check FILE | save new FILE [--filled]\n";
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

int RunSave(const ToolContext& ctx, const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage(ctx.err);
    const std::string& command = args[0];
    const std::string& path = args[1];
    if (command == "dump" || command == "check") {
        if (args.size() != 2) return Usage(ctx.err);
        auto record = Load(path);
        if (!record) {
            (command == "check" ? ctx.out : ctx.err) << record.error() << "\n";
            return 1;
        }
        if (command == "check") {
            ctx.out << "ok\n";
        } else {
            // Bytes that are not UTF-8 are shown as U+FFFD rather than refused.
            ctx.out << progress::StoredMembersToJson(*record).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                      << "\n";
        }
        return 0;
    }
    if (command == "new") {
        bool filled = args.size() == 3 && args[2] == "--filled";
        if (args.size() > 3 || (args.size() == 3 && !filled)) return Usage(ctx.err);
        progress::PlayerData record = filled ? progress::MakeFilledRecord() : progress::PlayerData();
        auto bytes = progress::SerializePlayerData(record, progress::SaveSystem::format);
        if (!bytes) {
            ctx.err << bytes.error() << "\n";
            return 1;
        }
        auto written = progress::SaveSystem::WriteFileAtomically(path, *bytes);
        if (!written) {
            ctx.err << written.error() << "\n";
            return 1;
        }
        return 0;
    }
    return Usage(ctx.err);
}

}  // namespace wexo::tools

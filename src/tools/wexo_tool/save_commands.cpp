/*
 * Reads save files to show or check them, and builds new ones from options. RunSave handles all
 * three commands: dump and check share Load and differ in what they print, while new collects its
 * options, shapes a record in memory and writes it at the end. The order of that shaping matters:
 * the base record first, then the run, then the items. The asset store is given its folder only
 * when a level is asked for, because only then is a chapter needed.
 */
#include "tools/wexo_tool/save_commands.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/assets/asset_store.h"
#include "progress/player_data_serialization.h"
#include "progress/save_system.h"
#include "progress/story_level_pack.h"
#include "progress/story_run.h"

namespace wexo::tools {
namespace {

int Usage(std::ostream& err) {
    err << "usage: wexo-tool save dump FILE | save check FILE | save new FILE [--filled] [--at-level N] [--items A,B,C]\n";
    return 2;
}

// Stream buffer iterators copy the raw bytes; formatted reading would skip whitespace. Reaching
// the end is normal, so only bad() counts as a failure.
bool ReadAll(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

platform::Result<progress::PlayerData> Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, bytes)) return platform::Fail(path + ": cannot be read");
    // Tells an empty file from an unreadable one and from one that does not decode.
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
        // For check the decoding error is the answer and goes to the output stream. For dump it
        // goes to the error stream, so that its output holds nothing but JSON.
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
        bool filled = false;
        // -1 stands for no run at all; 0 is a real choice, the first level.
        int atLevel = -1;
        std::vector<std::string> items;
        // Options begin at index 2, after the command and the file. An option whose value is
        // missing fails its size test and ends in the usage text.
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--filled") filled = true;
            else if (args[i] == "--at-level" && i + 1 < args.size()) {
                try {
                    // stoi throws on words that are no number and on numbers out of range; both
                    // end in the usage text.
                    atLevel = std::stoi(args[++i]);
                } catch (...) {
                    return Usage(ctx.err);
                }
            } else if (args[i] == "--items" && i + 1 < args.size()) {
                std::string list = args[++i];
                // Cuts the list at commas and drops empty pieces. "A,,B" gives A at 0, nothing at
                // 2 and B at 3, where no further comma is found and the loop breaks.
                for (size_t at = 0; at <= list.size();) {
                    size_t comma = list.find(',', at);
                    std::string id = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                    if (!id.empty()) items.push_back(id);
                    if (comma == std::string::npos) break;
                    at = comma + 1;
                }
            } else {
                return Usage(ctx.err);
            }
        }
        progress::PlayerData record = filled ? progress::MakeFilledRecord() : progress::PlayerData();
        if (atLevel >= 0) {
            // A run of the first chapter standing at that level, the ones before it won.
            platform::AssetStore::Get().SetRoots({ctx.assetsDir});
            auto chapter = progress::StoryLevelPack::LoadFromResources(progress::StoryLevelPack::Chapter1Id);
            // Levels count from 0, so a chapter with 5 levels takes 0 to 4.
            if (!chapter || atLevel >= static_cast<int>(chapter->storyLevels.size())) {
                ctx.err << "the first chapter has no level " << atLevel << "\n";
                return 1;
            }
            progress::StartNewRun(record, *chapter);
            // Set after StartNewRun, so it overrides whatever level the new run began with.
            record.currentStoryLevelIndex = atLevel;
            // Holds the index of the last level won: standing at level 3 stores 2. At level 0
            // nothing has been won, so no entry is made.
            if (atLevel > 0) record.levelsCompleted[chapter->uniqueId] = atLevel - 1;
        }
        // Added last, on top of what the record or run already holds. An id named twice goes into
        // the inventory twice, and ids are not compared with the catalogue here.
        for (const std::string& id : items) {
            record.inventoryItemIds.push_back(id);
            record.AddDiscoveredItem(id);
        }
        // Serialized completely before the file is touched, so a record that cannot be encoded
        // leaves an existing file as it was.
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

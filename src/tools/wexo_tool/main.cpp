// wexo-tool: content validator and inspectors. `wexo-tool [--assets DIR] COMMAND [ARGS...]`.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "tools/wexo_tool/content_commands.h"
#include "tools/wexo_tool/package_commands.h"
#include "tools/wexo_tool/save_commands.h"

namespace fs = std::filesystem;
using wexo::tools::ToolContext;

namespace {

// One row of the command table. main compares name with the first remaining word and passes run
// the words after it; Usage prints the usage text as it stands.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(const ToolContext&, const std::vector<std::string>&);
};

// One line per command.
const Command kCommands[] = {
    {"validate", "validate            check the catalogue, weapons, icons, crafting sounds and how recipes play", wexo::tools::RunValidate},
    {"combo", "combo ITEM1 ITEM2   the item the two combine into, or none", wexo::tools::RunCombo},
    {"describe", "describe ITEM       an item's names, traits, sound and description", wexo::tools::RunDescribe},
    {"recipes", "recipes ITEM        every recipe that makes the item", wexo::tools::RunRecipes},
    {"pairs", "pairs               every pair of items that combines, with its result and deciding recipe", wexo::tools::RunPairs},
    {"save", "save dump|check|new FILE  a save file as JSON, \"ok\" or its decoding error, a fresh one (new: --at-level N "
             "--items A,B,C for a run standing at a level)", wexo::tools::RunSave},
    {"package", "package decode TEXT | encode JSON | import SAVE TEXT | export SAVE GUID  item package texts", wexo::tools::RunPackage},
};

// Linux exposes the running program as the link /proc/self/exe. If it cannot be read, the working
// directory stands in.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// A folder counts as assets when it has an ItemData subfolder. The error_code overload turns a
// failed lookup into false instead of an exception.
bool LooksLikeAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "ItemData", ec);
}

// The built assets next to the executable, else the source assets/ folder above it or above the
// working directory.
fs::path DefaultAssetsDir() {
    fs::path exeDir = ExecutableDir();
    if (LooksLikeAssets(exeDir / "assets")) return exeDir / "assets";
    // Climbs from the executable first, then from the working directory, and takes the nearest
    // match. For an executable in /repo/build/bin it tries /repo/build/bin/assets,
    // /repo/build/assets, /repo/assets and /assets.
    for (fs::path start : {exeDir, fs::current_path()})
        for (fs::path d = start; !d.empty(); d = d.parent_path()) {
            if (LooksLikeAssets(d / "assets")) return d / "assets";
            // The parent of the root directory is the root itself, so without this break the climb
            // would never end.
            if (d == d.parent_path()) break;
        }
    // Nothing matched. The path is returned all the same, so that main's directory check can name
    // it in its message.
    return exeDir / "assets";
}

// Returns the exit code for wrong usage, so callers can write return Usage(...). The help option
// ignores it and exits with 0.
int Usage(std::ostream& os) {
    os << "usage: wexo-tool [--assets DIR] COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& c : kCommands) os << "  " << c.usage << "\n";
    os << "\n--assets DIR   the asset folder to read (default: the built assets next to wexo-tool)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    wexo::platform::SetLogQuiet(true);  // the engine's log lines stay out of the tool's output
    fs::path assets;
    std::vector<std::string> rest;
    // The options are picked out wherever they stand, also after the command, and the last asset
    // folder given wins. Everything else keeps its order in rest, with the command first.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a.rfind("--assets=", 0) == 0) {
            // The prefix "--assets=" is 9 characters long, so the folder begins at index 9.
            assets = a.substr(9);
        } else if (a == "--help" || a == "-h") {
            Usage(std::cout);
            return 0;
        } else {
            rest.push_back(a);
        }
    }
    if (rest.empty()) return Usage(std::cerr);
    // Searched for only when no folder was given, and only after the check for a missing command.
    if (assets.empty()) assets = DefaultAssetsDir();
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        std::cerr << "wexo-tool: asset folder " << assets.string() << " not found\n";
        return 2;
    }
    ToolContext ctx{assets, std::cout, std::cerr};
    // The command word itself is dropped; each run function sees only its own arguments, and its
    // result becomes the exit code.
    for (const auto& c : kCommands)
        if (rest[0] == c.name) return c.run(ctx, std::vector<std::string>(rest.begin() + 1, rest.end()));
    std::cerr << "wexo-tool: unknown command \"" << rest[0] << "\"\n";
    return Usage(std::cerr);
}

#pragma once
// `wexo-tool package ...`: read, write, import and export item package texts.
#include <string>
#include <vector>

#include "tools/wexo_tool/content_commands.h"

namespace wexo::tools {

// args are the words after "package":
//   decode TEXTFILE       the package's JSON, pretty-printed
//   encode JSONFILE       the package text of a package's JSON
//   import SAVE TEXTFILE  stores the package into the save file as the game's import does (atomically)
//   export SAVE GUID      the package text of a custom weapon stored in the save file
// Bad input gives a message on stderr and exit code 1, and never changes the save file.
int RunPackage(const ToolContext& ctx, const std::vector<std::string>& args);

}  // namespace wexo::tools

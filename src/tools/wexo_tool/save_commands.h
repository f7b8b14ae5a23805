#pragma once
// `wexo-tool save ...`: inspect and make save files.
#include <string>
#include <vector>

#include "tools/wexo_tool/content_commands.h"

namespace wexo::tools {

// args are the words after "save":
//   dump FILE          every stored member as JSON on stdout
//   check FILE         "ok", or the decoding error (exit code 1)
//   new FILE [--filled] write a fresh record (or one with every member filled)
// Returns the process exit code.
int RunSave(const ToolContext& ctx, const std::vector<std::string>& args);

}  // namespace wexo::tools

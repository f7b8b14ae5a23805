// The tool's package commands are compiled into the tests too, so they are tested without a process.
#include "tools/wexo_tool/package_commands.cpp"  // NOLINT(bugprone-suspicious-include)

// The tool's content commands are compiled into the tests too, so they are tested without a process.
#include "tools/wexo_tool/content_commands.cpp"  // NOLINT(bugprone-suspicious-include)
#include "tools/wexo_tool/content_checks.cpp"  // NOLINT(bugprone-suspicious-include)

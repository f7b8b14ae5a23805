// The validator's level checks are compiled into the tests too, so they are tested without a process.
#include "tools/wexo_tool/level_content.cpp"  // NOLINT(bugprone-suspicious-include)

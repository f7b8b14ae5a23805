// The validator's fight checks are compiled into the tests too, so they are tested without a process.
#include "tools/wexo_tool/combat_content.cpp"  // NOLINT(bugprone-suspicious-include)

// The validator's store checks are compiled into the tests too, so they are tested without a process.
#include "tools/wexo_tool/store_content.cpp"  // NOLINT(bugprone-suspicious-include)

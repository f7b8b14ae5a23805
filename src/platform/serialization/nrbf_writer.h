#pragma once
// MS-NRBF writer that lays out an object graph the way the binary formatter
// does: header, breadth-first records, each string written once and then
// referenced, shared objects written once, value types (enums, key-value
// pairs) inline, the first instance of a layout with its member names and
// types and later ones by id, and each library record just before its first use.
#include <cstdint>
#include <vector>

#include "platform/serialization/nrbf_value.h"
#include "platform/serialization/result.h"

namespace wexo::platform::nrbf {

// Fails when a value does not fit its declared member type (for example a
// string in an Int32 member), value types nest too deeply, or the stream
// would pass maxBytes (value types shared in a graph are repeated inline).
Result<std::vector<uint8_t>> Write(const Value& root, size_t maxBytes = size_t{1} << 30);

}  // namespace wexo::platform::nrbf

#pragma once
// MS-NRBF reader for the record kinds a binary formatter emits for plain
// object graphs. Built for hostile bytes: every length, count, id and nesting
// level is checked against what remains and against the limits below, and any
// fault comes back as an error message.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/serialization/nrbf_value.h"
#include "platform/serialization/result.h"

namespace wexo::platform::nrbf {

struct ReaderLimits {
  size_t maxDepth = 64;                // nesting of records and of the resulting graph
  // Members plus array slots over the whole stream; never more than 16 per
  // input byte (at least 65536), since null runs make slots cheap to claim.
  size_t maxSlots = size_t{1} << 21;
  size_t maxStringBytes = size_t{16} << 20;
};

// The root object of the stream. References are resolved (also forward ones);
// a stream whose graph has a cycle is refused, so the result is a tree with
// shared subtrees that callers can walk as values.
Result<Value> Read(std::span<const uint8_t> bytes, const ReaderLimits& limits = {});

}  // namespace wexo::platform::nrbf

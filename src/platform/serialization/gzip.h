#pragma once
// gzip (RFC 1952) in memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/serialization/result.h"

namespace wexo::platform {

Result<std::vector<uint8_t>> GzipCompress(std::span<const uint8_t> data, int level = 6);

// Fails when the output would pass maxOutput bytes (a small paste can inflate
// to gigabytes), on damaged data, bad checksums and trailing bytes. Several
// concatenated members are accepted, as the gzip tool does.
Result<std::vector<uint8_t>> GzipDecompress(std::span<const uint8_t> data,
                                            size_t maxOutput = size_t{64} << 20);

}  // namespace wexo::platform

#pragma once
// Whole-file reads and crash-safe writes. Every save goes through here, so a browser build can put its
// persistent file system behind the same two calls.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/serialization/result.h"

namespace wexo::platform {

// Who may read a written file: everyone (saves) or only its owner (mode 0600: the stored sign-in).
enum class FileAccess { Shared, OwnerOnly };

// Writes through a temporary file in the same folder that is flushed to disk and renamed over the old
// file (and the folder flushed), so a failure at any point leaves the previous file as it was.
Status WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                           FileAccess access = FileAccess::Shared);

// The whole file, or why it could not be read.
Result<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);

}  // namespace wexo::platform

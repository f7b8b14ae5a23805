#pragma once
// The text players share custom weapons as: Base64 (standard alphabet, "=" padding, one line) of the gzip
// of the package's JSON in UTF-16LE without a byte-order mark. Pasted text is untrusted: it is bounded
// before each layer is undone.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/serialization/result.h"

namespace wexo::itemcreator {

// The bounds of a pasted package, at every layer.
struct PackageLimits {
    size_t maxTextLength = size_t{1} << 20;         // characters of pasted text
    size_t maxDecompressedBytes = size_t{4} << 20;  // UTF-16 bytes after gunzip (refuses gzip bombs)
    int maxJsonDepth = 12;                          // nesting of objects and arrays
    size_t maxWeapons = 200;                        // entries of "serializedCustomWeapons"
    size_t maxEffects = 400;                        // entries of "serializedWeaponEffects"
    size_t maxListLength = 64;                      // members, effects, recipes, pictures, candidates of one record
    size_t maxStringLength = 1024;                  // bytes of one text value
    size_t maxPictureBytes = size_t{1} << 20;       // length of one "bytes" array
};

// The package text of a JSON text (UTF-8).
std::string Compress(std::string_view json);
// The JSON text (UTF-8) again. White space inside the Base64 is skipped; a leading byte-order mark is
// dropped. Fails with a message on text that is too long, not Base64, not a complete gzip stream, inflates
// past the limit, or is not UTF-16.
platform::Result<std::string> Decompress(std::string_view text, const PackageLimits& limits = {});

}  // namespace wexo::itemcreator

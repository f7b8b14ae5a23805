/*
 * Wraps package JSON in UTF-16LE, gzip and Base64 and peels the layers off in reverse, with
 * Compress reporting a failure through the log and an empty string, and Decompress through a
 * failed result that carries the layer's error.
 */
#include "itemcreator/package_text.h"

#include "platform/serialization/base64.h"
#include "platform/serialization/gzip.h"
#include "platform/serialization/utf16.h"
#include "platform/services/log.h"

namespace wexo::itemcreator {

std::string Compress(std::string_view json) {
    // The package writer replaces bytes that are no UTF-8, so these steps fail only on a fault upstream.
    auto utf16 = platform::Utf16LeEncode(json);
    if (!utf16) {
        platform::LogError("Item package not made: " + utf16.error());
        return {};
    }
    auto gz = platform::GzipCompress(*utf16);
    if (!gz) {
        platform::LogError("Item package not made: " + gz.error());
        return {};
    }
    return platform::Base64Encode(*gz);
}

platform::Result<std::string> Decompress(std::string_view text, const PackageLimits& limits) {
    if (text.size() > limits.maxTextLength)
        return platform::Fail("the text is too long for an item package (" + std::to_string(text.size()) + " characters)");
    auto gz = platform::Base64Decode(text);
    if (!gz) return platform::Fail("the text is not an item package: " + gz.error());
    // The limit counts UTF-16 bytes, so the default of 4 MiB admits at most 2,097,152 code units.
    auto utf16 = platform::GzipDecompress(*gz, limits.maxDecompressedBytes);
    if (!utf16) return platform::Fail("the text is not an item package: " + utf16.error());
    auto json = platform::Utf16LeDecode(*utf16);
    if (!json) return platform::Fail("the text is not an item package: " + json.error());
    std::string out = std::move(json).value();
    // U+FEFF arrives here as three UTF-8 bytes; searching back from position 0 tests only the
    // start, and one mark is removed.
    if (out.rfind("\xEF\xBB\xBF", 0) == 0) out.erase(0, 3);
    return out;
}

}  // namespace wexo::itemcreator

#pragma once
// Text rendering on SDL2_ttf: one rounded font family (Quicksand, DejaVu when it is missing), opened per
// pixel size and style on first use, and UTF-8 strings rendered white into cached textures (the caller
// tints them). Measuring needs no renderer.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace wexo::platform {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    int pixelSize = 32;
    bool operator==(const FontStyle&) const = default;
};

class TextRenderer {
public:
    // Width and height in pixels of one line of text (height = the font's line height).
    static Vec2 Measure(std::string_view utf8, const FontStyle& style);
    static float LineHeight(const FontStyle& style);
    static float Ascent(const FontStyle& style);
    // The string drawn white on transparent; null for empty text or when no font can be opened.
    static std::shared_ptr<Texture> Render(std::string_view utf8, const FontStyle& style);
    // Whether a font file could be opened at all.
    static bool Available();
    // The font files in use (for the log and tests).
    static std::string RegularFontPath();
    static std::string BoldFontPath();
    static void ClearCache();
    static size_t cachedTextureCount();
};

}  // namespace wexo::platform

#pragma once
// Rich text: markup tokenizing and line layout, independent of any font (a measurer is passed in).
// Tags: <b> </b>, <i> </i>, <color=#rrggbb[aa]> or a colour name </color>, <size=N> </size>,
// <sprite="Name" index=0> (also <sprite name="Name"> and <sprite=N>), <br>. A tag the label does not know,
// or a lone '<', is shown as text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace wexo::platform::ui {

struct RunStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the label's colour
    float size = 0;              // canvas units; 0: the label's size
    bool operator==(const RunStyle&) const = default;
};

struct RichRun {
    enum class Kind { Text, Sprite, LineBreak } kind = Kind::Text;
    std::string text;        // Text
    RunStyle style;
    std::string spriteName;  // Sprite
    int spriteIndex = 0;
};

std::vector<RichRun> ParseRichText(std::string_view markup, bool richText = true);
// The text without markup (sprites dropped), e.g. for copying.
std::string StripRichText(std::string_view markup);
std::optional<Color> ParseColor(std::string_view text);

// Measuring text for layout: width of a string in a style at a size (in the layout's units).
struct TextMeasurer {
    std::function<float(std::string_view text, bool bold, bool italic, float size)> width;
    std::function<float(float size)> lineHeight;
    std::function<float(float size)> ascent;
    // Width of an inline sprite at a size (its height is the size); default square.
    std::function<float(const std::string& name, int index, float size)> spriteWidth;
};

struct PlacedPiece {
    RichRun::Kind kind = RichRun::Kind::Text;
    std::string text;
    RunStyle style;  // style.size resolved
    std::string spriteName;
    int spriteIndex = 0;
    float x = 0, baseline = 0;  // from the block's top-left, y down
    float width = 0, size = 0;
};

struct TextLine {
    float top = 0, height = 0, baseline = 0, width = 0;
    std::vector<PlacedPiece> pieces;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0, height = 0;  // of the laid-out text
};

// Lays out runs in lines. maxWidth <= 0: no wrapping. Words longer than a line break between characters.
// Pieces are placed left-aligned; AlignLines shifts them.
TextBlock LayoutRichText(const std::vector<RichRun>& runs, float baseSize, float maxWidth, float lineSpacing,
                         const TextMeasurer& measure);
// horizontal: 0 left, 0.5 centre, 1 right, within `width`.
void AlignLines(TextBlock& block, float width, float horizontal);

// UTF-8 helpers used by labels and the text entry.
size_t Utf8Next(std::string_view s, size_t i);
size_t Utf8Prev(std::string_view s, size_t i);
size_t Utf8Length(std::string_view s);

}  // namespace wexo::platform::ui

#pragma once
// A rich-text label (markup in rich_text.h) drawn with the game's font. Sizes are canvas units; the text is
// laid out again at the screen's pixel size so it stays sharp at any resolution.
#include <map>
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rich_text.h"

namespace wexo::platform::ui {

// Names usable in <sprite="Name" index=N>: each maps to asset-store sprite paths (index selects one).
class InlineSprites {
public:
    static void Register(const std::string& name, std::vector<std::string> assetPaths);
    // Null (logged once per name) when the name or index is unknown or the picture is missing. "Star"
    // falls back to a star drawn in code when its picture is not among the assets.
    static SpritePtr Resolve(const std::string& name, int index);
    static void Reset();
};

class Label : public Graphic, public ILayoutSource {
public:
    enum class Overflow { Overflow, Truncate };
    std::string text;
    float fontSize = 36;
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool richText = true;
    bool autoSize = false;
    float fontSizeMin = 14, fontSizeMax = 72;
    float lineSpacing = 0;  // extra space between lines, canvas units
    Overflow overflow = Overflow::Overflow;

    Label() { raycastTarget = false; }
    void SetText(std::string t) { text = std::move(t); }

    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;
    // The size used after auto-sizing (fontSize when auto-size is off).
    float EffectiveFontSize() const;
    // The text laid out in canvas units within the current rectangle.
    TextBlock LayoutInRect() const;
    int lineCount() const { return static_cast<int>(LayoutInRect().lines.size()); }

    void DrawUi(const DrawContext& ctx) override;

    // The measurer for a pixel scale (screen pixels per canvas unit).
    static TextMeasurer MeasurerAt(float pixelsPerUnit);

private:
    TextBlock Layout(float size, float maxWidth, float pixelsPerUnit) const;
    mutable std::map<std::string, TextBlock> cache_;
    mutable std::string fitKey_;
    mutable float fitSize_ = 0;
};

}  // namespace wexo::platform::ui

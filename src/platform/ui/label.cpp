/*
 * Lays out and draws text with optional markup and inline pictures. Text is parsed into runs,
 * measured through a TextMeasurer and arranged into lines by Layout, which caches its results;
 * size fitting, preferred sizes and drawing all go through it. Layout works in canvas units, and
 * DrawUi multiplies by ppu, the pixels per canvas unit, when placing pieces on screen. Inline
 * pictures come from a registry shared by all labels, with a generated star for when the star
 * asset can't be loaded.
 */
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/assets/asset_store.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/services/log.h"

namespace wexo::platform::ui {

// --- inline sprites --------------------------------------------------------------------------------------------

namespace {

// Holds the asset paths for each sprite name, the problems already logged, and the star once
// drawn. Resetting assigns a fresh registry, which brings back the default "Star" entry.
struct SpriteRegistry {
    std::map<std::string, std::vector<std::string>> paths{{"Star", {"UI/Star"}}};
    std::set<std::string> warned;
    SpritePtr drawnStar;
};

SpriteRegistry& Sprites() {
    static SpriteRegistry r;
    return r;
}

// Even-odd test: counts the edges crossed by a horizontal ray going right from p, an odd count
// meaning inside. The comparison of the two ends treats a shared corner as part of one side only,
// and also skips horizontal edges, so the division never has a zero divisor.
bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// A gold five-pointed star with a darker rim, smoothed by 4x4 supersampling.
SpritePtr DrawnStar() {
    auto& reg = Sprites();
    if (reg.drawnStar) return reg.drawnStar;
    const int n = 96;
    auto star = [](float radiusOuter, float radiusInner) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, alternating between the outer and inner radius.
            // Starting at -90 degrees puts the first tip at the top, as y grows downwards.
            float a = (-90.0f + i * 36.0f) * kDegToRad;
            float r = (i % 2 == 0) ? radiusOuter : radiusInner;
            pts.push_back({n / 2.0f + r * std::cos(a), n / 2.0f + 2 + r * std::sin(a)});
        }
        return pts;
    };
    auto outer = star(n * 0.49f, n * 0.22f), inner = star(n * 0.40f, n * 0.18f);
    platform::Image img;
    img.width = img.height = n;
    img.rgba.assign(static_cast<size_t>(n) * n * 4, 0);
    Color rim = Color::Rgb(214, 140, 30), fill = Color::Rgb(255, 208, 64), shine = Color::Rgb(255, 236, 150);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int inOuter = 0, inInner = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    Vec2 p{x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4};
                    inOuter += InsidePolygon(outer, p);
                    inInner += InsidePolygon(inner, p);
                }
            // The counts run from 0 to 16 samples. A pixel with 8 samples in the outer star gets
            // alpha 0.5; one with 4 in the inner star is a quarter of the way from rim to fill
            // colour.
            if (!inOuter) continue;
            Color c = inInner ? (y < n * 0.45f ? Color::Lerp(fill, shine, 0.35f) : fill) : rim;
            if (inInner && inInner < 16) c = Color::Lerp(rim, c, inInner / 16.0f);
            c.a = inOuter / 16.0f;
            img.Set(x, y, c);
        }
    reg.drawnStar = Sprite::Create(Texture::FromImage(img), "Star (drawn)");
    return reg.drawnStar;
}

}  // namespace

// Replaces the whole path list of a name already registered; the position in the list is the index
// used in markup.
void InlineSprites::Register(const std::string& name, std::vector<std::string> assetPaths) {
    Sprites().paths[name] = std::move(assetPaths);
}

void InlineSprites::Reset() { Sprites() = SpriteRegistry{}; }

// Returns null for an unknown name, an index out of range or a picture that can't be loaded,
// except that "Star" falls back to the drawn one. Labels resolve sprites on every draw, so each
// name and index pair is logged only once.
SpritePtr InlineSprites::Resolve(const std::string& rawName, int index) {
    auto& reg = Sprites();
    std::string name = rawName.empty() ? "Star" : rawName;  // <sprite=N> names the default set
    auto warnOnce = [&](const std::string& what) {
        if (reg.warned.insert(name + "#" + std::to_string(index)).second) LogWarning(what);
    };
    auto it = reg.paths.find(name);
    if (it == reg.paths.end()) {
        warnOnce("Label: no inline sprite named \"" + name + "\"");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(it->second.size())) {
        warnOnce("Label: inline sprite \"" + name + "\" has no index " + std::to_string(index));
        return nullptr;
    }
    if (SpritePtr s = AssetStore::Get().LoadSprite(it->second[index])) return s;
    if (name == "Star") return DrawnStar();
    warnOnce("Label: the picture " + it->second[index] + " of inline sprite \"" + name + "\" is missing");
    return nullptr;
}

// --- measuring -------------------------------------------------------------------------------------------------

namespace {
// Never below one pixel, however small the text is scaled.
int PixelSize(float size, float ppu) { return std::max(1, static_cast<int>(std::lround(size * ppu))); }
constexpr float kSpriteHeight = 1.1f;  // inline sprites stand a little taller than capitals
}  // namespace

// Measures at the pixel size that will be rendered, then divides back to canvas units, so line
// breaks agree with the drawn glyphs. At size 20 and ppu 1.5 the text is measured at 30 pixels,
// and 90 pixels of width count as 60 units. The negated test also replaces a NaN ppu with 1.
TextMeasurer Label::MeasurerAt(float ppu) {
    if (!(ppu > 0)) ppu = 1;
    TextMeasurer m;
    // Italic text advances as far as upright text; the slanted picture's overhang may lean into the next
    // space, as in print, instead of widening it.
    m.width = [ppu](std::string_view t, bool b, bool /*italic*/, float size) {
        return TextRenderer::Measure(t, {b, false, PixelSize(size, ppu)}).x / ppu;
    };
    m.lineHeight = [ppu](float size) { return TextRenderer::LineHeight({false, false, PixelSize(size, ppu)}) / ppu; };
    m.ascent = [ppu](float size) { return TextRenderer::Ascent({false, false, PixelSize(size, ppu)}) / ppu; };
    m.spriteWidth = [](const std::string& name, int index, float size) {
        SpritePtr s = InlineSprites::Resolve(name, index);
        float h = size * kSpriteHeight;
        if (!s || s->rect.h <= 0) return h;
        // The extra 0.08 of the font size is spacing: DrawUi shifts the picture right by 0.04,
        // leaving the other half after it. A square picture at size 50 is 55 wide and advances 59.
        return h * s->rect.w / s->rect.h + size * 0.08f;
    };
    return m;
}

TextBlock Label::Layout(float size, float maxWidth, float ppu) const {
    // A field that changes the layout must be part of this key, or an old block would be returned
    // after it changes.
    std::string key = text;
    key += '\x1f' + std::to_string(size) + '|' + std::to_string(maxWidth) + '|' + std::to_string(ppu) + '|' +
           std::to_string(lineSpacing) + (bold ? "b" : "") + (italic ? "i" : "") + (richText ? "r" : "");
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto runs = ParseRichText(text, richText);
    if (bold || italic)
        for (auto& r : runs) {
            // The label's own flags are added to each run, so markup can't turn them off.
            r.style.bold |= bold;
            r.style.italic |= italic;
        }
    TextBlock block = LayoutRichText(runs, size, maxWidth, lineSpacing, MeasurerAt(ppu));
    // Clearing everything keeps the cache to at most nine blocks. Callers get a copy, so DrawUi
    // can align the lines without altering the cached block.
    if (cache_.size() > 8) cache_.clear();
    cache_[key] = block;
    return block;
}

float Label::EffectiveFontSize() const {
    if (!autoSize) return fontSize;
    RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    Vec2 box = rt->size();
    std::string key = text + '\x1f' + std::to_string(box.x) + '|' + std::to_string(box.y) + '|' + std::to_string(fontSizeMin) +
                      '|' + std::to_string(fontSizeMax) + (wordWrap ? "w" : "");
    if (key == fitKey_) return fitSize_;
    // The largest whole size whose text fits the box (never below the minimum).
    int lo = static_cast<int>(std::ceil(fontSizeMin)), hi = static_cast<int>(std::floor(fontSizeMax)), best = lo;
    // Binary search, relying on larger sizes needing more room. Between 10 and 40 it tries 25
    // first, then 33 if that fits or 17 if not. When nothing fits, or the range is empty, the
    // rounded-up minimum remains.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        TextBlock b = Layout(static_cast<float>(mid), wordWrap ? box.x : 0, 1);
        if (b.width <= box.x + 0.5f && b.height <= box.y + 0.5f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitKey_ = key;
    fitSize_ = static_cast<float>(best);
    return fitSize_;
}

// A width of 0 means no wrapping. With autoSize the maximum size is measured, so the answer does
// not depend on the current box.
float Label::PreferredWidth() const { return Layout(autoSize ? fontSizeMax : fontSize, 0, 1).width; }

float Label::PreferredHeight(float width) const {
    return Layout(autoSize ? fontSizeMax : fontSize, wordWrap && width > 0 ? width : 0, 1).height;
}

// Uses ppu 1 and leaves the lines unaligned, unlike the layout in DrawUi, so positions can differ
// slightly from the drawn ones.
TextBlock Label::LayoutInRect() const {
    RectTransform* rt = rectTransform();
    float w = rt ? rt->size().x : 0;
    return Layout(EffectiveFontSize(), wordWrap ? w : 0, 1);
}

void Label::DrawUi(const DrawContext& ctx) {
    if (text.empty()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->screenRect();
    float ppu = std::fabs(rt->mapping().scale.y);
    if (ppu <= 0 || r.w <= 0) return;
    float size = EffectiveFontSize();
    TextBlock block = Layout(size, wordWrap ? r.w / ppu : 0, ppu);
    // The alignment value counts row by row through a grid of three columns. Value 5 gives column
    // 2 and row 1, so hAlign is 1 and vAlign 0.5.
    int a = static_cast<int>(alignment);
    float hAlign = (a % 3) * 0.5f, vAlign = (a / 3) * 0.5f;
    AlignLines(block, r.w / ppu, hAlign);
    float top = r.y + (r.h - block.height * ppu) * vAlign;
    Color base = DrawColor(ctx);
    Renderer& R = ctx.renderer;
    if (overflow == Overflow::Truncate) R.PushClip(r);
    for (const auto& line : block.lines)
        for (const auto& p : line.pieces) {
            float x = r.x + p.x * ppu;
            if (p.kind == RichRun::Kind::Sprite) {
                SpritePtr s = InlineSprites::Resolve(p.spriteName, p.spriteIndex);
                if (!s) continue;
                float h = p.size * kSpriteHeight * ppu;
                float w = s->rect.h > 0 ? h * s->rect.w / s->rect.h : h;
                // Sits on the baseline like a capital letter, dipping a little below it.
                float y = top + p.baseline * ppu - h * 0.86f;
                // White keeps the picture's own colours; only the label's opacity applies.
                Color c = Color::White();
                c.a = base.a;
                R.DrawSprite(*s, {x + p.size * 0.04f * ppu, y, w, h}, c);
                continue;
            }
            FontStyle fs{p.style.bold, p.style.italic, PixelSize(p.size, ppu)};
            auto tex = TextRenderer::Render(p.text, fs);
            if (!tex) continue;
            float ascent = TextRenderer::Ascent(fs);
            // A colour from markup replaces the label's colour but still takes the tint. Its alpha
            // is multiplied by the label's and the inherited one here, while base already contains
            // both.
            Color c = p.style.color ? *p.style.color * tint() : base;
            if (p.style.color) c.a *= ctx.alpha * color.a;
            // Whole-pixel positions and the texture's own size draw the glyphs one to one, without
            // blurring. Subtracting the ascent turns the baseline into the texture's top edge, so
            // pieces of different sizes share a baseline.
            Rect dst{std::round(x), std::round(top + p.baseline * ppu - ascent), static_cast<float>(tex->width()),
                     static_cast<float>(tex->height())};
            R.DrawTexture(*tex, {0, 0, dst.w, dst.h}, dst, c);
        }
    // Must mirror the condition of the push above; the early returns all come before it.
    if (overflow == Overflow::Truncate) R.PopClip();
}

}  // namespace wexo::platform::ui

/*
 * Picks font files, opens fonts on demand and turns strings into white textures kept in a bounded
 * cache. Each call that needs a font goes through Font, which runs Init first, so no start-up call
 * is required. Open fonts, chosen paths and cached textures sit in one Fonts object reached
 * through F(). It has no lock, so calls from several threads need outside ordering.
 */
#include "platform/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/services/log.h"

namespace wexo::platform {

namespace {

constexpr const char* kQuicksandDir = "/usr/share/fonts/truetype/quicksand/";
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
// Counts strings, not bytes: long strings at large sizes take far more memory per entry.
constexpr size_t kMaxCachedTextures = 1500;

// The destructor closes the fonts before TTF_Quit, because a font can't be closed once the library
// has shut down.
struct Fonts {
    bool initTried = false, ok = false;
    std::string regular, bold;
    std::map<std::tuple<bool, bool, int>, TTF_Font*> open;
    // Rendered strings, least recently used at the back.
    using Key = std::string;
    // Each entry carries its own key so that eviction can find the matching index entry. The index
    // stores list iterators, which stay valid when other entries are added, moved or removed.
    std::list<std::pair<Key, std::shared_ptr<Texture>>> lru;
    std::unordered_map<Key, decltype(lru)::iterator> index;
    ~Fonts() {
        for (auto& [k, f] : open)
            if (f) TTF_CloseFont(f);
        if (ok) TTF_Quit();
    }
};

Fonts& F() {
    static Fonts f;
    return f;
}

// The error_code overload makes an unreadable path count as missing instead of throwing.
bool Exists(const std::string& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

bool Init() {
    auto& f = F();
    // A failed first attempt is remembered too, so its errors are logged once and later calls
    // return false at once.
    if (f.initTried) return f.ok;
    f.initTried = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        LogErrorF("Text: SDL_ttf could not start: {}", TTF_GetError());
        return false;
    }
    // Medium reads better than Regular at small sizes on a busy background.
    std::string q = kQuicksandDir;
    // Medium is taken only together with Bold. Otherwise Regular serves, and where Bold is missing
    // both paths are equal, which Font reads as "no bold face".
    if (Exists(q + "Quicksand-Medium.ttf") && Exists(q + "Quicksand-Bold.ttf")) {
        f.regular = q + "Quicksand-Medium.ttf";
        f.bold = q + "Quicksand-Bold.ttf";
    } else if (Exists(q + "Quicksand-Regular.ttf")) {
        f.regular = q + "Quicksand-Regular.ttf";
        f.bold = Exists(q + "Quicksand-Bold.ttf") ? q + "Quicksand-Bold.ttf" : f.regular;
    } else {
        std::string d = kDejaVuDir;
        f.regular = d + "DejaVuSans.ttf";
        f.bold = Exists(d + "DejaVuSans-Bold.ttf") ? d + "DejaVuSans-Bold.ttf" : f.regular;
        LogWarningF("Text: the Quicksand font is not installed (fonts-quicksand); using {}", f.regular);
        if (!Exists(f.regular)) {
            LogError("Text: no font file found (install fonts-quicksand); text will not be drawn");
            return false;
        }
    }
    f.ok = true;
    return true;
}

TTF_Font* Font(const FontStyle& st) {
    if (!Init()) return nullptr;
    auto& f = F();
    int px = std::clamp(st.pixelSize, 4, 400);
    // The key holds the clamped size, so requests for 2 and 4 pixels share one open font.
    auto key = std::make_tuple(st.bold, st.italic, px);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    const std::string& file = st.bold ? f.bold : f.regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), px);
    if (!font) {
        LogErrorF("Text: could not open {} at {} px: {}", file, px, TTF_GetError());
    } else {
        int style = TTF_STYLE_NORMAL;
        // Bold is synthesized only when both weights use the same file; a real bold face would
        // otherwise be thickened twice.
        if (st.bold && f.bold == f.regular) style |= TTF_STYLE_BOLD;
        if (st.italic) style |= TTF_STYLE_ITALIC;  // the family has no italic face: slant it
        TTF_SetFontStyle(font, style);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null font is stored as well, so a failing combination is tried and logged once.
    f.open[key] = font;
    return font;
}

}  // namespace

bool TextRenderer::Available() { return Init(); }
std::string TextRenderer::RegularFontPath() { return Init() ? F().regular : std::string(); }
std::string TextRenderer::BoldFontPath() { return Init() ? F().bold : std::string(); }

Vec2 TextRenderer::Measure(std::string_view utf8, const FontStyle& style) {
    TTF_Font* font = Font(style);
    if (!font) return {0, 0};
    int w = 0, h = 0;
    if (!utf8.empty()) {
        // SDL_ttf reads up to a terminating zero, which a string_view doesn't promise, hence the
        // copy.
        std::string s(utf8);
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
}

float TextRenderer::LineHeight(const FontStyle& style) {
    TTF_Font* font = Font(style);
    // Without a font the layout still gets a plausible height: 32 pixels give 40.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : style.pixelSize * 1.25f;
}

float TextRenderer::Ascent(const FontStyle& style) {
    TTF_Font* font = Font(style);
    return font ? static_cast<float>(TTF_FontAscent(font)) : style.pixelSize * 0.8f;
}

std::shared_ptr<Texture> TextRenderer::Render(std::string_view utf8, const FontStyle& style) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = Font(style);
    if (!font) return nullptr;
    auto& f = F();
    std::string key;
    key.reserve(utf8.size() + 12);
    // Bold at 32 pixels with the text "Hi" gives "1032|Hi". The bar separates the size from text
    // that starts with a digit.
    key += static_cast<char>('0' + style.bold);
    key += static_cast<char>('0' + style.italic);
    key += std::to_string(style.pixelSize);
    key += '|';
    key += utf8;
    if (auto it = f.index.find(key); it != f.index.end()) {
        // Moves the entry to the front without copying it, so the iterator in the index stays
        // right.
        f.lru.splice(f.lru.begin(), f.lru, it->second);
        return it->second->second;
    }
    std::string s(utf8);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) {
        LogWarningF("Text: could not render \"{}\": {}", s.substr(0, 40), TTF_GetError());
        return nullptr;
    }
    // FromSurface takes over the surface, so it must not be freed here.
    auto tex = Texture::FromSurface(surf);
    f.lru.emplace_front(key, tex);
    f.index[key] = f.lru.begin();
    while (f.lru.size() > kMaxCachedTextures) {
        // The index entry goes first, since its key is read from the list node that pop_back
        // destroys. A caller still holding the evicted texture keeps it alive.
        f.index.erase(f.lru.back().first);
        f.lru.pop_back();
    }
    return tex;
}

void TextRenderer::ClearCache() {
    auto& f = F();
    f.lru.clear();
    f.index.clear();
}

size_t TextRenderer::cachedTextureCount() { return F().lru.size(); }

}  // namespace wexo::platform

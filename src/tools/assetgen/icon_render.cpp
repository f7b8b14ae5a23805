#include "tools/assetgen/icon_render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace wexo::tools::assetgen {
namespace {

std::string Utf8(const std::vector<char32_t>& cps) {
  std::string s;
  for (char32_t c : cps) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

IconRenderer::IconRenderer(const std::filesystem::path& emojiFont) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      return;
    }
    ttfStarted_ = true;
  }
  // The colour font has one bitmap strike (109 ppem); any size selects it.
  font_ = TTF_OpenFont(emojiFont.string().c_str(), 109);
  if (!font_) error_ = "cannot open the emoji font " + emojiFont.string() + ": " + TTF_GetError();
}

IconRenderer::~IconRenderer() {
  if (font_) TTF_CloseFont(font_);
  if (ttfStarted_) TTF_Quit();
}

std::string IconRenderer::Render(const IconEntry& entry, const std::filesystem::path& outDir) {
  const std::string label = entry.where + ": " + entry.spritePath + " (" + entry.emoji + "): ";
  if (!font_) return label + error_;
  for (char32_t cp : entry.codepoints) {
    if (cp == 0x200D) continue;  // zero-width joiner
    if (!TTF_GlyphIsProvided32(font_, cp)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
      return label + "the emoji font has no glyph for " + hex;
    }
  }
  SDL_Color white{255, 255, 255, 255};
  Surface glyph(entry.codepoints.size() == 1
                    ? TTF_RenderGlyph32_Blended(font_, entry.codepoints[0], white)
                    : TTF_RenderUTF8_Blended(font_, Utf8(entry.codepoints).c_str(), white));
  if (!glyph) return label + "rendering failed: " + TTF_GetError();
  // A sequence the font cannot join comes out as several pictures side by side.
  if (glyph->w > glyph->h * 3 / 2) return label + "the font does not draw this sequence as one picture";

  Surface rgba(SDL_ConvertSurfaceFormat(glyph.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return label + "conversion failed: " + SDL_GetError();
  const int side = std::max(rgba->w, rgba->h);
  Surface square(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
  Surface icon(SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_RGBA32));
  if (!square || !icon) return label + "out of memory";
  SDL_FillRect(square.get(), nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
  SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
  SDL_Rect at{(side - rgba->w) / 2, (side - rgba->h) / 2, rgba->w, rgba->h};
  SDL_BlitSurface(rgba.get(), nullptr, square.get(), &at);
  if (SDL_SoftStretchLinear(square.get(), nullptr, icon.get(), nullptr) != 0)
    return label + "scaling failed: " + SDL_GetError();

  std::filesystem::path file = outDir / (entry.spritePath + ".png");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto tmp = file;
  tmp += ".tmp";
  if (IMG_SavePNG(icon.get(), tmp.string().c_str()) != 0) return label + "cannot write " + file.string();
  std::filesystem::rename(tmp, file, ec);
  if (ec) return label + "cannot write " + file.string() + ": " + ec.message();
  return {};
}

}  // namespace wexo::tools::assetgen

/*
 * Composes each icon in memory from up to three emoji glyphs and saves it as a PNG. Render asks
 * GlyphSquare for a transparent square per glyph, applies tint, flip and lean to the main one,
 * then stacks the layers on a fixed-size canvas: the glyph behind, the main glyph, the badge on
 * its disc, and last the rim. The pixel helpers edit surfaces in place and rely on the four-byte
 * RGBA layout that GlyphSquare and Render create. A font that failed to open is remembered, and
 * Render then returns that error for each entry.
 */
#include "tools/assetgen/icon_render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <memory>
#include <vector>

namespace wexo::tools::assetgen {
namespace {

// The reverse of DecodeUtf8, needed because SDL_ttf takes sequences as UTF-8. U+200D, for example,
// becomes E2 80 8D.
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

}  // namespace

// Defined here because the header only forward-declares SDL_Surface.
void IconRenderer::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

IconRenderer::IconRenderer(const std::filesystem::path& emojiFont) {
  // SDL_ttf may already be running for someone else; only a renderer that started it shuts it down
  // again.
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
  // The font has to be closed while SDL_ttf is still running, hence before TTF_Quit.
  if (font_) TTF_CloseFont(font_);
  if (ttfStarted_) TTF_Quit();
}

namespace {

// Steps rows by the pitch, since a row may be padded beyond w * 4 bytes. There is no range check,
// so callers keep x and y inside the surface.
uint8_t* PixelAt(SDL_Surface* s, int x, int y) { return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4; }

// Recolours the picture towards `rgb`, keeping its light and shade (and its alpha).
void Tint(SDL_Surface* s, const uint8_t rgb[3]) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      uint8_t* p = PixelAt(s, x, y);
      if (p[3] == 0) continue;
      float lum = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
      // Brightness scales the tint from 0.25 for black to 1.3 for white. With a tint channel of
      // 100, a white pixel gives 130 and, after mixing in 15% of the old colour, 148; a black one
      // gives 25 and then 21.
      float shade = 0.25f + 1.05f * lum;
      for (int c = 0; c < 3; ++c) {
        float tinted = std::min(255.0f, rgb[c] * shade);
        p[c] = static_cast<uint8_t>(0.15f * p[c] + 0.85f * tinted);
      }
    }
}

// A soft-edged white disc with a thin grey rim, under a badge so it reads on any picture.
void Disc(SDL_Surface* s, float cx, float cy, float r) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Coverage falls from 1 to 0 between r - 0.5 and r + 0.5, which gives the soft edge.
      // Distances are taken from pixel centres, hence the 0.5 added to x and y.
      float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      // The disc is pure white up to r - 3 and reaches grey 185 (255 - 70) at r - 2.
      float rim = std::clamp(d - (r - 3.0f), 0.0f, 1.0f);
      uint8_t* p = PixelAt(s, x, y);
      float a = cover;
      for (int c = 0; c < 3; ++c) {
        float disc = 255.0f - rim * 70.0f;
        p[c] = static_cast<uint8_t>(disc * a + p[c] * (1 - a));
      }
      p[3] = static_cast<uint8_t>(std::max<float>(p[3], 255.0f * a));
    }
}

// Mirrors the picture left to right.
void Flip(SDL_Surface* s) {
  // Goes through half the width only, as a full pass would swap the pixels back. The middle column
  // of an odd width stays put.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w / 2; ++x) std::swap_ranges(PixelAt(s, x, y), PixelAt(s, x, y) + 4, PixelAt(s, s->w - 1 - x, y));
}

// Turns the picture about its centre by `degrees` (counter-clockwise as seen), sampling bilinearly.
void Turn(SDL_Surface* s, float degrees) {
  const int w = s->w, h = s->h;
  // The result overwrites the surface, so the samples must come from a copy. It is packed without
  // row padding, which is why it is indexed by w and not by the pitch.
  std::vector<uint8_t> src(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) std::copy(PixelAt(s, 0, y), PixelAt(s, 0, y) + w * 4, src.begin() + y * w * 4);
  const float r = -degrees * 3.14159265f / 180, c = std::cos(r), sn = std::sin(r);
  const float cx = w / 2.0f, cy = h / 2.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Screen y runs down, so a counter-clockwise turn on screen reads back clockwise here.
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Works backwards: for each output pixel it finds the source position, so the result has no
      // holes. The final 0.5 turns a pixel centre back into an index, so a turn of 0 would give sx
      // = x exactly.
      float sx = c * dx - sn * dy + cx - 0.5f, sy = sn * dx + c * dy + cy - 0.5f;
      int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      float fx = sx - x0, fy = sy - y0;
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the column and bit 1 the row of the four neighbours.
        int px = x0 + (k & 1), py = y0 + (k >> 1);
        // Neighbours outside the square count as transparent, so corners that turn out of it are
        // cut off.
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        float wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
        const uint8_t* p = &src[static_cast<size_t>((py * w + px) * 4)];
        // Colours weighted by their alpha, so transparent edges do not darken the rim.
        for (int ch = 0; ch < 3; ++ch) acc[ch] += p[ch] * p[3] / 255.0f * wgt;
        acc[3] += p[3] * wgt;
      }
      uint8_t* out = PixelAt(s, x, y);
      // Undoes the alpha weighting. Half a weight of opaque 200 beside a transparent neighbour
      // sums to 100 with alpha 127.5, and 100 * 255 / 127.5 is 200 again. Zero alpha is handled
      // apart to avoid dividing by it.
      for (int ch = 0; ch < 3; ++ch) out[ch] = static_cast<uint8_t>(acc[3] > 0 ? std::min(255.0f, acc[ch] * 255.0f / acc[3]) : 0);
      out[3] = static_cast<uint8_t>(std::min(255.0f, acc[3] + 0.5f));
    }
}

// A rim `width` pixels wide around everything opaque, in `rgb`, under the picture.
void Rim(SDL_Surface* s, const uint8_t rgb[3], int width) {
  const int w = s->w, h = s->h;
  // Alpha is copied first because the loop below raises it; reading the live surface would let the
  // rim grow from its own pixels.
  std::vector<uint8_t> alpha(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y * w + x)] = PixelAt(s, x, y)[3];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float cover = 0;
      for (int dy = -width; dy <= width && cover < 255; ++dy)
        for (int dx = -width; dx <= width; ++dx) {
          int px = x + dx, py = y + dy;
          // The circle test rounds the rim's corners: at width 3 it keeps 29 of the 49 offsets.
          // The surface is not enlarged, so a picture touching the border has no rim there.
          if (px < 0 || py < 0 || px >= w || py >= h || dx * dx + dy * dy > width * width) continue;
          cover = std::max<float>(cover, alpha[static_cast<size_t>(py * w + px)]);
        }
      uint8_t* p = PixelAt(s, x, y);
      // The rim shows only through what the picture leaves uncovered, so fully opaque pixels keep
      // their colour.
      float top = p[3] / 255.0f, under = cover / 255.0f * (1 - top);
      float a = top + under;
      if (a <= 0) continue;
      for (int ch = 0; ch < 3; ++ch) p[ch] = static_cast<uint8_t>((p[ch] * top + rgb[ch] * under) / a);
      p[3] = static_cast<uint8_t>(std::min(255.0f, a * 255.0f));
    }
}

}  // namespace

IconRenderer::Surface IconRenderer::GlyphSquare(const std::vector<char32_t>& cps, std::string& error) {
  for (char32_t cp : cps) {
    // A joiner only links its neighbours, so the font need not have a picture for it.
    if (cp == 0x200D) continue;  // zero-width joiner
    if (!TTF_GlyphIsProvided32(font_, cp)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
      error = std::string("the emoji font has no glyph for ") + hex;
      return nullptr;
    }
  }
  SDL_Color white{255, 255, 255, 255};
  Surface glyph(cps.size() == 1 ? TTF_RenderGlyph32_Blended(font_, cps[0], white)
                                : TTF_RenderUTF8_Blended(font_, Utf8(cps).c_str(), white));
  if (!glyph) {
    error = std::string("rendering failed: ") + TTF_GetError();
    return nullptr;
  }
  // A sequence the font cannot join comes out as several pictures side by side.
  if (glyph->w > glyph->h * 3 / 2) {
    error = "the font does not draw this sequence as one picture";
    return nullptr;
  }
  Surface rgba(SDL_ConvertSurfaceFormat(glyph.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = std::string("conversion failed: ") + SDL_GetError();
    return nullptr;
  }
  const int side = std::max(rgba->w, rgba->h);
  Surface square(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
  if (!square) {
    error = "out of memory";
    return nullptr;
  }
  SDL_FillRect(square.get(), nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
  // Copies pixels with their alpha as they are. Blending would mix soft edges with the transparent
  // black beneath and darken them.
  SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
  SDL_Rect at{(side - rgba->w) / 2, (side - rgba->h) / 2, rgba->w, rgba->h};
  SDL_BlitSurface(rgba.get(), nullptr, square.get(), &at);
  return square;
}

std::string IconRenderer::Render(const IconEntry& entry, const std::filesystem::path& outDir) {
  const std::string label = entry.where + ": " + entry.spritePath + " (" + entry.emoji + "): ";
  if (!font_) return label + error_;
  std::string error;
  Surface main = GlyphSquare(entry.codepoints, error);
  if (!main) return label + error;
  // Flip comes before the turn, since mirroring afterwards would reverse the lean. The glyph
  // behind and the badge get none of these changes.
  if (entry.tinted) Tint(main.get(), entry.tint);
  if (entry.flipped) Flip(main.get());
  if (entry.lean != 0) Turn(main.get(), entry.lean);

  Surface icon(SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_RGBA32));
  if (!icon) return label + "out of memory";
  SDL_FillRect(icon.get(), nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
  // Each layer is scaled into its own place, then laid over what is there (alpha blended).
  auto place = [&](SDL_Surface* layer, SDL_Rect where) -> bool {
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, where.w, where.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!scaled) return false;
    SDL_FillRect(scaled.get(), nullptr, SDL_MapRGBA(scaled->format, 0, 0, 0, 0));
    // Scaling writes into an empty surface of its own, because the stretch replaces pixels; the
    // blend happens in the blit that follows. `where` is a copy, as SDL_BlitSurface may change the
    // rectangle it is given.
    SDL_SetSurfaceBlendMode(layer, SDL_BLENDMODE_NONE);
    if (SDL_SoftStretchLinear(layer, nullptr, scaled.get(), nullptr) != 0) return false;
    SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
    return SDL_BlitSurface(scaled.get(), nullptr, icon.get(), &where) == 0;
  };
  bool ok = true;
  if (!entry.behind.empty()) {
    Surface back = GlyphSquare(entry.behind, error);
    if (!back) return label + "behind: " + error;
    // At 128 pixels the back glyph covers 0 to 95 and the main one 25 to 126, drawn second so that
    // it overlaps.
    ok = place(back.get(), {0, 0, kIconSize * 3 / 4, kIconSize * 3 / 4}) &&
         place(main.get(), {kIconSize / 5, kIconSize / 5, kIconSize * 4 / 5, kIconSize * 4 / 5});
  } else {
    ok = place(main.get(), {0, 0, kIconSize, kIconSize});
  }
  if (ok && !entry.badge.empty()) {
    Surface badge = GlyphSquare(entry.badge, error);
    if (!badge) return label + "badge: " + error;
    // With 128 pixels, size is 56 and at is 70, so the disc is centred on 98 with radius 33 and is
    // clipped by the icon's right and bottom edges. The badge is 50 pixels wide from 73, on the
    // same centre.
    const int size = kIconSize * 7 / 16, at = kIconSize - size - 2;
    Disc(icon.get(), at + size / 2.0f, at + size / 2.0f, size / 2.0f + 5);
    ok = place(badge.get(), {at + 3, at + 3, size - 6, size - 6});
  }
  if (!ok) return label + "scaling failed: " + SDL_GetError();
  // Comes last so that the rim follows the outline of all layers together.
  if (entry.rimmed) Rim(icon.get(), entry.rim, 3);

  std::filesystem::path file = outDir / (entry.spritePath + ".png");
  std::error_code ec;
  // A failure here is not checked, because saving into the missing folder then fails and is
  // reported.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Saving under a temporary name and then renaming keeps an earlier picture intact if the save
  // fails.
  auto tmp = file;
  tmp += ".tmp";
  if (IMG_SavePNG(icon.get(), tmp.string().c_str()) != 0) return label + "cannot write " + file.string();
  std::filesystem::rename(tmp, file, ec);
  if (ec) return label + "cannot write " + file.string() + ": " + ec.message();
  return {};
}

}  // namespace wexo::tools::assetgen

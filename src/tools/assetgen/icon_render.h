#pragma once
// Renders emoji entries with the colour emoji font into square RGBA PNGs.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/icon_map.h"

struct _TTF_Font;  // SDL_ttf's font, kept out of this header
struct SDL_Surface;

namespace wexo::tools::assetgen {

inline constexpr int kIconSize = 128;

class IconRenderer {
 public:
  // Opens the font; ok() tells whether that worked, error() why not.
  explicit IconRenderer(const std::filesystem::path& emojiFont);
  ~IconRenderer();
  IconRenderer(const IconRenderer&) = delete;
  IconRenderer& operator=(const IconRenderer&) = delete;

  bool ok() const { return font_ != nullptr; }
  const std::string& error() const { return error_; }

  // Writes <outDir>/<spritePath>.png. Returns an error message naming the
  // map line, empty on success.
  std::string Render(const IconEntry& entry, const std::filesystem::path& outDir);

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
  };
  using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
  // The glyph of a sequence centred on a transparent square; null with `error` set when it cannot be drawn.
  Surface GlyphSquare(const std::vector<char32_t>& codepoints, std::string& error);

  ::_TTF_Font* font_ = nullptr;
  std::string error_;
  bool ttfStarted_ = false;
};

}  // namespace wexo::tools::assetgen

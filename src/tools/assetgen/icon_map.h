#pragma once
// Emoji icon maps: one "<sprite path><TAB><emoji>[ <modifier>...]" a line, '#' comments. Where no single
// glyph fits, modifiers compose a picture:
//   badge:<emoji>      a small second glyph on a white disc in the lower right corner
//   behind:<emoji>     a second glyph, upper left, half hidden behind the main one
//   tint:#rrggbb       the main glyph recoloured, its shading kept
//   flip               the main glyph mirrored left to right (creatures that must face left)
//   lean:<degrees>     the main glyph turned about its centre, counter-clockwise (a pose leaning into a move)
//   rim:#rrggbb        a thick coloured rim around the whole picture (a pose that attacks)
#include <cstdint>
#include <string>
#include <vector>

namespace wexo::tools::assetgen {

struct IconEntry {
  std::string spritePath;       // "ItemIcons/Fire", written as <out>/ItemIcons/Fire.png
  std::string emoji;            // UTF-8 as written (the whole field, modifiers included)
  std::vector<char32_t> codepoints;  // the main glyph, without variation selectors
  std::vector<char32_t> badge;       // empty: none
  std::vector<char32_t> behind;      // empty: none
  bool tinted = false;
  uint8_t tint[3] = {0, 0, 0};
  bool flipped = false;
  float lean = 0;  // degrees
  bool rimmed = false;
  uint8_t rim[3] = {0, 0, 0};
  std::string where;            // "items.txt:12", for messages
};

struct IconMap {
  std::vector<IconEntry> entries;
  std::vector<std::string> errors;  // "<file>:<line>: <message>"
};

IconMap ParseIconMap(const std::string& text, const std::string& fileLabel);

// Decodes UTF-8; false on malformed bytes.
bool DecodeUtf8(const std::string& text, std::vector<char32_t>& out);

}  // namespace wexo::tools::assetgen

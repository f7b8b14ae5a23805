/*
 * Reads icon map text line by line into entries that the renderer can draw without parsing
 * anything again. ParseIconMap splits a line at its first tab, checks the sprite path, then takes
 * the first word of the rest as the main glyph and the later words as modifiers. Glyphs pass
 * through Glyph and DecodeUtf8 to become code points. A bad line adds one message and no entry,
 * and parsing goes on, so a single run reports the problems of the whole map.
 */
#include "tools/assetgen/icon_map.h"

#include <cstdlib>
#include <sstream>

namespace wexo::tools::assetgen {
namespace {

// Removing '\r' lets maps with Windows line endings parse the same way.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Sprite paths become files under the built assets folder: relative, no
// parent steps, plain characters, so a map line can never write elsewhere.
std::string CheckSpritePath(const std::string& path) {
  if (path.empty()) return "empty sprite path";
  // The trailing '/' needs its own test, because getline yields no empty last part for "a/",
  // though it does yield an empty middle one for "a//b".
  if (path.front() == '/' || path.back() == '/') return "sprite path must be relative, without a trailing '/'";
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    if (part.empty() || part == "." || part == "..") return "sprite path has an empty, '.' or '..' part";
  }
  for (char c : path) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
              c == '-' || c == ' ' || c == '.' || c == '(' || c == ')' || c == '\'';
    if (!ok) return std::string("sprite path has the character '") + c + "'";
  }
  // The renderer appends the extension itself, so "Fire.png" would end up as "Fire.png.png".
  if (path.size() > 4 && path.substr(path.size() - 4) == ".png") return "write the sprite path without .png";
  return {};
}

bool Glyph(const std::string& text, std::vector<char32_t>& out);

// "#rrggbb" into three bytes.
bool Colour(const std::string& text, uint8_t rgb[3]) {
  if (text.size() != 7 || text[0] != '#') return false;
  // "#ff8000" gives 255, 128, 0. On failure the earlier channels may already be written, which is
  // harmless as the caller drops the entry.
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    std::string part = text.substr(1 + 2 * i, 2);
    long v = std::strtol(part.c_str(), &end, 16);
    if (!end || *end != 0) return false;
    rgb[i] = static_cast<uint8_t>(v);
  }
  return true;
}

}  // namespace

bool DecodeUtf8(const std::string& text, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, -1 meaning it cannot start a character. For F0 9F
    // 94 A5, F0 gives 3 more bytes and the mask 0x3F >> 3 keeps its low 3 bits (0); adding six
    // bits at a time then gives 0x1F, 0x7D4 and 0x1F525.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is rejected before its missing bytes are read.
    if (extra < 0 || i + extra >= text.size()) return false;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return true;
}

IconMap ParseIconMap(const std::string& text, const std::string& fileLabel) {
  IconMap map;
  std::stringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = fileLabel + ":" + std::to_string(lineNo);
    std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // The tab is sought in the untrimmed line, so a line that starts with a tab is reported as an
    // empty sprite path rather than as having no tab.
    auto tab = line.find('\t');
    if (tab == std::string::npos) {
      map.errors.push_back(where + ": expected <sprite path><TAB><emoji>, found no tab in \"" + trimmed + "\"");
      continue;
    }
    IconEntry e;
    e.where = where;
    e.spritePath = Trim(line.substr(0, tab));
    e.emoji = Trim(line.substr(tab + 1));
    if (std::string err = CheckSpritePath(e.spritePath); !err.empty()) {
      map.errors.push_back(where + ": " + err);
      continue;
    }
    std::vector<std::string> tokens;
    {
      std::stringstream words(e.emoji);
      std::string w;
      while (words >> w) tokens.push_back(w);
    }
    std::string error;
    if (tokens.empty() || !Glyph(tokens[0], e.codepoints)) error = "no emoji, or not UTF-8";
    // Stops at the first bad modifier. A repeated modifier replaces the earlier value, and "flip"
    // written twice still mirrors once.
    for (size_t i = 1; i < tokens.size() && error.empty(); ++i) {
      const std::string& t = tokens[i];
      auto after = [&t](const char* prefix) { return t.substr(std::string(prefix).size()); };
      if (t.rfind("badge:", 0) == 0) {
        if (!Glyph(after("badge:"), e.badge)) error = "badge: needs an emoji";
      } else if (t.rfind("behind:", 0) == 0) {
        if (!Glyph(after("behind:"), e.behind)) error = "behind: needs an emoji";
      } else if (t.rfind("tint:", 0) == 0) {
        if (!Colour(after("tint:"), e.tint)) error = "tint: needs a colour written #rrggbb";
        e.tinted = true;
      } else if (t == "flip") {
        e.flipped = true;
      } else if (t.rfind("lean:", 0) == 0) {
        std::string v = after("lean:");
        char* end = nullptr;
        double deg = std::strtod(v.c_str(), &end);
        // The empty check is needed because strtod leaves `end` on the terminator for "" as well,
        // which would otherwise pass as 0 degrees.
        if (v.empty() || !end || *end != 0 || deg < -90 || deg > 90) error = "lean: needs degrees from -90 to 90";
        e.lean = static_cast<float>(deg);
      } else if (t.rfind("rim:", 0) == 0) {
        if (!Colour(after("rim:"), e.rim)) error = "rim: needs a colour written #rrggbb";
        e.rimmed = true;
      } else {
        error = "unknown modifier \"" + t + "\" (badge:, behind:, tint:, flip, lean: or rim:)";
      }
    }
    if (!error.empty()) {
      map.errors.push_back(where + ": " + e.spritePath + ": " + error);
      continue;
    }
    map.entries.push_back(std::move(e));
  }
  return map;
}

namespace {
// One glyph (a sequence) of UTF-8, without variation selectors; false when empty or malformed.
bool Glyph(const std::string& text, std::vector<char32_t>& out) {
  // Dropping the selectors turns U+2764 U+FE0F into a single code point, so the renderer treats it
  // as one glyph and does not look for a glyph for the selector. Text made of selectors alone
  // counts as empty.
  std::vector<char32_t> cps;
  out.clear();
  if (text.empty() || !DecodeUtf8(text, cps)) return false;
  for (char32_t cp : cps)
    if (cp != 0xFE0F && cp != 0xFE0E) out.push_back(cp);
  return !out.empty();
}
}  // namespace

}  // namespace wexo::tools::assetgen

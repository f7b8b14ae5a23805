#pragma once
// Emoji icon maps: one "<sprite path><TAB><emoji>" a line, '#' comments.
#include <string>
#include <vector>

namespace wexo::tools::assetgen {

struct IconEntry {
  std::string spritePath;       // "ItemIcons/Fire", written as <out>/ItemIcons/Fire.png
  std::string emoji;            // UTF-8 as written
  std::vector<char32_t> codepoints;  // without variation selectors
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

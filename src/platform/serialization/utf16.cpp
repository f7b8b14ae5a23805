#include "platform/serialization/utf16.h"

namespace wexo::platform {
namespace {

// Decodes one code point at text[i]; returns its byte length, or 0 when invalid.
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(text[i + k]); };
  uint8_t c = b(0);
  size_t len;
  uint32_t min;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    size_t n = DecodeUtf8(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

Result<std::vector<uint8_t>> Utf16LeEncode(std::string_view utf8) {
  // Every UTF-8 sequence needs at most twice its length in UTF-16, so the output is sized once and
  // written by index (item packages are mostly ASCII, which takes the short path).
  std::vector<uint8_t> out(utf8.size() * 2);
  size_t o = 0;
  auto put = [&](uint32_t unit) {
    out[o++] = static_cast<uint8_t>(unit & 0xFF);
    out[o++] = static_cast<uint8_t>(unit >> 8);
  };
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<uint8_t>(utf8[i]);
    if (c < 0x80) {
      out[o++] = c;
      out[o++] = 0;
      ++i;
      continue;
    }
    uint32_t cp;
    size_t n = DecodeUtf8(utf8, i, cp);
    if (n == 0) return Fail("utf-16: invalid UTF-8 at byte " + std::to_string(i));
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(0xD800 | (cp >> 10));
      put(0xDC00 | (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  out.resize(o);
  return out;
}

Result<std::string> Utf16LeDecode(std::span<const uint8_t> bytes) {
  if (bytes.size() % 2 != 0) return Fail("utf-16: odd number of bytes");
  const size_t units = bytes.size() / 2;
  const uint8_t* p = bytes.data();
  // Sized for one byte a unit (item packages are mostly ASCII) and written by index; the first unit that
  // needs more makes room for the worst case of the rest (three bytes a unit).
  std::string out(units, '\0');
  size_t o = 0;
  auto room = [&](size_t k) {
    if (out.size() - o < (units - k) * 3) out.resize(o + (units - k) * 3);
  };
  for (size_t k = 0; k < units; ++k) {
    const uint32_t u = uint32_t{p[2 * k]} | (uint32_t{p[2 * k + 1]} << 8);
    if (u < 0x80) {
      out[o++] = static_cast<char>(u);
      continue;
    }
    room(k);
    uint32_t cp = u;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (k + 1 >= units) return Fail("utf-16: unpaired high surrogate at unit " + std::to_string(k));
      const uint32_t lo = uint32_t{p[2 * k + 2]} | (uint32_t{p[2 * k + 3]} << 8);
      if (lo < 0xDC00 || lo > 0xDFFF) return Fail("utf-16: unpaired high surrogate at unit " + std::to_string(k));
      cp = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
      ++k;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return Fail("utf-16: unpaired low surrogate at unit " + std::to_string(k));
    }
    if (cp < 0x800) {
      out[o++] = static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
      out[o++] = static_cast<char>(0xE0 | (cp >> 12));
      out[o++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
      out[o++] = static_cast<char>(0xF0 | (cp >> 18));
      out[o++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out[o++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out[o++] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  out.resize(o);
  return out;
}

}  // namespace wexo::platform

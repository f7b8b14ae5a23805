/*
 * Appends little-endian fields and small records to one byte vector. The methods return the same
 * object, so chained calls land in the stream in the order written. Ids and nesting are not
 * checked, which lets a test form damaged streams too.
 */
#pragma once
// Writes MS-NRBF records by hand, for streams our writer never makes.
#include <cstdint>
#include <string>
#include <vector>

namespace wexo::testing {

struct NrbfBytes {
  std::vector<uint8_t> b;
  NrbfBytes& U8(uint8_t v) { b.push_back(v); return *this; }
  NrbfBytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  NrbfBytes& F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(static_cast<int32_t>(u));
  }
  // The length goes out in 7-bit groups, lowest first, with bit 7 set while more follow: 300
  // becomes AC 02.
  NrbfBytes& Lps(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t c = n & 0x7F;
      n >>= 7;
      b.push_back(n ? c | 0x80 : c);
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  NrbfBytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  NrbfBytes& Library(int32_t id, const std::string& name) { return U8(12).I32(id).Lps(name); }
  NrbfBytes& String(int32_t id, const std::string& s) { return U8(6).I32(id).Lps(s); }
  NrbfBytes& Ref(int32_t id) { return U8(9).I32(id); }
  NrbfBytes& Null() { return U8(10); }
  NrbfBytes& End() { return U8(11); }
};

}  // namespace wexo::testing

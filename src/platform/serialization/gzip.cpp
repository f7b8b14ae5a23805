#include "platform/serialization/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace wexo::platform {
namespace {
constexpr int kGzipWindow = 15 + 16;  // 15-bit window, gzip wrapper
}

Result<std::vector<uint8_t>> GzipCompress(std::span<const uint8_t> data, int level) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return Fail("gzip: cannot start compressor");
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  size_t written = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return Fail("gzip: compression failed");
  out.resize(written);
  return out;
}

Result<std::vector<uint8_t>> GzipDecompress(std::span<const uint8_t> data, size_t maxOutput) {
  if (data.empty()) return Fail("gzip: no data");
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) return Fail("gzip: cannot start decompressor");
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  // Inflated straight into the result, which grows by doubling up to one byte past the limit: reaching
  // that byte is how passing the limit shows. It starts at the size the trailer announces, believed only as
  // far as deflate can expand at all (about 1032 to 1), so a lying trailer cannot make it allocate more.
  const size_t cap = maxOutput == SIZE_MAX ? maxOutput : maxOutput + 1;
  size_t announced = 0;
  if (data.size() >= 18) {
    const uint8_t* t = data.data() + data.size() - 4;
    announced = size_t{t[0]} | (size_t{t[1]} << 8) | (size_t{t[2]} << 16) | (size_t{t[3]} << 24);
  }
  const size_t plausible = std::min(announced + 1, data.size() * 1032 + 64);
  std::vector<uint8_t> out(std::min(cap, std::max<size_t>(4096, plausible)));
  size_t used = 0;
  auto fail = [&](std::string why) {
    inflateEnd(&zs);
    return Result<std::vector<uint8_t>>(Fail("gzip: " + why));
  };
  for (;;) {
    if (used == out.size()) {
      if (out.size() >= cap) return fail("data inflates past the limit of " + std::to_string(maxOutput) + " bytes");
      out.resize(std::min(cap, out.size() * 2));
    }
    zs.next_out = out.data() + used;
    zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - used, UINT32_MAX));
    const uInt room = zs.avail_out;
    int rc = inflate(&zs, Z_NO_FLUSH);
    used += room - zs.avail_out;
    if (used > maxOutput) return fail("data inflates past the limit of " + std::to_string(maxOutput) + " bytes");
    if (rc == Z_STREAM_END) {
      if (zs.avail_in == 0) break;
      inflateReset(&zs);  // another member follows
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) return fail("data is truncated");
    return fail(zs.msg ? zs.msg : "damaged data");
  }
  inflateEnd(&zs);
  out.resize(used);
  return out;
}

}  // namespace wexo::platform

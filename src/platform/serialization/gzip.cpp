#include "platform/serialization/gzip.h"

#include <zlib.h>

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
  std::vector<uint8_t> out;
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) return Fail("gzip: cannot start decompressor");
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  uint8_t chunk[16384];
  for (;;) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    int rc = inflate(&zs, Z_NO_FLUSH);
    size_t produced = sizeof chunk - zs.avail_out;
    if (out.size() + produced > maxOutput) {
      inflateEnd(&zs);
      return Fail("gzip: data inflates past the limit of " + std::to_string(maxOutput) + " bytes");
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (rc == Z_STREAM_END) {
      if (zs.avail_in == 0) break;
      inflateReset(&zs);  // another member follows
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
      inflateEnd(&zs);
      return Fail("gzip: data is truncated");
    }
    std::string why = zs.msg ? zs.msg : "damaged data";
    inflateEnd(&zs);
    return Fail("gzip: " + why);
  }
  inflateEnd(&zs);
  return out;
}

}  // namespace wexo::platform

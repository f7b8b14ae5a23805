/*
 * Encodes float samples as a WAV file in memory and writes the bytes to disk through a temporary
 * file and a rename. The sizes in the header are worked out from the sample count before any
 * sample is appended, so header and data must agree on two bytes per sample.
 */
#include "tools/assetgen/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/assetgen/synth.h"

namespace wexo::tools::assetgen {
namespace {
// Lowest byte first whatever the machine's own order, as RIFF requires: 16 becomes 10 00 00 00 in
// hex.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void PutTag(std::vector<unsigned char>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}
}  // namespace

std::vector<unsigned char> EncodeWav(const std::vector<float>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<unsigned char> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // This size leaves out the RIFF tag and itself: 44 header bytes less 8 are 36.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, kSampleRate);
  Put32(b, kSampleRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : samples) {
    // Clamping comes first so that the product fits int16_t: 1.5 gives 32767, and -1 gives -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return b;
}

std::string WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto bytes = EncodeWav(samples);
  // Write beside and rename, so a killed build never leaves half a file behind.
  auto tmp = file;
  tmp += ".tmp";
  {
    // The block closes the stream before the rename, which Windows can refuse while the file is
    // open.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + tmp.string();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return "cannot write " + tmp.string();
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) return "cannot rename " + tmp.string() + ": " + ec.message();
  return {};
}

}  // namespace wexo::tools::assetgen

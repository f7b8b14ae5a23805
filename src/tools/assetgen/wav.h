#pragma once
// 16-bit mono PCM WAV files at the synthesizer's rate.
#include <filesystem>
#include <string>
#include <vector>

namespace wexo::tools::assetgen {

// Samples in -1..1 (clipped). Returns an error message, empty on success.
std::string WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);

// The bytes of such a file, for tests and for writing.
std::vector<unsigned char> EncodeWav(const std::vector<float>& samples);

}  // namespace wexo::tools::assetgen

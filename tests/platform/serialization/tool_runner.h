#pragma once
// Runs a system tool on bytes through temporary files, for checking our
// codecs against the reference implementations installed on the machine.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wexo::testing {

inline std::filesystem::path TempPath(const std::string& stem) {
  static std::mt19937_64 rng{std::random_device{}()};
  return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(rng()));
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Runs `command < input`, returns stdout, or nothing when the tool failed.
inline std::optional<std::vector<uint8_t>> RunTool(const std::string& command, const std::vector<uint8_t>& input) {
  auto in = TempPath("wexo-tool-in");
  WriteFile(in, input);
  std::string full = command + " < '" + in.string() + "'";
  FILE* pipe = popen(full.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.insert(out.end(), buf, buf + n);
  int rc = pclose(pipe);
  std::filesystem::remove(in);
  if (rc != 0) return std::nullopt;
  return out;
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
inline std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

}  // namespace wexo::testing

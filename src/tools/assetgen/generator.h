#pragma once
// The whole generation step: emoji icons, SVG pictures, sound effects and
// music, from assets-src/ into the built assets folder.
#include <filesystem>
#include <string>
#include <vector>

namespace wexo::tools::assetgen {

inline constexpr const char* kDefaultEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

struct GenerateOptions {
  std::filesystem::path sourceDir;  // assets-src/
  std::filesystem::path outDir;     // <build>/assets/
  std::filesystem::path emojiFont = kDefaultEmojiFont;
};

struct GenerateReport {
  int icons = 0, pictures = 0, sounds = 0, songs = 0;
  std::vector<std::filesystem::path> written;  // every output file
  std::vector<std::string> errors;              // one line each, naming the source line
};

void GenerateIcons(const GenerateOptions& options, GenerateReport& report);    // icons/*.txt
void GenerateSvgs(const GenerateOptions& options, GenerateReport& report);     // svg/**/*.svg
void GenerateSounds(const GenerateOptions& options, GenerateReport& report);   // sounds/*.json, *.song
GenerateReport GenerateAll(const GenerateOptions& options);

// A whole source file as text; false when it cannot be read.
bool ReadText(const std::filesystem::path& file, std::string& out);

// Removes outputs listed in <outDir>/.assetgen-outputs from an earlier run
// that this run did not write (an icon dropped from a map), then records
// this run's list.
void PruneStaleOutputs(const GenerateOptions& options, const GenerateReport& report);

}  // namespace wexo::tools::assetgen

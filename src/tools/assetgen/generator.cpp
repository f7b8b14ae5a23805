/*
 * Renders the source folder's icon maps, SVG drawings, sound recipes and songs into the asset
 * folder. The steps share one report: a failed item adds an error and the run goes on with the
 * next, while a finished file is added to the written list. PruneStaleOutputs compares that list
 * with the one saved by the previous run and deletes what is no longer made, so it belongs after
 * GenerateAll, with the same output folder and the complete report.
 */
#include "tools/assetgen/generator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/assetgen/hero_skins.h"
#include "tools/assetgen/icon_map.h"
#include "tools/assetgen/icon_render.h"
#include "tools/assetgen/song.h"
#include "tools/assetgen/sound_recipe.h"
#include "tools/assetgen/svg_render.h"
#include "tools/assetgen/tileset.h"
#include "tools/assetgen/wav.h"

namespace wexo::tools::assetgen {
namespace fs = std::filesystem;
bool ReadText(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

namespace {

// A missing folder gives an empty list and no error, so a source tree may leave out any kind of
// asset. `ext` includes the dot and is compared case-sensitively: ".svg" does not match "A.SVG".
std::vector<fs::path> FilesWithExtension(const fs::path& dir, const std::string& ext, bool recursive) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  auto add = [&](const fs::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
  };
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) add(e);
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec)) add(e);
  }
  std::sort(files.begin(), files.end());  // same order, same messages, every run
  return files;
}

bool IsSoundName(const std::string& name) {
  // all_of is true for an empty range, so the empty name needs its own test. "door_2" passes,
  // "Door-2" does not.
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

void GenerateIcons(const GenerateOptions& o, GenerateReport& report) {
  auto maps = FilesWithExtension(o.sourceDir / "icons", ".txt", false);
  // Returns before the renderer is created, so a source tree without icon maps does not need the
  // emoji font.
  if (maps.empty()) return;
  IconRenderer renderer(o.emojiFont);
  if (!renderer.ok()) {
    report.errors.push_back(renderer.error());
    return;
  }
  std::map<std::string, std::string> firstUse;  // sprite path -> map line
  for (const fs::path& file : maps) {
    std::string text;
    std::string label = "icons/" + file.filename().string();
    if (!ReadText(file, text)) {
      report.errors.push_back(label + ": cannot read");
      continue;
    }
    IconMap map = ParseIconMap(text, label);
    // Errors in a map do not discard it; the entries that could be parsed are still rendered.
    report.errors.insert(report.errors.end(), map.errors.begin(), map.errors.end());
    for (const IconEntry& e : map.entries) {
      // The path is claimed before rendering, so a second entry is reported as a duplicate even if
      // the first one fails to render.
      auto [it, fresh] = firstUse.emplace(e.spritePath, e.where);
      if (!fresh) {
        report.errors.push_back(e.where + ": " + e.spritePath + " is already made by " + it->second);
        continue;
      }
      std::string err = renderer.Render(e, o.outDir);
      if (!err.empty()) {
        report.errors.push_back(err);
        continue;
      }
      report.icons++;
      report.written.push_back(o.outDir / (e.spritePath + ".png"));
    }
  }
}

void GenerateSvgs(const GenerateOptions& o, GenerateReport& report) {
  const fs::path root = o.sourceDir / "svg";
  for (const fs::path& file : FilesWithExtension(root, ".svg", true)) {
    // The folder below svg is kept: svg/UI/Bag.svg becomes UI/Bag.png in the output folder.
    fs::path rel = fs::relative(file, root);
    fs::path png = o.outDir / rel;
    png.replace_extension(".png");
    std::string err = RenderSvg(file, png);
    if (!err.empty()) {
      report.errors.push_back("svg/" + rel.parent_path().string() + (rel.has_parent_path() ? "/" : "") + err);
      continue;
    }
    report.pictures++;
    report.written.push_back(png);
  }
}

void GenerateSounds(const GenerateOptions& o, GenerateReport& report) {
  const fs::path dir = o.sourceDir / "sounds";
  std::map<std::string, std::string> firstUse;  // sound name -> file
  // Recipes and songs claim names from the same map because both end up as Audio/<name>.wav.
  // Recipe files are read first, so when a recipe and a song share a name, the song is the one
  // reported and skipped.
  auto claim = [&](const std::string& name, const std::string& label) {
    if (!IsSoundName(name)) {
      report.errors.push_back(label + ": " + name + ": sound names use a-z, 0-9 and _");
      return false;
    }
    auto [it, fresh] = firstUse.emplace(name, label);
    if (!fresh) report.errors.push_back(label + ": " + name + " is already defined in " + it->second);
    return fresh;
  };
  auto write = [&](const std::string& name, const std::vector<float>& samples, const std::string& label) {
    fs::path file = o.outDir / "Audio" / (name + ".wav");
    std::string err = WriteWav(file, samples);
    if (!err.empty()) {
      report.errors.push_back(label + ": " + err);
      return false;
    }
    report.written.push_back(file);
    return true;
  };

  for (const fs::path& file : FilesWithExtension(dir, ".json", false)) {
    std::string text, label = "sounds/" + file.filename().string();
    if (!ReadText(file, text)) {
      report.errors.push_back(label + ": cannot read");
      continue;
    }
    RecipeFile recipes = ParseRecipes(text, label);
    report.errors.insert(report.errors.end(), recipes.errors.begin(), recipes.errors.end());
    for (const SoundRecipe& r : recipes.sounds) {
      if (!claim(r.name, label)) continue;
      std::string err;
      auto samples = RenderSound(r, err);
      if (!err.empty()) {
        report.errors.push_back(label + ": " + r.name + ": " + err);
        continue;
      }
      if (write(r.name, samples, label)) report.sounds++;
    }
  }
  // A song file makes one sound named after the file, and a single parse error skips it whole,
  // unlike a recipe file, whose parsed sounds are still rendered.
  for (const fs::path& file : FilesWithExtension(dir, ".song", false)) {
    std::string text, label = "sounds/" + file.filename().string();
    std::string name = file.stem().string();
    if (!ReadText(file, text)) {
      report.errors.push_back(label + ": cannot read");
      continue;
    }
    if (!claim(name, label)) continue;
    SongParse parsed = ParseSong(text, label);
    if (!parsed.errors.empty()) {
      report.errors.insert(report.errors.end(), parsed.errors.begin(), parsed.errors.end());
      continue;
    }
    if (write(name, RenderSong(parsed.song), label)) report.songs++;
  }
}

GenerateReport GenerateAll(const GenerateOptions& options) {
  GenerateReport report;
  GenerateIcons(options, report);
  GenerateSvgs(options, report);
  GenerateSkins(options, report);
  GenerateTilesets(options, report);  // after the pictures it draws on
  GenerateSounds(options, report);
  return report;
}

// With an empty report every file in the old list would be deleted. An item that failed in this
// run is missing from the report too, so its earlier output is removed as well. Without a saved
// list nothing is deleted.
void PruneStaleOutputs(const GenerateOptions& o, const GenerateReport& report) {
  const fs::path listFile = o.outDir / ".assetgen-outputs";
  std::set<std::string> now;
  // Paths are stored relative to the output folder with forward slashes, so they compare equal to
  // the saved lines on each platform.
  for (const fs::path& p : report.written) now.insert(fs::relative(p, o.outDir).generic_string());
  std::string old;
  if (ReadText(listFile, old)) {
    std::stringstream ss(old);
    std::string rel;
    while (std::getline(ss, rel)) {
      // Only names this tool wrote itself, and never outside the folder.
      if (rel.empty() || now.count(rel) || rel.find("..") != std::string::npos || rel[0] == '/') continue;
      // The error code keeps a file that is already gone from stopping the run.
      std::error_code ec;
      fs::remove(o.outDir / rel, ec);
    }
  }
  // Opening truncates the list, so this has to come after the old one has been read. The set
  // writes the names sorted and without duplicates.
  std::ofstream out(listFile, std::ios::trunc);
  for (const auto& rel : now) out << rel << "\n";
}

}  // namespace wexo::tools::assetgen

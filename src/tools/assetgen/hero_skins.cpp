/*
 * Turns one SVG template into a set of PNGs for each look file, by substituting text and then
 * rendering it. GenerateSkins loads the template and the pose table, then gives ExpandTemplate a
 * flag set and a lookup function for each look and pose. The work is done by a short-lived
 * Expander, which recurses into kept sections and into replaced values. Its error string doubles
 * as the stop signal: once set, the loops at all levels of the recursion end. Problems become
 * lines in the report and cost the whole step, one look, or the rest of one look's poses.
 */
#include "tools/assetgen/hero_skins.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tools/assetgen/svg_render.h"

namespace wexo::tools::assetgen {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const char* const kHeroPoseNames[9] = {"LeftNeutral", "LeftBack",    "LeftLunge", "UpNeutral", "UpBack",
                                       "UpLunge",     "DownNeutral", "DownBack",  "DownLunge"};

namespace {

// A value that names itself (directly or around a loop) would expand forever.
constexpr int kMaxDepth = 12;

// Holds references to the caller's lookup and flags, so it must not outlive them. It serves one
// expansion, because `error` is not cleared between calls.
struct Expander {
  const TemplateLookup& lookup;
  const std::set<std::string>& flags;
  std::string error;

  // The end of the section `name` whose body starts at `from`: the position of its "{{/name}}".
  size_t SectionEnd(const std::string& text, size_t from, const std::string& name) const {
    // Counts nested sections of the same name, so that "a{{#left}}b{{/left}}c{{/left}}" goes 1, 2,
    // 1, 0 and ends at the second closing tag. Tags with other names are stepped over unchecked;
    // Expand meets them later if the body is kept.
    int open = 1;
    size_t at = from;
    while (open > 0) {
      size_t next = text.find("{{", at);
      if (next == std::string::npos) return std::string::npos;
      size_t close = text.find("}}", next);
      if (close == std::string::npos) return std::string::npos;
      std::string tag = text.substr(next + 2, close - next - 2);
      if ((tag[0] == '#' || tag[0] == '^') && tag.substr(1) == name) ++open;
      if (tag[0] == '/' && tag.substr(1) == name && --open == 0) return next;
      at = close + 2;
    }
    return std::string::npos;
  }

  std::string Expand(const std::string& text, int depth) {
    // Depth counts values inside values, with the template itself at 0, so a chain of 12 still
    // expands and the next level is refused.
    if (depth > kMaxDepth) {
      error = "values nest too deeply (does one refer to itself?)";
      return {};
    }
    std::string out;
    size_t at = 0;
    while (error.empty()) {
      size_t open = text.find("{{", at);
      if (open == std::string::npos) {
        out.append(text, at, std::string::npos);
        break;
      }
      out.append(text, at, open - at);
      size_t close = text.find("}}", open);
      if (close == std::string::npos || close == open + 2) {
        error = "a \"{{\" without its name and \"}}\"";
        break;
      }
      std::string tag = text.substr(open + 2, close - open - 2);
      at = close + 2;
      if (tag[0] == '#' || tag[0] == '^') {
        std::string name = tag.substr(1);
        // The body of a dropped section is skipped without being expanded, so an unknown name
        // inside it goes unreported for poses that hide it.
        size_t end = SectionEnd(text, at, name);
        if (end == std::string::npos) {
          error = "section \"" + name + "\" is not closed with {{/" + name + "}}";
          break;
        }
        bool shown = flags.count(name) > 0;
        if (tag[0] == '^') shown = !shown;
        // A section keeps the current depth, since its body is shorter than the text around it and
        // cannot recurse forever.
        if (shown) out += Expand(text.substr(at, end - at), depth);
        // The 5 covers the braces and the slash: "{{/left}}" is 4 + 5 = 9 characters.
        at = end + name.size() + 5;  // past "{{/name}}"
      } else if (tag[0] == '/') {
        error = "\"{{" + tag + "}}\" closes a section that is not open";
      } else {
        auto value = lookup(tag);
        if (!value) {
          error = "unknown name \"" + tag + "\"";
          break;
        }
        out += Expand(*value, depth + 1);
      }
    }
    // Half-expanded text is dropped, so a caller that gets an error never has partial SVG to
    // render.
    return error.empty() ? out : std::string();
  }
};

bool ReadJson(const fs::path& file, const std::string& label, Json& out, GenerateReport& report) {
  std::string text;
  if (!ReadText(file, text)) {
    report.errors.push_back(label + ": cannot read");
    return false;
  }
  try {
    out = Json::parse(text);
  } catch (const std::exception& e) {
    report.errors.push_back(label + ": not valid JSON: " + e.what());
    return false;
  }
  if (!out.is_object()) {
    report.errors.push_back(label + ": must be a JSON object");
    return false;
  }
  return true;
}

// A look's value: text, or an object choosing by the pose's flags ("*" for the rest, nothing without it).
std::optional<std::string> LookValue(const Json& v, const std::set<std::string>& flags) {
  if (v.is_string()) return v.get<std::string>();
  if (!v.is_object()) return std::nullopt;
  // The ordered JSON type keeps the keys as the file lists them, so when a pose has several
  // matching flags the author of a look decides by order. A matching key whose choice is not text
  // is passed over.
  for (const auto& [key, choice] : v.items())
    if (flags.count(key) && choice.is_string()) return choice.get<std::string>();
  if (v.contains("*") && v["*"].is_string()) return v["*"].get<std::string>();
  // An empty string means "draw nothing here", while nullopt makes the expansion fail with an
  // unknown name.
  return std::string();
}

}  // namespace

std::string ExpandTemplate(const std::string& text, const TemplateLookup& lookup, const std::set<std::string>& flags,
                           std::string& error) {
  Expander e{lookup, flags, {}};
  std::string out = e.Expand(text, 0);
  error = e.error;
  return out;
}

void GenerateSkins(const GenerateOptions& o, GenerateReport& report) {
  const fs::path dir = o.sourceDir / "skins";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  std::string templateText;
  if (!ReadText(dir / "hero.svg", templateText)) {
    report.errors.push_back("skins/hero.svg: cannot read the hero template");
    return;
  }
  Json poses;
  if (!ReadJson(dir / "poses.json", "skins/poses.json", poses, report)) return;
  const Json defaults = poses.value("defaults", Json::object());
  const Json poseTable = poses.value("poses", Json::object());
  // All nine poses are checked before anything is rendered, because the constant JSON objects are
  // indexed by pose name below, which requires the key to exist.
  for (const char* pose : kHeroPoseNames)
    if (!poseTable.contains(pose) || !poseTable[pose].is_object()) {
      report.errors.push_back(std::string("skins/poses.json: pose \"") + pose + "\" is missing");
      return;
    }

  std::vector<fs::path> looks;
  for (const auto& e : fs::directory_iterator(dir / "looks", ec))
    if (e.is_regular_file() && e.path().extension() == ".json") looks.push_back(e.path());
  // Directory order is unspecified; sorting keeps the order of messages and written files the same
  // between runs.
  std::sort(looks.begin(), looks.end());
  for (const fs::path& file : looks) {
    const std::string skinId = file.stem().string();
    const std::string label = "skins/looks/" + file.filename().string();
    Json look;
    if (!ReadJson(file, label, look, report)) continue;
    for (const char* pose : kHeroPoseNames) {
      const Json& p = poseTable[pose];
      std::set<std::string> flags;
      for (const auto& f : p.value("flags", Json::array()))
        if (f.is_string()) flags.insert(f.get<std::string>());
      TemplateLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
        // A name present in the look is settled here, even when its value comes out empty or
        // unusable; it does not fall back to the pose or the default.
        if (look.contains(name)) return LookValue(look[name], flags);
        if (p.contains(name) && p[name].is_string()) return p[name].get<std::string>();
        if (defaults.contains(name)) return LookValue(defaults[name], flags);
        return std::nullopt;
      };
      std::string error;
      std::string svg = ExpandTemplate(templateText, lookup, flags, error);
      if (!error.empty()) {
        report.errors.push_back(label + ": pose " + pose + ": " + error);
        // The remaining poses of this look are given up, as they share its values, and the next
        // look still runs. Pictures already written stay in the report.
        break;
      }
      fs::path png = o.outDir / "PlayerSkins" / skinId / (std::string(pose) + ".png");
      std::string err = RenderSvgText(svg, label + " " + pose, png);
      if (!err.empty()) {
        report.errors.push_back(err);
        break;
      }
      report.pictures++;
      report.written.push_back(png);
    }
  }
}

}  // namespace wexo::tools::assetgen

/*
 * Turns each JSON recipe in the tilesets folder into a PNG sheet and a Tiled tileset beside it.
 * GenerateTilesets reads the files, ParseTilesetRecipe checks one and flattens inherited layers
 * into plain lists, TilesetSvg draws those lists as one SVG for the renderer, and TilesetTsj
 * describes the same grid for Tiled. A tile's index in the parsed list is both its cell on the
 * sheet and its id in the .tsj, so the two writers must keep counting the same way. A recipe with
 * errors is reported and skipped while the others go on.
 */
#include "tools/assetgen/tileset.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "tools/assetgen/svg_render.h"

namespace wexo::tools::assetgen {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kMaxTiles = 512;
// Each scattered shape is written nine times, so one layer at this limit already puts 3600 groups
// into the SVG.
constexpr int kMaxScatter = 400;

// Fixed notation keeps exponents out of the SVG, and the point it always prints stops the zero
// stripping in time: 100 becomes "100.0000" and then "100", 0.5 ends as "0.5". A tiny negative
// value prints as "-0.0000" and is stripped to "-0", hence the last test.
std::string Num(float v) {
  std::ostringstream ss;
  ss.precision(4);
  ss << std::fixed << v;
  std::string s = ss.str();
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// A fragment given as one string or as a list of lines.
bool FragmentOf(const Json& v, std::string& out) {
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  if (!v.is_array()) return false;
  out.clear();
  for (const Json& line : v) {
    // The lines before a bad entry are already in out, so a caller must drop the result when this
    // returns false.
    if (!line.is_string()) return false;
    out += line.get<std::string>();
    out += "\n";
  }
  return true;
}

// A key that is missing or holds something other than a number gives the fallback and no error.
float FloatOr(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Fills one layer from its JSON. The keys are tried in the order svg, scatter, picture and the
// first one present decides the kind, so a layer with both svg and picture is read as svg alone.
// On false, error holds the reason and out may be half filled.
bool ReadLayer(const Json& l, TileLayer& out, std::string& error) {
  if (!l.is_object()) {
    error = "a layer is not an object";
    return false;
  }
  if (auto it = l.find("svg"); it != l.end()) {
    out.kind = TileLayer::Kind::Svg;
    if (!FragmentOf(*it, out.svg)) {
      error = "\"svg\" is neither text nor a list of lines";
      return false;
    }
    return true;
  }
  if (auto it = l.find("scatter"); it != l.end()) {
    const Json& s = *it;
    out.kind = TileLayer::Kind::Scatter;
    // contains has to come before the subscript: on a const JSON object, [] with an absent key is
    // undefined behaviour and does not give null.
    if (!s.is_object() || !s.contains("shape") || !FragmentOf(s["shape"], out.svg)) {
      error = "\"scatter\" needs a \"shape\"";
      return false;
    }
    out.count = s.value("count", 0);
    out.seed = s.value("seed", 1);
    if (out.count < 0 || out.count > kMaxScatter) {
      error = "\"count\" is outside 0.." + std::to_string(kMaxScatter);
      return false;
    }
    // Without "scale" both limits stay 1 and the copies keep the shape's own size.
    if (auto sc = s.find("scale"); sc != s.end()) {
      if (!sc->is_array() || sc->size() != 2 || !(*sc)[0].is_number() || !(*sc)[1].is_number()) {
        error = "\"scale\" is not [min, max]";
        return false;
      }
      out.scaleMin = (*sc)[0].get<float>();
      out.scaleMax = (*sc)[1].get<float>();
    }
    out.rotate = s.value("rotate", false);
    return true;
  }
  if (auto it = l.find("picture"); it != l.end()) {
    out.kind = TileLayer::Kind::Picture;
    // The path is later joined to the output folder and given ".png". Two dots in a row are
    // refused wherever they stand, so a name like "a..b" is turned away too.
    if (!it->is_string() || it->get<std::string>().empty() || it->get<std::string>().find("..") != std::string::npos) {
      error = "\"picture\" is not an asset path";
      return false;
    }
    out.picture = it->get<std::string>();
    out.x = FloatOr(l, "x", 0);
    out.y = FloatOr(l, "y", 0);
    out.size = FloatOr(l, "size", 0);
    out.angle = FloatOr(l, "rotate", 0);
    out.opacity = FloatOr(l, "opacity", 1);
    // FloatOr gives 0 for an absent size, so leaving it out ends here just like a negative one.
    if (out.size <= 0) {
      error = "a picture needs a \"size\" above 0";
      return false;
    }
    return true;
  }
  error = "a layer needs \"svg\", \"scatter\" or \"picture\"";
  return false;
}

// Takes each copy's place, scale and angle from a generator seeded by the layer, so a rebuild with
// the same standard library gives the same picture. The draws come in a fixed order: x, y, scale,
// then an angle if rotate is set. Adding or reordering a draw moves the shapes of existing
// tilesets, and so does switching rotate on, because each copy then uses up one more number.
void AppendScatter(std::ostringstream& svg, const TileLayer& l, int tileSize) {
  std::mt19937 rng(static_cast<uint32_t>(l.seed));
  std::uniform_real_distribution<float> pos(0, static_cast<float>(tileSize)), unit(0, 1);
  for (int i = 0; i < l.count; ++i) {
    float x = pos(rng), y = pos(rng);
    // Linear between the limits: for [0.6, 1.4] a draw of 0.25 gives 0.6 + 0.8 * 0.25 = 0.8.
    float s = l.scaleMin + (l.scaleMax - l.scaleMin) * unit(rng);
    float a = l.rotate ? unit(rng) * 360 : 0;
    // Every copy that could reach into the square, so a shape cut by one edge comes back at the other.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        // At tileSize 100 a shape at x 95 is also drawn at -5 and 195, and the one at -5 shows the
        // part the right edge cut off. The copies go one square out, so a shape that reaches
        // further than tileSize from its centre no longer wraps completely.
        svg << "<g transform='translate(" << Num(x + dx * tileSize) << " " << Num(y + dy * tileSize) << ") rotate("
            << Num(a) << ") scale(" << Num(s) << ")'>" << l.svg << "</g>";
      }
  }
}

}  // namespace

// Parses and checks one recipe, going on after most errors so that one run lists as many as it
// can. The recipe is fit for use only when errors is empty: tiles that failed are left out, which
// would shift the later ones to other cells.
TilesetParse ParseTilesetRecipe(const std::string& text, const std::string& name, const std::string& label) {
  TilesetParse out;
  TilesetRecipe& r = out.recipe;
  r.name = name;
  // The false argument makes broken JSON come back as a discarded value instead of an exception.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    out.errors.push_back(label + ": not a JSON object");
    return out;
  }
  r.tileSize = j.value("tileSize", 100);
  r.columns = j.value("columns", 8);
  if (r.tileSize < 8 || r.tileSize > 512) out.errors.push_back(label + ": \"tileSize\" is outside 8..512");
  if (r.columns < 1 || r.columns > 32) out.errors.push_back(label + ": \"columns\" is outside 1..32");
  if (auto d = j.find("defs"); d != j.end() && !FragmentOf(*d, r.defs))
    out.errors.push_back(label + ": \"defs\" is neither text nor a list of lines");
  auto tiles = j.find("tiles");
  if (tiles == j.end() || !tiles->is_array() || tiles->empty()) {
    out.errors.push_back(label + ": \"tiles\" is missing or empty");
    return out;
  }
  if (tiles->size() > kMaxTiles) out.errors.push_back(label + ": more than " + std::to_string(kMaxTiles) + " tiles");
  // Maps a name to its index in r.tiles. Tiles enter it after their layers were read, so "base"
  // can point only backwards and inheritance cannot form a cycle.
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < tiles->size(); ++i) {
    const Json& t = (*tiles)[i];
    std::string where = label + ": tile " + std::to_string(i);
    if (!t.is_object() || !t.contains("name") || !t["name"].is_string() || t["name"].get<std::string>().empty()) {
      out.errors.push_back(where + ": needs a \"name\"");
      continue;
    }
    TileRecipe tile;
    tile.name = t["name"].get<std::string>();
    tile.where = label + ": tile " + tile.name;
    if (byName.count(tile.name)) {
      out.errors.push_back(tile.where + ": the name is used twice");
      continue;
    }
    tile.type = t.value("type", std::string());
    if (auto p = t.find("properties"); p != t.end()) {
      if (!p->is_object()) out.errors.push_back(tile.where + ": \"properties\" is not an object");
      else tile.properties = *p;
    }
    // The base's layers are copied, and they already contain those of its own base, so a chain of
    // tiles ends up flat and in drawing order. Type and properties are not inherited.
    if (auto b = t.find("base"); b != t.end()) {
      auto found = b->is_string() ? byName.find(b->get<std::string>()) : byName.end();
      if (found == byName.end()) out.errors.push_back(tile.where + ": \"base\" names no earlier tile");
      else tile.layers = r.tiles[found->second].layers;
    }
    auto layers = t.find("layers");
    // An empty list passes when the base supplied layers, which lets a tile reuse a look under
    // another name or type. The "layers" key itself must still be there.
    if (layers == t.end() || !layers->is_array() || (layers->empty() && tile.layers.empty())) {
      out.errors.push_back(tile.where + ": \"layers\" is missing or empty");
      continue;
    }
    bool good = true;
    for (const Json& l : *layers) {
      TileLayer layer;
      std::string error;
      if (!ReadLayer(l, layer, error)) {
        out.errors.push_back(tile.where + ": " + error);
        good = false;
        break;
      }
      tile.layers.push_back(std::move(layer));
    }
    if (!good) continue;
    // Has to run before the push: size() is then the index this tile will get, and tile.name has
    // not been moved away yet.
    byName[tile.name] = r.tiles.size();
    r.tiles.push_back(std::move(tile));
  }
  if (r.rows() * r.tileSize > 4096 || r.columns * r.tileSize > 4096)
    out.errors.push_back(label + ": the sheet would be larger than 4096 pixels");
  return out;
}

// Tiles fill the grid row by row, and within a tile later layers paint over earlier ones.
// Fragments go in as written, so unbalanced markup in one tile breaks the document for the whole
// sheet, and ids in defs are shared by all the tiles.
std::string TilesetSvg(const TilesetRecipe& r) {
  const int ts = r.tileSize;
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='"
      << r.columns * ts << "' height='" << r.rows() * ts << "'>\n<defs>" << r.defs << "</defs>\n";
  for (size_t i = 0; i < r.tiles.size(); ++i) {
    // With 8 columns tile 10 gets column 2 and row 1, so at tileSize 100 its corner is at (200,
    // 100).
    int col = static_cast<int>(i) % r.columns, row = static_cast<int>(i) / r.columns;
    // A nested viewport per tile: it clips the tile's art to its square.
    svg << "<svg x='" << col * ts << "' y='" << row * ts << "' width='" << ts << "' height='" << ts
        << "' viewBox='0 0 " << ts << " " << ts << "' overflow='hidden'>";
    for (const TileLayer& l : r.tiles[i].layers) {
      switch (l.kind) {
        case TileLayer::Kind::Svg: svg << l.svg; break;
        case TileLayer::Kind::Scatter: AppendScatter(svg, l, ts); break;
        case TileLayer::Kind::Picture:
          // The image is centred on the origin, at -30 for a size of 60, and SVG applies the
          // rightmost transform first. So the picture turns about its own centre, and that centre
          // then lands on x, y. Both href forms are written because SVG 1.1 readers expect
          // xlink:href and SVG 2 readers the plain one.
          svg << "<image xlink:href='" << l.picture << ".png' href='" << l.picture << ".png' x='" << Num(-l.size / 2)
              << "' y='" << Num(-l.size / 2) << "' width='" << Num(l.size) << "' height='" << Num(l.size)
              << "' opacity='" << Num(l.opacity) << "' transform='translate(" << Num(l.x) << " " << Num(l.y)
              << ") rotate(" << Num(l.angle) << ")' preserveAspectRatio='xMidYMid meet'/>";
          break;
      }
    }
    svg << "</svg>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

Json TilesetTsj(const TilesetRecipe& r) {
  Json tiles = Json::array();
  for (size_t i = 0; i < r.tiles.size(); ++i) {
    const TileRecipe& t = r.tiles[i];
    Json props = Json::array({Json{{"name", "name"}, {"type", "string"}, {"value", t.name}}});
    for (auto& [key, value] : t.properties.items()) {
      // Integers must be tested before numbers in general, as is_number holds for them too: 3
      // becomes "int" and 3.5 "float".
      std::string type = value.is_boolean()          ? "bool"
                         : value.is_number_integer() ? "int"
                         : value.is_number()         ? "float"
                                                     : "string";
      // Lists and objects are stored as their JSON text, so [1,2] becomes the string "[1,2]".
      props.push_back(Json{{"name", key}, {"type", type}, {"value", value.is_primitive() ? value : Json(value.dump())}});
    }
    Json tile{{"id", i}};
    if (!t.type.empty()) tile["type"] = t.type;
    tile["properties"] = std::move(props);
    tiles.push_back(std::move(tile));
  }
  return Json{{"type", "tileset"},
              {"version", "1.8"},
              {"tiledversion", "1.8.2"},
              {"name", r.name},
              {"tilewidth", r.tileSize},
              {"tileheight", r.tileSize},
              {"tilecount", r.tiles.size()},
              {"columns", r.columns},
              {"image", r.name + ".png"},
              {"imagewidth", r.columns * r.tileSize},
              {"imageheight", r.rows() * r.tileSize},
              {"margin", 0},
              {"spacing", 0},
              {"tiles", std::move(tiles)}};
}

// The pictures that recipes refer to must already be in outDir, so the steps that make them have
// to run first. A source folder without tilesets is no error.
void GenerateTilesets(const GenerateOptions& o, GenerateReport& report) {
  const fs::path dir = o.sourceDir / "tilesets";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no defined order; sorting keeps the order of errors and written files
  // the same on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string label = "tilesets/" + file.filename().string(), text;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      report.errors.push_back(label + ": cannot read");
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string name = file.stem().string();
    TilesetParse parsed = ParseTilesetRecipe(ss.str(), name, label);
    if (!parsed.errors.empty()) {
      report.errors.insert(report.errors.end(), parsed.errors.begin(), parsed.errors.end());
      continue;
    }
    bool missing = false;
    // Goes through all the tiles before giving up, so the missing pictures are listed together.
    // One in a base tile is reported again for each tile that inherited its layers.
    for (const TileRecipe& t : parsed.recipe.tiles)
      for (const TileLayer& l : t.layers)
        if (l.kind == TileLayer::Kind::Picture && !fs::is_regular_file(o.outDir / (l.picture + ".png"), ec)) {
          report.errors.push_back(t.where + ": the picture " + l.picture + " is not among the generated ones");
          missing = true;
        }
    if (missing) continue;
    // The sheet is drawn from a file at the top of the output folder, so its pictures resolve below it
    // (the SVG library only follows references beneath the document).
    fs::path svgFile = o.outDir / (".tileset-" + name + ".svg");
    fs::create_directories(o.outDir, ec);
    // The unnamed stream is closed at the end of this statement, before RenderSvg opens the file.
    std::ofstream(svgFile, std::ios::trunc) << TilesetSvg(parsed.recipe);
    fs::path png = o.outDir / "Tilesets" / (name + ".png");
    std::string err = RenderSvg(svgFile, png);
    // Removed before err is looked at, so the temporary SVG goes away after a failed render too.
    fs::remove(svgFile, ec);
    if (!err.empty()) {
      report.errors.push_back(label + ": " + err);
      continue;
    }
    fs::path tsj = o.outDir / "Tilesets" / (name + ".tsj");
    // Comes after the render check, so a sheet that failed to draw gets no new .tsj.
    std::ofstream(tsj, std::ios::trunc) << TilesetTsj(parsed.recipe).dump(1) << "\n";
    report.pictures++;
    report.written.push_back(png);
    report.written.push_back(tsj);
  }
}

}  // namespace wexo::tools::assetgen

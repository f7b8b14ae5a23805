/*
 * Turns the JSON text of a Tiled map into a checked TiledMap, or into a failure with a one-line
 * message. LoadTiledMap fetches the text from the asset store and hands it to ParseTiledMap, which
 * reads the map's own fields, then tilesets, then layers, and last compares the references between
 * them. The small field readers at the top throw a MapError at the first broken rule, so the
 * reading code has no error returns to pass along. The methods at the end answer lookups on the
 * finished map and lean on what loading has checked, such as unique object ids and tilesets that
 * do not overlap.
 */
#include "platform/assets/tiled_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/assets/asset_store.h"
#include "platform/core/world_units.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/gzip.h"

namespace wexo::platform {

using Json = nlohmann::ordered_json;

namespace {

// Bounds for maps from mod folders: generous for a hand-made level, small enough to never hurt.
constexpr int kMaxTiles = 1 << 20;          // per tile layer
constexpr int kMaxMapSide = 4096;           // tiles
constexpr int kMaxTilePixels = 2048;
constexpr size_t kMaxLayers = 256;
constexpr size_t kMaxObjects = 1 << 16;     // over the whole map
constexpr size_t kMaxPoints = 4096;         // per polygon
constexpr size_t kMaxProperties = 256;      // per owner
constexpr size_t kMaxTilesets = 64;
constexpr int kMaxTilesetTiles = 1 << 16;
constexpr int kMaxGroupDepth = 16;

// The first rule a map breaks; caught once at the top and turned into the Result's message.
struct MapError {
    std::string message;
};

// Being marked noreturn lets callers go on without an else: after "if (!v) Refuse(...)" the
// pointer can be used.
[[noreturn]] void Refuse(std::string message) { throw MapError{std::move(message)}; }

// Gives null both for a missing key and for a j that is not an object, so callers treat the two
// alike. The pointer leads into j and lives only as long as that document does.
const Json* Member(const Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string Where(const std::string& context, const char* key) { return context + ": \"" + key + "\""; }

// A missing key gives the fallback, which is not held against lo and hi; a key that is present
// must be a whole number in range. 3 and 3.0 both pass, 3.5 is refused, and so is null, because it
// is present but no number.
int IntOf(const Json& j, const char* key, const std::string& context, int fallback, bool required, int lo, int hi) {
    const Json* v = Member(j, key);
    if (!v) {
        if (required) Refuse(Where(context, key) + " is missing");
        return fallback;
    }
    // The range is tested on a double, before the cast: a value such as 5000000000 would not fit
    // an int, and here it is refused instead of being cut down. A double holds each int exactly,
    // so nothing in range is rounded.
    double d = 0;
    if (v->is_number_integer() || v->is_number_unsigned()) d = v->get<double>();
    else if (v->is_number_float() && std::floor(v->get<double>()) == v->get<double>()) d = v->get<double>();
    else Refuse(Where(context, key) + " is not a whole number");
    if (d < lo || d > hi) Refuse(Where(context, key) + " is " + v->dump() + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(d);
}

float FloatOf(const Json& j, const char* key, const std::string& context, float fallback = 0) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_number()) Refuse(Where(context, key) + " is not a number");
    double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e7) Refuse(Where(context, key) + " is out of range");
    return static_cast<float>(d);
}

// Only absence yields the fallback. A key with a value of another kind, null included, refuses the
// map.
std::string StringOf(const Json& j, const char* key, const std::string& context, std::string fallback = {}) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_string()) Refuse(Where(context, key) + " is not text");
    return v->get<std::string>();
}

bool BoolOf(const Json& j, const char* key, const std::string& context, bool fallback) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Refuse(Where(context, key) + " is not true or false");
    return v->get<bool>();
}

// Returns a reference, so the empty list has to be static: it must outlive the call for a caller's
// range-for to walk it.
const Json& ArrayOf(const Json& j, const char* key, const std::string& context, bool required) {
    static const Json empty = Json::array();
    const Json* v = Member(j, key);
    if (!v) {
        if (required) Refuse(Where(context, key) + " is missing");
        return empty;
    }
    if (!v->is_array()) Refuse(Where(context, key) + " is not a list");
    return *v;
}

// Checks each value against its declared type here, so code that reads a map later meets a
// mismatch only for types this function does not know.
TiledProperties ReadProperties(const Json& owner, const std::string& context) {
    TiledProperties props;
    const Json& list = ArrayOf(owner, "properties", context, false);
    if (list.size() > kMaxProperties) Refuse(context + ": more than " + std::to_string(kMaxProperties) + " properties");
    for (const Json& p : list) {
        if (!p.is_object()) Refuse(context + ": a property is not an object");
        TiledProperty prop;
        prop.name = StringOf(p, "name", context);
        if (prop.name.empty()) Refuse(context + ": a property has no name");
        std::string pc = context + ": property \"" + prop.name + "\"";
        prop.type = StringOf(p, "type", pc, "string");
        const Json* v = Member(p, "value");
        if (!v) Refuse(pc + " has no value");
        // An "int" or "object" must be written without a fraction, so 3.0 is refused there, while
        // "float" takes 3 as well as 3.5. Unknown types pass with whatever value they have; the
        // typed getters look at the JSON kind again before they convert.
        bool fits = (prop.type == "string" || prop.type == "file" || prop.type == "color") ? v->is_string()
                    : prop.type == "bool"                                                 ? v->is_boolean()
                    : prop.type == "int" || prop.type == "object"                          ? v->is_number_integer()
                    : prop.type == "float"                                                 ? v->is_number()
                                                                                           : true;  // "class" and newer kinds
        if (!fits) Refuse(pc + " of type " + prop.type + " has the value " + v->dump());
        prop.value = *v;
        props.list.push_back(std::move(prop));
    }
    return props;
}

// Returns exactly count gids, row by row, with the flip flags still in their top bits. Both
// encodings end in the same form, and a missing "encoding" means a plain JSON list.
std::vector<uint32_t> ReadTileData(const Json& layer, int count, const std::string& context) {
    const Json* data = Member(layer, "data");
    if (!data) Refuse(Where(context, "data") + " is missing");
    std::vector<uint32_t> gids;
    std::string encoding = StringOf(layer, "encoding", context, "csv");
    if (encoding == "csv") {
        if (!data->is_array()) Refuse(Where(context, "data") + " is not a list");
        if (static_cast<int>(data->size()) != count)
            Refuse(context + ": has " + std::to_string(data->size()) + " tiles, not width x height = " + std::to_string(count));
        gids.reserve(count);
        for (const Json& g : *data) {
            if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<int64_t>() >= 0))
                Refuse(context + ": a tile is " + g.dump() + ", not a tile number");
            uint64_t value = g.get<uint64_t>();
            // The full 32 bits are allowed because flip flags share the number with the tile:
            // 2147483653 is 0x80000005, tile 5 flipped in x.
            if (value > 0xFFFFFFFFu) Refuse(context + ": a tile number is too large");
            gids.push_back(static_cast<uint32_t>(value));
        }
        return gids;
    }
    if (encoding != "base64") Refuse(context + ": unknown tile encoding \"" + encoding + "\"");
    if (!data->is_string()) Refuse(Where(context, "data") + " is not text");
    auto bytes = Base64Decode(data->get<std::string>());
    if (!bytes) Refuse(context + ": tile data is not Base64: " + bytes.error());
    std::vector<uint8_t> raw = std::move(bytes.value());
    std::string compression = StringOf(layer, "compression", context, "");
    if (compression == "gzip") {
        // The size passed is one byte more than the layer needs: 401 for 100 tiles, where the test
        // below accepts only 400.
        auto inflated = GzipDecompress(raw, static_cast<size_t>(count) * 4 + 1);
        if (!inflated) Refuse(context + ": gzip tile data: " + inflated.error());
        raw = std::move(inflated.value());
    } else if (!compression.empty()) {
        Refuse(context + ": tile compression \"" + compression + "\" is not supported; save with CSV or gzip");
    }
    // The loop below reads four bytes for each tile without further checks, so the length has to
    // match exactly, for compressed and uncompressed data alike.
    if (raw.size() != static_cast<size_t>(count) * 4)
        Refuse(context + ": has " + std::to_string(raw.size() / 4) + " tiles, not width x height = " + std::to_string(count));
    gids.resize(count);
    // The four bytes are put together lowest first, whatever the byte order of the machine: 05 00
    // 00 80 becomes 0x80000005.
    for (int i = 0; i < count; ++i)
        gids[i] = uint32_t(raw[i * 4]) | uint32_t(raw[i * 4 + 1]) << 8 | uint32_t(raw[i * 4 + 2]) << 16 |
                  uint32_t(raw[i * 4 + 3]) << 24;
    return gids;
}

// Reads the id first so that later messages can name the object. The shape starts as a rectangle
// and the checks run from weakest to strongest: point or ellipse, then polygon, then polyline,
// then a tile gid, each replacing what was set before.
TiledObject ReadObject(const Json& j, const std::string& layerContext, const std::string& file) {
    if (!j.is_object()) Refuse(layerContext + ": an object is not an object");
    TiledObject o;
    o.id = IntOf(j, "id", layerContext + ": an object", 0, true, 1, 1 << 30);
    std::string context = file + ": object " + std::to_string(o.id);
    o.name = StringOf(j, "name", context);
    // "class" wins when both keys are present. "type" is read in either case, as it is evaluated
    // for the fallback, so a "type" that is not text refuses the map even beside a good "class".
    o.type = StringOf(j, "class", context, StringOf(j, "type", context));
    o.x = FloatOf(j, "x", context);
    o.y = FloatOf(j, "y", context);
    o.width = FloatOf(j, "width", context);
    o.height = FloatOf(j, "height", context);
    if (o.width < 0 || o.height < 0) Refuse(context + ": negative size");
    o.rotation = FloatOf(j, "rotation", context);
    o.visible = BoolOf(j, "visible", context, true);
    o.properties = ReadProperties(j, context);
    if (BoolOf(j, "point", context, false)) o.shape = TiledShape::Point;
    else if (BoolOf(j, "ellipse", context, false)) o.shape = TiledShape::Ellipse;
    for (const char* key : {"polygon", "polyline"}) {
        const Json& pts = ArrayOf(j, key, context, false);
        // ArrayOf gives an empty list for a missing key, so presence needs its own test. A key
        // with an empty list still sets the shape and leaves points empty, a case WorldCenter
        // handles.
        if (!Member(j, key)) continue;
        if (pts.size() > kMaxPoints) Refuse(context + ": more than " + std::to_string(kMaxPoints) + " points");
        o.shape = std::strcmp(key, "polygon") == 0 ? TiledShape::Polygon : TiledShape::Polyline;
        for (const Json& p : pts) o.points.push_back({FloatOf(p, "x", context), FloatOf(p, "y", context)});
    }
    if (const Json* g = Member(j, "gid")) {
        if (!g->is_number_unsigned() && !(g->is_number_integer() && g->get<int64_t>() >= 0))
            Refuse(context + ": \"gid\" is not a tile number");
        uint64_t raw = g->get<uint64_t>();
        if (raw > 0xFFFFFFFFu) Refuse(context + ": \"gid\" is too large");
        // The flags move into flipX and flipY and the gid is stored bare: 0x80000005 gives gid 5
        // with flipX set.
        o.gid = static_cast<uint32_t>(raw) & kTiledGidMask;
        o.flipX = (raw & kTiledFlipX) != 0;
        o.flipY = (raw & kTiledFlipY) != 0;
        // A gid of 0 means no tile, so the object keeps the shape found above.
        if (o.gid != 0) o.shape = TiledShape::Tile;
    }
    return o;
}

// Serves embedded and external tilesets alike. Relative picture paths start from the folder of
// anchorPath, which is the map for an embedded tileset and the tileset file for an external one.
// firstGid and source are left for ReadTilesets to fill in.
TiledTileset ReadTilesetBody(const Json& j, const std::string& context, const std::string& anchorPath) {
    if (!j.is_object()) Refuse(context + ": not a tileset object");
    TiledTileset ts;
    ts.name = StringOf(j, "name", context);
    ts.tileWidth = IntOf(j, "tilewidth", context, 0, true, 1, kMaxTilePixels);
    ts.tileHeight = IntOf(j, "tileheight", context, 0, true, 1, kMaxTilePixels);
    ts.tileCount = IntOf(j, "tilecount", context, 0, true, 0, kMaxTilesetTiles);
    ts.columns = IntOf(j, "columns", context, 0, false, 0, kMaxTilesetTiles);
    ts.margin = IntOf(j, "margin", context, 0, false, 0, kMaxTilePixels);
    ts.spacing = IntOf(j, "spacing", context, 0, false, 0, kMaxTilePixels);
    if (std::string image = StringOf(j, "image", context); !image.empty()) {
        auto path = ResolveTiledPath(anchorPath, image);
        if (!path) Refuse(context + ": the picture \"" + image + "\" lies outside the asset folder");
        ts.image = *path;
        ts.imageWidth = IntOf(j, "imagewidth", context, 0, true, 1, 1 << 16);
        ts.imageHeight = IntOf(j, "imageheight", context, 0, true, 1, 1 << 16);
        // SourceRect divides the local id by the column count; with 0 columns it would return the
        // same top-left rectangle for each tile of the sheet.
        if (ts.columns <= 0) Refuse(context + ": a tileset with a picture needs \"columns\"");
    }
    // TiledTileset::Tile stops at the first match, so a second entry with the same id would never
    // be found.
    std::set<int> seen;
    for (const Json& t : ArrayOf(j, "tiles", context, false)) {
        TiledTile tile;
        // The highest id is one below the tile limit, so raising tileCount to id + 1 further down
        // cannot pass kMaxTilesetTiles.
        tile.id = IntOf(t, "id", context + ": a tile", 0, true, 0, kMaxTilesetTiles - 1);
        std::string tc = context + ": tile " + std::to_string(tile.id);
        if (!seen.insert(tile.id).second) Refuse(tc + " is listed twice");
        tile.type = StringOf(t, "class", tc, StringOf(t, "type", tc));
        tile.properties = ReadProperties(t, tc);
        if (std::string image = StringOf(t, "image", tc); !image.empty()) {
            auto path = ResolveTiledPath(anchorPath, image);
            if (!path) Refuse(tc + ": the picture \"" + image + "\" lies outside the asset folder");
            tile.image = *path;
            tile.imageWidth = IntOf(t, "imagewidth", tc, 0, true, 1, 1 << 16);
            tile.imageHeight = IntOf(t, "imageheight", tc, 0, true, 1, 1 << 16);
        }
        ts.tiles.push_back(std::move(tile));
    }
    // An image collection numbers its tiles freely; the range must cover the highest id.
    if (ts.image.empty())
        for (const TiledTile& t : ts.tiles)
            if (t.id >= ts.tileCount) ts.tileCount = t.id + 1;
    return ts;
}

// State for one parse. file and readFile are references to the arguments of ParseTiledMap, so a
// Parser must not outlive that call. CheckReferences has to run after ReadTilesets and ReadLayers,
// because it compares what both have stored in map.
struct Parser {
    const std::string& file;
    const TiledFileReader& readFile;
    size_t objectCount = 0;
    TiledMap map;

    // Flattens the layer tree into map.layers in list order. Values passed down combine with each
    // layer's own: offsets add, opacities multiply, and a hidden group hides what is in it. A
    // layer at (5, 3) with opacity 0.5, in a group at (10, 0) with opacity 0.5, is stored at (15,
    // 3) with 0.25.
    void ReadLayers(const Json& list, int depth, Vec2 offset, bool visible, float opacity) {
        if (depth > kMaxGroupDepth) Refuse(file + ": groups nested deeper than " + std::to_string(kMaxGroupDepth));
        for (const Json& l : list) {
            if (!l.is_object()) Refuse(file + ": a layer is not an object");
            std::string name = StringOf(l, "name", file + ": a layer");
            std::string context = file + ": layer \"" + name + "\"";
            std::string type = StringOf(l, "type", context);
            TiledLayer layer;
            layer.name = name;
            layer.id = IntOf(l, "id", context, 0, false, 0, 1 << 30);
            layer.visible = visible && BoolOf(l, "visible", context, true);
            layer.opacity = opacity * std::clamp(FloatOf(l, "opacity", context, 1), 0.0f, 1.0f);
            layer.offset = offset + Vec2{FloatOf(l, "offsetx", context), FloatOf(l, "offsety", context)};
            layer.properties = ReadProperties(l, context);
            if (type == "group") {
                // The group itself is not stored: its name and properties are checked and then
                // dropped, and only offset, visibility and opacity live on in its children.
                ReadLayers(ArrayOf(l, "layers", context, true), depth + 1, layer.offset, layer.visible, layer.opacity);
                continue;
            }
            // Comes after the group branch, so groups do not count towards the limit.
            if (map.layers.size() >= kMaxLayers) Refuse(file + ": more than " + std::to_string(kMaxLayers) + " layers");
            if (type == "tilelayer") {
                layer.kind = TiledLayer::Kind::Tiles;
                if (Member(l, "chunks")) Refuse(context + ": infinite maps are not supported");
                layer.width = IntOf(l, "width", context, 0, true, 1, kMaxMapSide);
                layer.height = IntOf(l, "height", context, 0, true, 1, kMaxMapSide);
                // Both sides may be within kMaxMapSide and the product still too large: 4096 x
                // 4096 is 16777216 tiles against a limit of 1048576. ReadTileData relies on this
                // bound when it computes byte positions in an int.
                if (static_cast<int64_t>(layer.width) * layer.height > kMaxTiles) Refuse(context + ": too many tiles");
                layer.data = ReadTileData(l, layer.width * layer.height, context);
            } else if (type == "objectgroup") {
                layer.kind = TiledLayer::Kind::Objects;
                for (const Json& o : ArrayOf(l, "objects", context, true)) {
                    // The counter belongs to the Parser, so it runs on across layers and groups.
                    if (++objectCount > kMaxObjects) Refuse(file + ": more than " + std::to_string(kMaxObjects) + " objects");
                    layer.objects.push_back(ReadObject(o, context, file));
                }
            } else if (type == "imagelayer") {
                // Only the fields shared by all layers are kept; the picture is not read.
                layer.kind = TiledLayer::Kind::Image;
            } else {
                Refuse(context + ": unknown layer type \"" + type + "\"");
            }
            map.layers.push_back(std::move(layer));
        }
    }

    void ReadTilesets(const Json& list) {
        if (list.size() > kMaxTilesets) Refuse(file + ": more than " + std::to_string(kMaxTilesets) + " tilesets");
        for (const Json& t : list) {
            if (!t.is_object()) Refuse(file + ": a tileset is not an object");
            // The upper bound is the gid mask, since lookups strip the flag bits first and could
            // never match a larger number.
            int firstGid = IntOf(t, "firstgid", file + ": a tileset", 1, true, 1, static_cast<int>(kTiledGidMask));
            TiledTileset ts;
            if (std::string source = StringOf(t, "source", file + ": a tileset"); !source.empty()) {
                auto path = ResolveTiledPath(file, source);
                std::string context = file + ": tileset \"" + source + "\"";
                if (!path) Refuse(context + " lies outside the asset folder");
                // An empty readFile counts as a missing file, so a map with only embedded tilesets
                // can be parsed without one.
                auto text = readFile ? readFile(*path) : std::nullopt;
                if (!text) Refuse(context + " is missing (" + *path + ")");
                Json j = Json::parse(*text, nullptr, false);
                if (j.is_discarded()) Refuse(context + " is not valid JSON");
                // Passing the tileset's own path twice makes messages name that file and makes its
                // pictures resolve from its folder, not from the map's.
                ts = ReadTilesetBody(j, *path, *path);
                ts.source = *path;
            } else {
                ts = ReadTilesetBody(t, file + ": tileset \"" + StringOf(t, "name", file) + "\"", file);
            }
            // The first gid comes from the map's entry, never from the tileset file, so several
            // maps can use one file with different numbering.
            ts.firstGid = static_cast<uint32_t>(firstGid);
            // Each tileset covers the half-open range from firstGid to firstGid + tileCount. With
            // 100 tiles from 1, a next one starting at 101 fits and one starting at 100 is
            // refused. This leaves at most one owner for a gid, so TilesetOf can return its first
            // match.
            for (const TiledTileset& other : map.tilesets)
                if (ts.firstGid < other.firstGid + other.tileCount && other.firstGid < ts.firstGid + ts.tileCount)
                    Refuse(file + ": tilesets \"" + other.name + "\" and \"" + ts.name + "\" share tile numbers");
            map.tilesets.push_back(std::move(ts));
        }
    }

    void CheckGid(uint32_t rawGid, const std::string& what) {
        uint32_t gid = rawGid & kTiledGidMask;
        if (gid != 0 && !map.TilesetOf(gid)) Refuse(what + ": tile " + std::to_string(gid) + " belongs to no tileset");
    }

    // Runs in two passes: the first collects the ids of all objects, the second follows
    // references. That way an object may point at one in a later layer.
    void CheckReferences() {
        std::set<int> ids;
        for (const TiledLayer& l : map.layers)
            for (const TiledObject& o : l.objects)
                if (!ids.insert(o.id).second) Refuse(file + ": object " + std::to_string(o.id) + " appears twice");
        // Tile data is tested inline and not through CheckGid, whose message argument would be
        // built for each tile even when nothing is wrong. Index 23 in a layer 10 wide is reported
        // as (3, 2). Layers without tiles have empty data, so their width of 0 is never a divisor.
        for (const TiledLayer& l : map.layers) {
            for (size_t i = 0; i < l.data.size(); ++i)
                if ((l.data[i] & kTiledGidMask) != 0 && !map.TilesetOf(l.data[i] & kTiledGidMask))
                    Refuse(file + ": layer \"" + l.name + "\" at (" + std::to_string(i % l.width) + ", " +
                           std::to_string(i / l.width) + "): tile " + std::to_string(l.data[i] & kTiledGidMask) +
                           " belongs to no tileset");
            for (const TiledObject& o : l.objects) {
                CheckGid(o.gid, file + ": object " + std::to_string(o.id));
                for (const TiledProperty& p : o.properties.list)
                    if (p.type == "object") {
                        // ReadProperties has accepted only integers for this type, so the
                        // conversion does not throw. 0 stands for no object and is let through.
                        int ref = p.value.get<int>();
                        if (ref != 0 && !ids.count(ref))
                            Refuse(file + ": object " + std::to_string(o.id) + ": property \"" + p.name +
                                   "\" points at object " + std::to_string(ref) + ", which does not exist");
                    }
            }
        }
    }
};

// Strips the flag bits; it does not limit the number to a range.
uint32_t ClampTile(uint32_t gid) { return gid & kTiledGidMask; }

}  // namespace

// --- properties -------------------------------------------------------------------------------------------

const TiledProperty* TiledProperties::Find(std::string_view name) const {
    // With duplicate names the first wins. The pointer leads into list and is void once list
    // changes.
    for (const TiledProperty& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

// The getters go by the kind of JSON value, not by the declared type, so this one also returns
// "file" and "color" properties.
std::string TiledProperties::String(std::string_view name, std::string fallback) const {
    const TiledProperty* p = Find(name);
    return p && p->value.is_string() ? p->value.get<std::string>() : fallback;
}

bool TiledProperties::Bool(std::string_view name, bool fallback) const {
    const TiledProperty* p = Find(name);
    return p && p->value.is_boolean() ? p->value.get<bool>() : fallback;
}

// Takes only values written as integers: 2.5 gives the fallback, not 2.
int TiledProperties::Int(std::string_view name, int fallback) const {
    const TiledProperty* p = Find(name);
    return p && p->value.is_number_integer() ? p->value.get<int>() : fallback;
}

// Accepts integers too, so a property holding 3 reads as 3.0.
float TiledProperties::Float(std::string_view name, float fallback) const {
    const TiledProperty* p = Find(name);
    return p && p->value.is_number() ? p->value.get<float>() : fallback;
}

// Collects the hex digits in one number and cuts the channels out of it. "#80FF0000" becomes
// 0x80FF0000: alpha 128, red 255. "#FF0000" has no alpha digits and gets 255. The length is tested
// first, so text[0] is never read from an empty view.
std::optional<Color> ParseTiledColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<uint32_t>(d);
    }
    uint8_t a = text.size() == 9 ? static_cast<uint8_t>(v >> 24) : 255;
    return Color::Rgb(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), a);
}

// A missing property, one that is not text and one that is no colour all end in the same fallback.
Color TiledProperties::ColorValue(std::string_view name, Color fallback) const {
    return ParseTiledColor(String(name)).value_or(fallback);
}

// Unlike Int, this insists on the declared type, so a plain number is not taken for a reference.
int TiledProperties::ObjectRef(std::string_view name) const {
    const TiledProperty* p = Find(name);
    return p && p->type == "object" && p->value.is_number_integer() ? p->value.get<int>() : 0;
}

// --- objects, tilesets, layers, maps -------------------------------------------------------------------

Vec2 TiledObject::WorldPosition() const { return TiledToWorld({x, y}); }

Vec2 TiledObject::WorldSize() const { return {width / kPixelsPerUnit, height / kPixelsPerUnit}; }

// Builds the vector from the anchor to the middle, turns it, and converts the sum once at the end.
// A 32 x 16 rectangle at (100, 50) turned by 90 degrees has half (16, 8), which turns into (-8,
// 16), so its middle is (92, 66) in map pixels. For a tile object half is (16, -8), and the middle
// is (108, 66).
Vec2 TiledObject::WorldCenter() const {
    if (shape == TiledShape::Point) return WorldPosition();
    // From the anchor to the middle, in map pixels (y down), then turned clockwise on screen.
    Vec2 half{width / 2, shape == TiledShape::Tile ? -height / 2 : height / 2};
    // Uses the middle of the points' bounding box before rotation, not their average, and ignores
    // width and height: (0, 0), (40, 0), (0, 20) give (20, 10).
    if (shape == TiledShape::Polygon || shape == TiledShape::Polyline) {
        if (points.empty()) return WorldPosition();
        Vec2 lo = points.front(), hi = points.front();
        for (Vec2 p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        half = (lo + hi) * 0.5f;
    }
    float r = rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
    // The usual rotation formula; with y pointing down a positive angle turns clockwise, as Tiled
    // means it.
    Vec2 turned{half.x * c - half.y * s, half.x * s + half.y * c};
    return TiledToWorld(Vec2{x, y} + turned);
}

// Null is an ordinary answer: only tiles listed with data of their own are in tiles, not each tile
// of the sheet.
const TiledTile* TiledTileset::Tile(int localId) const {
    for (const TiledTile& t : tiles)
        if (t.id == localId) return &t;
    return nullptr;
}

// Steps by tile size plus spacing, after the margin. With 16 x 16 tiles, 8 columns, margin 1 and
// spacing 2, tile 10 is column 2, row 1 and starts at (37, 19).
Rect TiledTileset::SourceRect(int localId) const {
    if (columns <= 0) return {0, 0, static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
    int col = localId % columns, row = localId / columns;
    return {static_cast<float>(margin + col * (tileWidth + spacing)), static_cast<float>(margin + row * (tileHeight + spacing)),
            static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
}

// The bounds test also covers object and image layers: their width and height stay 0, so the
// answer is 0 and the empty data is not touched.
uint32_t TiledLayer::GidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return ClampTile(data[static_cast<size_t>(y) * width + x]);
}

// Returns the first match in drawing order. Groups cannot be found, since flattening does not keep
// them.
const TiledLayer* TiledMap::FindLayer(std::string_view name) const {
    for (const TiledLayer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

const TiledObject* TiledMap::FindObject(int id) const {
    for (const TiledLayer& l : layers)
        for (const TiledObject& o : l.objects)
            if (o.id == id) return &o;
    return nullptr;
}

// Searches tilesets in map order and adds the local id to firstGid: tile 4 of a tileset starting
// at 101 gives 105.
uint32_t TiledMap::GidOfNamedTile(std::string_view tileName) const {
    for (const TiledTileset& ts : tilesets)
        for (const TiledTile& t : ts.tiles)
            if (t.properties.String("name") == tileName) return ts.firstGid + static_cast<uint32_t>(t.id);
    return 0;
}

// The reverse step: gid 105 in a tileset starting at 101 sets localId to 4. When the result is
// null, localId is left as it was, so callers must check the result first.
const TiledTileset* TiledMap::TilesetOf(uint32_t gid, int* localId) const {
    gid &= kTiledGidMask;
    if (gid == 0) return nullptr;
    for (const TiledTileset& ts : tilesets)
        if (ts.Contains(gid)) {
            if (localId) *localId = static_cast<int>(gid - ts.firstGid);
            return &ts;
        }
    return nullptr;
}

// Works on the text alone and does not look at the disk. From "Levels/Level0.tmj",
// "../Tilesets/Ground.tsj" pushes Levels, pops it at "..", and ends as "Tilesets/Ground.tsj".
std::optional<std::string> ResolveTiledPath(std::string_view fromAssetPath, std::string_view relative) {
    std::filesystem::path rel{std::string(relative)};
    // Joining an absolute path would discard the base folder. A backslash is no separator on
    // Linux, so "..\x" would pass the loop below as one ordinary name.
    if (rel.empty() || rel.is_absolute() || relative.find('\\') != std::string_view::npos) return std::nullopt;
    std::filesystem::path base = std::filesystem::path(std::string(fromAssetPath)).parent_path();
    std::vector<std::string> parts;
    for (const auto& piece : base / rel) {
        std::string s = piece.string();
        if (s.empty() || s == ".") continue;
        if (s == "..") {
            // Nothing left to pop means the path climbs above the asset root; "../../x" from
            // Levels stops here at the second "..".
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else {
            parts.push_back(s);
        }
    }
    if (parts.empty()) return std::nullopt;
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// Parses without exceptions, so bad JSON shows up as a discarded value. After that each broken
// rule arrives as a MapError, and the caller gets either a whole map or a message, never a
// half-read map.
Result<TiledMap> ParseTiledMap(std::string_view text, const std::string& assetPath, const TiledFileReader& readFile) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return Fail(assetPath + ": not valid JSON");
    if (!j.is_object()) return Fail(assetPath + ": not a map object");
    Parser parser{assetPath, readFile};
    try {
        const std::string& f = assetPath;
        if (StringOf(j, "type", f, "map") != "map") Refuse(f + ": \"type\" is not \"map\"");
        if (std::string o = StringOf(j, "orientation", f, "orthogonal"); o != "orthogonal")
            Refuse(f + ": orientation \"" + o + "\" is not supported; levels are orthogonal");
        if (BoolOf(j, "infinite", f, false)) Refuse(f + ": infinite maps are not supported");
        TiledMap& map = parser.map;
        map.file = assetPath;
        map.width = IntOf(j, "width", f, 0, true, 1, kMaxMapSide);
        map.height = IntOf(j, "height", f, 0, true, 1, kMaxMapSide);
        map.tileWidth = IntOf(j, "tilewidth", f, 0, true, 1, kMaxTilePixels);
        map.tileHeight = IntOf(j, "tileheight", f, 0, true, 1, kMaxTilePixels);
        map.properties = ReadProperties(j, f);
        if (std::string bg = StringOf(j, "backgroundcolor", f); !bg.empty()) {
            map.backgroundColor = ParseTiledColor(bg);
            if (!map.backgroundColor) Refuse(f + ": \"backgroundcolor\" is not a colour");
        }
        parser.ReadTilesets(ArrayOf(j, "tilesets", f, false));
        // The top level starts at depth 0 with no offset, visible and fully opaque, the values
        // that leave a layer's own settings unchanged.
        parser.ReadLayers(ArrayOf(j, "layers", f, true), 0, {}, true, 1);
        parser.CheckReferences();
    } catch (const MapError& e) {
        return Fail(e.message);
    } catch (const std::exception& e) {
        // MapError does not derive from std::exception, hence two handlers. This one turns
        // exceptions from the JSON and standard libraries into a failure as well.
        return Fail(assetPath + ": " + e.what());
    }
    // The map is a member of a local, which a plain return would copy, so the move is spelled out.
    return std::move(parser.map);
}

// Adds the ending when it is absent, so "Levels/Level0" and "Levels/Level0.tmj" load the same map.
// The full path is what messages show and what relative paths start from.
Result<TiledMap> LoadTiledMap(const std::string& assetPath) {
    auto& store = AssetStore::Get();
    bool named = assetPath.size() > 4 && assetPath.compare(assetPath.size() - 4, 4, ".tmj") == 0;
    std::string path = named ? assetPath : assetPath + ".tmj";
    if (!store.Resolve(path, {})) return Fail(path + ": no such map");
    auto text = store.LoadText(path);
    if (!text) return Fail(path + ": cannot be read");
    return ParseTiledMap(*text, path, [&store](const std::string& p) { return store.LoadText(p); });
}

}  // namespace wexo::platform

/*
 * Checks a Tiled map against the level rules and turns it into a tree of game objects. LoadLevel
 * reads the map and calls BuildLevel, which runs CheckLevelMap first and creates nothing if that
 * finds a problem; the builders rely on this and do not repeat the checks. Objects are made layer
 * by layer, then a second pass connects triggers to the objects they affect through the map's ids,
 * and a last pass deactivates the hidden ones. One TileSprites cache serves all the builders
 * during a build.
 */
#include "combat/level_builder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "combat/environment_invis_collider.h"
#include "combat/level_settings.h"
#include "combat/trigger_manager.h"
#include "combat/weapon_templates.h"
#include "combat/wexo_spawn.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/world_units.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/log.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

// A new class needs an entry here, its rules in CheckLevelMap and a branch in BuildLevel; without
// the entry the check rejects the whole map.
constexpr const char* kClasses[] = {"Wall", "Scenery", "Enemy", "Trigger", "WexoSpawn", "LevelEnd"};
constexpr float kSeamCover = 1.02f;     // opaque tiles overlap a hair, so no seam shows between them
constexpr float kSeeThroughShare = 0.8f;  // of a scenery's rectangle that counts as "behind it"
constexpr float kExitShare = 0.6f;        // of the exit's picture that is the way out

std::string ObjectWhere(const TiledMap& map, const TiledObject& o) { return map.file + ": object " + std::to_string(o.id); }

// A Trigger rectangle gets its trigger directly in BuildLevel. Other objects count as carriers as
// soon as they have a triggerResult, and get a separate child for it.
bool IsTriggerCarrier(const TiledObject& o) { return o.type != "Trigger" && o.properties.Has("triggerResult"); }

std::optional<TriggerType> ParseTriggerType(const std::string& s) {
    if (s == "Collider") return TriggerType::Collider;
    if (s == "OnDestroy") return TriggerType::OnDestroy;
    return std::nullopt;
}

std::optional<TriggerResult> ParseTriggerResult(const std::string& s) {
    if (s == "SpawnObject") return TriggerResult::SpawnObject;
    if (s == "DespawnObject") return TriggerResult::DespawnObject;
    if (s == "AggroEnemies") return TriggerResult::AggroEnemies;
    return std::nullopt;
}

// The affected objects of a trigger, in the order of the numbers after "objectsAffected".
std::vector<int> AffectedIds(const TiledObject& o) {
    // Pairs each reference with the number in its property name, so that objectsAffected2 comes
    // before objectsAffected10, which sorting by text would reverse.
    std::vector<std::pair<long, int>> numbered;
    for (const TiledProperty& p : o.properties.list) {
        if (p.type != "object" || p.name.rfind("objectsAffected", 0) != 0) continue;
        std::string suffix = p.name.substr(std::string("objectsAffected").size());
        long n = 0;
        // Characters that are not digits are passed over, and a name without digits counts as 0.
        // Once n reaches 100000 further digits are ignored, so it stays below 1000000 and cannot
        // overflow.
        for (char c : suffix) n = std::isdigit(static_cast<unsigned char>(c)) && n < 100000 ? n * 10 + (c - '0') : n;
        numbered.emplace_back(n, p.value.get<int>());
    }
    // Stable, so properties with the same number keep their order in the map.
    std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<int> ids;
    // Tiled writes 0 for an object property that points at nothing.
    for (auto& [n, id] : numbered)
        if (id != 0) ids.push_back(id);
    return ids;
}

// Adds a line for each broken rule instead of stopping at the first. A missing triggerType takes
// the default that fits the caller: Collider for a Trigger rectangle, OnDestroy for a carrier. A
// carrier cannot ask for Collider, because BuildLevel puts its trigger on a child that has no
// collider.
void CheckTriggerProperties(const TiledMap& map, const TiledObject& o, bool mustBeCollider,
                            std::vector<std::string>& problems) {
    const std::string where = ObjectWhere(map, o);
    std::string type = o.properties.String("triggerType", mustBeCollider ? "Collider" : "OnDestroy");
    auto parsedType = ParseTriggerType(type);
    if (!parsedType) problems.push_back(where + ": triggerType \"" + type + "\" is not Collider or OnDestroy");
    else if (!mustBeCollider && *parsedType == TriggerType::Collider)
        problems.push_back(where + ": only a Trigger rectangle can be a Collider trigger; use OnDestroy here");
    std::string result = o.properties.String("triggerResult");
    if (!ParseTriggerResult(result))
        problems.push_back(where + ": triggerResult \"" + result + "\" is not SpawnObject, DespawnObject or AggroEnemies");
    if (AffectedIds(o).empty()) problems.push_back(where + ": the trigger affects no object (objectsAffected1, ...)");
}

// One sprite per tile of the map, sharing its tileset's picture.
class TileSprites {
public:
    // Holds a reference to the map, so the map has to outlive this cache.
    explicit TileSprites(const TiledMap& map) : map_(map) {}
    SpritePtr Get(uint32_t gid) {
        // The flip flags sit in the high bits of a gid. Without them, mirrored copies of a tile
        // share one sprite, and the caller applies the flips to its renderer.
        gid &= kTiledGidMask;
        if (auto it = sprites_.find(gid); it != sprites_.end()) return it->second;
        SpritePtr sprite;
        int local = 0;
        if (const TiledTileset* ts = map_.TilesetOf(gid, &local)) {
            const TiledTile* tile = ts->Tile(local);
            // A tile with a picture of its own uses that one; otherwise the tile is cut out of the
            // tileset's sheet.
            if (tile && !tile->image.empty()) {
                sprite = AssetStore::Get().LoadSprite(tile->image);
            } else if (SpritePtr sheet = AssetStore::Get().LoadSprite(ts->image)) {
                // Copied before the rectangle is changed, because the loaded sheet sprite may be
                // shared with other users.
                sprite = std::make_shared<Sprite>(*sheet);
                sprite->rect = ts->SourceRect(local);
                sprite->name = ts->name + "#" + std::to_string(local);
            }
            if (!sprite) LogWarningF("{}: the picture of tile {} is missing", map_.file, gid);
        }
        // A missing picture is stored as null too, so its warning is logged once and not for each
        // cell that uses the tile.
        sprites_[gid] = sprite;
        return sprite;
    }

private:
    const TiledMap& map_;
    std::map<uint32_t, SpritePtr> sprites_;
};

// A sprite renderer showing `sprite` stretched over `size` world units (its own size when size is 0).
SpriteRenderer* ShowSprite(GameObject* go, const SpritePtr& sprite, Vec2 size, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    if (sprite && size.x > 0 && size.y > 0) {
        Vec2 native = sprite->worldSize();
        // A picture of 2 by 1 units shown over 4 by 4 gets the scale {2, 4}. Anything else on the
        // object or below it is stretched as well, which is why colliders go through Unscaled.
        if (native.x > 0 && native.y > 0) go->localScale = {size.x / native.x, size.y / native.y};
    }
    return sr;
}

// A collider's size is in its object's own units, which a picture's scale may have stretched.
Vec2 Unscaled(GameObject* go, Vec2 size) {
    // Reads the scale that ShowSprite has set, so call it afterwards. Under the scale {2, 4}, an
    // area of 4 by 4 becomes a collider of 2 by 1. A zero scale leaves the size alone, to avoid a
    // division by zero.
    Vec2 s = go->localScale;
    return {s.x != 0 ? size.x / s.x : size.x, s.y != 0 ? size.y / s.y : size.y};
}

SpritePtr MarkerSprite() {
    // Built on first use and shared by all trigger areas. It is white so that the renderer's
    // colour shows unchanged, and BuildLevel scales it by the area's size, which needs it to be
    // one world unit square.
    static SpritePtr sprite = [] {
        Image img;
        img.width = img.height = 4;
        img.rgba.assign(4 * 4 * 4, 255);
        return Sprite::Create(Texture::FromImage(img), "TriggerArea", 4);
    }();
    return sprite;
}

void BuildTileLayer(const TiledMap& map, const TiledLayer& layer, int order, GameObject* parent, TileSprites& sprites) {
    auto* holder = GameObject::Create(layer.name, parent);
    // Enlarging is limited to opaque ground layers: in a translucent layer the overlapping edges
    // would show as darker lines.
    bool cover = !layer.properties.Bool("overhead") && layer.opacity >= 1;
    for (int row = 0; row < layer.height; ++row)
        for (int col = 0; col < layer.width; ++col) {
            uint32_t raw = layer.data[static_cast<size_t>(row) * layer.width + col];
            uint32_t gid = raw & kTiledGidMask;
            // Tiled stores 0 for an empty cell.
            if (gid == 0) continue;
            SpritePtr sprite = sprites.Get(gid);
            if (!sprite) continue;
            // Tiled draws a tile from the bottom-left corner of its cell, whatever the tile's size.
            Vec2 bottomLeft{static_cast<float>(col * map.tileWidth) + layer.offset.x,
                            static_cast<float>((row + 1) * map.tileHeight) + layer.offset.y};
            // Tiled's y axis points down, so half the height is subtracted to go up from the
            // bottom edge. With 32-pixel cells and no offset, a 32 by 64 picture in column 2, row
            // 1 has its corner at (64, 64) and its centre at (80, 32) pixels.
            Vec2 centre = TiledToWorld(bottomLeft + Vec2{sprite->rect.w / 2, -sprite->rect.h / 2});
            auto* tile = GameObject::Create("Tile", holder);
            tile->localPosition = centre;
            auto* sr = ShowSprite(tile, sprite, {}, order);
            sr->flipX = (raw & kTiledFlipX) != 0;
            sr->flipY = (raw & kTiledFlipY) != 0;
            sr->color = Color{1, 1, 1, layer.opacity};
            // Tiles overlap a hair so the ground shows no seams (a picture with clear edges loses nothing).
            if (cover) tile->localScale = {kSeamCover, kSeamCover};
        }
}

GameObject* Placed(const std::string& name, GameObject* parent, const TiledObject& o, Vec2 at) {
    auto* go = GameObject::Create(name, parent);
    // Local to the parent, so a level built under a moved parent moves with it.
    go->localPosition = at;
    go->localRotation = o.WorldRotation();
    return go;
}

void BuildWall(const TiledMap& map, const TiledObject& o, GameObject* parent, TileSprites& sprites) {
    auto* wall = Placed(o.name.empty() ? "Wall" : o.name, parent, o, o.WorldCenter());
    wall->tag = "Wall";
    Vec2 size = o.WorldSize();
    // The wall itself keeps its scale, and the tiles are separate children, so the size needs no
    // Unscaled.
    wall->AddComponent<BoxCollider2D>()->size = size;
    if (std::string tileName = o.properties.String("tile"); !tileName.empty()) {
        SpritePtr sprite = sprites.Get(map.GidOfNamedTile(tileName));
        Vec2 cell{map.tileWidth / kPixelsPerUnit, map.tileHeight / kPixelsPerUnit};
        // Rounded to whole tiles, with at least one, since each piece is drawn at full cell size.
        // A wall of 96 by 32 pixels on a 32-pixel grid gets three columns and one row.
        int columns = std::max(1, static_cast<int>(std::lround(size.x / cell.x)));
        int rows = std::max(1, static_cast<int>(std::lround(size.y / cell.y)));
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                auto* piece = GameObject::Create("WallTile", wall);
                // Counts from the wall's top-left corner to the centre of each cell; three columns
                // of width 1 land at x = -1, 0 and 1. As children of the wall the pieces turn with
                // it and vanish with it, which lets a trigger open a gate.
                piece->localPosition = {-size.x / 2 + (x + 0.5f) * cell.x, size.y / 2 - (y + 0.5f) * cell.y};
                ShowSprite(piece, sprite, cell, kWallOrder);
            }
    }
}

void BuildScenery(const TiledMap& map, const TiledObject& o, GameObject* parent, TileSprites& sprites) {
    auto* scenery = Placed(o.name.empty() ? "Scenery" : o.name, parent, o, o.WorldCenter());
    SpritePtr sprite = sprites.Get(o.gid);
    Vec2 size = o.WorldSize();
    auto* sr = ShowSprite(scenery, sprite, size, kSceneryOrder);
    sr->flipX = o.flipX;
    sr->flipY = o.flipY;
    if (!o.properties.Bool("seeThrough", true)) return;
    auto* area = GameObject::Create("SeeThroughArea", scenery);
    auto* box = area->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    // The area inherits the scenery's scale, so the size is divided by it. A picture 5 units wide
    // gives an area 4 units wide.
    box->size = Unscaled(scenery, size * kSeeThroughShare);
    auto* invis = area->AddComponent<EnvironmentInvisCollider>();
    // Tells the area which renderer to fade, as the picture sits on the parent object.
    invis->enviroRenderer = sr;
}

void BuildExit(const TiledMap& map, const TiledObject& o, GameObject* parent, TileSprites& sprites) {
    auto* exit = Placed("LevelEnd", parent, o, o.WorldCenter());
    exit->tag = "LevelEnd";
    Vec2 size = o.WorldSize();
    // An exit drawn as a plain rectangle has no gid and stays unseen; its scale is then untouched
    // and Unscaled returns the size as given.
    if (o.gid != 0) ShowSprite(exit, sprites.Get(o.gid), size, kExitOrder);
    auto* box = exit->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = Unscaled(exit, size * kExitShare);
}

// Dereferences the parsed result without a test, so it may only be called for a map that has
// passed CheckLevelMap. The caller fills in objectsAffected later, when all objects exist.
TriggerManager* AddTrigger(const TiledObject& o, GameObject* go, TriggerType type) {
    auto* trigger = go->AddComponent<TriggerManager>();
    trigger->triggerType = type;
    trigger->triggerResult = *ParseTriggerResult(o.properties.String("triggerResult"));
    trigger->triggerOnlyOnce = o.properties.Bool("triggerOnlyOnce");
    return trigger;
}

}  // namespace

std::string LevelMapPath(const std::string& name) { return "Levels/" + name + ".tmj"; }

// Gathers the problems of the whole map, so a designer can fix them in one go.
std::vector<std::string> CheckLevelMap(const TiledMap& map, const std::function<bool(const std::string&)>& isEnemyKind) {
    std::vector<std::string> problems;
    int spawns = 0, exits = 0;
    for (const TiledLayer& layer : map.layers)
        for (const TiledObject& o : layer.objects) {
            const std::string where = ObjectWhere(map, o);
            bool hasArea = o.width > 0 && o.height > 0;
            if (o.type.empty()) continue;  // a designer's note
            if (std::none_of(std::begin(kClasses), std::end(kClasses), [&](const char* c) { return o.type == c; })) {
                problems.push_back(where + ": unknown class \"" + o.type + "\"");
                // The remaining rules depend on the class, so an unknown one is reported once and
                // left.
                continue;
            }
            if (o.type == "Wall") {
                if (o.shape != TiledShape::Rectangle || !hasArea) problems.push_back(where + ": a Wall is a rectangle with an area");
                if (std::string tile = o.properties.String("tile"); !tile.empty() && map.GidOfNamedTile(tile) == 0)
                    problems.push_back(where + ": no tileset has a tile named \"" + tile + "\"");
            } else if (o.type == "Scenery") {
                if (o.shape != TiledShape::Tile || !hasArea) problems.push_back(where + ": Scenery is a tile object");
            } else if (o.type == "Enemy") {
                // With an empty isEnemyKind no kind is known, and each enemy is reported.
                std::string kind = o.properties.String("kind");
                if (kind.empty()) problems.push_back(where + ": an Enemy needs the string property \"kind\"");
                else if (!isEnemyKind || !isEnemyKind(kind)) problems.push_back(where + ": unknown enemy kind \"" + kind + "\"");
            } else if (o.type == "Trigger") {
                if (o.shape != TiledShape::Rectangle || !hasArea) problems.push_back(where + ": a Trigger is a rectangle with an area");
                CheckTriggerProperties(map, o, true, problems);
            } else if (o.type == "WexoSpawn") {
                // At least one start and one exit are required; more than one of either passes.
                ++spawns;
            } else if (o.type == "LevelEnd") {
                ++exits;
                if (!hasArea) problems.push_back(where + ": the exit needs an area");
            }
            // Outside the chain above, because an object of any other known class can carry a
            // trigger besides its own role.
            if (IsTriggerCarrier(o)) CheckTriggerProperties(map, o, false, problems);
        }
    if (spawns == 0) problems.push_back(map.file + ": no WexoSpawn marker (the hero's start)");
    if (exits == 0) problems.push_back(map.file + ": no exit (an object of class LevelEnd)");
    return problems;
}

GameObject* BuildLevel(const TiledMap& map, const std::string& objectName, GameObject* parent,
                       std::vector<std::string>& problems, const LevelMakers& makers) {
    problems = CheckLevelMap(map, makers.isEnemyKind);
    // Has to stay ahead of the first Create: a rejected map must leave no half-built level behind,
    // and AddTrigger depends on the checked properties.
    if (!problems.empty()) return nullptr;
    // Lives until the function returns, so the linking and hiding passes at the end run inside it
    // too.
    Engine::BuildScope build;
    TileSprites sprites(map);
    auto* level = GameObject::Create(objectName, parent);
    level->tag = kLevelParentTag;
    level->AddComponent<LevelSettings>()->backgroundColor = map.backgroundColor;

    int tileLayer = 0;
    std::map<int, GameObject*> byId;
    // Points into the map's own object lists, which stay unchanged during the build.
    std::vector<std::pair<const TiledObject*, GameObject*>> made;
    for (const TiledLayer& layer : map.layers) {
        // A hidden layer is left out altogether, unlike a hidden object, which is built and then
        // deactivated.
        if (!layer.visible) continue;
        if (layer.kind == TiledLayer::Kind::Tiles) {
            // The counter runs over all visible tile layers, so later ones are drawn over earlier
            // ones. For ground, overhead, path the orders are kFloorOrder, 40 + 1 + 1 = 42 and
            // kFloorOrder + 2.
            int order = (layer.properties.Bool("overhead") ? kSceneryOrder + 1 : kFloorOrder) + tileLayer++;
            BuildTileLayer(map, layer, order, level, sprites);
            continue;
        }
        if (layer.kind != TiledLayer::Kind::Objects) continue;
        auto* holder = GameObject::Create(layer.name, level);
        for (const TiledObject& o : layer.objects) {
            GameObject* go = nullptr;
            if (o.type == "Wall") {
                BuildWall(map, o, holder, sprites);
                // BuildWall returns nothing, so its object is picked up as the holder's newest
                // child. This holds while each builder adds exactly one direct child to the
                // holder; the same goes for scenery and exits.
                go = holder->GetChild(holder->childCount() - 1);
            } else if (o.type == "Scenery") {
                BuildScenery(map, o, holder, sprites);
                go = holder->GetChild(holder->childCount() - 1);
            } else if (o.type == "LevelEnd") {
                BuildExit(map, o, holder, sprites);
                go = holder->GetChild(holder->childCount() - 1);
            } else if (o.type == "WexoSpawn") {
                go = Placed("WexoSpawn", holder, o, o.WorldCenter());
                go->AddComponent<WexoSpawn>();
            } else if (o.type == "Enemy") {
                // Without a maker, or when it gives null, the enemy is skipped below and gets no
                // entry in byId, so triggers cannot refer to it.
                go = makers.makeEnemy ? makers.makeEnemy(holder, o.properties.String("kind"), o.WorldCenter(),
                                                         o.properties.Bool("spawnAggrod"))
                                      : nullptr;
            } else if (o.type == "Trigger") {
                go = Placed(o.name.empty() ? "Trigger" : o.name, holder, o, o.WorldCenter());
                auto* box = go->AddComponent<BoxCollider2D>();
                box->isTrigger = true;
                box->size = o.WorldSize();
                // The empty size leaves the scale alone here; the area's size is applied to the
                // whole object just below.
                auto* marker = ShowSprite(go, MarkerSprite(), {}, kSceneryOrder + 100);
                marker->color = Color::Rgb(255, 80, 200, 60);
                go->localScale = o.WorldSize();
                box->size = {1, 1};  // the marker's scale stretches the unit box over the area
                AddTrigger(o, go, TriggerType::Collider)->colliderSprite = marker;
            }
            if (!go) continue;
            byId[o.id] = go;
            made.emplace_back(&o, go);
        }
    }
    // References are resolved once every object exists; hidden objects are put away last.
    for (auto& [o, go] : made) {
        TriggerManager* trigger = go->GetComponent<TriggerManager>();
        if (IsTriggerCarrier(*o)) {
            // A child of the object is destroyed along with it, and that is what fires an
            // OnDestroy trigger. It also keeps this trigger apart from the object's own
            // components.
            auto* carrier = GameObject::Create("Trigger", go);
            trigger = AddTrigger(*o, carrier, TriggerType::OnDestroy);
        }
        if (!trigger) continue;
        // Ids without a built object, such as a note without a class or something on a hidden
        // layer, are passed over.
        for (int id : AffectedIds(*o))
            if (auto it = byId.find(id); it != byId.end()) trigger->objectsAffected.emplace_back(it->second);
    }
    for (auto& [o, go] : made)
        if (!o->visible) go->SetActive(false);
    return level;
}

// The map is released on return, so nothing in the built level may keep a pointer into it.
GameObject* LoadLevel(const std::string& name, GameObject* parent, const LevelMakers& makers) {
    auto map = LoadTiledMap(LevelMapPath(name));
    if (!map) {
        LogError("Level " + name + " skipped: " + map.error());
        return nullptr;
    }
    std::vector<std::string> problems;
    GameObject* level = BuildLevel(*map, name, parent, problems, makers);
    // Runs only for a rejected map, since BuildLevel gives a level only when the list is empty.
    for (const std::string& p : problems) LogError("Level " + name + " skipped: " + p);
    return level;
}

}  // namespace wexo::combat

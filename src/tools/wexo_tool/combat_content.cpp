/*
 * Cross-checks the combat data assets and the levels that use them, and describes what does not
 * fit as lines of text. Weapons, effects, status effects and enemies are checked in turn, and the
 * enemy kinds found are then matched with those that maps and waves ask for. Along the way weapons
 * and effects add their links to one shared SpawnGraph, which is searched for endless spawning
 * once all links are in. A finding is appended to the caller's list and does not stop the later
 * checks.
 */
#include "tools/wexo_tool/combat_content.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "combat/enemy_info.h"
#include "combat/status_effect.h"
#include "combat/weapon.h"
#include "combat/weapon_effect.h"
#include "platform/assets/asset_store.h"

namespace wexo::tools {

namespace {

using Json = nlohmann::ordered_json;
using platform::AssetStore;

AssetStore& Store() { return AssetStore::Get(); }

// A bare name gets the default folder, so "Burst" becomes "WeaponEffects/Burst", while text with a
// slash is taken as a full path. Graph nodes are such full paths: a link added without this or
// WeaponPath would make a second node for the same asset, and cycles through it would be missed.
std::string EffectPath(const std::string& p) { return p.find('/') == std::string::npos ? "WeaponEffects/" + p : p; }
// A weapon named by an item id lives in WeaponData/; one named by a path (an enemy's shot) at that path.
std::string WeaponPath(const std::string& idOrPath) {
    return idOrPath.find('/') == std::string::npos ? "WeaponData/" + idOrPath : idOrPath;
}
bool SpriteExists(const std::string& path) { return Store().Resolve(path, {".png"}).has_value(); }

// What spawns what: weapons reach their effects and members, effects their spawned weapon and candidates.
// A walk that comes back to where it is while passing through an effect is an effect cycle.
class SpawnGraph {
public:
    // Reads the links from the raw JSON and passes over fields that are not lists and entries that
    // are not text, without reporting them.
    void Weapon(const std::string& path, const Json& j) {
        // Creates the node even if nothing is added to it, so a weapon that spawns nothing is
        // still known to the graph.
        auto& next = edges_[path];
        for (const char* key : {"weaponEffects"})
            if (j.contains(key) && j[key].is_array())
                for (const auto& e : j[key])
                    if (e.is_string()) next.push_back(EffectPath(e.get<std::string>()));
        if (j.contains("multiweapons") && j["multiweapons"].is_array())
            for (const auto& m : j["multiweapons"])
                if (m.is_string()) next.push_back(WeaponPath(m.get<std::string>()));
    }
    // Links both the spawned weapon and the random candidates without looking at spawnType.
    void Effect(const std::string& path, const combat::WeaponEffect& e) {
        auto& next = edges_[path];
        if (!e.spawnWeaponId.empty()) next.push_back(WeaponPath(e.spawnWeaponId));
        for (const auto& c : e.randomWeaponEffectPaths) next.push_back(EffectPath(c));
    }
    // A depth-first walk over the three states. Meeting a node that is still on the path closes a
    // loop, while a node that is done has had its links followed and is not entered again. Loops
    // made of weapons alone, through multiweapons, are found but not reported.
    void ReportCycles(std::vector<std::string>& problems) {
        std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
        std::vector<std::string> path;
        std::set<std::string> reported;
        std::function<void(const std::string&)> visit = [&](const std::string& node) {
            state[node] = 1;
            path.push_back(node);
            for (const auto& next : edges_[node]) {
                if (state[next] == 1) {
                    // The loop is the part of the path from next onwards. With the path A, B, C
                    // and a link from C back to B, it is B, C and the text reads "B -> C -> B
                    // spawns itself again without end"; A only leads there and is left out.
                    auto from = std::find(path.begin(), path.end(), next);
                    std::vector<std::string> loop(from, path.end());
                    // The folder prefix is what marks a node as an effect, which is why the nodes
                    // have to be full paths.
                    bool throughEffect = std::any_of(loop.begin(), loop.end(), [](const std::string& n) { return n.starts_with("WeaponEffects/"); });
                    // The alphabetically smallest node stands for the loop, so the result does not
                    // depend on where the walk entered it. Two different loops with the same
                    // smallest node give one line, and the second shows up once the first is gone.
                    std::string key = *std::min_element(loop.begin(), loop.end());
                    if (throughEffect && reported.insert(key).second) {
                        std::string text;
                        for (const auto& n : loop) text += n + " -> ";
                        problems.push_back(fmt::format("effect cycle: {}{} spawns itself again without end", text, next));
                    }
                } else if (state[next] == 0 && edges_.count(next)) {
                    // A target without an entry in edges_, such as a name with no asset behind it,
                    // ends the walk there. The count test also means that edges_[node] in visit
                    // finds an existing entry and does not add to the map being iterated.
                    visit(next);
                }
            }
            path.pop_back();
            state[node] = 2;
        };
        for (const auto& [node, _] : edges_)
            if (state[node] == 0) visit(node);
    }

private:
    std::map<std::string, std::vector<std::string>> edges_;
};

// Each data asset of a folder read as a record: what does not read is a problem, the rest go to `check`.
template <class Record, class Check>
void ForEachRecord(const char* folder, std::vector<std::string>& problems, Check&& check) {
    // An asset can add several lines here and still be checked: field problems do not keep a
    // record from reaching check, whereas broken JSON or a record error does.
    for (const auto& path : Store().List(folder)) {
        auto json = Store().LoadJson(path);
        if (!json) {
            problems.push_back(fmt::format("{}.json: not valid JSON", path));
            continue;
        }
        std::vector<std::string> fieldProblems;
        auto record = Record::FromJson(*json, platform::AssetNameOf(path), &fieldProblems);
        for (const auto& p : fieldProblems) problems.push_back(fmt::format("{}.json: {}", path, p));
        if (!record) {
            problems.push_back(fmt::format("{}.json: {}", path, record.error()));
            continue;
        }
        check(path, *record);
    }
}

void CheckEffects(const std::set<std::string>& itemIds, SpawnGraph& graph, std::vector<std::string>& problems) {
    ForEachRecord<combat::WeaponEffect>("WeaponEffects", problems, [&](const std::string& path, const combat::WeaponEffect& e) {
        graph.Effect(path, e);
        const std::string& w = e.spawnWeaponId;
        // A Random effect picks from its candidates, so a missing spawnWeapon counts as a problem
        // just for the other types. If a Random effect does name one, it is still looked up below.
        if (e.spawnType == combat::SpawnType::Random) {
            if (e.randomWeaponEffectPaths.empty()) problems.push_back(fmt::format("{}.json: a random effect without candidates spawns nothing", path));
        } else if (w.empty()) {
            problems.push_back(fmt::format("{}.json: no spawnWeapon: the effect spawns nothing", path));
        }
        if (!w.empty()) {
            // A bare id has to be in the catalogue, while text with a slash is looked up as an
            // asset path. So "Bow" is searched in itemIds and "EnemyWeapons/Arrow" in the store.
            bool known = w.find('/') == std::string::npos ? itemIds.count(w) > 0 : Store().Exists(w);
            if (!known) problems.push_back(fmt::format("{}.json: spawnWeapon \"{}\" is neither a catalogue item nor a weapon asset", path, w));
        }
        for (const auto& c : e.randomWeaponEffectPaths)
            if (!Store().Exists(EffectPath(c))) problems.push_back(fmt::format("{}.json: candidate effect \"{}\" not found", path, c));
        // Zero is let through; only negative counts are reported.
        if (e.numberSpawned < 0) problems.push_back(fmt::format("{}.json: numberSpawned {} is below 0", path, e.numberSpawned));
        // Written as !(x > 0) and not x <= 0 so that NaN, which fails both comparisons, is
        // reported too. The other checks of this form rely on the same thing.
        if (e.effectType == combat::EffectType::Generated && !(e.generationSpeed > 0))
            problems.push_back(fmt::format("{}.json: a generated effect needs a generationSpeed above 0", path));
    });
}

void CheckStatusEffects(std::vector<std::string>& problems) {
    using Type = combat::StatusEffect::EffectType;
    ForEachRecord<combat::StatusEffect>("StatusEffects", problems, [&](const std::string& path, const combat::StatusEffect& s) {
        // Both an empty path and one that does not resolve are reported, so the picture is
        // required, as is the material below.
        if (s.effectImagePath.empty() || !SpriteExists(s.effectImagePath))
            problems.push_back(fmt::format("{}.json: box picture \"{}\" not found", path, s.effectImagePath));
        if (s.effectMaterial.empty() || !Store().Exists(s.effectMaterial))
            problems.push_back(fmt::format("{}.json: material \"{}\" not found", path, s.effectMaterial));
        if (!(s.duration > 0)) problems.push_back(fmt::format("{}.json: a duration of {} never shows", path, s.duration));
        // Rate and factor are checked just for the type they belong to, so a Slow effect may leave
        // burnTickRate at 0.
        if (s.effectType == Type::Burn && !(s.burnTickRate > 0))
            problems.push_back(fmt::format("{}.json: a burn needs a burnTickRate above 0", path));
        if (s.effectType == Type::Slow && !(s.slowFactor > 0 && s.slowFactor <= 1))
            problems.push_back(fmt::format("{}.json: slowFactor {} is not above 0 and at most 1", path, s.slowFactor));
    });
}

// Returns the names of the kinds whose records could be read, including those with other problems,
// so that CheckKindReferences does not call them missing as well. A kind whose file does not read
// is left out, and each use of it is then reported too. events may be null, which turns the sound
// check off.
std::set<std::string> CheckEnemies(const std::set<std::string>& itemIds, const std::set<std::string>* events, SpawnGraph& graph,
                                   std::vector<std::string>& problems) {
    std::set<std::string> kinds;
    ForEachRecord<combat::EnemyInfo>("Enemies", problems, [&](const std::string& path, const combat::EnemyInfo& e) {
        kinds.insert(e.name);
        for (const auto& [pose, sprite] : {std::pair{"idle", e.idlePath}, {"moving", e.movingPath}, {"attacking", e.attackingPath}})
            if (sprite.empty() || !SpriteExists(sprite)) problems.push_back(fmt::format("{}.json: {} pose \"{}\" not found", path, pose, sprite));
        if (e.health <= 0) problems.push_back(fmt::format("{}.json: a health of {} dies as it appears", path, e.health));
        if (!(e.mass > 0)) problems.push_back(fmt::format("{}.json: a mass of {} is no body", path, e.mass));
        // Entered for Ranged kinds and for any other kind that names a projectile. The "without a
        // projectile" branch can therefore be reached by Ranged kinds alone.
        if (e.enemyType == combat::EnemyType::Ranged || !e.projectilePath.empty()) {
            std::string shot = WeaponPath(e.projectilePath);
            // With an empty path, shot is just the folder "WeaponData/", so nothing is loaded and
            // the first branch below reports the case.
            auto shotJson = e.projectilePath.empty() ? nullptr : Store().LoadJson(shot);
            if (e.projectilePath.empty()) {
                problems.push_back(fmt::format("{}.json: a Ranged kind without a projectile never shoots", path));
            } else if (!shotJson) {
                problems.push_back(fmt::format("{}.json: projectile \"{}\" not found", path, e.projectilePath));
            } else {
                // A shot shared by two kinds is read again for each, and its problems are then
                // listed twice.
                std::vector<std::string> shotProblems;
                auto w = combat::Weapon::FromJson(*shotJson, platform::AssetNameOf(shot), &shotProblems);
                for (const auto& p : shotProblems) problems.push_back(fmt::format("{}.json: {}", shot, p));
                if (w && w->weaponType != combat::WeaponType::Projectile)
                    problems.push_back(fmt::format("{}.json: an enemy's shot must be a Projectile weapon", shot));
                if (w && !(w->cooldown > 0))
                    problems.push_back(fmt::format("{}.json: an enemy's shot needs a cooldown above 0 (the time between shots)", shot));
                // Artwork is optional for a shot: an empty path passes, and a given one must
                // resolve to a picture.
                if (w && !w->artworkPath.empty() && !SpriteExists(w->artworkPath))
                    problems.push_back(fmt::format("{}.json: artwork \"{}\" not found", shot, w->artworkPath));
            }
        }
        if (events && !e.sfxOnHit.empty() && !events->count(e.sfxOnHit))
            problems.push_back(fmt::format("{}.json: sound \"{}\" is not in Audio/events.json", path, e.sfxOnHit));
        float chances = 0, packs = 0;
        for (const auto& c : e.itemDropChances) chances += c.dropRate;
        for (const auto& r : e.itemPackDropRates) {
            // Added before the package is looked up, so a package that is not found still counts
            // in the sum checked below.
            packs += r.dropRate;
            std::string pack = r.itemPackName.find('/') == std::string::npos ? "ItemPackages/" + r.itemPackName : r.itemPackName;
            auto packJson = Store().LoadJson(pack);
            if (!packJson || !packJson->contains("potentialDrops") || !(*packJson)["potentialDrops"].is_array()) {
                problems.push_back(fmt::format("{}.json: item package \"{}\" not found", path, r.itemPackName));
                continue;
            }
            // These lines name the package's file and not the enemy's, since that is where the
            // wrong id stands. A package used by two kinds lists them for each.
            for (const auto& id : (*packJson)["potentialDrops"])
                if (!id.is_string() || !itemIds.count(id.get<std::string>()))
                    problems.push_back(fmt::format("{}.json: drops \"{}\", which is no catalogue item", pack, id.is_string() ? id.get<std::string>() : id.dump()));
        }
        // The margin absorbs float rounding: ten rates of 0.1 can add up to slightly more than 1.
        // A sum below 1 is accepted.
        if (chances > 1.0001f) problems.push_back(fmt::format("{}.json: drop chances add up to {:g}, more than 1", path, chances));
        if (packs > 1.0001f) problems.push_back(fmt::format("{}.json: package rates add up to {:g}, more than 1", path, packs));
        if (!e.itemDropChances.empty() && e.itemPackDropRates.empty())
            problems.push_back(fmt::format("{}.json: drop chances but no package to drop from", path));
    });
    // The enemies' own shots may spawn through effects too.
    for (const auto& path : Store().List("EnemyWeapons"))
        if (auto j = Store().LoadJson(path)) graph.Weapon(path, *j);
    return kinds;
}

// Enemy objects of the levels' Tiled maps: class or type "Enemy" with a string property "kind".
void CollectMapKinds(const Json& layerList, const std::string& file, std::vector<std::pair<std::string, std::string>>& out) {
    if (!layerList.is_array()) return;
    for (const auto& layer : layerList) {
        if (!layer.is_object()) continue;
        // Tiled's group layers hold further layers, so the walk goes down into them. This has to
        // come before the objects test, which skips a layer without objects.
        if (layer.contains("layers")) CollectMapKinds(layer["layers"], file, out);
        if (!layer.contains("objects") || !layer["objects"].is_array()) continue;
        for (const auto& o : layer["objects"]) {
            if (!o.is_object()) continue;
            // Some Tiled versions write an object's class under "class" and others under "type".
            // If both are there, "class" wins.
            std::string cls = o.value("class", o.value("type", std::string()));
            if (cls != "Enemy") continue;
            // Stays empty if the property is missing or not text. The object is recorded all the
            // same, so an enemy placed without a kind can be reported and is not passed over.
            std::string kind;
            if (o.contains("properties") && o["properties"].is_array())
                for (const auto& p : o["properties"])
                    if (p.is_object() && p.value("name", "") == "kind" && p.contains("value") && p["value"].is_string()) kind = p["value"].get<std::string>();
            out.emplace_back(file + " object \"" + o.value("name", std::string()) + "\"", kind);
        }
    }
}

// Collects the references from both sources first, each with the place it came from, and compares
// them with the known kinds at the end.
void CheckKindReferences(const std::set<std::string>& kinds, std::vector<std::string>& problems) {
    std::vector<std::pair<std::string, std::string>> refs;  // where, kind
    for (const auto& path : Store().List("Levels", ".tmj")) {
        // The maps are read and parsed here, from the resolved .tmj file, unlike the other assets,
        // which come through LoadJson.
        auto file = Store().Resolve(path, {".tmj"});
        if (!file) continue;
        std::ifstream in(*file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json map = Json::parse(text.str(), nullptr, false);
        if (map.is_discarded() || !map.is_object()) continue;  // the level checks report broken maps
        if (map.contains("layers")) CollectMapKinds(map["layers"], path + ".tmj", refs);
    }
    for (const auto& path : Store().List("LevelConfigs")) {
        auto j = Store().LoadJson(path);
        if (!j || !j->contains("waves") || !(*j)["waves"].is_array()) continue;
        // A wave may name its enemy by path, so the text is cut to the asset name before it is
        // compared with the kinds. Waves or spawns of another shape are passed over without a
        // report.
        for (const auto& wave : (*j)["waves"])
            if (wave.is_object() && wave.contains("enemySpawns") && wave["enemySpawns"].is_array())
                for (const auto& s : wave["enemySpawns"])
                    if (s.is_object() && s.contains("enemyInfo") && s["enemyInfo"].is_string())
                        refs.emplace_back(path + ".json", platform::AssetNameOf(s["enemyInfo"].get<std::string>()));
    }
    // One line for each reference, so a missing kind used in three places is listed three times
    // with its places.
    for (const auto& [where, kind] : refs)
        if (!kinds.count(kind)) problems.push_back(fmt::format("{}: enemy kind \"{}\" has no Enemies/{}.json", where, kind, kind));
}

}  // namespace

// The order of the calls matters: CheckEnemies has to deliver the kinds before CheckKindReferences
// uses them, and both CheckEffects and CheckEnemies add links that ReportCycles needs. The
// problems list is only added to, so the caller may pass one that already holds other findings.
CombatContentStats ValidateCombatContent(const std::set<std::string>& itemIds, const std::set<std::string>* events,
                                         std::vector<std::string>& problems) {
    CombatContentStats stats;
    SpawnGraph graph;
    for (const auto& id : itemIds) {
        auto j = Store().LoadJson("WeaponData/" + id);
        if (!j) continue;  // the catalogue checks report missing weapons
        graph.Weapon("WeaponData/" + id, *j);
        ++stats.weapons;
        // Counts a weapon as soon as its list has an entry, whether or not that effect exists.
        if (j->contains("weaponEffects") && (*j)["weaponEffects"].is_array() && !(*j)["weaponEffects"].empty()) ++stats.weaponsWithEffects;
    }
    CheckEffects(itemIds, graph, problems);
    CheckStatusEffects(problems);
    auto kinds = CheckEnemies(itemIds, events, graph, problems);
    stats.enemyKinds = static_cast<int>(kinds.size());
    CheckKindReferences(kinds, problems);
    graph.ReportCycles(problems);
    return stats;
}

}  // namespace wexo::tools

/*
 * Reads the timing and the enemy waves of a numbered level from JSON. LoadFromResources registers
 * FromJson with the asset store and then loads by number. Faulty parts are logged and replaced by
 * defaults or left out, so one bad entry does not lose the level; null comes back only when the
 * store has no config to give.
 */
#include "combat/level_config.h"

#include <cmath>

#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {
// Upper limits on what a config can ask for; waves and spawns beyond them are not read.
constexpr size_t kMaxWaves = 256;
constexpr size_t kMaxSpawnsPerWave = 256;
constexpr int32_t kMaxSeconds = 3600;

// Writes to out only on success. [3, -2.5] is accepted, while ["3", 1], a list of three or a
// coordinate beyond a million is refused.
bool ReadPoint(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}
}  // namespace

std::shared_ptr<LevelConfig> LevelConfig::FromJson(const Json& j, std::string_view where) {
    auto config = std::make_shared<LevelConfig>();
    if (!j.is_object()) {
        LogErrorF("{}: not a JSON object; the level sends no waves", where);
        return config;
    }
    if (auto it = j.find("secondsBetweenSpawns"); it != j.end()) {
        // Compared as 64 bits before narrowing: 4294967297 would otherwise shrink to 1 and pass. A
        // fraction such as 2.5 is refused, and the default stays.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= kMaxSeconds)
            config->secondsBetweenSpawns = it->get<int32_t>();
        else
            LogWarningF("{}: secondsBetweenSpawns must be a whole number of seconds from 0 to {}", where, kMaxSeconds);
    }
    auto waves = j.find("waves");
    if (waves == j.end()) return config;
    if (!waves->is_array()) {
        LogErrorF("{}: waves is not a list; the level sends no waves", where);
        return config;
    }
    for (size_t w = 0; w < waves->size() && w < kMaxWaves; ++w) {
        const Json& wave = (*waves)[w];
        EnemyWave out;
        auto spawns = wave.is_object() ? wave.find("enemySpawns") : wave.end();
        if (!wave.is_object() || spawns == wave.end() || !spawns->is_array()) {
            LogWarningF("{}: wave {} has no enemySpawns list; it sends nobody", where, w);
            // An unreadable wave is kept as an empty one, so the waves after it keep their
            // positions.
            config->waves.push_back(std::move(out));
            continue;
        }
        for (size_t s = 0; s < spawns->size() && s < kMaxSpawnsPerWave; ++s) {
            const Json& spawn = (*spawns)[s];
            EnemySpawn e;
            auto coords = spawn.is_object() ? spawn.find("spawnCoords") : spawn.end();
            auto info = spawn.is_object() ? spawn.find("enemyInfo") : spawn.end();
            // The order matters: each iterator is compared with end() before it is dereferenced,
            // and the type is tested before get_ref, which throws on anything but a string.
            if (coords == spawn.end() || !ReadPoint(*coords, e.spawnCoords) || info == spawn.end() || !info->is_string() ||
                info->get_ref<const std::string&>().empty()) {
                LogWarningF("{}: wave {} spawn {} needs spawnCoords [x, y] and an enemyInfo kind; left out", where, w, s);
                continue;
            }
            std::string kind = info->get<std::string>();
            // A bare kind gets the folder, "Slime" becoming "Enemies/Slime"; a name with a slash
            // is taken as a full path.
            e.enemyInfo = kind.find('/') == std::string::npos ? "Enemies/" + kind : kind;
            out.enemySpawns.push_back(std::move(e));
        }
        config->waves.push_back(std::move(out));
    }
    if (waves->size() > kMaxWaves) LogWarningF("{}: only the first {} waves are sent", where, kMaxWaves);
    return config;
}

void LevelConfig::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    AssetStore::Get().RegisterLoader<LevelConfig>([](const Json& j, std::string_view path) { return FromJson(j, path); });
}

std::shared_ptr<const LevelConfig> LevelConfig::LoadFromResources(int level) {
    // The store needs the parser before the Load below can produce a LevelConfig.
    RegisterLoader();
    LogInfo("Loading level " + std::to_string(level) + " from resources");
    auto config = AssetStore::Get().Load<LevelConfig>("LevelConfigs/" + std::to_string(level));
    if (!config) LogWarningF("LevelConfigs/{} is missing", level);
    return config;
}

}  // namespace wexo::combat

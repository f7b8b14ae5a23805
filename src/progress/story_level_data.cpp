#include "progress/story_level_data.h"

#include "combat/item_package.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::progress {

using namespace wexo::platform;

namespace {

template <class T>
void Read(const Json& j, const char* key, T& out, std::string_view where) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        LogWarningF("{}: field {} has the wrong type ({}); keeping its default", where, key, it->dump());
    }
}

}  // namespace

std::shared_ptr<StoryLevelData> StoryLevelData::FromJson(const Json& j, std::string_view where) {
    auto level = std::make_shared<StoryLevelData>();
    if (!j.is_object()) {
        LogErrorF("{}: a level must be a JSON object", where);
        return level;
    }
    Read(j, "levelName", level->levelName, where);
    Read(j, "sceneObjectToActivateName", level->sceneObjectToActivateName, where);
    Read(j, "starsEarnedFromFirstTimeCompletingLevel", level->starsEarnedFromFirstTimeCompletingLevel, where);
    Read(j, "starsEarnedFromCompletingLevel", level->starsEarnedFromCompletingLevel, where);
    Read(j, "starsEarnedFromDefeatingAllEnemies", level->starsEarnedFromDefeatingAllEnemies, where);
    Read(j, "starsEarnedFromNotGettingHit", level->starsEarnedFromNotGettingHit, where);
    Read(j, "levelPreview", level->levelPreviewPath, where);
    if (!level->levelPreviewPath.empty()) {
        level->levelPreview = AssetStore::Get().LoadSprite(level->levelPreviewPath);
        if (!level->levelPreview) LogWarningF("{}: level preview {} not found", where, level->levelPreviewPath);
    }
    if (auto it = j.find("itemsWhenSkipped"); it != j.end()) {
        if (!it->is_array()) {
            LogWarningF("{}: itemsWhenSkipped is not a list; no items when skipped", where);
        } else {
            for (const auto& entry : *it) {
                if (!entry.is_string()) {
                    LogWarningF("{}: skipped an itemsWhenSkipped entry that is not a package name", where);
                    continue;
                }
                if (auto package = combat::ItemPackage::LoadFromResources(entry.get<std::string>()))
                    level->itemsWhenSkipped.push_back(std::move(package));
            }
        }
    }
    return level;
}

void StoryLevelData::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    AssetStore::Get().RegisterLoader<StoryLevelData>(
        [](const Json& j, std::string_view path) { return FromJson(j, path); });
}

}  // namespace wexo::progress

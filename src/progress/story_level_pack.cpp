#include "progress/story_level_pack.h"

#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::progress {

using namespace wexo::platform;

namespace {
constexpr std::string_view kFolder = "LevelPacks/";

std::string AssetName(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void ReadString(const Json& j, const char* key, std::string& out, std::string_view where) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        LogWarningF("{}: field {} is not text; keeping its default", where, key);
}
}  // namespace

std::shared_ptr<StoryLevelPack> StoryLevelPack::FromJson(const Json& j, std::string_view path) {
    auto pack = std::make_shared<StoryLevelPack>();
    pack->uniqueId = AssetName(path);
    if (!j.is_object()) {
        LogErrorF("Level pack {} is not a JSON object; it has no levels", path);
        return pack;
    }
    ReadString(j, "levelPackName", pack->levelPackName, path);
    ReadString(j, "storyIntroSceneName", pack->storyIntroSceneName, path);
    std::string declaredId;
    ReadString(j, "uniqueId", declaredId, path);
    if (!declaredId.empty() && declaredId != pack->uniqueId)
        LogWarningF("Level pack {} declares the id {}; using its file name {} so runs find it again", path,
                    declaredId, pack->uniqueId);
    if (auto it = j.find("storyLevels"); it != j.end()) {
        if (!it->is_array()) {
            LogErrorF("Level pack {}: storyLevels is not a list", path);
            return pack;
        }
        StoryLevelData::RegisterLoader();
        int index = 0;
        for (const auto& entry : *it) {
            std::string where = fmt::format("Level pack {} level {}", path, index++);
            if (entry.is_string()) {
                auto level = AssetStore::Get().Load<StoryLevelData>(entry.get<std::string>());
                if (level)
                    pack->storyLevels.push_back(std::move(level));
                else
                    LogErrorF("{}: level file {} not found; left out", where, entry.get<std::string>());
            } else {
                pack->storyLevels.push_back(StoryLevelData::FromJson(entry, where));
            }
        }
    }
    return pack;
}

void StoryLevelPack::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    AssetStore::Get().RegisterLoader<StoryLevelPack>(
        [](const Json& j, std::string_view path) { return FromJson(j, path); });
}

std::shared_ptr<const StoryLevelPack> StoryLevelPack::LoadFromResources(std::string_view levelId) {
    RegisterLoader();
    if (levelId.empty() || levelId.find('/') != std::string_view::npos) {
        if (!levelId.empty()) LogWarningF("No level pack may be named {}", levelId);
        return nullptr;
    }
    auto pack = AssetStore::Get().Load<StoryLevelPack>(std::string(kFolder) + std::string(levelId));
    if (!pack) LogWarningF("Level pack {} not found", levelId);
    return pack;
}

}  // namespace wexo::progress

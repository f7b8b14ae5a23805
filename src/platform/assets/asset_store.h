#pragma once
// The asset store: loads text, JSON data and PNG sprites by path without extension ("WeaponData/Fire"),
// from a stack of root folders (a mod folder added last overrides the same files below it), cached.
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/texture.h"

namespace wexo::platform {

using Json = nlohmann::ordered_json;

class AssetStore {
public:
    static AssetStore& Get();

    // Roots are searched from the last added to the first.
    void SetRoots(std::vector<std::filesystem::path> roots);
    void AddRoot(const std::filesystem::path& root);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // The file behind a path: tried as given, then with each extension in turn.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions = {".json", ".txt"}) const;
    bool Exists(std::string_view path) const { return Resolve(path).has_value(); }

    std::optional<std::string> LoadText(std::string_view path);
    // Null when missing or not valid JSON (the parse error is logged with the file name).
    std::shared_ptr<const Json> LoadJson(std::string_view path);
    // Null when there is no such picture. Sprites are 100 pixels per unit with a centred pivot.
    SpritePtr LoadSprite(std::string_view path);

    // Typed data assets: a loader per type turns a JSON file into a record. Loaded records are shared.
    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(const Json&, std::string_view path)> loader) {
        loaders_[typeid(T)] = [loader](const Json& j, std::string_view p) -> std::any {
            return std::static_pointer_cast<void>(loader(j, p));
        };
    }
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
        if (auto it = typedCache_.find(key); it != typedCache_.end()) return std::static_pointer_cast<T>(it->second);
        auto lit = loaders_.find(typeid(T));
        if (lit == loaders_.end()) return nullptr;
        auto json = LoadJson(path);
        if (!json) return nullptr;
        auto any = lit->second(*json, path);
        auto ptr = std::any_cast<std::shared_ptr<void>>(any);
        typedCache_[key] = ptr;
        return std::static_pointer_cast<T>(ptr);
    }
    // Every path (without extension) of the files directly in a folder, over all roots, sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json") const;

    void ClearCache();

private:
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::optional<std::string>> textCache_;
    std::map<std::string, std::shared_ptr<const Json>> jsonCache_;
    std::map<std::string, SpritePtr> spriteCache_;
    std::map<std::type_index, std::function<std::any(const Json&, std::string_view)>> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> typedCache_;
};

// The last part of an asset path: "WeaponData/Fire" -> "Fire" (a data asset's own name).
std::string AssetNameOf(std::string_view path);
// Whether an id (an item id, a store item id) can be put into an asset path: not empty and naming no
// other folder, since ids can come from players' files.
bool IsPlainAssetName(std::string_view id);

}  // namespace wexo::platform

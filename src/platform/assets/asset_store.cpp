/*
 * Turns extensionless asset paths into files and keeps what it loads in memory. Resolve does the
 * searching, LoadText reads through it, and LoadJson parses what LoadText returns; LoadSprite
 * resolves its own picture file. Each of these loaders also caches failures, so a file added later
 * stays unseen until ClearCache runs, which changing the roots does by itself.
 */
#include "platform/assets/asset_store.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/services/log.h"

namespace wexo::platform {

AssetStore& AssetStore::Get() {
    static AssetStore store;
    return store;
}

void AssetStore::SetRoots(std::vector<std::filesystem::path> roots) {
    roots_ = std::move(roots);
    ClearCache();
}

void AssetStore::AddRoot(const std::filesystem::path& root) {
    roots_.push_back(root);
    ClearCache();
}

// Registered loaders are kept, since they do not depend on the roots. Records already handed out
// stay alive through their shared pointers.
void AssetStore::ClearCache() {
    textCache_.clear();
    jsonCache_.clear();
    spriteCache_.clear();
    typedCache_.clear();
}

static bool IsSafeAssetPath(std::string_view path) {
    // Asset paths come from data files and player packages: never let one climb out of the roots.
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p{std::string(path)};
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> AssetStore::Resolve(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) const {
    if (!IsSafeAssetPath(path)) return std::nullopt;
    // Walks the roots backwards so the last added wins. Within one root the extensions are tried
    // before the bare path, and a bare match in a later root still beats an extended one in an
    // earlier root.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        std::filesystem::path base = *it / std::string(path);
        for (auto ext : extensions) {
            std::filesystem::path candidate = base;
            // Appends to the name rather than replacing an extension, so "Fire.v2" becomes
            // "Fire.v2.json".
            candidate += std::string(ext);
            std::error_code ec;
            // The error_code overload makes an unreadable path count as not found instead of
            // throwing.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
        std::error_code ec;
        if (std::filesystem::is_regular_file(base, ec)) return base;
    }
    return std::nullopt;
}

std::optional<std::string> AssetStore::LoadText(std::string_view path) {
    std::string key(path);
    if (auto it = textCache_.find(key); it != textCache_.end()) return it->second;
    std::optional<std::string> result;
    if (auto file = Resolve(path)) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        result = ss.str();
    }
    textCache_[key] = result;
    return result;
}

std::shared_ptr<const Json> AssetStore::LoadJson(std::string_view path) {
    std::string key(path);
    if (auto it = jsonCache_.find(key); it != jsonCache_.end()) return it->second;
    std::shared_ptr<const Json> result;
    if (auto text = LoadText(path)) {
        try {
            result = std::make_shared<const Json>(Json::parse(*text));
        } catch (const std::exception& e) {
            // Resolved again just to name the actual file in the log, which tells which root the
            // broken copy came from.
            auto file = Resolve(path);
            LogErrorF("{}: not valid JSON: {}", file ? file->string() : key, e.what());
        }
    }
    // A parse failure is stored as null too, so the error is logged once rather than at each
    // request.
    jsonCache_[key] = result;
    return result;
}

SpritePtr AssetStore::LoadSprite(std::string_view path) {
    std::string key(path);
    if (auto it = spriteCache_.find(key); it != spriteCache_.end()) return it->second;
    SpritePtr sprite;
    // Resolve can fall back to a file named exactly as the path, so the extension is checked
    // before the file is read as PNG.
    if (auto file = Resolve(path, {".png"}); file && file->extension() == ".png")
        sprite = Sprite::Create(Texture::LoadPng(file->string()), key);
    spriteCache_[key] = sprite;
    return sprite;
}

std::vector<std::string> AssetStore::List(std::string_view folder, std::string_view extension) const {
    // The set both sorts the names and merges a file that exists in several roots into one entry.
    std::set<std::string> names;
    if (!IsSafeAssetPath(folder)) return {};
    for (auto& root : roots_) {
        std::error_code ec;
        std::filesystem::path dir = root / std::string(folder);
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
            // The result can be passed straight back to the loaders: "Fire.json" in "WeaponData"
            // is listed as "WeaponData/Fire".
            names.insert(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

std::string AssetNameOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsPlainAssetName(std::string_view id) {
    // Both slash kinds are refused because a backslash also separates folders on Windows; "." and
    // ".." name folders without containing a slash.
    return !id.empty() && id.find('/') == std::string_view::npos && id.find('\\') == std::string_view::npos &&
           id != "." && id != "..";
}

}  // namespace wexo::platform

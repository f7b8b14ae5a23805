/*
 * Turns material data assets into Material values. The first Material::Load registers FromJson
 * with the asset store as the loader for this type; from then on a call asks the store for the
 * path and returns a copy of the result, or the default material if there is none. A value that
 * does not fit costs only its own property, which is logged and stays at its default.
 */
#include "platform/render/material.h"

#include <cmath>
#include <map>

#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::platform {

namespace {

constexpr std::pair<MaterialShader, const char*> kShaders[] = {
    {MaterialShader::Sprite, "Sprite"}, {MaterialShader::Outline, "Outline"}, {MaterialShader::Flash, "Flash"}};

// One channel that is not a finite number rejects the whole colour, while a missing channel keeps
// Color's own default: {"r": 2, "g": 0.5} gives r 1 and g 0.5 and leaves b and a alone.
std::optional<Color> ColorFrom(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    Color c;
    for (auto [key, out] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}) {
        if (!v.contains(key)) continue;
        if (!v[key].is_number() || !std::isfinite(v[key].get<double>())) return std::nullopt;
        *out = Clamp01(v[key].get<float>());
    }
    return c;
}

// The result is never null: even when the root is not an object, the caller gets default values
// under the asset's path as name.
std::shared_ptr<Material> FromJson(const Json& j, std::string_view path) {
    auto m = std::make_shared<Material>();
    m->name = std::string(path);
    if (!j.is_object()) {
        LogErrorF("{}: a material is an object of properties", path);
        return m;
    }
    for (const auto& [key, v] : j.items()) {
        // A data file spells the flash colour "flashColor"; "_FlashColor", the name SetColor
        // takes, is skipped here as a note.
        if (key.starts_with("_") && key != "_OutlineColor") continue;  // notes for authors
        bool ok = true;
        if (key == "shader") {
            ok = false;
            for (auto [shader, name] : kShaders)
                if (v.is_string() && v.get<std::string>() == name) m->shader = shader, ok = true;
        } else if (key == "_OutlineColor" || key == "flashColor") {
            auto c = ColorFrom(v);
            ok = c.has_value();
            if (ok) (key == "flashColor" ? m->flashColor : m->outlineColor) = *c;
        } else if (key == "outlineWidth" || key == "flashPeriod" || key == "alpha") {
            ok = v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0;
            if (ok) {
                float f = v.get<float>();
                // The lower bound of 0.01 on flashPeriod matters most, because DrawWorldSprite
                // divides the game time by it.
                if (key == "outlineWidth") m->outlineWidth = std::min(f, 1.0f);
                else if (key == "flashPeriod") m->flashPeriod = std::max(f, 0.01f);
                else m->alpha = Clamp01(f);
            }
        } else {
            LogWarningF("{}: unknown material property \"{}\"", path, key);
            continue;
        }
        if (!ok) LogWarningF("{}: \"{}\" has a value that does not fit: {}", path, key, v.dump());
    }
    return m;
}

}  // namespace

void Material::SetColor(std::string_view property, Color c) {
    if (property == "_OutlineColor") outlineColor = c;
    else if (property == "_FlashColor") flashColor = c;
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_OutlineColor") return outlineColor;
    if (property == "_FlashColor") return flashColor;
    return Color::Clear();
}

const char* Material::ShaderName(MaterialShader shader) {
    for (auto [s, name] : kShaders)
        if (s == shader) return name;
    return "?";
}

Material Material::Load(std::string_view path) {
    static bool registered = false;
    auto& store = AssetStore::Get();
    if (!registered) {
        registered = true;
        store.RegisterLoader<Material>([](const Json& j, std::string_view p) { return FromJson(j, p); });
    }
    if (auto m = store.Load<Material>(path)) return *m;
    static std::map<std::string, bool, std::less<>> reported;
    if (!reported[std::string(path)]) {
        reported[std::string(path)] = true;
        LogWarningF("Material \"{}\" not found; drawing with the default material", path);
    }
    return Default();
}

}  // namespace wexo::platform

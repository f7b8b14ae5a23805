#pragma once
// Sprite materials: how a sprite renderer draws its picture. A material is a small value (each renderer
// holds its own copies, so "_OutlineColor" is set per renderer) loaded from a data asset
// "Materials/<name>" such as {"shader": "Outline", "outlineWidth": 0.06}. Shaders:
//   Sprite   the picture as it is (the default material)
//   Outline  the picture with a coloured rim of outlineWidth world units drawn behind it ("_OutlineColor")
//   Flash    the picture dimmed to `alpha`, lit up in flashColor every other flashPeriod seconds
//            (the hero's invulnerability look)
// A renderer draws with every material of its list: rims of all Outline materials behind the picture,
// then the picture itself, flashing if any Flash material is in the list.
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace wexo::platform {

enum class MaterialShader { Sprite, Outline, Flash };

struct Material {
    std::string name = "Materials/Default";
    MaterialShader shader = MaterialShader::Sprite;
    Color outlineColor = Color::White();
    float outlineWidth = 0.06f;
    Color flashColor = Color::White();
    float flashPeriod = 0.12f;
    float alpha = 1;

    // Named properties as the game sets them; unknown names are ignored.
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;

    static Material Default() { return {}; }
    // The data asset at `path` ("Materials/StatusOutline"); the default material when it is missing
    // (logged once per path).
    static Material Load(std::string_view path);
    static const char* ShaderName(MaterialShader shader);
};

}  // namespace wexo::platform

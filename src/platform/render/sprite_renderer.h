#pragma once
// Draws a sprite at its object's world transform through the main camera.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace wexo::platform {

// The few material properties the game sets by name ("_OutlineColor").
struct Material {
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;  // world units; 0 draws no outline
    void SetColor(const std::string& property, Color c) {
        if (property == "_OutlineColor") outlineColor = c;
    }
    Color GetColor(const std::string& property) const {
        return property == "_OutlineColor" ? outlineColor : Color::Clear();
    }
};

class SpriteRenderer : public Behaviour {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    Material material;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wexo::platform

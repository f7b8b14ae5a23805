#pragma once
// Draws a sprite at its object's world transform through the camera that sees it, with its materials.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace wexo::platform {

class SpriteRenderer : public Behaviour {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    // Drawn with every material of the list (see material.h); the first is "the" material.
    std::vector<Material> materials{Material::Default()};

    Material& material();
    void SetMaterial(const Material& m);  // replaces the first
    void AddMaterial(const Material& m);  // appends (a turned-back projectile's glow)
    bool HasMaterial(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wexo::platform

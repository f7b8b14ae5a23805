#pragma once
// An orthographic camera: its object's position is the centre of the view; `orthographicSize` is half the
// view's height in world units.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform {

class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Rgb(30, 34, 48);
    int depth = 0;  // the camera with the highest depth is the main one

    void OnEnable() override;
    void OnDisable() override;
    static Camera* main();

    // Screen pixels (top-left origin) <-> world units (y up), for a screen of the current renderer's size.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float PixelsPerUnit() const;
    Vec2 screenSize() const;
};

}  // namespace wexo::platform

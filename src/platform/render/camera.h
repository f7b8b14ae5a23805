#pragma once
// An orthographic camera: its object's position is the centre of the view; `orthographicSize` is half the
// view's height in world units.
//
// A camera with a target size draws into an off-screen picture of that size instead of the screen, and
// only the sprites under its `cullingRoot` (a stage shown inside another screen); the screen's camera
// (the enabled one without a target and with the highest depth) draws every other sprite.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {

class GameObject;
class RenderTarget;

class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Rgb(30, 34, 48);
    int depth = 0;  // the camera with the highest depth is the main one
    // Off-screen drawing: both above 0 to draw into a picture of this many pixels.
    int targetWidth = 0, targetHeight = 0;
    Ref<GameObject> cullingRoot;  // with a target: the tree it draws

    Camera();
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    static Camera* main();

    bool drawsOffScreen() const { return targetWidth > 0 && targetHeight > 0; }
    // The picture of the last frame drawn (null before the first one, or without a target size).
    RenderTarget* target() const { return target_.get(); }

    // Screen pixels (top-left origin) <-> world units (y up), for a screen of the current renderer's size,
    // or of the target for an off-screen camera.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float PixelsPerUnit() const;
    Vec2 screenSize() const;

private:
    friend class RenderSystem;
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace wexo::platform

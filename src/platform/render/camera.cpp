/*
 * Converts between screen pixels and world units for a view centred on the camera's object, and
 * registers the camera with RenderSystem while it is enabled.
 */
#include "platform/render/camera.h"

#include "platform/core/game_object.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"

namespace wexo::platform {

Camera::Camera() = default;
Camera::~Camera() = default;
void Camera::OnEnable() { RenderSystem::Get().Register(this); }
void Camera::OnDisable() { RenderSystem::Get().Unregister(this); }
Camera* Camera::main() { return RenderSystem::Get().mainCamera(); }

Vec2 Camera::screenSize() const {
    if (drawsOffScreen()) return {static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    Renderer* r = Renderer::current();
    return r ? Vec2{static_cast<float>(r->width()), static_cast<float>(r->height())} : Vec2{1280, 720};
}

// The lower limit keeps a zero or negative size from dividing by zero. A height of 720 with size 5
// gives 72.
float Camera::PixelsPerUnit() const {
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return screenSize().y / (2 * size);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 s = screenSize();
    float ppu = PixelsPerUnit();
    Vec2 c = gameObject()->position();
    // Subtracts y because screen y grows downwards. At 1280 × 720, 72 pixels per unit and centre
    // (0, 0), pixel (640, 0) is world (0, 5).
    return {c.x + (screen.x - s.x / 2) / ppu, c.y - (screen.y - s.y / 2) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    Vec2 s = screenSize();
    float ppu = PixelsPerUnit();
    Vec2 c = gameObject()->position();
    return {s.x / 2 + (world.x - c.x) * ppu, s.y / 2 - (world.y - c.y) * ppu};
}

}  // namespace wexo::platform

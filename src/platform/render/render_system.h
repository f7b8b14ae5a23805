#pragma once
// What a frame draws: first every off-screen camera into its picture (the sprites under its culling
// root), then the world through the main camera (every other sprite), then screen layers (interface
// canvases, the fader) in their sorting order. World layers (interface placed in the world, such as an
// enemy's health bar) are drawn by the camera that sees their object, over that camera's sprites.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace wexo::platform {

class Renderer;
class Camera;
class SpriteRenderer;
class GameObject;

class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int sortingOrder() const = 0;
    virtual void DrawLayer(Renderer& renderer) = 0;
};

class WorldLayer {
public:
    virtual ~WorldLayer() = default;
    virtual const GameObject* layerObject() const = 0;
    virtual void DrawInWorld(Renderer& renderer, const Camera& camera) = 0;
};

class RenderSystem {
public:
    static RenderSystem& Get();
    void Register(ScreenLayer* layer);
    void Unregister(ScreenLayer* layer);
    void Register(SpriteRenderer* sprite);
    void Unregister(SpriteRenderer* sprite);
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(WorldLayer* layer);
    void Unregister(WorldLayer* layer);
    // The enabled on-screen camera with the highest depth.
    Camera* mainCamera() const;
    const std::vector<ScreenLayer*>& layers() const { return layers_; }

    Color clearColor = Color::Black();
    // Draws one frame with the renderer (off-screen cameras, world, then layers); does not present.
    void DrawFrame(Renderer& renderer);
    // Draws an off-screen camera's picture now and reads it back (an empty image for other cameras).
    Image RenderCamera(Renderer& renderer, Camera& camera);

private:
    void DrawOffScreen(Renderer& renderer, Camera& camera);
    std::vector<ScreenLayer*> layers_;
    std::vector<WorldLayer*> worldLayers_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Camera*> cameras_;
};

}  // namespace wexo::platform

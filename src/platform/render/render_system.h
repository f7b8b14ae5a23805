#pragma once
// What a frame draws: the world through the main camera (sprite renderers), then screen layers
// (interface canvases, the fader) in their sorting order.
#include <vector>

#include "platform/core/math.h"

namespace wexo::platform {

class Renderer;
class Camera;
class SpriteRenderer;

class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int sortingOrder() const = 0;
    virtual void DrawLayer(Renderer& renderer) = 0;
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
    Camera* mainCamera() const;
    const std::vector<ScreenLayer*>& layers() const { return layers_; }

    Color clearColor = Color::Black();
    // Draws one frame with the renderer (world, then layers); does not present.
    void DrawFrame(Renderer& renderer);

private:
    std::vector<ScreenLayer*> layers_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Camera*> cameras_;
};

}  // namespace wexo::platform

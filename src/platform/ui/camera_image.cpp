/*
 * Looks the camera up on each draw and paints its render target over the object's screen
 * rectangle; a missing camera or target draws nothing.
 */
#include "platform/ui/camera_image.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace wexo::platform::ui {

void CameraImage::DrawUi(const DrawContext& ctx) {
    Camera* cam = camera.get();
    RenderTarget* picture = cam ? cam->target() : nullptr;
    if (!picture) return;
    ctx.renderer.DrawRenderTarget(*picture, rectTransform()->screenRect(), DrawColor(ctx));
}

}  // namespace wexo::platform::ui

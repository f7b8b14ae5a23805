#pragma once
// A canvas: the root of an interface tree, drawn in screen space over the world. It scales from the
// reference resolution (1920x1080) by the log-average of the width and height ratios, so a screen looks the
// same at 1280x720, 1920x1080 or in a resized window. Children draw in hierarchy order (later on top);
// canvases draw and take the pointer by sortingOrder (higher on top), then by the order they were enabled.
//
// A world-space canvas (renderMode WorldSpace) is instead placed in the world at its object, its pivot on the
// object's position, `worldUnitsPerCanvasUnit` world units to a canvas unit (times the object's scale, mirroring
// ignored), and drawn by the camera that sees it over the sprites: an enemy's health bar. It takes no pointer
// events. Set the mode before the canvas is first enabled.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/render_system.h"
#include "platform/ui/rect_transform.h"

namespace wexo::platform {
class Camera;
class Renderer;
}

namespace wexo::platform::ui {

// Something an interface object draws: images, labels, carets.
struct DrawContext {
    Renderer& renderer;
    float alpha = 1;        // canvas group alpha of the object
    float scaleFactor = 1;  // screen pixels per canvas unit at the canvas root
};

class IUiDrawable {
public:
    virtual ~IUiDrawable() = default;
    virtual void DrawUi(const DrawContext& ctx) = 0;
    // Drawn after the object's children (carets over their text).
    virtual void DrawUiAfterChildren(const DrawContext& ctx) {}
};

// Clips its children (drawing and pointer hits) to its own rectangle: scroll view viewports.
class RectMask2D : public Component {};

class Canvas : public Behaviour, public ScreenLayer, public WorldLayer {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float worldUnitsPerCanvasUnit = 0.01f;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height, 0.5 both equally (log-average)
    // The fewest canvas units the layout needs each way; on screens of another shape (ultra-wide, 4:3)
    // the scale shrinks until both fit. Zero: no limit.
    Vec2 minimumCanvasSize{0, 0};
    int sorting = 0;

    int sortingOrder() const override { return sorting; }
    void DrawLayer(Renderer& renderer) override;
    const GameObject* layerObject() const override { return gameObject(); }
    void DrawInWorld(Renderer& renderer, const Camera& camera) override;
    // Lays a world-space canvas out as `camera` sees it.
    void UpdateLayoutInWorld(const Camera& camera);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Screen pixels per canvas unit, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
    // ScaleFor, lowered where needed so the canvas is at least `minimum` (a zero part sets no limit).
    static float ScaleFor(Vec2 screen, Vec2 reference, float match, Vec2 minimum);
    // Lays out the whole tree for a screen of this size (pixels).
    void UpdateLayout(int screenWidth, int screenHeight);
    void UpdateLayout();  // for the current renderer's size
    Vec2 canvasSize() const { return canvasSize_; }

    // Every enabled root canvas, topmost first.
    static std::vector<Canvas*> CanvasesTopFirst();
    // The root canvas an object belongs to (null when none is enabled above it).
    static Canvas* Of(const GameObject* go);

    // The screen size used when no renderer exists (unit tests without a picture).
    static void SetFallbackScreenSize(int width, int height);
    static Vec2 ScreenSize();

private:
    bool registered_ = false;
    bool registeredInWorld_ = false;
    float scaleFactor_ = 1;
    Vec2 canvasSize_{1920, 1080};
};

}  // namespace wexo::platform::ui

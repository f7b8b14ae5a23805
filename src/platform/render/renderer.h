#pragma once
// Drawing in screen pixels (origin top-left, y down) on an SDL renderer: a window's, or a software
// renderer drawing into a surface when there is no display. Both give the same pictures.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace wexo::platform {

class RenderTarget;

// How a drawn picture meets what is below it: alpha blending, or light added on top (flashes).
enum class BlendMode { Blend, Add };

class Renderer {
public:
    ~Renderer();
    // A renderer without a window: software drawing into a surface of this size.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
    // A resizable window with its own renderer (falls back to software when no accelerated one exists).
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width, int height);
    // The renderer that draws the current frame (set by the backend that made it).
    static Renderer* current();

    bool headless() const { return window_ == nullptr; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // Output size in pixels (of the render target while one is set).
    int width() const;
    int height() const;
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // The smallest size the player can drag the window to (no effect without a window).
    void SetMinimumWindowSize(int width, int height);
    // Refresh rate of the window's display in frames a second, or 0 when unknown (no window).
    int DisplayRefreshRate() const;

    void Clear(Color color);
    void FillRect(const Rect& r, Color color);
    void DrawRectOutline(const Rect& r, Color color, float thickness = 1);
    void FillRoundedRect(const Rect& r, float radius, Color color);
    void FillCircle(Vec2 center, float radius, Color color);
    void DrawLine(Vec2 a, Vec2 b, Color color);
    // Draws the sprite's rectangle stretched over `dst`, turned by `angleDegrees` (clockwise on screen)
    // about `pivot` (pixels relative to dst's corner), tinted.
    void DrawSprite(const Sprite& sprite, const Rect& dst, float angleDegrees, Vec2 pivot, bool flipX, bool flipY,
                    Color tint);
    void DrawSprite(const Sprite& sprite, const Rect& dst, Color tint = Color::White()) {
        DrawSprite(sprite, dst, 0, {dst.w / 2, dst.h / 2}, false, false, tint);
    }
    // Part of a texture (src in texture pixels) into dst.
    void DrawTexture(Texture& texture, const Rect& src, const Rect& dst, Color tint, float angleDegrees = 0,
                     Vec2 pivot = {}, bool flipX = false, bool flipY = false, BlendMode blend = BlendMode::Blend);
    // An off-screen picture (a camera's) stretched over dst.
    void DrawRenderTarget(RenderTarget& target, const Rect& dst, Color tint = Color::White());
    // A sprite drawn with "filled" images: only the fraction `fill` (0..1) from the left is shown.
    void DrawSpriteFilledHorizontal(const Sprite& sprite, const Rect& dst, float fill, Color tint);
    void DrawSpriteFilledRadial(const Sprite& sprite, const Rect& dst, float fill, Color tint);

    // Clipping (scroll views): nested clips intersect.
    void PushClip(const Rect& r);
    void PopClip();

    // Off-screen pictures: draw into a target, then read it back.
    std::unique_ptr<RenderTarget> CreateRenderTarget(int width, int height);
    void SetTarget(RenderTarget* target);
    // Draws into a new transparent picture of that size and reads it back with straight (not premultiplied)
    // alpha; this renderer's target and clipping are as before afterwards. Empty when no target can be made.
    Image DrawOffscreen(int width, int height, const std::function<void(Renderer&)>& draw);
    // The same on the current renderer, or on a private software renderer when there is none (tools, tests).
    static Image DrawPicture(int width, int height, const std::function<void(Renderer&)>& draw);

    // What the frame shows so far (read before Present).
    Image ReadPixels();
    void Present();

private:
    Renderer() = default;
    void ApplyClip();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t serial_ = 0;
    SDL_Surface* surface_ = nullptr;  // headless back buffer
    RenderTarget* target_ = nullptr;
    std::vector<Rect> clips_;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size before full screen
};

class RenderTarget {
public:
    ~RenderTarget();
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Texture* sdl() const { return texture_; }

private:
    friend class Renderer;
    RenderTarget() = default;
    uint64_t owner_ = 0;  // the renderer's serial: a target dies with its renderer
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace wexo::platform

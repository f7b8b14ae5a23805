/*
 * Draws shapes, textures, sprites and text-free pictures through an SDL renderer that sits on a
 * window or on a memory surface. The factories create the SDL objects, register the renderer with
 * Texture under a serial and make it the current one. Drawing goes to the bound target, or to the
 * window or surface when none is bound, within the top rectangle of the clip stack. Blending is
 * the resting state for plain shapes, so code that switches it off has to switch it back on.
 * DrawOffscreen borrows the renderer for a separate picture and then restores its target and clip.
 */
#include "platform/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/services/log.h"

namespace wexo::platform {
namespace {
// Not an owner: it points to the renderer created last, and the destructor clears it when that
// renderer goes.
Renderer* gCurrent = nullptr;

// Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 becomes 128, and 1 stays at
// 255.
uint8_t To8(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// Rounds outwards, so pixels that are only partly covered stay inside: x 1.2 with width 2 ends at
// 3.2 and becomes x 1 with width 3.
SDL_Rect ToSdl(const Rect& r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
            static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
}

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogErrorF("Could not start video: {}", SDL_GetError());
        return false;
    }
    return true;
}
}  // namespace

Renderer* Renderer::current() { return gCurrent; }

// Texture has to forget the serial before SDL frees the renderer along with its textures; a
// RenderTarget that lives longer then sees that its owner is gone. The surface and the window go
// last because the renderer draws on them.
Renderer::~Renderer() {
    if (gCurrent == this) gCurrent = nullptr;
    Texture::ForgetRenderer(serial_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// A software renderer on a memory surface needs no window, so video is not started here. When a
// step fails, the half-built object frees what it already has and the current renderer stays as it
// was.
std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        LogErrorF("Could not make the headless frame: {}", SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        LogErrorF("Could not make the software renderer: {}", SDL_GetError());
        return nullptr;
    }
    // FillRect and DrawLine count on this mode being set between calls.
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->serial_ = Texture::RegisterRenderer(r->renderer_);
    gCurrent = r.get();
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height) {
    if (!EnsureVideo()) return nullptr;
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        LogErrorF("Could not open a window: {}", SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the window falls back to software drawing, and this request
    // does not ask for vsync.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        LogErrorF("Could not make a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->serial_ = Texture::RegisterRenderer(r->renderer_);
    gCurrent = r.get();
    return r;
}

// Follows the bound target, so drawing code can lay itself out the same way off screen. Otherwise
// it is the output size in pixels, which can exceed the window size on a high-density display.
int Renderer::width() const {
    if (target_) return target_->width();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::height() const {
    if (target_) return target_->height();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::ToggleFullscreen() {
    if (!window_) return;
    bool leaving = IsFullscreen();
    // The size must be read before the switch, since afterwards the window reports the full-screen
    // size.
    if (!leaving) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        LogWarningF("Could not switch full screen: {}", SDL_GetError());
        return;
    }
    // Without a window manager to hand the old size back (or when it is slow to), the window and the
    // renderer's idea of it stay at the full-screen size; asking for the windowed size again brings the
    // window, the drawing size and so the layout back together.
    if (leaving && windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

bool Renderer::IsFullscreen() const {
    // The desktop full-screen value consists of several bits, one of them shared with exclusive
    // full screen, so all of them are compared.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Renderer::SetMinimumWindowSize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowMinimumSize(window_, width, height);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Only a side that is too small grows: a window of 800 by 300 with a minimum of 640 by 480
    // becomes 800 by 480.
    if (w < width || h < height) SDL_SetWindowSize(window_, std::max(w, width), std::max(h, height));
}

// Zero means the rate is not known: there is no window, the display query failed, or SDL itself
// reports none.
int Renderer::DisplayRefreshRate() const {
    if (!window_) return 0;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Renderer::Clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
    SDL_RenderClear(renderer_);
}

void Renderer::FillRect(const Rect& r, Color c) {
    if (c.a <= 0) return;
    // Opaque fills need no blending; the software renderer is several times faster without it.
    const bool opaque = To8(c.a) == 255;
    // The test is on the rounded byte, so an alpha of 0.999 already counts as opaque. Blending is
    // switched on again below for the next shape.
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &fr);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The side strips start below the top strip and end above the bottom one, so a translucent colour
// is not laid twice on the corners. A rectangle 50 high with t 2 gets sides 46 high.
void Renderer::DrawRectOutline(const Rect& r, Color c, float t) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

namespace {
// A white quarter disc of radius r with anti-aliased edge, its centre at the texture's bottom-right corner:
// the top-left corner of a rounded rectangle. Cached per radius; the other corners are its mirror images.
Texture& CornerTexture(int radius) {
    // Entries are never removed, so the returned reference stays valid. The cache is shared by all
    // renderers; DrawTexture asks the texture for the SDL copy that fits its own. The radius is at
    // least 1, as FillRoundedRect handles smaller ones itself.
    static std::map<int, std::shared_ptr<Texture>> cache;
    auto& slot = cache[radius];
    if (!slot) {
        Image img;
        img.width = img.height = radius;
        img.rgba.assign(static_cast<size_t>(radius) * radius * 4, 255);
        // Each pixel is tested at 4 by 4 points, and the share inside the disc becomes its alpha:
        // 8 of 16 points give 255 * 8 / 16 = 127.
        const int kSamples = 4;
        for (int y = 0; y < radius; ++y)
            for (int x = 0; x < radius; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Measured from the disc's centre at the bottom-right corner, so both
                        // values are negative throughout.
                        float px = x + (sx + 0.5f) / kSamples - radius, py = y + (sy + 0.5f) / kSamples - radius;
                        inside += px * px + py * py <= static_cast<float>(radius) * radius;
                    }
                // Only alpha changes; the colour stays white so that the tint alone decides it.
                img.rgba[(static_cast<size_t>(y) * radius + x) * 4 + 3] =
                    static_cast<uint8_t>(255 * inside / (kSamples * kSamples));
            }
        slot = Texture::FromImage(img);
    }
    return *slot;
}
}  // namespace

void Renderer::FillRoundedRect(const Rect& rect, float radius, Color c) {
    if (c.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
    // Whole pixels, so the pieces meet exactly: nothing drawn twice (no lines in translucent shapes).
    const float x0 = std::round(rect.x), y0 = std::round(rect.y);
    // The edges are rounded, not the width: x 10.4 with width 20.3 runs from 10 to 31 and is 21
    // wide. Neighbours that share an edge therefore still share it after rounding.
    const Rect r{x0, y0, std::round(rect.x + rect.w) - x0, std::round(rect.y + rect.h) - y0};
    // At most half the shorter side, so opposite corners do not overlap: a 60 by 21 box with
    // radius 30 gets 10.
    const float rad = std::floor(std::max(0.0f, std::min(std::round(radius), std::min(r.w, r.h) / 2)));
    if (rad < 1) return FillRect(r, c);
    // The body as three plain rectangles, the corners as one cached anti-aliased quarter disc.
    FillRect({r.x, r.y + rad, r.w, r.h - 2 * rad}, c);
    FillRect({r.x + rad, r.y, r.w - 2 * rad, rad}, c);
    FillRect({r.x + rad, r.y + r.h - rad, r.w - 2 * rad, rad}, c);
    Texture& corner = CornerTexture(static_cast<int>(rad));
    const Rect src{0, 0, rad, rad};
    DrawTexture(corner, src, {r.x, r.y, rad, rad}, c);
    DrawTexture(corner, src, {r.x + r.w - rad, r.y, rad, rad}, c, 0, {}, true, false);
    DrawTexture(corner, src, {r.x, r.y + r.h - rad, rad, rad}, c, 0, {}, false, true);
    DrawTexture(corner, src, {r.x + r.w - rad, r.y + r.h - rad, rad, rad}, c, 0, {}, true, true);
}

// A square whose radius is half its side has only corners left. It snaps to whole pixels like any
// rounded rectangle: centre 10.3 with radius 5 covers 5 to 15.
void Renderer::FillCircle(Vec2 center, float radius, Color c) {
    FillRoundedRect({center.x - radius, center.y - radius, radius * 2, radius * 2}, radius, c);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, Color c) {
    SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void Renderer::DrawTexture(Texture& texture, const Rect& src, const Rect& dst, Color tint, float angleDegrees,
                           Vec2 pivot, bool flipX, bool flipY, BlendMode blend) {
    // The texture supplies its SDL copy for this renderer, since an SDL texture belongs to the
    // renderer that made it.
    SDL_Texture* t = texture.GetFor(renderer_);
    if (!t || tint.a <= 0 || dst.w == 0 || dst.h == 0) return;
    // Tint and blend mode stick to the SDL texture, so they are set on each draw; otherwise the
    // previous user's values would show.
    SDL_SetTextureColorMod(t, To8(tint.r), To8(tint.g), To8(tint.b));
    SDL_SetTextureAlphaMod(t, To8(tint.a));
    // Copying without blending is allowed only if neither the picture nor the tint lets anything
    // through; Add takes precedence over both.
    SDL_SetTextureBlendMode(t, blend == BlendMode::Add                         ? SDL_BLENDMODE_ADD
                               : texture.opaque() && To8(tint.a) == 255 ? SDL_BLENDMODE_NONE
                                                                        : SDL_BLENDMODE_BLEND);
    // The source is cut to whole texture pixels, while the destination keeps its fractions.
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // The pivot counts from the top-left corner of dst and is the point that a turn leaves in
    // place.
    SDL_FPoint p{pivot.x, pivot.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angleDegrees == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, t, &s, &d);
    else
        SDL_RenderCopyExF(renderer_, t, &s, &d, angleDegrees, &p, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawRenderTarget(RenderTarget& target, const Rect& dst, Color tint) {
    // A target made by another renderer is passed over without a message, because its texture
    // means nothing to this one.
    if (!target.texture_ || target.owner_ != serial_ || tint.a <= 0) return;
    SDL_SetTextureColorMod(target.texture_, To8(tint.r), To8(tint.g), To8(tint.b));
    SDL_SetTextureAlphaMod(target.texture_, To8(tint.a));
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, target.texture_, nullptr, &d);
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& dst, float angleDegrees, Vec2 pivot, bool flipX,
                          bool flipY, Color tint) {
    if (!sprite.texture) return;
    DrawTexture(*sprite.texture, sprite.rect, dst, tint, angleDegrees, pivot, flipX, flipY);
}

// Source and destination shrink by the same share from the left, so the picture is uncovered, not
// squeezed: at fill 0.25 a sprite 40 wide shows its first 10 columns on a quarter of dst.
void Renderer::DrawSpriteFilledHorizontal(const Sprite& sprite, const Rect& dst, float fill, Color tint) {
    fill = Clamp01(fill);
    if (!sprite.texture || fill <= 0) return;
    Rect src = sprite.rect;
    src.w *= fill;
    DrawTexture(*sprite.texture, src, {dst.x, dst.y, dst.w * fill, dst.h}, tint);
}

void Renderer::DrawSpriteFilledRadial(const Sprite& sprite, const Rect& dst, float fill, Color tint) {
    fill = Clamp01(fill);
    SDL_Texture* t = sprite.texture ? sprite.texture->GetFor(renderer_) : nullptr;
    if (!t || fill <= 0) return;
    // A fan from the centre, clockwise from the top, with texture coordinates of the sprite's rectangle.
    float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
    // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so the tint travels in
    // the vertices.
    SDL_Color col{To8(tint.r), To8(tint.g), To8(tint.b), To8(tint.a)};
    auto vertexAt = [&](float u, float v) {
        SDL_Vertex vx;
        vx.position = {dst.x + u * dst.w, dst.y + v * dst.h};
        vx.color = col;
        vx.tex_coord = {(sprite.rect.x + u * sprite.rect.w) / tw, (sprite.rect.y + v * sprite.rect.h) / th};
        return vx;
    };
    std::vector<SDL_Vertex> verts{vertexAt(0.5f, 0.5f)};
    const int segments = 48;
    // A full circle has 48 steps of 7.5 degrees. A fill of 0.3 needs 14.4 and gets 15 slightly
    // narrower ones, so the last point falls exactly on the fill angle.
    int steps = std::max(1, static_cast<int>(std::ceil(segments * fill)));
    for (int i = 0; i <= steps; ++i) {
        float a = (fill * i / steps) * 2 * 3.14159265f;
        float dx = std::sin(a), dy = -std::cos(a);
        // Dividing by the larger component pushes the point from the circle out to the edge of the
        // rectangle: at 45 degrees both are about 0.707, which gives u 1 and v 0, the top-right
        // corner.
        float m = std::max(std::fabs(dx), std::fabs(dy));
        verts.push_back(vertexAt(0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m));
    }
    std::vector<int> idx;
    // Each triangle joins the centre, vertex 0, with two neighbouring edge points, so there is one
    // triangle per step.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, t, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

// A new clip is cut down to the one below it, so nested areas can only get smaller: 80 to 150
// inside 0 to 100 leaves 80 to 100. Areas that do not meet give a size of zero. Each push needs
// its own PopClip.
void Renderer::PushClip(const Rect& r) {
    Rect c = r;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(o.x, c.x), y0 = std::max(o.y, c.y);
        float x1 = std::min(o.x + o.w, c.x + c.w), y1 = std::min(o.y + o.h, c.y + c.h);
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(c);
    ApplyClip();
}

// Popping an empty stack does no harm; it just leaves clipping off.
void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = ToSdl(clips_.back());
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // an empty clip must hide everything, not nothing
    SDL_RenderSetClipRect(renderer_, &r);
}

// The caller owns the target, or gets null on failure. The serial ties it to this renderer for
// DrawRenderTarget and for its own destructor.
std::unique_ptr<RenderTarget> Renderer::CreateRenderTarget(int width, int height) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t->texture_) {
        LogErrorF("Could not make an off-screen picture: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t->texture_, SDL_BLENDMODE_BLEND);
    t->owner_ = serial_;
    t->width_ = width;
    t->height_ = height;
    return t;
}

// The target is only borrowed and must stay alive while it is bound. The clip is not applied again
// here, so DrawOffscreen does that itself after each switch.
void Renderer::SetTarget(RenderTarget* target) {
    target_ = target;
    SDL_SetRenderTarget(renderer_, target ? target->texture_ : nullptr);
}

Image Renderer::DrawOffscreen(int width, int height, const std::function<void(Renderer&)>& draw) {
    auto target = CreateRenderTarget(width, height);
    if (!target) return {};
    RenderTarget* previousTarget = target_;
    std::vector<Rect> previousClips;
    // Setting the clips aside lets the drawing start unclipped, whatever the caller was in the
    // middle of.
    previousClips.swap(clips_);
    SetTarget(target.get());
    ApplyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Clear(Color::Clear());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    draw(*this);
    // The pixels have to be read while the target is still bound, as ReadPixels takes both its
    // size and its content from there.
    Image image = ReadPixels();
    SetTarget(previousTarget);
    clips_.swap(previousClips);
    ApplyClip();
    // Blending onto transparent black leaves colours multiplied by their coverage; divide it out again.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        // White at half coverage is stored as 128 with alpha 128, and (128 * 255 + 64) / 128
        // brings it back to 255. Alpha 0 has no colour to recover and would divide by zero; 255
        // needs no change.
        uint8_t a = image.rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t k = 0; k < 3; ++k)
            image.rgba[i + k] = static_cast<uint8_t>(std::min(255, (image.rgba[i + k] * 255 + a / 2) / a));
    }
    return image;
}

Image Renderer::DrawPicture(int width, int height, const std::function<void(Renderer&)>& draw) {
    // A current renderer is reused, with its target and clip restored afterwards.
    if (Renderer* r = current()) return r->DrawOffscreen(width, height, draw);
    // A private software renderer that does not become the current one.
    auto own = CreateHeadless(1, 1);
    // CreateHeadless has made the new renderer current, so this is undone; there was none before.
    // Its 1 by 1 surface is enough because the drawing goes to a target of the full size.
    gCurrent = nullptr;
    if (!own) return {};
    return own->DrawOffscreen(width, height, draw);
}

Image Renderer::ReadPixels() {
    Image img;
    img.width = width();
    img.height = height();
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    // If the read fails, the message is logged and the image still comes back at its full size, so
    // a caller cannot tell from the size.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0)
        LogErrorF("Could not read the frame back: {}", SDL_GetError());
    return img;
}

void Renderer::Present() { SDL_RenderPresent(renderer_); }

// Destroying an SDL renderer also frees its textures, so the texture is released here only while
// its owner is still registered.
RenderTarget::~RenderTarget() {
    if (texture_ && Texture::RendererAlive(owner_)) SDL_DestroyTexture(texture_);
}

}  // namespace wexo::platform

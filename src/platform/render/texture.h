#pragma once
// A picture in memory (RGBA, 8 bits a channel) that renderers upload on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace wexo::platform {

// Plain RGBA pixels, row-major, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    bool empty() const { return width <= 0 || height <= 0; }
};

class Texture {
public:
    ~Texture();
    static std::shared_ptr<Texture> FromImage(const Image& image);
    // Takes ownership of the surface (converted to RGBA32).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    static std::shared_ptr<Texture> LoadPng(const std::string& file);

    int width() const;
    int height() const;
    Color GetPixel(int x, int y) const;
    Image ToImage() const;
    SDL_Surface* surface() const { return surface_; }
    // The GPU copy for a renderer, made on first use.
    SDL_Texture* GetFor(SDL_Renderer* renderer);
    // Whether every pixel is fully opaque (known once the texture has been uploaded).
    bool opaque() const { return opaque_; }
    // Drops the GPU copy.
    void ReleaseGpu();
    // The same picture in white, keeping its alpha: tinted, it draws outlines and flashes. Made once.
    const std::shared_ptr<Texture>& Silhouette();
    // Renderers number themselves; a copy made by a renderer that no longer lives is gone with it.
    static uint64_t RegisterRenderer(SDL_Renderer* renderer);
    static void ForgetRenderer(uint64_t serial);
    static bool RendererAlive(uint64_t serial);

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    uint64_t gpuOwner_ = 0;  // serial number of the renderer that made gpu_
    bool opaque_ = false;
    std::shared_ptr<Texture> silhouette_;
};

// A rectangle of a texture, with a pivot (0..1, y up from the bottom) and its size in world units.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels within the texture, y down from the top
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::string name;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, std::string name = {}, float ppu = 100);
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};
using SpritePtr = std::shared_ptr<Sprite>;

// PNG encode and decode.
bool SavePng(const Image& image, const std::string& file);
bool DecodePng(const std::vector<uint8_t>& bytes, Image& out);
std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace wexo::platform

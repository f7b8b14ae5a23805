/*
 * Holds pictures as RGBA32 surfaces in main memory and uploads a copy when a renderer asks for
 * one. FromImage and LoadPng both end in FromSurface, which guarantees the pixel format that the
 * byte-wise readers below rely on. GetFor keeps one uploaded copy, tagged with its renderer's
 * serial from RegisterRenderer; ForgetRenderer marks those copies as gone. The PNG functions pass
 * through a temporary Texture because SDL_image works on surfaces.
 */
#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>

#include "platform/services/log.h"

namespace wexo::platform {

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Four bytes a pixel: x 3, y 2 in a picture 10 wide starts at byte (2 * 10 + 3) * 4 = 92. The
    // cast widens y before multiplying, so large pictures don't overflow int.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color::Rgb(p[0], p[1], p[2], p[3]);
}

void Image::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    // Clamps, then rounds to nearest by adding a half: 0.5 becomes 128, and 1.0 stays 255.
    auto to8 = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    p[0] = to8(c.r), p[1] = to8(c.g), p[2] = to8(c.b), p[3] = to8(c.a);
}

Texture::~Texture() {
    ReleaseGpu();
    if (surface_) SDL_FreeSurface(surface_);
}

// Consumes the surface even when conversion fails, so callers must not touch or free it after the
// call.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* converted = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = converted;
    return t;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    if (image.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Copied row by row because a surface's pitch may be wider than width * 4, while Image rows
    // are packed.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &image.rgba[static_cast<size_t>(y) * image.width * 4],
                    static_cast<size_t>(image.width) * 4);
    return FromSurface(s);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        LogWarningF("Could not load picture {}: {}", file, IMG_GetError());
        return nullptr;
    }
    return FromSurface(s);
}

int Texture::width() const { return surface_ ? surface_->w : 0; }
int Texture::height() const { return surface_ ? surface_->h : 0; }

Color Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    // Pitch is in bytes and may include padding, so it can't be replaced by the width. RGBA32 puts
    // the bytes in the order R, G, B, A on any machine.
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Color::Rgb(p[0], p[1], p[2], p[3]);
}

Image Texture::ToImage() const {
    Image img;
    if (!surface_) return img;
    img.width = surface_->w;
    img.height = surface_->h;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * img.width * 4],
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, static_cast<size_t>(img.width) * 4);
    return img;
}

namespace {
// Live renderers by serial number. Serials are never reused, so a new renderer at a freed renderer's
// address never picks up the dead one's textures.
std::map<uint64_t, SDL_Renderer*> gRenderers;
// Incremented before use, so the first serial is 1 and 0 stays free to mean "no renderer".
uint64_t gNextSerial = 0;

uint64_t SerialOf(SDL_Renderer* r) {
    for (auto& [serial, live] : gRenderers)
        if (live == r) return serial;
    return 0;
}
}  // namespace

uint64_t Texture::RegisterRenderer(SDL_Renderer* renderer) {
    gRenderers[++gNextSerial] = renderer;
    return gNextSerial;
}

// Must accompany the destruction of the renderer: afterwards ReleaseGpu only drops its pointer to
// that renderer's copy instead of destroying it a second time.
void Texture::ForgetRenderer(uint64_t serial) { gRenderers.erase(serial); }
bool Texture::RendererAlive(uint64_t serial) { return gRenderers.count(serial) > 0; }

// Built from the pixels at the first call and then kept, so later changes to the surface don't
// reach it. The result is null when there is no surface.
const std::shared_ptr<Texture>& Texture::Silhouette() {
    if (!silhouette_ && surface_) {
        Image img = ToImage();
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
        silhouette_ = FromImage(img);
    }
    return silhouette_;
}

// Only one copy is kept, so alternating between two renderers uploads again at each switch.
SDL_Texture* Texture::GetFor(SDL_Renderer* renderer) {
    if (!surface_ || !renderer) return nullptr;
    uint64_t serial = SerialOf(renderer);
    // Serial 0 covers every unregistered renderer, so a match on it would not prove that the copy
    // belongs to this one.
    if (gpu_ && gpuOwner_ == serial && serial != 0) return gpu_;
    ReleaseGpu();
    // Assumed opaque until one alpha byte differs from 255. The break leaves just the inner loop;
    // the flag in the outer condition ends the scan.
    opaque_ = true;
    for (int y = 0; y < surface_->h && opaque_; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < surface_->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque_ = false;
                break;
            }
    }
    // ARGB8888 is the layout SDL's blitters are fastest with (the software renderer draws into it too).
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
        if (gpu_) SDL_UpdateTexture(gpu_, nullptr, argb->pixels, argb->pitch);
        SDL_FreeSurface(argb);
    }
    // Reached when either the conversion or the texture creation failed; SDL then chooses a format
    // itself.
    if (!gpu_) gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
    // Set after both ways of creating the copy, so transparency blends the same whichever one was
    // taken.
    if (gpu_) SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    gpuOwner_ = serial;
    return gpu_;
}

void Texture::ReleaseGpu() {
    // A renderer destroys its textures with it; only a live one's copy may be destroyed here.
    if (gpu_ && gRenderers.count(gpuOwner_)) SDL_DestroyTexture(gpu_);
    // Clearing both fields makes a second call harmless and forces the next GetFor to upload.
    gpu_ = nullptr;
    gpuOwner_ = 0;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> tex, std::string name, float ppu) {
    if (!tex) return nullptr;
    auto s = std::make_shared<Sprite>();
    // The size has to be read before the texture pointer is moved away on the next line. The
    // sprite covers the whole texture: 200 pixels at 100 per unit are 2 world units.
    s->rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    s->texture = std::move(tex);
    s->name = std::move(name);
    s->pixelsPerUnit = ppu;
    return s;
}

bool SavePng(const Image& image, const std::string& file) {
    auto tex = Texture::FromImage(image);
    if (!tex) return false;
    if (IMG_SavePNG(tex->surface(), file.c_str()) != 0) {
        LogErrorF("Could not write {}: {}", file, IMG_GetError());
        return false;
    }
    return true;
}

// Writes to `out` only on success, so a failed decode leaves the caller's image as it was.
bool DecodePng(const std::vector<uint8_t>& bytes, Image& out) {
    if (bytes.empty()) return false;
    // Reads the caller's bytes in place. It is closed straight after decoding, before the result
    // is checked, so both outcomes release it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!s) return false;
    auto tex = Texture::FromSurface(s);
    if (!tex) return false;
    out = tex->ToImage();
    return true;
}

// An empty result means failure, including an empty image.
std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    auto tex = Texture::FromImage(image);
    if (!tex) return out;
    // SDL_image writes PNG only to an RWops; grow a memory buffer through a custom RWops.
    struct Sink {
        std::vector<uint8_t>* buf;
    } sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    // Points at a local variable, which is fine only because the stream is closed before this
    // function returns.
    rw->hidden.unknown.data1 = &sink;
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        auto* s = static_cast<Sink*>(ctx->hidden.unknown.data1);
        const auto* b = static_cast<const uint8_t*>(p);
        s->buf->insert(s->buf->end(), b, b + size * num);
        // SDL expects the number of objects written, not bytes.
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The sink can only append, so seeking and size queries report failure and reads give nothing.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The final 1 makes SDL_image close the stream, which runs the close callback and frees it.
    // Partial output is discarded on failure.
    if (IMG_SavePNG_RW(tex->surface(), rw, 1) != 0) out.clear();
    return out;
}

}  // namespace wexo::platform

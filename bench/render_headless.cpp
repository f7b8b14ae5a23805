// Cost of the drawing primitives on the headless (software) renderer at 1280x720.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/render/renderer.h"

using namespace wexo::platform;

namespace {

std::shared_ptr<Sprite> MakeSprite(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    // The cast comes first so the whole product is computed in size_t. A 1280x720 sprite takes
    // 1280 * 720 * 4 = 3,686,400 bytes.
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    // Alpha is byte 3 of each 4-byte pixel, so steps of 8 reach bytes 3, 11, 19, the alphas of
    // pixels 0, 2, 4. The pixels between keep alpha 200, so none is fully opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 8) img.rgba[i] = 90;  // half the pixels see-through
    return Sprite::Create(Texture::FromImage(img));
}

// One renderer, created on the first call, serves all the benchmarks here, so each draws over what
// earlier ones left.
Renderer& Headless() {
    static auto r = Renderer::CreateHeadless(1280, 720);
    return *r;
}

void BM_ClearFrame(benchmark::State& s) {
    for (auto _ : s) Headless().Clear(Color::Black());
}
BENCHMARK(BM_ClearFrame);

void BM_FullScreenTranslucentRect(benchmark::State& s) {
    for (auto _ : s) Headless().FillRect({0, 0, 1280, 720}, Color{0, 0, 0, 0.5f});
}
BENCHMARK(BM_FullScreenTranslucentRect);

void BM_FullScreenRoundedRect(benchmark::State& s) {
    for (auto _ : s) Headless().FillRoundedRect({0, 0, 1280, 720}, 40, Color{0.2f, 0.3f, 0.5f, 1});
}
BENCHMARK(BM_FullScreenRoundedRect);

void BM_SpriteUnscaled(benchmark::State& s) {
    auto sp = MakeSprite(1280, 720);
    for (auto _ : s) Headless().DrawSprite(*sp, {0, 0, 1280, 720});
}
BENCHMARK(BM_SpriteUnscaled);

void BM_SpriteScaledUp(benchmark::State& s) {
    // Half the target size on each side, so one source pixel covers 2x2 on screen.
    auto sp = MakeSprite(640, 360);
    for (auto _ : s) Headless().DrawSprite(*sp, {0, 0, 1280, 720});
}
BENCHMARK(BM_SpriteScaledUp);

void BM_SpriteTinted(benchmark::State& s) {
    auto sp = MakeSprite(1280, 720);
    for (auto _ : s) Headless().DrawSprite(*sp, {0, 0, 1280, 720}, Color{1, 0.5f, 0.5f, 0.8f});
}
BENCHMARK(BM_SpriteTinted);

void BM_IconsScaledDown(benchmark::State& s) {
    auto sp = MakeSprite(128, 128);
    // One iteration is 60 draws, so the reported time is for all of them. Icons start 20 pixels
    // apart, from x = 0 to 59 * 20 = 1180, and overlap because each is 80 wide.
    for (auto _ : s)
        for (int i = 0; i < 60; ++i) Headless().DrawSprite(*sp, {static_cast<float>(i * 20 % 1200), 100, 80, 80});
}
BENCHMARK(BM_IconsScaledDown);

}  // namespace

// The art tab's pictures: the photograph of the canvas when a weapon is saved (a 256 x 256 picture of the
// arrangement on the screen's renderer) and the redraw of a stored arrangement of 10 icons, as every
// imported weapon gets its picture. Goal: well under a frame (16.7 ms) each.
//   BM_CaptureArtCanvas   ItemSpriteCreator::TakeNewItemSpriteScreenshot of a weapon with 3 icons
//   BM_RedrawTenIcons     CreateArtwork of an arrangement of 10 turned, scaled and mirrored icons
#include <benchmark/benchmark.h>

#include <filesystem>

#include "itemcreator/custom_artwork.h"
#include "itemcreator/custom_weapon.h"
#include "itemcreator/item_creator_manager.h"
#include "itemcreator/item_sprite_creator.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/services/log.h"

namespace {

using namespace wexo;
using namespace wexo::itemcreator;

struct Setup {
    Setup() {
        platform::SetLogQuiet(true);
        platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets"});
        renderer = platform::Renderer::CreateHeadless(1920, 1080);
    }
    std::unique_ptr<platform::Renderer> renderer;
};

Setup& Once() {
    static Setup s;
    return s;
}

std::shared_ptr<CustomWeapon> WeaponWith(int icons) {
    auto cw = CustomWeapon::CreateNewCustomWeapon(combat::WeaponType::MeleeSlash);
    const char* ids[] = {"Sword", "Fire", "Electricity", "Sun", "Shield", "Star", "Water", "Leaf", "Gear", "Crown"};
    cw->customSpriteDatas->clear();
    for (int i = 0; i < icons; ++i)
        cw->customSpriteDatas->push_back({.Scale = 1 + 0.2f * i, .xPos = -0.6f + 0.13f * i, .yPos = 0.5f - 0.1f * i,
                                          .rotation = 17.0f * i, .spriteItemId = ids[i % 10], .isFlipped = i % 2 == 1});
    CreateArtwork(*cw);  // icons loaded once, as the editor has them by the time it saves
    return cw;
}

void BM_CaptureArtCanvas(benchmark::State& state) {
    Once();
    platform::Engine engine;
    ItemCreatorManager::currentCustomWeapon = WeaponWith(3);
    ItemSpriteCreator creator;
    for (auto _ : state) {
        creator.TakeNewItemSpriteScreenshot();
        benchmark::DoNotOptimize(ItemCreatorManager::currentCustomWeapon->weapon->artwork);
    }
    ItemCreatorManager::currentCustomWeapon.reset();
}
BENCHMARK(BM_CaptureArtCanvas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RedrawTenIcons(benchmark::State& state) {
    Once();
    auto cw = WeaponWith(10);
    for (auto _ : state) benchmark::DoNotOptimize(CreateArtwork(*cw));
}
BENCHMARK(BM_RedrawTenIcons)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Encoding and decoding an item package of 20 custom weapons and 20 weapon effects, beside zlib's own gzip
// and a Base64 pass over the same UTF-16 bytes in the same run: the package layers should cost at most
// about half as much again as the compression itself.
//   BM_PackageEncode / BM_PackageDecode        forms -> JSON -> text, and text -> checked forms
//   BM_TextLayersEncode / BM_TextLayersDecode  JSON text <-> package text only (UTF-16LE, gzip, Base64)
//   BM_ZlibGzipBase64 / BM_ZlibGunzipBase64    the same bytes through zlib directly and Base64
//   BM_PackageImportRebuild                    the whole read of an import: forms, live records, pictures
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>

#include "itemcreator/custom_item_package.h"
#include "itemcreator/package_json.h"
#include "itemcreator/package_text.h"
#include "platform/assets/asset_store.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/utf16.h"
#include "platform/services/log.h"

namespace {

using namespace wexo;
using namespace wexo::itemcreator;

std::string Guid(int kind, int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-4abc-8def-%012x", 0x1000 + i, kind, 0x5000 + i);
    return buf;
}

// Twenty weapons of every type, each with a picture arrangement, a recipe and an effect; twenty effects.
const PackageForms& Forms() {
    static const PackageForms forms = [] {
        PackageForms p;
        for (int i = 0; i < 20; ++i) {
            auto cw = std::make_shared<CustomWeapon_SERIALIZEABLE>();
            cw->name = "CustomTemplateMelee";
            cw->GUID = Guid(1, i);
            cw->Name = "Weapon number " + std::to_string(i);
            cw->IsActivated = i % 2 == 0;
            cw->weapon = std::make_shared<Weapon_SERIALIZEABLE>();
            auto& w = *cw->weapon;
            w.name = cw->GUID;
            w.weaponType = i % 3 == 0 ? combat::WeaponType::Projectile : combat::WeaponType::MeleeSlash;
            w.description = "A weapon made for the benchmark, with a sentence of description.";
            w.artwork = std::make_shared<SerializeTexture>();
            w.prefab = i % 3 == 0 ? "Projectile" : "Slash";
            w.playerDamage = 3.5f + i, w.cooldown = 0.45f, w.moveSpeed = 2.5f, w.knockback = 10, w.launchVelocity = 14;
            w.secondsToLive = 1.2f, w.sizeMultiplier = 1.1f, w.radius = 2.2f;
            w.sfxOnCreate = "event:/Sound Effects/Weapons/Swing";
            w.sfxOnHit = "event:/Sound Effects/Weapons/Thud";
            w.weaponEffects = {Guid(2, i)};
            cw->craftItem = std::make_shared<crafting::CraftItem>();
            cw->craftItem->itemId = cw->GUID;
            cw->craftItem->fullName = cw->craftItem->shortName = cw->Name;
            cw->craftItem->isCustom = true;
            *cw->customSpriteDatas = {CustomSpriteData{3, 0, 0, 15, "Sword", false}, CustomSpriteData{1.4f, 0.45f, 0.45f, 0, "Sun", true}};
            *cw->combos = {{"Plasma", "Wood", cw->GUID}};
            p.serializedCustomWeapons.push_back(cw);

            auto e = std::make_shared<WeaponEffect_SERIALIZEABLE>();
            e->effectName = "Effect " + std::to_string(i);
            e->GUID = e->name = Guid(2, i);
            e->effectType = i % 4;
            e->spawnWeapon = "Spark";
            e->numberSpawned = 3;
            e->spreadType = 2;
            p.serializedWeaponEffects.push_back(e);
        }
        return p;
    }();
    return forms;
}

const std::string& Json() {
    static const std::string json = PackageFormsToJson(Forms());
    return json;
}
const std::vector<uint8_t>& Utf16() {
    static const std::vector<uint8_t> bytes = *platform::Utf16LeEncode(Json());
    return bytes;
}
const std::string& Text() {
    static const std::string text = Compress(Json());
    return text;
}

void Counters(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(Utf16().size()) * state.iterations());
    state.counters["json_bytes"] = static_cast<double>(Json().size());
    state.counters["text_chars"] = static_cast<double>(Text().size());
}

void BM_PackageEncode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Compress(PackageFormsToJson(Forms())));
    Counters(state);
}
BENCHMARK(BM_PackageEncode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PackageDecode(benchmark::State& state) {
    for (auto _ : state) {
        auto forms = PackageFormsFromJson(*Decompress(Text()));
        if (!forms) state.SkipWithError(forms.error().c_str());
        benchmark::DoNotOptimize(forms);
    }
    Counters(state);
}
BENCHMARK(BM_PackageDecode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TextLayersEncode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Compress(Json()));
    Counters(state);
}
BENCHMARK(BM_TextLayersEncode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TextLayersDecode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Decompress(Text()));
    Counters(state);
}
BENCHMARK(BM_TextLayersDecode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// zlib's own gzip at the same level, then Base64: what the package layers are measured against.
void BM_ZlibGzipBase64(benchmark::State& state) {
    const auto& in = Utf16();
    for (auto _ : state) {
        // A new buffer each time, as any encoder that hands out its result needs one.
        std::vector<uint8_t> out(compressBound(static_cast<uLong>(in.size())) + 64);
        z_stream zs{};
        deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        zs.next_in = const_cast<Bytef*>(in.data());
        zs.avail_in = static_cast<uInt>(in.size());
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        deflate(&zs, Z_FINISH);
        size_t n = zs.total_out;
        deflateEnd(&zs);
        benchmark::DoNotOptimize(platform::Base64Encode(std::span<const uint8_t>(out.data(), n)));
    }
    Counters(state);
}
BENCHMARK(BM_ZlibGzipBase64)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ZlibGunzipBase64(benchmark::State& state) {
    for (auto _ : state) {
        // The output size known beforehand, in a new buffer: the least any decoder has to do.
        std::vector<uint8_t> out(Utf16().size() + 64);
        auto gz = *platform::Base64Decode(Text());
        z_stream zs{};
        inflateInit2(&zs, 15 + 16);
        zs.next_in = gz.data();
        zs.avail_in = static_cast<uInt>(gz.size());
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        inflate(&zs, Z_FINISH);
        inflateEnd(&zs);
        benchmark::DoNotOptimize(out.data());
    }
    Counters(state);
}
BENCHMARK(BM_ZlibGunzipBase64)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PackageImportRebuild(benchmark::State& state) {
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({std::filesystem::path(WEXO_BUILD_DIR) / "assets"});
    for (auto _ : state) {
        auto p = CustomItemPackage::TryDeserializePackageFromString(*Decompress(Text()));
        if (!p) state.SkipWithError(p.error().c_str());
        benchmark::DoNotOptimize(p);
    }
    Counters(state);
}
BENCHMARK(BM_PackageImportRebuild)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

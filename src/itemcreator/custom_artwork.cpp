/*
 * Redraws a weapon's picture off screen from its list of placed icons. CreateArtwork reads the
 * layout asset on each call, resolves each entry to a sprite through the caller's lookup or the
 * active record, and paints the entries back to front into one square image that becomes the
 * sprite. An entry that cannot be drawn is skipped on its own, so the rest of the picture still
 * appears.
 */
#include "itemcreator/custom_artwork.h"

#include <algorithm>
#include <cmath>

#include "combat/record_json.h"
#include "itemcreator/custom_weapon.h"
#include "platform/assets/asset_store.h"
#include "platform/render/renderer.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::itemcreator {

namespace {
// Larger icons would only show a corner of themselves, and cost memory when turned.
constexpr float kMaxDrawnScale = 32;
}  // namespace

ArtCanvasLayout ArtCanvasLayout::Load() {
    ArtCanvasLayout l;
    auto j = platform::AssetStore::Get().LoadJson(kAssetPath);
    if (!j || !j->is_object()) return l;
    // A value of the wrong kind is treated like a missing key. The capture size must also be
    // positive and is capped, so 4096 gives 2048.
    if (auto v = j->find("captureSize"); v != j->end() && combat::record_json::Int32(*v) && *combat::record_json::Int32(*v) > 0)
        l.captureSize = std::min(*combat::record_json::Int32(*v), 2048);
    if (auto v = j->find("canvasHalfWidth"); v != j->end() && combat::record_json::Float(*v)) l.canvasHalfWidth = *combat::record_json::Float(*v);
    if (auto v = j->find("iconSize"); v != j->end() && combat::record_json::Float(*v)) l.iconSize = *combat::record_json::Float(*v);
    return l;
}

platform::SpritePtr ArrangementIcon(const std::string& itemId, const progress::PlayerData* record) {
    // Finished artwork in the record wins over asset icons. A null record, an unknown id or a
    // weapon without artwork falls through to the assets.
    if (record) {
        auto it = record->customWeapons.find(itemId);
        if (it != record->customWeapons.end() && it->second && it->second->weapon && it->second->weapon->artwork)
            return it->second->weapon->artwork;
    }
    auto& store = platform::AssetStore::Get();
    // The id becomes part of an asset path, so only a plain name is tried there.
    if (platform::IsPlainAssetName(itemId))
        if (auto s = store.LoadSprite("ItemIcons/" + itemId)) return s;
    return store.LoadSprite("ItemIcons/None");
}

platform::SpritePtr CreateArtwork(const CustomWeapon& w, const IconLookup& icon) {
    const ArtCanvasLayout layout = ArtCanvasLayout::Load();
    const float size = static_cast<float>(layout.captureSize);
    const progress::PlayerData* record = progress::PlayerData::ActiveData();
    auto lookUp = [&](const std::string& id) { return icon ? icon(id) : ArrangementIcon(id, record); };

    platform::Image picture = platform::Renderer::DrawPicture(layout.captureSize, layout.captureSize, [&](platform::Renderer& r) {
        if (!w.customSpriteDatas) return;
        const auto& datas = *w.customSpriteDatas;
        // The first entry lies on top, so it is drawn last.
        for (auto it = datas.rbegin(); it != datas.rend(); ++it) {
            const CustomSpriteData& d = *it;
            // NaN compares false with everything, so the bounds test further down would let it
            // through to the renderer.
            if (!std::isfinite(d.Scale) || !std::isfinite(d.xPos) || !std::isfinite(d.yPos) || !std::isfinite(d.rotation)) continue;
            auto sprite = lookUp(d.spriteItemId);
            if (!sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0) continue;
            // The icon keeps its proportions inside an iconSize square at Scale 1.
            float scale = std::min(std::fabs(d.Scale), kMaxDrawnScale);
            // The longer side decides: with iconSize 64, a 128 by 64 icon gets fit 0.5 and is
            // drawn 64 by 32 at Scale 1.
            float fit = layout.iconSize / std::max(sprite->rect.w, sprite->rect.h);
            float dw = sprite->rect.w * fit * scale, dh = sprite->rect.h * fit * scale;
            // Canvas coordinates have y up; the picture's rows run downwards.
            float cx = size / 2 + layout.canvasHalfWidth * d.xPos;
            // With the default layout, yPos 1 gives 128 - 128 = 0, the top edge, and yPos -1 gives
            // 256, the bottom.
            float cy = size / 2 - layout.canvasHalfWidth * d.yPos;
            // Half the diagonal is the farthest a corner gets from the centre at any rotation, so
            // only icons wholly outside the picture are skipped.
            float reach = std::hypot(dw, dh) / 2;
            if (cx + reach < 0 || cy + reach < 0 || cx - reach > size || cy - reach > size) continue;
            // A negative scale mirrors both ways; the rotation is counter-clockwise as seen.
            bool negative = d.Scale < 0;
            // The icon turns about its own centre. A flipped icon with a negative scale has its
            // two horizontal mirrors cancel, which leaves only the vertical one.
            r.DrawSprite(*sprite, {cx - dw / 2, cy - dh / 2, dw, dh}, -d.rotation, {dw / 2, dh / 2}, d.isFlipped != negative,
                         negative, platform::Color::White());
        }
    });
    if (picture.empty()) {
        platform::LogError("Error in GetItemSpriteScreenshot: no off-screen picture could be made");
        return nullptr;
    }
    auto sprite = platform::Sprite::Create(platform::Texture::FromImage(picture), "sprite_imported", 100);
    if (sprite) sprite->pivot = {0.5f, 0.5f};
    return sprite;
}

}  // namespace wexo::itemcreator

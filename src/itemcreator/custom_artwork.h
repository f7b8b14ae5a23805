#pragma once
// A custom weapon's picture drawn again from its arrangement of item icons (customSpriteDatas), composed in
// a picture off screen: how imported weapons and weapons of other installations get their pictures. The art
// canvas of the item creator draws with the same layout, a data asset at "ItemCreator/ArtCanvas".
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace wexo::progress {
class PlayerData;
}

namespace wexo::itemcreator {

struct CustomWeapon;

struct ArtCanvasLayout {
    static constexpr std::string_view kAssetPath = "ItemCreator/ArtCanvas";

    int captureSize = 256;        // pixels of the captured picture, both sides
    float canvasHalfWidth = 128;  // capture pixels from the centre to the canvas edge (xPos 1)
    float iconSize = 64;          // capture pixels of an icon's side at Scale 1

    // The asset's values; missing keys keep the defaults above.
    static ArtCanvasLayout Load();
};

// The icon an arrangement shows for an item id: a custom weapon's picture from the record, else
// "ItemIcons/<id>", else "ItemIcons/None".
platform::SpritePtr ArrangementIcon(const std::string& itemId, const progress::PlayerData* record);

using IconLookup = std::function<platform::SpritePtr(const std::string& itemId)>;

// The picture (captureSize square, transparent where no icon lies, pivot at the centre, 100 pixels per
// world unit, named "sprite_imported"); the first entry of the arrangement lies on top. Icons come from
// `icon`, by default ArrangementIcon through the active record. Null when no picture can be made.
platform::SpritePtr CreateArtwork(const CustomWeapon& w, const IconLookup& icon = {});

}  // namespace wexo::itemcreator

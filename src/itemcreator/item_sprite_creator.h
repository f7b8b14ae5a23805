#pragma once
// The photograph of the art canvas: the weapon's arrangement drawn into a 256 x 256 picture (transparent where
// no icon lies, pivot at the centre, 100 pixels per world unit), with the same layout the import redraw uses.
#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace wexo::itemcreator {

struct CustomWeapon;

class ItemSpriteCreator : public platform::Behaviour {
public:
    static constexpr int kResolution = 256;

    // Photographs the arrangement of the weapon being edited; the picture ("sprite_" + the weapon's name)
    // becomes its artwork through the shell. A failed photograph is logged and the old picture stays.
    void TakeNewItemSpriteScreenshot();
    // A photograph of any weapon's arrangement ("sprite_imported"); none when it fails.
    static platform::SpritePtr GetItemSpriteScreenshot(const CustomWeapon& w);
};

}  // namespace wexo::itemcreator

/*
 * Draws an icon on the art canvas and turns presses on it into drags or clicks. A press starts a
 * drag, Update hands the pointer position to the palette item while the pointer is held, and the
 * release ends the drag, selecting the item if the press was short. The palette item does the
 * moving and selecting; without one, presses do nothing.
 */
#include "itemcreator/custom_item_sprite_behaviour.h"

#include "itemcreator/custom_item_palette_item.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

namespace wexo::itemcreator {

using namespace wexo::platform;

void ArtCanvasPicture::DrawUi(const ui::DrawContext& ctx) {
    auto* rt = rectTransform();
    if (!sprite || !sprite->texture || !rt) return;
    Rect dst = rt->screenRect();
    if (dst.w <= 0 || dst.h <= 0) return;
    Color tint = DrawColor(ctx);
    Vec2 pivot{dst.w / 2, dst.h / 2};
    // The renderer turns clockwise on screen; arrangements turn counter-clockwise as seen.
    float angle = -rotation;
    if (outlined) {
        if (auto& silhouette = sprite->texture->Silhouette()) {
            float w = outlineWidth * ctx.scaleFactor;
            Color rim = outlineColor;
            rim.a *= tint.a;
            // Eight shifted silhouettes, drawn before the picture, leave a rim around it.
            // Diagonals use 0.7 so that their length, about 0.99, matches the straight shifts; a
            // width of 5 at scale factor 2 shifts by 10.
            const Vec2 dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
            for (Vec2 d : dirs)
                ctx.renderer.DrawTexture(*silhouette, sprite->rect, {dst.x + d.x * w, dst.y + d.y * w, dst.w, dst.h}, rim, angle,
                                         pivot, flipX, flipY);
        }
    }
    ctx.renderer.DrawTexture(*sprite->texture, sprite->rect, dst, tint, angle, pivot, flipX, flipY);
}

void CustomItemSpriteBehaviour::SetSprite(const SpritePtr& sprite) {
    if (image) image->sprite = sprite;
}

void CustomItemSpriteBehaviour::ToggleSelected(bool selected) {
    if (image) image->outlined = selected;
}

void CustomItemSpriteBehaviour::OnDragStart(Vec2 screenPoint) {
    if (!paletteItemParent) return;
    paletteItemParent->ResetSpriteOffsetInitialized();
    dragging_ = true;
    pressTime_ = Engine::Get().time.unscaledTime;
    paletteItemParent->MoveSpriteToScreenPosition(screenPoint);
}

void CustomItemSpriteBehaviour::OnDragEnd() {
    // Update and OnPointerUp can both report one release; the cleared flag stops the second call,
    // so a press selects at most once.
    if (!dragging_) return;
    dragging_ = false;
    if (paletteItemParent && Engine::Get().time.unscaledTime - pressTime_ <= clickTimeToSelect) paletteItemParent->SelectItem();
}

void CustomItemSpriteBehaviour::Update() {
    if (!dragging_ || !paletteItemParent) return;
    if (!Input::pointerHeld()) {
        OnDragEnd();
        return;
    }
    paletteItemParent->MoveSpriteToScreenPosition(Input::pointerPosition());
}

}  // namespace wexo::itemcreator

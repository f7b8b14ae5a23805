#pragma once
// A picture on the art canvas: one item icon, turned, scaled and mirrored as its arrangement says, with a
// rim while it is selected. Pressing it starts a drag that moves the icon with the pointer (it keeps its grip
// point and stays on the canvas); a press released within 0.1 s is a click that selects it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace wexo::itemcreator {

class CustomItemPaletteItem;

// Draws one sprite turned about its centre (counter-clockwise, in degrees) and mirrored.
class ArtCanvasPicture : public platform::ui::Graphic {
public:
    platform::SpritePtr sprite;
    float rotation = 0;
    bool flipX = false, flipY = false;
    bool outlined = false;
    platform::Color outlineColor = platform::Color::Rgb(92, 184, 178);
    float outlineWidth = 5;  // canvas units

    void DrawUi(const platform::ui::DrawContext& ctx) override;
};

class CustomItemSpriteBehaviour : public platform::Behaviour,
                                  public platform::ui::IPointerDownHandler,
                                  public platform::ui::IPointerUpHandler {
public:
    static constexpr float kClickTimeToSelect = 0.1f;

    ArtCanvasPicture* image = nullptr;
    CustomItemPaletteItem* paletteItemParent = nullptr;  // none for pictures that only show
    float clickTimeToSelect = kClickTimeToSelect;

    void SetSprite(const platform::SpritePtr& sprite);
    void ToggleSelected(bool selected);
    void OnDragStart(platform::Vec2 screenPoint);
    void OnDragEnd();

    void Update() override;
    void OnDisable() override { dragging_ = false; }
    void OnPointerDown(platform::ui::PointerEventData& e) override { OnDragStart(e.position); }
    void OnPointerUp(platform::ui::PointerEventData&) override { OnDragEnd(); }

    bool dragging() const { return dragging_; }

private:
    bool dragging_ = false;
    double pressTime_ = -1e300;
};

}  // namespace wexo::itemcreator

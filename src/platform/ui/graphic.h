#pragma once
// Graphics: what an interface object shows and where the pointer can hit it.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"

namespace wexo::platform::ui {

class Graphic : public Behaviour, public IUiDrawable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour multiplier that controls fade in (button states); separate from `color`.
    void CrossFadeColor(Color target, float duration);
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = tintTarget_ = c, fadeLeft_ = 0; }
    // Whether a screen point hits this graphic (its rectangle by default).
    virtual bool HitTest(Vec2 screen) const;
    void Update() override;

protected:
    Color DrawColor(const DrawContext& ctx) const;

private:
    Color tint_ = Color::White(), tintFrom_ = Color::White(), tintTarget_ = Color::White();
    float fadeLeft_ = 0, fadeTotal_ = 0;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Without a sprite the image is a (rounded) rectangle: radius in canvas units.
    float cornerRadius = 0;
    // A soft drop shadow under the shape, offset in canvas units (y down on screen); none when alpha is 0.
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0, 6};
    // An outline around the shape (drawn first, bigger); none when width is 0.
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;

    void SetNativeSize();
    void DrawUi(const DrawContext& ctx) override;
    // Where the sprite goes inside a rectangle (letterboxed with preserveAspect).
    Rect SpriteRectIn(const Rect& screen) const;
};

}  // namespace wexo::platform::ui

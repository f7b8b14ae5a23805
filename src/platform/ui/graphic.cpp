/*
 * Draws images and keeps the colour state shared by graphics. Update moves the tint towards its
 * fade target, DrawColor combines it with the graphic's own colour and the inherited alpha, and
 * Image::DrawUi paints with the result. An image without a sprite becomes a plain or rounded
 * rectangle with optional shadow and outline; with one, the sprite is fitted and may be partly
 * filled.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"

namespace wexo::platform::ui {

RectTransform* Graphic::rectTransform() const { return RectOf(gameObject()); }

void Graphic::CrossFadeColor(Color target, float duration) {
    // Asking again for the target already being faded to must not restart the fade, or repeated
    // calls would keep it from finishing.
    if (target == tintTarget_ && fadeLeft_ > 0) return;
    if (duration <= 0 || !Engine::current()) {
        SetTint(target);
        return;
    }
    // Starts from the tint shown now, so interrupting a fade causes no jump.
    tintFrom_ = tint_;
    tintTarget_ = target;
    fadeLeft_ = fadeTotal_ = duration;
}

void Graphic::Update() {
    if (fadeLeft_ <= 0) return;
    // Interface fades run on real time, so a paused game still answers the pointer visibly.
    fadeLeft_ -= Engine::Get().time.unscaledDeltaTime;
    // With a total of 0.2 s and 0.05 s left, t is 0.75.
    float t = fadeTotal_ > 0 ? Clamp01(1 - fadeLeft_ / fadeTotal_) : 1;
    tint_ = Color::Lerp(tintFrom_, tintTarget_, t);
    if (fadeLeft_ <= 0) tint_ = tintTarget_;
}

bool Graphic::HitTest(Vec2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
    Color c = color * tint_;
    c.a *= ctx.alpha;
    return c;
}

namespace {
// Whole-pixel edges keep shapes crisp and let rounded rectangles' bands meet without a seam.
Rect Snap(const Rect& r) {
    // The edges are rounded, not the size, so neighbours sharing an edge still meet. For x 10.4
    // and width 5.3 the edges become 10 and 16, giving width 6.
    float x0 = std::round(r.x), y0 = std::round(r.y), x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// --- Image ---------------------------------------------------------------------------------------------------

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) {
        rt->sizeDelta = {sprite->rect.w, sprite->rect.h};
        rt->anchorMax = rt->anchorMin;
    }
}

Rect Image::SpriteRectIn(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    // A 200x100 sprite in a 100x100 rectangle has aspect 2, so the width stays 100 and the height
    // becomes 50. A centred pivot then leaves 25 above and below. The vertical pivot is flipped
    // because screen y runs downwards.
    float aspect = sprite->rect.w / sprite->rect.h;
    float w = r.w, h = r.h;
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    RectTransform* rt = rectTransform();
    Vec2 pv = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    // Letterboxed about the pivot, as authored layouts expect.
    return {r.x + (r.w - w) * pv.x, r.y + (r.h - h) * (1 - pv.y), w, h};
}

void Image::DrawUi(const DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->screenRect();
    if (r.w <= 0 || r.h <= 0) return;
    Color c = DrawColor(ctx);
    Renderer& R = ctx.renderer;
    float scale = std::fabs(rt->mapping().scale.y);
    // The cap at half the shorter side stops corners from overlapping: in a 100x40 rectangle a
    // radius of 30 becomes 20.
    float radius = std::round(std::min(cornerRadius * scale, std::min(r.w, r.h) * 0.5f));
    if (!sprite) {
        if (c.a <= 0) return;
        Rect f = Snap(r);
        if (type == Type::Filled) {
            float amount = Clamp01(fillAmount);
            if (fillMethod == FillMethod::Vertical) {
                // Keeps the bottom edge in place, so the shape fills upwards: at 0.25, a height of
                // 100 starts 75 lower and is 25 tall.
                f.y += f.h * (1 - amount);
                f.h *= amount;
            } else {
                f.w *= amount;
            }
            f = Snap(f);
            if (f.w <= 0 || f.h <= 0) return;
        }
        if (shadowColor.a > 0) {
            // Shadow, outline and body are painted in this order, each covering the one before.
            // Shadow and outline follow the inherited alpha but not the tint.
            Rect s = f;
            s.x += std::round(shadowOffset.x * scale);
            s.y += std::round(shadowOffset.y * scale);
            Color sc = shadowColor;
            sc.a *= ctx.alpha;
            R.FillRoundedRect(s, radius, sc);
        }
        if (outlineWidth > 0 && outlineColor.a > 0) {
            float o = std::max(1.0f, std::round(outlineWidth * scale));
            Color oc = outlineColor;
            oc.a *= ctx.alpha;
            // Growing the radius by the same amount as the sides keeps the outline equally thick
            // around the corners.
            R.FillRoundedRect({f.x - o, f.y - o, f.w + 2 * o, f.h + 2 * o}, radius + o, oc);
        }
        if (radius > 0.5f) R.FillRoundedRect(f, radius, c);
        else R.FillRect(f, c);
        return;
    }
    Rect dst = SpriteRectIn(r);
    if (type == Type::Filled) {
        switch (fillMethod) {
            case FillMethod::Horizontal: R.DrawSpriteFilledHorizontal(*sprite, dst, fillAmount, c); break;
            case FillMethod::Radial360: R.DrawSpriteFilledRadial(*sprite, dst, fillAmount, c); break;
            case FillMethod::Vertical: {
                float amount = Clamp01(fillAmount);
                if (amount <= 0) break;
                // Clipping crops the sprite to its lower part; drawing into a smaller rectangle
                // would squash it instead. The clip must be popped before leaving.
                R.PushClip({dst.x, dst.y + dst.h * (1 - amount), dst.w, dst.h * amount});
                R.DrawSprite(*sprite, dst, c);
                R.PopClip();
                break;
            }
        }
        return;
    }
    R.DrawSprite(*sprite, dst, c);
}

}  // namespace wexo::platform::ui

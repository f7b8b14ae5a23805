#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace wexo::platform {

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

template <class T>
static void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

void RenderSystem::Register(ScreenLayer* l) { AddOnce(layers_, l); }
void RenderSystem::Unregister(ScreenLayer* l) { std::erase(layers_, l); }
void RenderSystem::Register(SpriteRenderer* s) { AddOnce(sprites_, s); }
void RenderSystem::Unregister(SpriteRenderer* s) { std::erase(sprites_, s); }
void RenderSystem::Register(Camera* c) { AddOnce(cameras_, c); }
void RenderSystem::Unregister(Camera* c) { std::erase(cameras_, c); }

Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    for (auto* c : cameras_)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

void SpriteRenderer::OnEnable() { RenderSystem::Get().Register(this); }
void SpriteRenderer::OnDisable() { RenderSystem::Get().Unregister(this); }

static void DrawWorldSprite(Renderer& r, const Camera& cam, const SpriteRenderer& s) {
    const Sprite& sp = *s.sprite;
    GameObject* g = s.gameObject();
    Vec2 scale = g->lossyScale();
    float ppu = cam.PixelsPerUnit();
    Vec2 size = sp.worldSize();
    float w = std::fabs(size.x * scale.x) * ppu, h = std::fabs(size.y * scale.y) * ppu;
    Vec2 center = cam.WorldToScreen(g->position());
    // The pivot is measured from the sprite's bottom-left; the screen's y runs down.
    Vec2 pivotPx{sp.pivot.x * w, (1 - sp.pivot.y) * h};
    Rect dst{center.x - pivotPx.x, center.y - pivotPx.y, w, h};
    bool fx = s.flipX != (scale.x < 0), fy = s.flipY != (scale.y < 0);
    float angle = -g->rotation();  // world counter-clockwise is screen clockwise negative
    if (s.material.outlineWidth > 0 && s.material.outlineColor.a > 0) {
        float o = s.material.outlineWidth * ppu;
        Color oc = s.material.outlineColor;
        for (Vec2 d : {Vec2{o, 0}, Vec2{-o, 0}, Vec2{0, o}, Vec2{0, -o}}) {
            Rect od = dst;
            od.x += d.x;
            od.y += d.y;
            // Tinting to the outline colour needs a white silhouette; darkening the sprite is the fallback.
            r.DrawSprite(sp, od, angle, pivotPx, fx, fy, oc);
        }
    }
    r.DrawSprite(sp, dst, angle, pivotPx, fx, fy, s.color);
}

void RenderSystem::DrawFrame(Renderer& renderer) {
    Camera* cam = mainCamera();
    renderer.Clear(cam ? cam->backgroundColor : clearColor);
    if (cam) {
        std::vector<SpriteRenderer*> visible;
        for (auto* s : sprites_)
            if (s->sprite && s->isActiveAndEnabled()) visible.push_back(s);
        std::stable_sort(visible.begin(), visible.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        for (auto* s : visible) DrawWorldSprite(renderer, *cam, *s);
    }
    auto layers = layers_;
    std::stable_sort(layers.begin(), layers.end(), [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (auto* l : layers) l->DrawLayer(renderer);
}

}  // namespace wexo::platform

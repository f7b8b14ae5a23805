/*
 * Keeps lists of the registered cameras, sprites and layers and draws a frame from them. DrawFrame
 * first fills the pictures of off-screen cameras, noting the object trees they own, then draws the
 * remaining sprites and world layers through the main camera and the screen layers on top. Both
 * passes pick and sort sprites with Visible and draw them with DrawWorldSprite. The lists hold
 * plain pointers, so whatever registers has to unregister before it goes away.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace wexo::platform {

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

// Registering twice has no effect, so nothing is drawn twice. New entries go to the end, and that
// order later settles ties in sorting.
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
void RenderSystem::Register(WorldLayer* l) { AddOnce(worldLayers_, l); }
void RenderSystem::Unregister(WorldLayer* l) { std::erase(worldLayers_, l); }

// Cameras of equal depth are settled by registration order: the comparison is strict, so the
// earlier one stays. The result is null when no on-screen camera is registered.
Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    for (auto* c : cameras_)
        if (!c->drawsOffScreen() && (!best || c->depth > best->depth)) best = c;
    return best;
}

// --- SpriteRenderer ---------------------------------------------------------------------------------------

void SpriteRenderer::OnEnable() { RenderSystem::Get().Register(this); }
void SpriteRenderer::OnDisable() { RenderSystem::Get().Unregister(this); }

// An empty list gets a default material first, so there is always one to return. The reference
// points into the vector, and a later AddMaterial can move the elements and leave it dangling.
Material& SpriteRenderer::material() {
    if (materials.empty()) materials.push_back(Material::Default());
    return materials.front();
}
// Replaces the first material only; those appended by AddMaterial stay in the list.
void SpriteRenderer::SetMaterial(const Material& m) { material() = m; }
void SpriteRenderer::AddMaterial(const Material& m) { materials.push_back(m); }
bool SpriteRenderer::HasMaterial(std::string_view name) const {
    return std::any_of(materials.begin(), materials.end(), [&](const Material& m) { return m.name == name; });
}

// --- drawing ------------------------------------------------------------------------------------------------

namespace {

// The sprite and its texture must be set, which Visible has checked for its callers.
void DrawWorldSprite(Renderer& r, const Camera& cam, SpriteRenderer& s, double now) {
    const Sprite& sp = *s.sprite;
    GameObject* g = s.gameObject();
    Vec2 scale = g->lossyScale();
    float ppu = cam.PixelsPerUnit();
    Vec2 size = sp.worldSize();
    float w = std::fabs(size.x * scale.x) * ppu, h = std::fabs(size.y * scale.y) * ppu;
    // Skipped only when both sides are under half a pixel; a sliver of 0.2 by 40 pixels is still
    // drawn.
    if (w < 0.5f && h < 0.5f) return;
    Vec2 center = cam.WorldToScreen(g->position());
    // Out of view (with room for any turn and rim): nothing to draw.
    float reach = std::max(w, h) + 8;
    Vec2 view = cam.screenSize();
    if (center.x + reach < 0 || center.y + reach < 0 || center.x - reach > view.x || center.y - reach > view.y) return;
    // The pivot is measured from the sprite's bottom-left; the screen's y runs down.
    Vec2 pivotPx{sp.pivot.x * w, (1 - sp.pivot.y) * h};
    Rect dst{center.x - pivotPx.x, center.y - pivotPx.y, w, h};
    // The size above lost the sign of the scale, so a negative scale comes back as a mirror image;
    // together with the sprite's own flip the two cancel out.
    bool fx = s.flipX != (scale.x < 0), fy = s.flipY != (scale.y < 0);
    float angle = -g->rotation();  // world counter-clockwise is screen clockwise negative
    Texture& body = *sp.texture;

    // Rims are drawn inside the loop, while a flash is only remembered until the picture itself is
    // drawn. With several Flash materials the last one counts.
    const Material* flash = nullptr;
    for (const Material& m : s.materials) {
        if (m.shader == MaterialShader::Flash) flash = &m;
        if (m.shader != MaterialShader::Outline || m.outlineWidth <= 0 || m.outlineColor.a <= 0) continue;
        auto& silhouette = body.Silhouette();
        if (!silhouette) continue;
        // The rim: the white silhouette tinted and drawn around the picture in eight directions.
        float o = std::max(1.0f, m.outlineWidth * ppu);
        // The rim fades with the sprite: a rim alpha of 0.8 on a sprite at 0.5 is drawn at 0.4.
        Color oc = m.outlineColor.WithAlpha(m.outlineColor.a * s.color.a);
        // The diagonals use 0.7, about 1/√2, so that all eight copies sit at nearly the same
        // distance from the picture.
        for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{0.7f, 0.7f}, Vec2{-0.7f, 0.7f},
                       Vec2{0.7f, -0.7f}, Vec2{-0.7f, -0.7f}}) {
            Rect od = dst;
            od.x += d.x * o;
            od.y += d.y * o;
            r.DrawTexture(*silhouette, sp.rect, od, oc, angle, pivotPx, fx, fy);
        }
    }
    Color tint = s.color;
    if (flash) tint.a *= flash->alpha;
    r.DrawTexture(body, sp.rect, dst, tint, angle, pivotPx, fx, fy);
    // With a flashPeriod of 0.12, times from 0 to 0.12 floor to 0 and are lit, and those from 0.12
    // to 0.24 floor to 1 and are not. The glow is added to the pixels, so it has to come after the
    // picture.
    if (flash) {
        // Lit on every other period of game time.
        bool lit = static_cast<long>(std::floor(now / flash->flashPeriod)) % 2 == 0;
        auto& silhouette = body.Silhouette();
        if (lit && silhouette)
            r.DrawTexture(*silhouette, sp.rect, dst, flash->flashColor.WithAlpha(flash->flashColor.a * 0.7f * s.color.a),
                          angle, pivotPx, fx, fy, BlendMode::Add);
    }
}

bool Under(const GameObject* g, const GameObject* root) { return g == root || g->IsChildOf(root); }

// Without an engine the time stays 0, which leaves a flashing sprite in its lit phase.
double GameNow() { return Engine::current() ? Engine::current()->time.time : 0.0; }

// Sprites in drawing order (sortingOrder, then registration order).
std::vector<SpriteRenderer*> Visible(const std::vector<SpriteRenderer*>& all, auto&& wanted) {
    std::vector<SpriteRenderer*> visible;
    for (auto* s : all)
        if (s->sprite && s->sprite->texture && s->isActiveAndEnabled() && wanted(s->gameObject())) visible.push_back(s);
    std::stable_sort(visible.begin(), visible.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    return visible;
}

}  // namespace

// The camera keeps its picture between frames, and a new one is made only when the wanted size
// changes. If that fails, target_ is null and nothing is drawn. Without a culling root the picture
// is just the background colour. Drawing ends on the window or headless frame, not on a target
// that was bound before.
void RenderSystem::DrawOffScreen(Renderer& renderer, Camera& cam) {
    if (!cam.target_ || cam.target_->width() != cam.targetWidth || cam.target_->height() != cam.targetHeight)
        cam.target_ = renderer.CreateRenderTarget(cam.targetWidth, cam.targetHeight);
    if (!cam.target_) return;
    renderer.SetTarget(cam.target_.get());
    renderer.Clear(cam.backgroundColor);
    if (GameObject* root = cam.cullingRoot.get()) {
        double now = GameNow();
        for (auto* s : Visible(sprites_, [root](const GameObject* g) { return Under(g, root); }))
            DrawWorldSprite(renderer, cam, *s, now);
        // Walks a copy, so a layer that registers or unregisters another while drawing does not
        // upset the loop.
        for (auto* l : std::vector<WorldLayer*>(worldLayers_))
            if (Under(l->layerObject(), root)) l->DrawInWorld(renderer, cam);
    }
    renderer.SetTarget(nullptr);
}

Image RenderSystem::RenderCamera(Renderer& renderer, Camera& camera) {
    if (!camera.drawsOffScreen()) return {};
    DrawOffScreen(renderer, camera);
    if (!camera.target_) return {};
    // DrawOffScreen has unbound the picture, and ReadPixels reads whatever is bound, so it is
    // bound once more.
    renderer.SetTarget(camera.target_.get());
    Image picture = renderer.ReadPixels();
    renderer.SetTarget(nullptr);
    return picture;
}

void RenderSystem::DrawFrame(Renderer& renderer) {
    std::vector<GameObject*> staged;  // trees that off-screen cameras draw
    // Only enabled off-screen cameras claim their tree; when one is disabled, its sprites are
    // drawn by the main camera again.
    for (auto* c : std::vector<Camera*>(cameras_))
        if (c->drawsOffScreen() && c->isActiveAndEnabled()) {
            DrawOffScreen(renderer, *c);
            if (GameObject* root = c->cullingRoot.get()) staged.push_back(root);
        }
    Camera* cam = mainCamera();
    // Without a main camera the world is left out, but the screen layers still appear over
    // clearColor.
    renderer.Clear(cam ? cam->backgroundColor : clearColor);
    if (cam) {
        double now = GameNow();
        auto onScreen = [&](const GameObject* g) {
            return std::none_of(staged.begin(), staged.end(), [g](const GameObject* root) { return Under(g, root); });
        };
        for (auto* s : Visible(sprites_, onScreen)) DrawWorldSprite(renderer, *cam, *s, now);
        for (auto* l : std::vector<WorldLayer*>(worldLayers_))
            if (onScreen(l->layerObject())) l->DrawInWorld(renderer, *cam);
    }
    // Sorting a copy keeps the registration order in layers_, which the stable sort relies on for
    // layers of equal order.
    auto layers = layers_;
    std::stable_sort(layers.begin(), layers.end(), [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (auto* l : layers) l->DrawLayer(renderer);
}

}  // namespace wexo::platform

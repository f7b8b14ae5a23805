/*
 * Lays out, draws and hit-tests interface trees. Layout walks from the canvas down and stores in
 * each RectTransform its rectangle around the pivot and its mapping to the screen. Drawing and
 * raycasts rely on those results, so a layout must come first, and DrawLayer, DrawInWorld and
 * RaycastAll each run one. Overlay canvases that are the root of their tree go into a shared
 * registry, from which the pointer order is worked out. World-space canvases are registered apart
 * and take their place and scale from the camera that draws them.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace wexo::platform::ui {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;  // in the order they were enabled
    return canvases;
}

Vec2 gFallbackScreen{1920, 1080};

void LayoutNode(GameObject* go, const Rect& parentRect, const RectTransform::Mapping& parentMap);

// The group runs first, because the loop then works out each child's place from its RectTransform.
void LayoutChildren(GameObject* go, const Rect& r, const RectTransform::Mapping& m) {
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled())
        if (auto* rt = go->GetComponent<RectTransform>()) group->Arrange(*rt);
    for (int i = 0; i < go->childCount(); ++i) LayoutNode(go->GetChild(i), r, m);
}

void LayoutNode(GameObject* go, const Rect& parentRect, const RectTransform::Mapping& parentMap) {
    if (!go->activeSelf()) return;
    auto* rt = go->GetComponent<RectTransform>();
    // Without a RectTransform the object is passed through: its children use the parent's
    // rectangle and mapping, and its own scale is ignored.
    if (!rt) {
        LayoutChildren(go, parentRect, parentMap);
        return;
    }
    if (auto* fit = go->GetComponent<ContentSizeFitter>()) {
        using FM = ContentSizeFitter::FitMode;
        if (fit->horizontalFit != FM::Unconstrained) {
            LayoutSizes s = GetLayoutSizes(go, 0, 0);
            float want = fit->horizontalFit == FM::MinSize ? s.min : s.preferred;
            // sizeDelta adds to the span between the anchors, so that span is taken off: 300
            // wanted with anchors 0 to 1 in a 1000 wide parent gives -700.
            rt->sizeDelta.x = want - (rt->anchorMax.x - rt->anchorMin.x) * parentRect.w;
        }
        // Height comes second because it is measured for the width just settled.
        if (fit->verticalFit != FM::Unconstrained) {
            float width = rt->SizeInParent({parentRect.w, parentRect.h}).x;
            LayoutSizes s = GetLayoutSizes(go, 1, width);
            float want = fit->verticalFit == FM::MinSize ? s.min : s.preferred;
            rt->sizeDelta.y = want - (rt->anchorMax.y - rt->anchorMin.y) * parentRect.h;
        }
    }
    Rect inParent = rt->RectInParent(parentRect);
    // The pivot becomes the object's local origin, so scaling happens around it: a 200 by 100
    // object with a centred pivot gets own = {-100, -50, 200, 100}.
    Vec2 pivotPos{inParent.x + rt->pivot.x * inParent.w, inParent.y + rt->pivot.y * inParent.h};
    RectTransform::Mapping m;
    m.offset = parentMap.Apply(pivotPos);
    m.scale = {parentMap.scale.x * go->localScale.x, parentMap.scale.y * go->localScale.y};
    Rect own{-rt->pivot.x * inParent.w, -rt->pivot.y * inParent.h, inParent.w, inParent.h};
    rt->SetLayoutResult(own, m);
    LayoutChildren(go, own, m);
}

void DrawNode(GameObject* go, Renderer& r, float alpha, float scale) {
    if (!go->activeSelf()) return;
    // A group that ignores its parents replaces the inherited alpha instead of multiplying it, but
    // it is not reached when an ancestor has already faded out.
    if (auto* cg = go->GetComponent<CanvasGroup>()) alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
    if (alpha <= 0.002f) return;
    DrawContext ctx{r, alpha, scale};
    std::vector<IUiDrawable*> drawables;
    for (auto& c : go->components()) {
        auto* d = dynamic_cast<IUiDrawable*>(c.get());
        if (!d) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        drawables.push_back(d);
    }
    for (auto* d : drawables) d->DrawUi(ctx);
    bool clip = go->GetComponent<RectMask2D>() != nullptr;
    // Only the children are clipped: the object's own drawing comes before the push, and
    // DrawUiAfterChildren follows the pop. Without a RectTransform nothing is pushed, so clip is
    // cleared to keep the pair balanced.
    if (clip) {
        if (auto* rt = go->GetComponent<RectTransform>())
            r.PushClip(rt->screenRect());
        else
            clip = false;
    }
    for (int i = 0; i < go->childCount(); ++i) DrawNode(go->GetChild(i), r, alpha, scale);
    if (clip) r.PopClip();
    for (auto* d : drawables) d->DrawUiAfterChildren(ctx);
}

void RaycastNode(GameObject* go, Vec2 p, Canvas* canvas, std::vector<RaycastResult>& out) {
    if (!go->activeSelf()) return;
    if (auto* cg = go->GetComponent<CanvasGroup>(); cg && !cg->blocksRaycasts) return;
    if (go->GetComponent<RectMask2D>())
        if (auto* rt = go->GetComponent<RectTransform>(); rt && !rt->ContainsScreenPoint(p)) return;
    // Runs opposite to DrawNode, last child first and the object itself after its children, so the
    // hit drawn topmost comes first in out.
    for (int i = go->childCount() - 1; i >= 0; --i) RaycastNode(go->GetChild(i), p, canvas, out);
    auto comps = go->GetComponents<Graphic>();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->enabled() || !g->HitTest(p)) continue;
        out.push_back({go, g, canvas, p});
        break;  // one hit per object
    }
}

}  // namespace

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    // Averaging logarithms makes opposite ratios cancel out: twice the width and half the height
    // give 1 at match 0.5. A 3840x1080 screen against 1920x1080 gives 2^0.5, about 1.41.
    return std::pow(2.0f, lw + (lh - lw) * match);
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match, Vec2 minimum) {
    float scale = ScaleFor(screen, reference, match);
    // For a 3840x1080 screen with a minimum of 1920x1080 the limits are 2 and 1, so a scale of
    // 1.41 drops to 1 and the canvas becomes 3840x1080 units.
    if (minimum.x > 0 && screen.x > 0) scale = std::min(scale, screen.x / minimum.x);
    if (minimum.y > 0 && screen.y > 0) scale = std::min(scale, screen.y / minimum.y);
    return scale;
}

void Canvas::SetFallbackScreenSize(int w, int h) { gFallbackScreen = {static_cast<float>(w), static_cast<float>(h)}; }

Vec2 Canvas::ScreenSize() {
    if (Renderer* r = Renderer::current()) return {static_cast<float>(r->width()), static_cast<float>(r->height())};
    return gFallbackScreen;
}

void Canvas::OnEnable() {
    if (renderMode == RenderMode::WorldSpace) {
        // The cast picks which of the two layer bases is registered. The flag remembers it, so
        // OnDisable undoes the same registration even if renderMode has changed since.
        RenderSystem::Get().Register(static_cast<WorldLayer*>(this));
        registeredInWorld_ = true;
        return;
    }
    // A canvas inside another canvas is just part of that tree.
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return;
    auto& reg = Registry();
    if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
    RenderSystem::Get().Register(static_cast<ScreenLayer*>(this));
    registered_ = true;
}

void Canvas::OnDisable() {
    if (registeredInWorld_) {
        RenderSystem::Get().Unregister(static_cast<WorldLayer*>(this));
        registeredInWorld_ = false;
    }
    if (!registered_) return;
    std::erase(Registry(), this);
    RenderSystem::Get().Unregister(static_cast<ScreenLayer*>(this));
    registered_ = false;
}

void Canvas::Update() {
    if (renderMode == RenderMode::ScreenSpaceOverlay) EventSystem::Get().Process();
}

void Canvas::UpdateLayout() {
    if (renderMode == RenderMode::WorldSpace) {
        if (Camera* cam = Camera::main()) UpdateLayoutInWorld(*cam);
        return;
    }
    Vec2 s = ScreenSize();
    UpdateLayout(static_cast<int>(s.x), static_cast<int>(s.y));
}

void Canvas::UpdateLayout(int screenWidth, int screenHeight) {
    Vec2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    scaleFactor_ = scaleMode == ScaleMode::ConstantPixelSize
                       ? 1.0f
                       : ScaleFor(screen, referenceResolution, matchWidthOrHeight, minimumCanvasSize);
    // Written as a negation so that a NaN scale is replaced too.
    if (!(scaleFactor_ > 0)) scaleFactor_ = 1;
    canvasSize_ = screen / scaleFactor_;
    RectTransform::Mapping m;
    // Screen y grows downward, so the canvas origin at the bottom-left corner lies at y = screen
    // height.
    m.offset = {0, screen.y};
    m.scale = {scaleFactor_, scaleFactor_};
    Rect root{0, 0, canvasSize_.x, canvasSize_.y};
    GameObject* go = gameObject();
    if (auto* rt = go->GetComponent<RectTransform>()) {
        // The canvas covers the screen; its pivot is the bottom-left corner.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = canvasSize_;
        rt->anchoredPosition = {0, 0};
        rt->SetLayoutResult(root, m);
    }
    LayoutChildren(go, root, m);
}

void Canvas::UpdateLayoutInWorld(const Camera& camera) {
    GameObject* go = gameObject();
    auto* rt = go->GetComponent<RectTransform>();
    Vec2 size = rt ? rt->sizeDelta : canvasSize_;
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    Vec2 s = go->lossyScale();
    // Screen pixels per canvas unit before the object's scale: 100 pixels to a world unit times
    // 0.01 gives 1.
    float unit = camera.PixelsPerUnit() * worldUnitsPerCanvasUnit;
    RectTransform::Mapping m;
    m.offset = camera.WorldToScreen(go->position());
    m.scale = {unit * std::fabs(s.x), unit * std::fabs(s.y)};
    scaleFactor_ = m.scale.y > 0 ? m.scale.y : 1;
    canvasSize_ = size;
    Rect own{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (rt) rt->SetLayoutResult(own, m);
    LayoutChildren(go, own, m);
}

void Canvas::DrawInWorld(Renderer& renderer, const Camera& camera) {
    if (!isActiveAndEnabled() || renderMode != RenderMode::WorldSpace) return;
    // Laid out anew for each camera, since position and scale depend on it; the stored result is
    // that of the last camera.
    UpdateLayoutInWorld(camera);
    // Off the camera's view (with room for the whole canvas): nothing to draw.
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
        Rect r = rt->screenRect();
        Vec2 view = camera.screenSize();
        if (r.x > view.x || r.y > view.y || r.x + r.w < 0 || r.y + r.h < 0) return;
    }
    DrawNode(gameObject(), renderer, 1.0f, scaleFactor_);
}

void Canvas::DrawLayer(Renderer& renderer) {
    if (!isActiveAndEnabled() || renderMode != RenderMode::ScreenSpaceOverlay) return;
    UpdateLayout(renderer.width(), renderer.height());
    DrawNode(gameObject(), renderer, 1.0f, scaleFactor_);
}

std::vector<Canvas*> Canvas::CanvasesTopFirst() {
    std::vector<Canvas*> list;
    // World-space canvases (health bars over enemies) take no pointer: only the overlays are listed.
    for (auto* c : Registry())
        if (c->isActiveAndEnabled() && c->renderMode == RenderMode::ScreenSpaceOverlay) list.push_back(c);
    // Sorting upward and then reversing puts the later enabled canvas first among equals: A and B
    // at 0 and C at 1 become C, B, A. A downward stable sort would leave A before B.
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sorting < b->sorting; });
    std::reverse(list.begin(), list.end());
    return list;
}

Canvas* Canvas::Of(const GameObject* go) {
    Canvas* found = nullptr;
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;  // the outermost one
    // Only the outermost canvas counts: when it is disabled the result is null, even if an inner
    // one is enabled.
    return found && found->isActiveAndEnabled() ? found : nullptr;
}

std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> out;
    for (Canvas* c : Canvas::CanvasesTopFirst()) {
        // Hits are tested on a fresh layout, so changes made since the last draw count.
        c->UpdateLayout();
        RaycastNode(c->gameObject(), screenPoint, c, out);
    }
    return out;
}

}  // namespace wexo::platform::ui

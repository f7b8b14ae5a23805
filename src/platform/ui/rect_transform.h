#pragma once
// The placement of an interface object inside its parent's rectangle, in canvas units (the 1920x1080
// reference screen) with y pointing UP, as interface layouts are usually authored: anchors (0,0) are the
// parent's bottom-left corner, (1,1) its top-right. The object's size is (anchorMax - anchorMin) * parent
// size + sizeDelta; its pivot sits at the anchor reference point plus anchoredPosition. The object's
// localScale (GameObject) scales it about its pivot; localPosition and rotation are not used by the canvas.
// Interface objects without a RectTransform fill their parent.
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::platform::ui {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    // Convenience setters.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
    void SetAnchor(Vec2 both) { anchorMin = anchorMax = both; }
    // Fills the parent with margins (left, top, right, bottom), in canvas units.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A fixed-size box at an anchor of the parent, with the pivot at that anchor.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {});

    // The rectangle relative to the pivot (canvas units, y up), as of the last layout.
    Rect rect() const { return rect_; }
    Vec2 size() const { return {rect_.w, rect_.h}; }
    // Its rectangle in screen pixels (top-left origin), as of the last layout.
    Rect screenRect() const;
    // Screen pixels <-> this object's local space (relative to its pivot, canvas units, y up).
    Vec2 ScreenToLocal(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;
    bool ContainsScreenPoint(Vec2 screen) const { return screenRect().Contains(screen); }
    // Moves the object (through anchoredPosition) so that its pivot lands on a screen point: how dragged
    // interface objects follow the pointer.
    void SetScreenPosition(Vec2 screen);
    Vec2 screenPosition() const { return LocalToScreen({0, 0}); }

    // The rectangle this transform gets inside a parent rectangle (parent's local space, y up).
    // Pure arithmetic; used by the layout pass and scroll views.
    Rect RectInParent(const Rect& parentRect) const;
    Vec2 SizeInParent(Vec2 parentSize) const;

    // Layout results (written by the canvas).
    struct Mapping {
        Vec2 offset;         // screen position of the local origin (the pivot)
        Vec2 scale{1, 1};    // screen pixels per local unit, per axis (y is flipped when applied)
        Vec2 Apply(Vec2 local) const { return {offset.x + local.x * scale.x, offset.y - local.y * scale.y}; }
        Vec2 Inverse(Vec2 screen) const {
            return {scale.x != 0 ? (screen.x - offset.x) / scale.x : 0, scale.y != 0 ? (offset.y - screen.y) / scale.y : 0};
        }
    };
    const Mapping& mapping() const { return mapping_; }
    void SetLayoutResult(const Rect& r, const Mapping& m) { rect_ = r, mapping_ = m; }

private:
    Rect rect_{-50, -50, 100, 100};
    Mapping mapping_;
};

// The RectTransform of an object, or of its nearest ancestor that has one.
RectTransform* RectOf(const GameObject* go);
// The screen rectangle (pixels) of an interface object on an enabled canvas, laid out now; none for
// objects that are inactive or not under a canvas.
std::optional<Rect> ScreenRectOf(const GameObject* go);

}  // namespace wexo::platform::ui

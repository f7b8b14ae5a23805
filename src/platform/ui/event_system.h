#pragma once
// Pointer events for interface objects. Each frame the event system ray-casts the primary pointer against
// every enabled canvas and sends the events to the handler interfaces implemented by components of the
// object hit or, failing that, of its nearest ancestor that has one (enter and exit go to every object of
// the hovered chain). A press that moves further than the drag threshold becomes a drag; a released drag is
// dropped on the object under the pointer and gets no click.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
class Component;
}

namespace wexo::platform::ui {

class Graphic;
class Canvas;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 screenPosition;
};

struct PointerEventData {
    int pointerId = 0;  // -1 for the primary pointer (mouse or first finger)
    Vec2 position;      // screen pixels
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scrollDelta;   // wheel notches (y positive away from the user)
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;  // the object under the pointer
    Ref<GameObject> pointerPress;  // the object that took the press (or click)
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;   // the object that takes drag events
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

// Every interface object hit at a screen point, topmost first (objects whose graphic is a raycast target,
// on enabled canvases, outside subtrees whose canvas group blocks no raycasts, inside their masks).
std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);

// Sends an event to the components of `target` that implement H and are enabled; returns whether any did.
template <class H, class F>
bool ExecuteEvent(GameObject* target, F&& call);
// The nearest object from `start` up its parents that has an enabled component implementing H.
template <class H>
GameObject* FindHandler(GameObject* start);

class EventSystem {
public:
    static EventSystem& Get();
    // Runs once per frame (canvases call it from their Update; extra calls in a frame do nothing).
    void Process();
    // Forgets hover, press and drag state (tests; scene switches).
    void Reset();

    float dragThreshold = 8;  // screen pixels

    // Keyboard focus: the selected control (a text entry being edited).
    GameObject* currentSelected() const { return selected_.get(); }
    void SetSelected(GameObject* go);
    const PointerEventData& pointer() const { return data_; }
    bool IsPointerOverInterface() const { return data_.pointerEnter.get() != nullptr; }

private:
    void ProcessPress();
    void ProcessRelease();
    void ProcessMove();
    void ProcessDrag();
    void UpdateHover(GameObject* newEnter);

    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> selected_;
    long lastFrame_ = -1;
    const void* lastEngine_ = nullptr;
    bool pressed_ = false;
};

}  // namespace wexo::platform::ui

#include "platform/ui/event_system_impl.h"

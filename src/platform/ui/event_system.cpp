/*
 * Turns the polled pointer state into handler calls, once per engine frame. Process ray-casts
 * first and stores the result in data_, which the press, drag, release, hover and wheel steps then
 * read and pass on to handlers. A press fixes the objects that later drag and release steps
 * address, and release clears them. Objects are held as Ref and read again after handler calls,
 * since a handler may destroy the object it was called on.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace wexo::platform::ui {

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

// Drops the selection without sending OnDeselect. The last frame of -1 lets Process run again even
// within the frame it has already handled.
void EventSystem::Reset() {
    data_ = PointerEventData{};
    data_.pointerId = -1;
    hovered_.clear();
    selected_.reset();
    pressed_ = false;
    lastFrame_ = -1;
}

void EventSystem::SetSelected(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // The new selection is stored before any handler runs, so OnDeselect already sees it. If
    // OnDeselect selects something else, the test before OnSelect fails and the object passed over
    // is not told it was selected.
    selected_ = go;
    if (old) ExecuteEvent<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go && selected_.get() == go) ExecuteEvent<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    Engine* engine = Engine::current();
    if (!engine) return;
    // A new engine (tests make one after another, maybe at the same address) starts from scratch.
    if (engine != lastEngine_ || engine->time.frameCount < lastFrame_) {
        Reset();
        lastEngine_ = engine;
    }
    // Several canvases may call in one frame; the first call does the work, and the rest must not
    // send the same press or wheel step twice.
    if (lastFrame_ == engine->time.frameCount) return;
    lastFrame_ = engine->time.frameCount;

    Vec2 pos = Input::pointerPosition();
    data_.pointerId = -1;
    // The delta has to be taken before the stored position is overwritten.
    data_.delta = pos - data_.position;
    data_.position = pos;
    data_.used = false;
    auto hits = RaycastAll(pos);
    data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* top = data_.pointerCurrentRaycast.gameObject;

    bool down = Input::pointerDown();
    if (down) ProcessPress();
    // Movement before a release counts, so a drag moved and let go within one frame still drops.
    else if (pressed_) ProcessDrag();
    // Not chained to the press above, so a press and release within one frame yields both. The
    // held check also ends a press whose release was not reported.
    if (pressed_ && (Input::pointerUp() || !Input::pointerHeld())) ProcessRelease();
    UpdateHover(top);

    float wheel = Input::wheelDelta(), wheelX = Input::wheelDeltaX();
    if ((wheel != 0 || wheelX != 0) && top) {
        data_.scrollDelta = {wheelX, wheel};
        GameObject* h = FindHandler<IScrollHandler>(top);
        ExecuteEvent<IScrollHandler>(h, [&](IScrollHandler& s) { s.OnScroll(data_); });
    }
}

void EventSystem::UpdateHover(GameObject* newEnter) {
    // The hovered chain: the object under the pointer and its ancestors.
    std::vector<GameObject*> chain;
    for (GameObject* g = newEnter; g; g = g->parent()) chain.push_back(g);
    // Works on a copy, because a handler that calls Reset would clear hovered_ during the loop.
    // Only the difference between the chains is notified: moving from panel/A to panel/B sends
    // exit to A and enter to B, and nothing to the panel.
    std::vector<Ref<GameObject>> old = hovered_;
    for (auto& ref : old) {
        GameObject* g = ref.get();
        if (!g || std::find(chain.begin(), chain.end(), g) != chain.end()) continue;
        ExecuteEvent<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    data_.pointerEnter = newEnter;
    std::vector<Ref<GameObject>> next;
    // The chain was built from the object upwards, so walking it backwards enters ancestors before
    // their children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* g = *it;
        bool was = std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (!was) ExecuteEvent<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
        next.emplace_back(g);
    }
    hovered_ = std::move(next);
}

void EventSystem::ProcessPress() {
    GameObject* top = data_.pointerCurrentRaycast.gameObject;
    pressed_ = true;
    data_.eligibleForClick = true;
    data_.delta = {};
    data_.dragging = false;
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.used = false;

    // Pressing outside the selected control takes the keyboard focus away from it.
    GameObject* selectable = nullptr;
    for (GameObject* g = top; g; g = g->parent())
        if (FindHandler<ISelectHandler>(g) == g || FindHandler<IDeselectHandler>(g) == g) {
            selectable = g;
            break;
        }
    // The control found above keeps its selection when the press lands on it or on one of its
    // children. Pressing here never selects anything; it only deselects.
    if (selected_.get() && selected_.get() != selectable) SetSelected(nullptr);

    GameObject* press = FindHandler<IPointerDownHandler>(top);
    if (press) ExecuteEvent<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // With no down handler, the click handler takes the press.
    if (!press) press = FindHandler<IPointerClickHandler>(top);
    float now = static_cast<float>(Engine::Get().time.unscaledTime);
    if (press && press == data_.pointerPress.get() && now - data_.clickTime < 0.3f) ++data_.clickCount;
    else data_.clickCount = 1;
    data_.clickTime = now;
    data_.pointerPress = press;
    data_.rawPointerPress = top;

    data_.pointerDrag = FindHandler<IDragHandler>(top);
    if (GameObject* d = data_.pointerDrag.get())
        ExecuteEvent<IInitializePotentialDragHandler>(d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessDrag() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    bool moved = data_.delta.x != 0 || data_.delta.y != 0;
    if (!data_.dragging) {
        // Measured from where the press began, not from the last frame, so slow movement adds up.
        // With a threshold of 8, a distance of 7.9 is still a press and 8 starts the drag.
        if (Vec2::Distance(data_.pressPosition, data_.position) < dragThreshold) return;
        ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // Makes the first OnDrag follow OnBeginDrag in the same frame, even if the pointer stood
        // still in this one.
        moved = true;
    }
    if (!moved) return;
    // A drag takes the press away from a control that is not the dragged one: no click follows.
    if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
        ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        data_.pointerPress.reset();
        data_.rawPointerPress.reset();
    }
    // Fetched again because OnBeginDrag or OnPointerUp may have destroyed the dragged object.
    if ((drag = data_.pointerDrag.get()))
        ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::ProcessRelease() {
    pressed_ = false;
    GameObject* top = data_.pointerCurrentRaycast.gameObject;
    if (GameObject* press = data_.pointerPress.get())
        ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The object that took the press must also be the nearest click handler under the pointer now,
    // so sliding off a button before letting go cancels its click.
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(top);
    GameObject* press = data_.pointerPress.get();
    if (press && press == clickHandler && data_.eligibleForClick) {
        ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    } else if (data_.dragging && data_.pointerDrag.get()) {
        GameObject* drop = FindHandler<IDropHandler>(top);
        ExecuteEvent<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(data_); });
    }
    data_.eligibleForClick = false;
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    // The end of the drag comes after the drop, so OnDrop can still read pointerDrag and dragging
    // from the event data; both are cleared only afterwards.
    if (data_.dragging)
        if (GameObject* d = data_.pointerDrag.get())
            ExecuteEvent<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.pointerDrag.reset();
}

}  // namespace wexo::platform::ui

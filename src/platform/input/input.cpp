/*
 * Gathers pointer, wheel, key and text input into one state that the getters read during a frame.
 * BeginFrame has to run before the frame's SDL events: it clears what lasts a single frame,
 * releases simulated keys and plays the simulated queue, and HandleSdlEvent then adds the real
 * events. Both sources share the same press and release helpers, so game code sees no difference
 * between them. Mouse and touch drive one pointer. The state is a single static object without
 * locking.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace wexo::platform {

namespace {

// Pointer kinds use point, Wheel uses amount, and the key and text kinds use text.
struct SimEvent {
    enum Kind { Move, Down, Up, Wheel, KeyDown, KeyUp, Text } kind;
    Vec2 point;
    float amount = 0;
    std::string text;
};

// down, up, the wheel values, keysDown, keysUp and text describe one frame; position, held and
// keysHeld last until an event changes them.
struct State {
    Vec2 position, previous;
    bool down = false, held = false, up = false;
    float wheel = 0, wheelX = 0;
    // The transparent comparator lets the getters look up a string_view without building a string.
    std::set<std::string, std::less<>> keysHeld, keysDown, keysUp;
    std::string text;
    bool simulatedCommand = false, simulatedShift = false;
    bool touchActive = false;
    // Meaningful only while touchActive is true.
    SDL_FingerID touchFinger = 0;
    std::deque<SimEvent> queued;       // for the next BeginFrame
    std::vector<std::string> releaseNext;  // simulated keys to let go one frame later
};

State& S() {
    static State s;
    return s;
}

void PressKey(const std::string& name) {
    auto& s = S();
    // Tested before the insert below, since only the change from released to held counts as a
    // press.
    if (!s.keysHeld.count(name)) s.keysDown.insert(name);
    s.keysHeld.insert(name);
}

void ReleaseKey(const std::string& name) {
    auto& s = S();
    // erase returns how many entries it removed, so releasing a key that was not held reports
    // nothing.
    if (s.keysHeld.erase(name)) s.keysUp.insert(name);
}

void PointerTo(Vec2 p) { S().position = p; }

void PointerPress(Vec2 p) {
    auto& s = S();
    s.position = p;
    // A press while already held gives no second down. A press and release within one frame leave
    // down and up both true and held false, so a quick click is still visible.
    if (!s.held) s.down = true;
    s.held = true;
}

void PointerRelease(Vec2 p) {
    auto& s = S();
    s.position = p;
    if (s.held) s.up = true;
    s.held = false;
}

// Window coordinates to renderer pixels (they differ on high-density screens).
Vec2 WindowToPixels(float x, float y) {
    Renderer* r = Renderer::current();
    if (!r || !r->window()) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(r->window(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    // With a window 1280 wide and a renderer 2560 wide, x = 100 becomes 200. The size check above
    // prevents a division by zero.
    return {x * r->width() / ww, y * r->height() / wh};
}

// SDL reports fingers as fractions of the window, so 0.5 on a 2560-pixel width becomes 1280.
// Without a renderer the fraction is returned unchanged.
Vec2 TouchToPixels(float nx, float ny) {
    Renderer* r = Renderer::current();
    if (!r) return {nx, ny};
    return {nx * r->width(), ny * r->height()};
}

void ApplySimulated(const SimEvent& e) {
    auto& s = S();
    switch (e.kind) {
        case SimEvent::Move: PointerTo(e.point); break;
        case SimEvent::Down: PointerPress(e.point); break;
        case SimEvent::Up: PointerRelease(e.point); break;
        // Added up, because several wheel events can fall in one frame.
        case SimEvent::Wheel: s.wheel += e.amount; break;
        case SimEvent::KeyDown: PressKey(e.text); break;
        case SimEvent::KeyUp: ReleaseKey(e.text); break;
        case SimEvent::Text: s.text += e.text; break;
    }
}

}  // namespace

std::string Input::KeyName(int sdlKeycode) {
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    // Lower case is the form the getters expect: "Left Ctrl" becomes "left ctrl". The unsigned
    // char cast matters because tolower is undefined for negative values other than EOF.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void Input::BeginFrame() {
    auto& s = S();
    // Saved before the queue is played, so pointerDelta includes simulated moves.
    s.previous = s.position;
    s.down = s.up = false;
    s.wheel = s.wheelX = 0;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    // Runs after keysUp is cleared, so the release shows in this frame, and before the queue is
    // played, so the same key can be pressed afresh.
    for (auto& k : s.releaseNext) ReleaseKey(k);
    s.releaseNext.clear();
    s.simulatedCommand = s.simulatedShift = false;
    // A press and a release queued together both belong to the coming frame; a second press waits for the
    // frame after, so that every simulated click is seen whole.
    while (!s.queued.empty()) {
        SimEvent e = s.queued.front();  // a copy: it may have to wait in the queue
        // Stopping here also holds back everything behind this event, which keeps the order. Down,
        // Up, Down, Up queued together plays as one full click in each of two frames.
        if (e.kind == SimEvent::Down && (s.down || s.up)) break;
        if (e.kind == SimEvent::KeyDown) {
            std::string name = e.text;
            bool command = false, shift = false;
            size_t plus;
            // Strips one prefix per pass: "ctrl+shift+z" sets both flags and leaves "z". The size
            // test keeps a final plus as the key itself, so "ctrl++" leaves "+". Other prefixes
            // are dropped without setting a flag.
            while ((plus = name.find('+')) != std::string::npos && plus + 1 < name.size()) {
                std::string mod = name.substr(0, plus);
                if (mod == "ctrl" || mod == "cmd" || mod == "command") command = true;
                if (mod == "shift") shift = true;
                name = name.substr(plus + 1);
            }
            // The same key twice in a row is two presses: the second waits for the next frame.
            if (s.keysDown.count(name)) break;
            s.queued.pop_front();
            // Set only once the key is accepted, so a key put off to the next frame does not turn
            // on its modifiers in this one.
            s.simulatedCommand |= command;
            s.simulatedShift |= shift;
            e.text = name;
            ApplySimulated(e);
            // The next BeginFrame lets it go, so one SimulateKey gives a press, a frame of holding
            // and a release.
            s.releaseNext.push_back(name);
            continue;
        }
        s.queued.pop_front();
        ApplySimulated(e);
    }
}

void Input::HandleSdlEvent(const SDL_Event& ev) {
    auto& s = S();
    switch (ev.type) {
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events under this id. The finger cases below
            // handle them, so taking both would count each touch twice.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerTo(WindowToPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            PointerPress(WindowToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            PointerRelease(WindowToPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            float dy = ev.wheel.preciseY, dx = ev.wheel.preciseX;
            // Undoes the reversed sign of flipped scrolling, so a given sign means the same
            // direction on every setup.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy, dx = -dx;
            s.wheel += dy;
            s.wheelX += dx;
            break;
        }
        case SDL_FINGERDOWN:
            // The first finger down is the pointer; other fingers are ignored until it lifts.
            if (s.touchActive) break;
            s.touchActive = true;
            s.touchFinger = ev.tfinger.fingerId;
            PointerPress(TouchToPixels(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (s.touchActive && ev.tfinger.fingerId == s.touchFinger) PointerTo(TouchToPixels(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERUP:
            // Lifting another finger changes nothing. After the tracked one lifts, fingers still
            // down don't take over; the next finger to land does.
            if (s.touchActive && ev.tfinger.fingerId == s.touchFinger) {
                s.touchActive = false;
                PointerRelease(TouchToPixels(ev.tfinger.x, ev.tfinger.y));
            }
            break;
        case SDL_KEYDOWN: {
            std::string name = KeyName(ev.key.keysym.sym);
            // Inserted straight into keysDown, because PressKey ignores a key that is already
            // held.
            if (ev.key.repeat) {
                // Held keys repeat for editing (backspace, arrows) but never count as a new press of game keys.
                if (name == "backspace" || name == "delete" || name == "left" || name == "right") s.keysDown.insert(name);
                break;
            }
            PressKey(name);
            break;
        }
        case SDL_KEYUP: ReleaseKey(KeyName(ev.key.keysym.sym)); break;
        // Appended, since one frame can bring several text events.
        case SDL_TEXTINPUT: s.text += ev.text.text; break;
        default: break;
    }
}

// Drops queued events and held keys as well; a key still physically down then reports no keysUp
// when it is let go.
void Input::Reset() { S() = State{}; }

Vec2 Input::pointerPosition() { return S().position; }
Vec2 Input::pointerDelta() { return S().position - S().previous; }
bool Input::pointerDown() { return S().down; }
bool Input::pointerHeld() { return S().held; }
bool Input::pointerUp() { return S().up; }
float Input::wheelDelta() { return S().wheel; }
float Input::wheelDeltaX() { return S().wheelX; }

Vec2 Input::pointerWorldPosition() {
    // Without a main camera the result stays in renderer pixels.
    if (Camera* cam = Camera::main()) return cam->ScreenToWorld(S().position);
    return S().position;
}

bool Input::GetKeyDown(std::string_view name) { return S().keysDown.count(name) > 0; }
bool Input::GetKey(std::string_view name) { return S().keysHeld.count(name) > 0; }
bool Input::GetKeyUp(std::string_view name) { return S().keysUp.count(name) > 0; }
bool Input::anyKeyDown() { return !S().keysDown.empty(); }
const std::string& Input::textTyped() { return S().text; }

bool Input::commandHeld() {
    auto& s = S();
    // The simulated flag works alike on every platform; the real key is Command on Apple systems
    // and Ctrl elsewhere.
    if (s.simulatedCommand) return true;
#ifdef __APPLE__
    return GetKey("left gui") || GetKey("right gui");
#else
    return GetKey("left ctrl") || GetKey("right ctrl");
#endif
}

bool Input::shiftHeld() { return S().simulatedShift || GetKey("left shift") || GetKey("right shift"); }

// The Simulate calls only queue; the getters show nothing of them until the next BeginFrame.
void Input::SimulatePointerMove(Vec2 p) { S().queued.push_back({SimEvent::Move, p, 0, {}}); }
void Input::SimulatePointerDown(Vec2 p) { S().queued.push_back({SimEvent::Down, p, 0, {}}); }
void Input::SimulatePointerUp(Vec2 p) { S().queued.push_back({SimEvent::Up, p, 0, {}}); }
void Input::SimulateWheel(float n) { S().queued.push_back({SimEvent::Wheel, {}, n, {}}); }
// The key name is not lowercased on its way through, so it has to be written as KeyName would give
// it.
void Input::SimulateKey(std::string_view name) { S().queued.push_back({SimEvent::KeyDown, {}, 0, std::string(name)}); }
void Input::SimulateText(std::string_view t) { S().queued.push_back({SimEvent::Text, {}, 0, std::string(t)}); }

}  // namespace wexo::platform

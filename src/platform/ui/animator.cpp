/*
 * Runs a small state machine whose states move, scale, fade and tint one object. Each Update first
 * lets Evaluate take at most one transition, then advances the running tweens and writes their
 * values, and last moves a settled state on to its follow-up. Enter changes current_ and running_
 * together: it copies the state's tweens and fixes their start values. Positions are offsets from
 * restPosition_, which is captured once and must be known before a position is read or written.
 */
#include "platform/ui/animator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wexo::platform::ui {

namespace {
// Vectors travel as colours, x in r and y in g, so one Read, Write and Lerp path serves every
// property.
Color V(Vec2 v) { return {v.x, v.y, 0, 0}; }

float Eased(Tween::Ease e, float t) {
    t = Clamp01(t);
    switch (e) {
        case Tween::Ease::Linear: return t;
        case Tween::Ease::InOut: return t * t * (3 - 2 * t);
        case Tween::Ease::Out: return 1 - (1 - t) * (1 - t);
        // Starts at 0 and ends at 1 but overshoots on the way: t = 0.5 gives 1 - 0.338 + 0.425,
        // about 1.088.
        case Tween::Ease::Back: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
    }
    return t;
}
}  // namespace

Tween Tween::Position(Vec2 from, Vec2 to, float d) { Tween t; t.property = Property::Position; t.fromValue = V(from); t.toValue = V(to); t.duration = d; return t; }
// The To forms leave fromValue empty, so Enter reads the object's current value as the start.
Tween Tween::PositionTo(Vec2 to, float d) { Tween t; t.property = Property::Position; t.toValue = V(to); t.duration = d; return t; }
Tween Tween::Scale(Vec2 from, Vec2 to, float d) { Tween t; t.property = Property::Scale; t.fromValue = V(from); t.toValue = V(to); t.duration = d; return t; }
Tween Tween::ScaleTo(Vec2 to, float d) { Tween t; t.property = Property::Scale; t.toValue = V(to); t.duration = d; return t; }
Tween Tween::AlphaTo(float to, float d) { Tween t; t.property = Property::Alpha; t.toValue = {to, 0, 0, 0}; t.duration = d; return t; }
Tween Tween::Alpha(float from, float to, float d) { Tween t = AlphaTo(to, d); t.fromValue = Color{from, 0, 0, 0}; return t; }
Tween Tween::ColorTo(Color to, float d) { Tween t; t.property = Property::Color; t.toValue = to; t.duration = d; return t; }

// A known name returns the existing state, so a state can be extended later. The reference points
// into states_ and may no longer be valid once another state is added.
Animator::State& Animator::AddState(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return s;
    State state;
    state.name = name;
    states_.push_back(std::move(state));
    return states_.back();
}

void Animator::AddTransition(const std::string& from, const std::string& to, Condition c) {
    transitions_.push_back({from, to, std::move(c)});
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::CaptureRest() {
    // Capturing again while a tween has the object displaced would shift its resting place.
    if (restCaptured_) return;
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) restPosition_ = rt->anchoredPosition;
    restCaptured_ = true;
}

Color Animator::Read(Tween::Property p) const {
    GameObject* go = gameObject();
    switch (p) {
        case Tween::Property::Position:
            if (auto* rt = go->GetComponent<RectTransform>()) return V(rt->anchoredPosition - restPosition_);
            return V(go->localPosition);
        case Tween::Property::Scale: return V(go->localScale);
        // The canvas group wins over the graphic, in the same order as in Write, so a tween starts
        // from the value it goes on to change.
        case Tween::Property::Alpha:
            if (auto* cg = go->GetComponent<CanvasGroup>()) return {cg->alpha, 0, 0, 0};
            if (auto* g = go->GetComponent<Graphic>()) return {g->color.a, 0, 0, 0};
            return {1, 0, 0, 0};
        case Tween::Property::Color:
            if (auto* g = go->GetComponent<Graphic>()) return g->color;
            return Color::White();
    }
    return {};
}

void Animator::Write(Tween::Property p, Color v) {
    GameObject* go = gameObject();
    switch (p) {
        case Tween::Property::Position:
            if (auto* rt = go->GetComponent<RectTransform>()) rt->anchoredPosition = restPosition_ + Vec2{v.r, v.g};
            else go->localPosition = {v.r, v.g};
            break;
        case Tween::Property::Scale: go->localScale = {v.r, v.g}; break;
        case Tween::Property::Alpha:
            if (auto* cg = go->GetComponent<CanvasGroup>()) cg->alpha = Clamp01(v.r);
            else if (auto* g = go->GetComponent<Graphic>()) g->color.a = Clamp01(v.r);
            break;
        case Tween::Property::Color:
            if (auto* g = go->GetComponent<Graphic>()) g->color = v;
            break;
    }
}

void Animator::Enter(const std::string& name) {
    current_ = name;
    running_.clear();
    // All start values are read before any of these tweens writes. A name that matches no state
    // still becomes current_, with nothing running.
    for (auto& s : states_)
        if (s.name == name)
            for (auto& t : s.tweens) running_.push_back({t, t.fromValue ? *t.fromValue : Read(t.property), 0});
}

void Animator::Start() {
    CaptureRest();
    if (current_.empty() && !states_.empty()) Enter(states_.front().name);
    Evaluate();
}

void Animator::Evaluate() {
    CaptureRest();
    // Done here as well, so that a call made before Start finds an entry state to leave.
    if (current_.empty() && !states_.empty()) Enter(states_.front().name);
    for (auto& t : transitions_) {
        if (t.from != "*" && t.from != current_) continue;
        if (t.to == current_ && t.from == "*") continue;  // "any state" does not re-enter the state it is in
        bool pass = false;
        switch (t.condition.kind) {
            // An unconditional transition from "*" never passes; it would pull every other state
            // to its target on each evaluation.
            case Condition::Kind::Always: pass = t.from != "*"; break;
            case Condition::Kind::BoolIs: pass = GetBool(t.condition.parameter) == t.condition.value; break;
            case Condition::Kind::Trigger: {
                auto it = triggers_.find(t.condition.parameter);
                pass = it != triggers_.end() && it->second;
                if (pass) triggers_.erase(it);  // a trigger is used up by the transition it fires
                break;
            }
        }
        if (pass) {
            Enter(t.to);
            return;
        }
    }
}

bool Animator::isSettled() const {
    // Loops never finish, so they are left out: a state with only loops, or with no tweens, counts
    // as settled at once.
    for (auto& r : running_)
        if (!r.tween.pingPong && r.elapsed < r.tween.delay + r.tween.duration) return false;
    return true;
}

void Animator::Update() {
    Evaluate();
    const Time& time = Engine::Get().time;
    float dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    for (auto& r : running_) {
        r.elapsed += dt;
        const Tween& t = r.tween;
        float local = r.elapsed - t.delay;
        // During the delay nothing is written, so the property keeps its value even when the tween
        // has its own fromValue.
        if (local < 0) continue;
        float u;
        if (t.duration <= 0) {
            u = 1;
        } else if (t.pingPong) {
            // Folds the elapsed half cycles into 0 to 2: with duration 1.2 and local 1.8 the phase
            // is 1.5, so u has run back to 0.5.
            float phase = std::fmod(local / t.duration, 2.0f);
            u = phase <= 1 ? phase : 2 - phase;
        } else {
            u = Clamp01(local / t.duration);
        }
        float e = Eased(t.ease, u);
        Write(t.property, Color::Lerp(r.from, t.toValue, e));
    }
    // A finished state with a follow-up moves on.
    for (auto& s : states_)
        if (s.name == current_ && !s.next.empty() && isSettled()) {
            Enter(s.next);
            break;
        }
}

// Loops have no end pose and stay where the last frame left them.
void Animator::OnDisable() {
    // Unfinished one-shot tweens jump to their end, so a hidden object comes back in its final pose.
    for (auto& r : running_)
        if (!r.tween.pingPong) Write(r.tween.property, r.tween.toValue);
}

}  // namespace wexo::platform::ui

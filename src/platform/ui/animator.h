#pragma once
// An animator for interface objects: bool and trigger parameters choose a state; each state tweens the
// object's position offset, scale, alpha and colour to its targets (once, or back and forth in a loop).
// States and their conditions are defined in code by whoever uses the animator:
//
//   auto* a = go->AddComponent<Animator>();
//   a->AddState("Idle");
//   a->AddState("Floating").Loop(Tween::Position({0, 0}, {0, 12}, 1.2f));
//   a->AddTransition("*", "Floating", Condition::IfBool("isFloating", true));
//   a->AddTransition("Floating", "Idle", Condition::IfBool("isFloating", false));
//   a->SetBool("isFloating", true);
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::platform::ui {

struct Tween {
    enum class Property { Position, Scale, Alpha, Color };
    enum class Ease { Linear, InOut, Out, Back };
    Property property = Property::Position;
    // Position: offset from the object's resting anchoredPosition; Scale: localScale; Alpha: its canvas
    // group's (or graphic's) alpha; Color: the graphic's colour. `from` unset: the value when the state starts.
    std::optional<Color> fromValue;  // x, y in r, g for vectors; r for alpha
    Color toValue;
    float duration = 0.25f;
    float delay = 0;
    Ease ease = Ease::InOut;
    bool pingPong = false;  // loops back and forth while the state lasts

    static Tween Position(Vec2 from, Vec2 to, float duration);
    static Tween PositionTo(Vec2 to, float duration);
    static Tween Scale(Vec2 from, Vec2 to, float duration);
    static Tween ScaleTo(Vec2 to, float duration);
    static Tween AlphaTo(float to, float duration);
    static Tween Alpha(float from, float to, float duration);
    static Tween ColorTo(Color to, float duration);
    Tween& WithEase(Ease e) { ease = e; return *this; }
    Tween& WithDelay(float d) { delay = d; return *this; }
};

struct Condition {
    enum class Kind { Always, BoolIs, Trigger } kind = Kind::Always;
    std::string parameter;
    bool value = true;
    static Condition IfBool(std::string name, bool value) { return {Kind::BoolIs, std::move(name), value}; }
    static Condition OnTrigger(std::string name) { return {Kind::Trigger, std::move(name), true}; }
    static Condition Always() { return {}; }
};

class Animator : public Behaviour {
public:
    struct State {
        std::string name;
        std::vector<Tween> tweens;
        // When every tween has finished, move on to this state (empty: stay).
        std::string next;
        State& Add(Tween t) { tweens.push_back(std::move(t)); return *this; }
        State& Loop(Tween t) { t.pingPong = true; tweens.push_back(std::move(t)); return *this; }
        State& Then(std::string state) { next = std::move(state); return *this; }
    };

    // The first state added is the entry state.
    State& AddState(const std::string& name);
    // "*" as `from` means any state. Transitions are tried in the order added.
    void AddTransition(const std::string& from, const std::string& to, Condition condition);

    // Interface animations of pause menus keep running while game time stands still.
    bool useUnscaledTime = false;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    const std::string& currentState() const { return current_; }
    // Runs the state machine now (also done every frame).
    void Evaluate();
    // Whether the current state's one-shot tweens have all finished.
    bool isSettled() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Transition {
        std::string from, to;
        Condition condition;
    };
    struct Running {
        Tween tween;
        Color from;
        float elapsed = 0;
    };
    void Enter(const std::string& state);
    Color Read(Tween::Property p) const;
    void Write(Tween::Property p, Color v);
    void CaptureRest();
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> bools_, triggers_;
    std::string current_;
    std::vector<Running> running_;
    bool restCaptured_ = false;
    Vec2 restPosition_;
};

}  // namespace wexo::platform::ui

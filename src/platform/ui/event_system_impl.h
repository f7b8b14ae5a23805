/*
 * Delivers events by testing each component for the handler interface with dynamic_cast and
 * skipping those that are not live.
 */
#pragma once
// Template parts of the event system.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace wexo::platform::ui {

namespace detail {
inline bool ComponentIsLive(Component* c) {
    if (!c->IsAlive()) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject() && c->gameObject()->activeInHierarchy();
}
}  // namespace detail

template <class H, class F>
bool ExecuteEvent(GameObject* target, F&& call) {
    if (!target || !target->IsAlive()) return false;
    // The receivers are collected first, since a handler may add or remove components while the
    // event runs. Each is checked again before its call, so one disabled by an earlier handler is
    // skipped, yet the result still reports that a receiver existed.
    std::vector<Ref<Component>> comps;
    for (auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && detail::ComponentIsLive(c.get())) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && detail::ComponentIsLive(c)) call(*dynamic_cast<H*>(c));
    return !comps.empty();
}

template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parent())
        for (auto& c : g->components())
            if (dynamic_cast<H*>(c.get()) && detail::ComponentIsLive(c.get())) return g;
    return nullptr;
}

}  // namespace wexo::platform::ui

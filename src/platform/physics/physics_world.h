#pragma once
// The physics world: zero gravity, stepped once per fixed step of the engine (so it stops while the time
// scale is 0). The step reads the transforms that code changed, steps the world, writes the dynamic
// bodies' positions back, then delivers the contacts queued during the step.
//
// Delivery: the contacts of the newest colliders first; each to the newer collider's object first, then
// the older one's (a spawned projectile reacts before the hero or an enemy it touched). A receiver gets the call
// only while it exists, is active, is not waiting to be destroyed and its collider is enabled: an object
// destroyed or deactivated during delivery receives nothing more. The other side may be waiting to be
// destroyed (a projectile that died on this hit still hurts the enemy), but not already gone.
// Disabling or destroying a collider sends OnTriggerExit2D at once to everything it touched.
#include <cstdint>
#include <memory>
#include <vector>

namespace wexo::platform {

class Engine;
class Rigidbody2D;
class Collider2D;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld();

    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    void Step(float dt);

    int bodyCount() const;
    int contactCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    PhysicsWorld();
    void HookInto(Engine& engine);
    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c, bool sendExits);
    void ApplyBodyState(Rigidbody2D* rb);
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T* item);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wexo::platform

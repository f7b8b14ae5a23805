/*
 * Ties scene objects to a Box2D world: components enrol in flat lists when enabled, and the bodies
 * and fixtures behind them are built later, inside Step. Step prepares bodies, then shapes, runs
 * Box2D, copies positions back and only then delivers contacts, so trigger handlers run outside
 * Box2D's own step. Changes to a collider set dirty_ and wait for the next Step, while removal
 * acts at once. Touch lists kept on the colliders decide which enter and exit calls are due.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/convex_hull.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/services/log.h"

namespace wexo::platform {

namespace {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Step stores the collider's address in each fixture it creates; this reads it back.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Whether one object is the other or hangs below it: a slash riding on the projectile that spawned it
// does not touch its own carrier.
bool SameFamily(const GameObject* a, const GameObject* b) { return a == b || a->IsChildOf(b) || b->IsChildOf(a); }

// A request on any ancestor counts too, so a child of a doomed parent gets no more calls.
bool DestroyPending(const GameObject* g) {
    for (; g; g = g->parent())
        if (g->destroyRequested()) return true;
    return false;
}

// A collider's object may still take a contact call.
bool Receives(const Collider2D* c) {
    if (!c->enabled()) return false;
    const GameObject* g = c->gameObject();
    return g->activeInHierarchy() && !DestroyPending(g);
}

// Points closer than this count as one (Box2D refuses such polygons).
constexpr float kWeld = 0.5f * b2_linearSlop;

// Signed shoelace area, positive for counter-clockwise points. The square (0,0), (1,0), (1,1),
// (0,1) sums 0 + 1 + 1 + 0 = 2 and gives 1.
float Area(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

}  // namespace

// --- the world -----------------------------------------------------------------------------------------

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    // Holds Refs rather than plain pointers because a handler run for an earlier event may destroy
    // either collider before this one is delivered.
    struct Event {
        Ref<Collider2D> a, b;
        bool begin;
    };

    b2World world{b2Vec2(0, 0)};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Event> events;
    // Incremented before use, so the first collider gets 1 and 0 is left for a collider that is
    // gone.
    uint64_t nextSerial = 0;
    bool suppress = false;  // our own fixture removals report nothing

    Impl() {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // Bodies at rest keep reporting contacts (a resting hero still meets the exit); the fight is small.
        world.SetAllowSleeping(false);
    }

    // Box2D calls this during its step, while the world is locked against creating or destroying
    // bodies, so the contact is only recorded here and handled at the end of Step.
    void Queue(b2Contact* contact, bool begin) {
        if (suppress) return;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) return;  // solids only push
        events.push_back({ColliderOf(fa), ColliderOf(fb), begin});
    }
    // A trigger never meets a solid that reports no contacts (there is nothing to push either).
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // Two solids collide even if one reports no contacts; the flag matters only when a sensor
        // is involved.
        if (!fa->IsSensor() && !fb->IsSensor()) return true;
        return ColliderOf(fa)->reportsContacts && ColliderOf(fb)->reportsContacts;
    }
    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }
};

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }
int PhysicsWorld::contactCount() const { return impl_->world.GetContactCount(); }

// Runs on every Add; a physicsStep that is already set is left alone.
void PhysicsWorld::HookInto(Engine& engine) {
    // Each engine steps the world from its fixed step; a fresh engine gets the hook with its first body.
    if (!engine.physicsStep) engine.physicsStep = [this](float dt) { Step(dt); };
}

// index_ is both the slot in the list and the membership flag: -1 means not listed, so adding
// twice changes nothing.
template <class T>
void PhysicsWorld::AddTo(std::vector<T*>& list, T* item) {
    if (item->index_ >= 0) return;
    item->index_ = static_cast<int>(list.size());
    list.push_back(item);
}

// Removes in constant time by moving the last item into the gap, so list order is not kept.
// Removing A from [A, B, C] leaves [C, B] with C's index_ at 0.
template <class T>
void PhysicsWorld::RemoveFrom(std::vector<T*>& list, T* item) {
    if (item->index_ < 0) return;
    int i = item->index_;
    list[i] = list.back();
    list[i]->index_ = i;
    list.pop_back();
    // Must come last: when the item is itself the last one, the lines above have just written its
    // old slot back into index_.
    item->index_ = -1;
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
    AddTo(impl_->bodies, rb);
    // Makes the next Step look up the body again and move these shapes from their static bodies
    // onto the new one.
    for (auto* c : rb->gameObject()->GetComponents<Collider2D>()) c->dirty_ = true;
    if (Engine* e = Engine::current()) HookInto(*e);
}

void PhysicsWorld::Add(Collider2D* c) {
    // A collider that is enabled again counts as the newest, while a repeated Add of a listed one
    // keeps its number and so its place in the delivery order.
    if (c->index_ < 0) c->serial_ = ++impl_->nextSerial;
    AddTo(impl_->colliders, c);
    c->dirty_ = true;
    if (Engine* e = Engine::current()) HookInto(*e);
}

namespace {

// OnTriggerExit2D to everything a collider touched, now (it is being disabled or rebuilt).
void SendExits(Collider2D* c);

// Calls the enter or exit handler of each enabled Behaviour on the receiver's object, stopping as
// soon as either collider is gone or the receiver may no longer be called.
void Deliver(Collider2D* receiver, const Ref<Collider2D>& other, bool enter) {
    Ref<Collider2D> self(receiver);
    if (!Receives(receiver)) return;
    // Handlers may add components; walk the ones there now.
    std::vector<Behaviour*> targets;
    for (auto& comp : receiver->gameObject()->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.push_back(b);
    for (Behaviour* b : targets) {
        // Checked before each handler, since the previous one may have destroyed, disabled or
        // deactivated something.
        if (!self || !other || !Receives(receiver)) return;
        if (!b->enabled()) continue;
        if (enter)
            b->OnTriggerEnter2D(*other);
        else
            b->OnTriggerExit2D(*other);
    }
}

// Looking at one list is enough because TouchLists writes both sides of a pair together.
bool IsTouching(const Collider2D* a, const Collider2D* b) {
    return std::any_of(a->touching().begin(), a->touching().end(), [b](const Ref<Collider2D>& r) { return r.get() == b; });
}

}  // namespace

// Touch lists live on the colliders; these helpers are the only writers.
struct TouchLists {
    // Does not look for duplicates; Step checks IsTouching before calling it.
    static void Add(Collider2D* a, Collider2D* b) {
        a->touching_.emplace_back(b);
        b->touching_.emplace_back(a);
    }
    // Also clears out entries whose collider no longer exists.
    static void Drop(Collider2D* a, Collider2D* b) {
        std::erase_if(a->touching_, [b](const Ref<Collider2D>& r) { return !r || r.get() == b; });
        std::erase_if(b->touching_, [a](const Ref<Collider2D>& r) { return !r || r.get() == a; });
    }
    // Empties the collider's list and removes it from its partners' lists before any handler runs,
    // so a handler that disables one of them does not cause a second exit for the same pair.
    static std::vector<Ref<Collider2D>> TakeAll(Collider2D* c) {
        auto all = std::move(c->touching_);
        c->touching_.clear();
        for (auto& r : all)
            if (r) std::erase_if(r->touching_, [c](const Ref<Collider2D>& x) { return !x || x.get() == c; });
        return all;
    }
};

namespace {
// Only the other side is told; the collider being disabled or rebuilt gets no exit call itself.
// The loop ends if a handler destroys it.
void SendExits(Collider2D* c) {
    Ref<Collider2D> self(c);
    for (auto& other : TouchLists::TakeAll(c)) {
        if (!self) return;
        if (other) Deliver(other.get(), self, false);
    }
}
}  // namespace

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    // Leaving the list first makes attachedRigidbody() return null, so colliders rebuilt later get
    // a static body.
    RemoveFrom(impl_->bodies, rb);
    if (!rb->body_) return;
    // Keeps the last speed, so velocity() still answers without a body and a body built later
    // starts with it.
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    // Colliders on this body lose their shapes; if they stay enabled they come back on a static body.
    for (Collider2D* c : std::vector<Collider2D*>(impl_->colliders))
        if (c->fixtureBody_ == rb->body_) {
            SendExits(c);
            // The fixture is only forgotten here, because DestroyBody below frees every fixture on
            // the body.
            c->fixture_ = nullptr;
            c->fixtureBody_ = nullptr;
            c->dirty_ = true;
        }
    // Destroying a body ends its contacts, and Box2D reports that through EndContact. The exits
    // were already sent above, so those reports are dropped.
    impl_->suppress = true;
    impl_->world.DestroyBody(rb->body_);
    impl_->suppress = false;
    rb->body_ = nullptr;
}

void PhysicsWorld::Remove(Collider2D* c, bool sendExits) {
    // With index_ at -1, begin events still waiting for this collider are skipped during delivery.
    RemoveFrom(impl_->colliders, c);
    if (sendExits) SendExits(c);
    else TouchLists::TakeAll(c);
    impl_->suppress = true;
    // A shape on a shared rigid body is taken off alone. One on the collider's own static body
    // goes when that body is destroyed below.
    if (c->fixture_ && c->fixtureBody_ && c->fixtureBody_ != c->ownBody_) {
        b2Body* body = c->fixtureBody_;
        body->DestroyFixture(c->fixture_);
        // DestroyFixture makes Box2D work out the mass again from the remaining shapes, whose
        // density is 0, so the chosen mass has to be set again.
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer)) ApplyBodyState(rb);
    }
    if (c->ownBody_) impl_->world.DestroyBody(c->ownBody_);
    impl_->suppress = false;
    c->fixture_ = nullptr;
    c->fixtureBody_ = nullptr;
    c->ownBody_ = nullptr;
}

// Does nothing until the body exists; Step calls it right after creating one, so mass and drag set
// earlier still take effect.
void PhysicsWorld::ApplyBodyState(Rigidbody2D* rb) {
    if (!rb->body_) return;
    b2MassData m{};
    m.mass = rb->mass_;
    m.center = b2Vec2(0, 0);
    m.I = 0;
    // Box2D gives mass to dynamic bodies only.
    if (rb->bodyType == RigidbodyType2D::Dynamic) rb->body_->SetMassData(&m);
    rb->body_->SetLinearDamping(rb->drag_);
}

namespace {

// The user value is the Rigidbody2D's address, or 0 for a collider's own static body; Remove
// relies on this to tell them apart.
b2Body* MakeBody(b2World& world, GameObject* g, b2BodyType type, uintptr_t user) {
    b2BodyDef def;
    def.type = type;
    Vec2 p = g->position();
    def.position = Finite(p) ? ToB2(p) : b2Vec2(0, 0);
    float r = g->rotation();
    def.angle = std::isfinite(r) ? r * kDegToRad : 0;
    // Contacts cannot turn the body; its angle changes only when FollowObject copies the object's
    // rotation.
    def.fixedRotation = true;
    def.userData.pointer = user;
    return world.CreateBody(&def);
}

// Moves a body to its object when code moved the object since the last step.
void FollowObject(b2Body* body, GameObject* g, Vec2& syncedPos, float& syncedRot, bool rotationMatters) {
    Vec2 p = g->position();
    float r = g->rotation();
    bool moved = p != syncedPos;
    bool turned = rotationMatters && r != syncedRot;
    if (!moved && !turned) return;
    // The synced values stay unchanged, so the move is tried again at the next step.
    if (!Finite(p) || !std::isfinite(r)) return;  // never hand the world a NaN
    body->SetTransform(ToB2(p), r * kDegToRad);
    syncedPos = p;
    syncedRot = r;
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    // Written this way round so that a NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;

    // 1. Bodies first, so colliders can hang their shapes on them.
    for (Rigidbody2D* rb : w.bodies) {
        GameObject* g = rb->gameObject();
        if (!rb->body_) {
            b2BodyType type = rb->bodyType == RigidbodyType2D::Static      ? b2_staticBody
                              : rb->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                           : b2_dynamicBody;
            rb->body_ = MakeBody(w.world, g, type, reinterpret_cast<uintptr_t>(rb));
            rb->body_->SetLinearVelocity(ToB2(rb->velocity_));
            rb->syncedPosition_ = g->position();
            rb->syncedRotation_ = g->rotation();
            ApplyBodyState(rb);
        }
        // Turning matters only for shapes that are not centred circles (noted when shapes are built).
        FollowObject(rb->body_, g, rb->syncedPosition_, rb->syncedRotation_, rb->rotates_);
        // The sum of all AddForce calls since the last step is applied once and cleared. Without
        // drag, force 10 on mass 2 over 0.02 s adds 10 / 2 × 0.02 = 0.1 to the velocity.
        if (rb->force_ != Vec2{}) {
            rb->body_->ApplyForceToCenter(ToB2(rb->force_), true);
            rb->force_ = {};
        }
    }

    // 2. Colliders: new, changed or rescaled shapes are (re)built; static ones follow their objects.
    for (Collider2D* c : std::vector<Collider2D*>(w.colliders)) {
        GameObject* g = c->gameObject();
        Vec2 scale = g->lossyScale();
        // Which body a collider rides on changes only when bodies come or go, and those mark it dirty.
        if (c->dirty_) c->body_ = c->attachedRigidbody();
        Rigidbody2D* rb = c->body_.get();
        // Null means the collider has no usable rigid body and must stand on a static body of its
        // own.
        b2Body* wanted = rb && rb->body_ ? rb->body_ : nullptr;
        // Four reasons to rebuild: the collider is marked dirty, its scale changed, its shape is
        // not yet on the wanted body, or it still sits on a rigid body it no longer has.
        bool rebuild = c->dirty_ || scale != c->builtScale_ || (wanted && c->fixtureBody_ != wanted) ||
                       (!wanted && c->fixtureBody_ && c->fixtureBody_ != c->ownBody_);
        if (rebuild) {
            // The new fixture starts its contacts afresh, so old touches are closed first and a
            // pair that still overlaps gets a new enter call.
            SendExits(c);
            if (c->index_ < 0) continue;  // a handler disabled it
            w.suppress = true;
            if (c->fixture_) c->fixtureBody_->DestroyFixture(c->fixture_);
            c->fixture_ = nullptr;
            if (wanted && c->ownBody_) {
                w.world.DestroyBody(c->ownBody_);
                c->ownBody_ = nullptr;
            }
            w.suppress = false;
            b2Body* body = wanted;
            if (!body) {
                // A rebuild that stays static reuses the existing body and replaces only the
                // fixture.
                if (!c->ownBody_) {
                    c->ownBody_ = MakeBody(w.world, g, b2_staticBody, 0);
                    c->syncedPosition_ = g->position();
                    c->syncedRotation_ = g->rotation();
                }
                body = c->ownBody_;
            }
            Collider2D::Shape s = c->LocalShape();
            // Size and mirroring are kept apart because a circle's radius needs the positive
            // scale. With x scale -2, offset 1 and local x 0.5, place gives (0.5 + 1) × 2 × -1 =
            // -3.
            Vec2 sc{std::fabs(scale.x), std::fabs(scale.y)};
            Vec2 flip{scale.x < 0 ? -1.0f : 1.0f, scale.y < 0 ? -1.0f : 1.0f};
            auto place = [&](Vec2 local) { return Vec2::Scale(Vec2::Scale(local + c->offset, sc), flip); };
            b2FixtureDef def;
            def.isSensor = c->isTrigger;
            def.friction = c->friction;
            def.restitution = 0;
            def.density = 0;  // masses are set on the bodies
            def.userData.pointer = reinterpret_cast<uintptr_t>(c);
            b2CircleShape circle;
            b2PolygonShape polygon;
            std::vector<Vec2> hull;
            if (s.points.size() >= 3) {
                for (Vec2 p : s.points) hull.push_back(place(p));
                // Mirroring on one axis reverses the winding; the hull restores counter-clockwise
                // order, which the positive area test below depends on.
                hull = ConvexHull(hull, kWeld);
                if (hull.size() > b2_maxPolygonVertices) hull.resize(b2_maxPolygonVertices);  // shapes keep to 8 already
            }
            // Tested before polygon.Set because Box2D asserts on degenerate polygons. A NaN area
            // fails the comparison too.
            bool polygonOk = hull.size() >= 3 && Area(hull) > 1e-5f &&
                             std::all_of(hull.begin(), hull.end(), [](Vec2 v) { return Finite(v); });
            if (polygonOk) {
                b2Vec2 pts[b2_maxPolygonVertices];
                for (size_t i = 0; i < hull.size(); ++i) pts[i] = ToB2(hull[i]);
                polygon.Set(pts, static_cast<int32>(hull.size()));
                def.shape = &polygon;
                if (rb) rb->rotates_ = true;
            } else {
                // A circle, or the fallback for a polygon too thin to stand on its own.
                float radius = s.radius * std::max(sc.x, sc.y);
                // A circle cannot be stretched, so it takes the larger scale: radius 0.5 at scale
                // (2, 3) becomes 1.5. For a thin polygon it then grows to reach the farthest point
                // from the centre.
                if (!s.points.empty())
                    for (Vec2 p : s.points) radius = std::max(radius, Vec2::Distance(place(p), place(s.center)));
                // The negated test also catches NaN, so the radius handed to Box2D is finite and
                // at least 0.01.
                if (!(radius > 0.01f) || !std::isfinite(radius)) radius = 0.01f;
                circle.m_p = ToB2(place(s.center));
                circle.m_radius = radius;
                def.shape = &circle;
                // A circle centred on the body looks the same at any angle; one off centre swings
                // round as the object turns.
                if (rb && circle.m_p != b2Vec2(0, 0)) rb->rotates_ = true;
            }
            c->fixture_ = body->CreateFixture(&def);
            c->fixtureBody_ = body;
            c->builtScale_ = scale;
            c->dirty_ = false;
            if (rb && wanted) ApplyBodyState(rb);
        }
        // Shapes on a rigid body already moved with it in the first phase.
        if (c->ownBody_) FollowObject(c->ownBody_, g, c->syncedPosition_, c->syncedRotation_, true);
    }

    // 3. The step.
    w.world.Step(dt, kVelocityIterations, kPositionIterations);

    // 4. Moving bodies carry their objects.
    for (Rigidbody2D* rb : w.bodies) {
        // Kinematic bodies are copied back as well, since their velocity moves them.
        if (rb->bodyType == RigidbodyType2D::Static || !rb->body_) continue;
        Vec2 p = FromB2(rb->body_->GetPosition());
        if (p == rb->syncedPosition_) continue;
        GameObject* g = rb->gameObject();
        g->SetPosition(p);
        // Reads the position back instead of storing p: if setting it rounds the value,
        // FollowObject would otherwise take the difference for a move made by code.
        rb->syncedPosition_ = g->position();
    }

    // 5. Contacts, after the step.
    auto events = std::move(w.events);
    w.events.clear();
    // The newest colliders' contacts first, whatever order Box2D found them in: the same game gives the
    // same calls.
    auto key = [](const Impl::Event& e) {
        // Serials 7 and 3 give (7, 3), and 7 and 5 give (7, 5), which sorts ahead of it.
        uint64_t sa = e.a ? e.a->serial_ : 0, sb = e.b ? e.b->serial_ : 0;
        return std::pair{std::max(sa, sb), std::min(sa, sb)};
    };
    // Stable, so a begin and an end of the same pair keep the order in which they happened.
    std::stable_sort(events.begin(), events.end(), [&](const Impl::Event& x, const Impl::Event& y) { return key(x) > key(y); });
    for (auto& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        if (e.begin) {
            // Skips a pair when an earlier handler disabled one side, or when it is already
            // listed.
            if (a->index_ < 0 || b->index_ < 0 || IsTouching(a, b)) continue;
            // The pair is not listed, so its later end event is ignored as well.
            if (SameFamily(a->gameObject(), b->gameObject())) continue;
            TouchLists::Add(a, b);
        } else {
            // Also avoids a second exit for a pair that SendExits has already closed.
            if (!IsTouching(a, b)) continue;
            TouchLists::Drop(a, b);
        }
        // The newer collider's object first, then the older one's, if both are still there.
        Ref<Collider2D> first(a->serial_ > b->serial_ ? a : b), second(first.get() == a ? b : a);
        Deliver(first.get(), second, e.begin);
        // Tested again because the first object's handlers may have destroyed either collider.
        if (first && second) Deliver(second.get(), first, e.begin);
    }
}

// --- Rigidbody2D -------------------------------------------------------------------------------------------

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) {
        LogErrorF("{}: a velocity that is not a number was refused", gameObject()->name);
        return;
    }
    // Stored even without a body, so that Step can give it to the body it creates.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

void Rigidbody2D::SetMass(float m) {
    // NaN and infinity become 1; anything below 0.0001, such as -5, becomes 0.0001.
    mass_ = std::isfinite(m) ? std::max(m, 1e-4f) : 1.0f;
    PhysicsWorld::Get().ApplyBodyState(this);
}

void Rigidbody2D::SetLinearDrag(float d) {
    drag_ = std::isfinite(d) ? std::max(d, 0.0f) : 0.0f;
    PhysicsWorld::Get().ApplyBodyState(this);
}

void Rigidbody2D::AddForce(Vec2 f) {
    if (!Finite(f)) {
        LogErrorF("{}: a force that is not a number was refused", gameObject()->name);
        return;
    }
    force_ += f;
}

Vec2 Rigidbody2D::position() const { return gameObject()->position(); }

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Add(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().Remove(this); }
Rigidbody2D::~Rigidbody2D() {
    // After a normal OnDisable both are already cleared and there is nothing left to remove.
    if (index_ >= 0 || body_) PhysicsWorld::Get().Remove(this);
}

// --- Collider2D ----------------------------------------------------------------------------------------------

Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* rb = gameObject()->GetComponent<Rigidbody2D>();
    // A rigid body counts only while it is in the world's list, that is, while enabled.
    return rb && rb->index_ >= 0 ? rb : nullptr;
}

void Collider2D::OnEnable() { PhysicsWorld::Get().Add(this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().Remove(this, true); }
Collider2D::~Collider2D() {
    // Passes false so that no handler is given a collider in the middle of its destruction; its
    // partners' lists are still cleaned.
    if (index_ >= 0 || fixture_ || ownBody_) PhysicsWorld::Get().Remove(this, false);
}

// Empty until a Step has built the shape, and it measures against the body as last placed in the
// world.
std::optional<Vec2> Collider2D::ClosestPoint(Vec2 worldPoint) const {
    if (!fixture_ || !fixtureBody_ || !Finite(worldPoint)) return std::nullopt;
    const b2Transform& xf = fixtureBody_->GetTransform();
    const b2Vec2 p = ToB2(worldPoint);
    const b2Shape* shape = fixture_->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        b2Vec2 c = b2Mul(xf, circle->m_p);
        b2Vec2 d = p - c;
        float len = d.Length();
        // At the very centre no direction is nearer than another, so there is no answer.
        if (len < b2_epsilon) return std::nullopt;
        // With centre (0, 0), radius 2 and point (6, 8), the length is 10 and the result is 0.2 ×
        // (6, 8) = (1.2, 1.6).
        return FromB2(c + (circle->m_radius / len) * d);
    }
    if (shape->GetType() != b2Shape::e_polygon) return std::nullopt;
    // The nearest point of the outline, whether the point is outside or already inside.
    const auto* poly = static_cast<const b2PolygonShape*>(shape);
    b2Vec2 best = p;
    float bestDist = INFINITY;
    for (int32 i = 0; i < poly->m_count; ++i) {
        b2Vec2 a = b2Mul(xf, poly->m_vertices[i]);
        b2Vec2 b = b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count]);
        b2Vec2 ab = b - a;
        // Position along the edge, 0 at a and 1 at b; the lower bound prevents division by zero on
        // a tiny edge. For the edge (0,0) to (4,0) and point (5,3), t = 20 / 16 = 1.25, clamped to
        // 1, so q is (4,0).
        float t = b2Dot(p - a, ab) / std::max(b2Dot(ab, ab), b2_epsilon);
        b2Vec2 q = a + std::clamp(t, 0.0f, 1.0f) * ab;
        float dist = b2DistanceSquared(p, q);
        if (dist < bestDist) bestDist = dist, best = q;
    }
    return FromB2(best);
}

Collider2D::Shape CircleCollider2D::LocalShape() const { return {.center = {}, .radius = radius}; }

Collider2D::Shape BoxCollider2D::LocalShape() const {
    Vec2 h = size * 0.5f;
    return {.points = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}};
}

Collider2D::Shape PolygonCollider2D::LocalShape() const { return {.points = points}; }

void PolygonCollider2D::SetShapeFromSprite(const Sprite& sprite) {
    points = OutlineOf(sprite);
    Rebuild();
}

}  // namespace wexo::platform

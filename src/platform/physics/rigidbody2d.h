#pragma once
// A 2D physics body on a scene object. The world moves dynamic bodies and writes their positions back to
// the object after each step; code that moves the object (or any kinematic or static body) is followed
// at the next step. Rotation always belongs to the object's transform: bodies never turn by themselves.
#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;

namespace wexo::platform {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Behaviour {
public:
    // Set before the body is first enabled.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;

    Vec2 velocity() const;
    // A value that is not finite is refused (logged): NaN never reaches the world.
    void SetVelocity(Vec2 v);
    float mass() const { return mass_; }
    void SetMass(float mass);  // at least a small positive mass
    float linearDrag() const { return drag_; }
    void SetLinearDrag(float drag);  // at least 0
    // A force applied over the next physics step (velocity grows by force / mass × step).
    void AddForce(Vec2 force);
    Vec2 position() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    b2Body* body_ = nullptr;
    Vec2 velocity_;
    float mass_ = 1;
    float drag_ = 0;
    Vec2 force_;
    // What the world last wrote to or read from the object, to notice moves made by code.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    int index_ = -1;  // in the world's list
    bool rotates_ = false;  // has a shape whose turn matters (not a centred circle)
};

}  // namespace wexo::platform

#pragma once
// Colliders: the shapes of a scene object in the physics world. A collider uses the Rigidbody2D of its
// own object, or a static body of its own when the object has none (walls). A trigger collider pushes
// nothing; its contacts (with triggers or solids) reach the behaviours of both objects as
// OnTriggerEnter2D / OnTriggerExit2D after the physics step. Contacts between two solid colliders only
// push. Shapes follow the object's scale; rotation follows the object's transform.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

class b2Body;
class b2Fixture;

namespace wexo::platform {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    // Set the flag before the collider is first enabled, or call Rebuild after changing it.
    bool isTrigger = false;
    // A solid that only pushes: triggers that overlap it are not told, nor is it (an enemy's body against
    // the walls, whose contacts go through its own trigger area). Set before the collider is first enabled.
    bool reportsContacts = true;
    Vec2 offset;  // in the object's local units
    float friction = 0;

    Rigidbody2D* attachedRigidbody() const;
    // Remakes the shape at the next step (after changing its size or points).
    void Rebuild() { dirty_ = true; }
    // The point of the shape's outline nearest to a world point (outside it or inside); none while the shape
    // is not built yet, or for the very centre of a circle.
    std::optional<Vec2> ClosestPoint(Vec2 worldPoint) const;
    // Colliders touching this one whose enter has been delivered and no exit yet.
    const std::vector<Ref<Collider2D>>& touching() const { return touching_; }

    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

    // One convex piece: a circle (radius > 0) or a polygon of 3 to 8 points, in the object's local units.
    struct Shape {
        Vec2 center;
        float radius = 0;
        std::vector<Vec2> points;
    };
    virtual Shape LocalShape() const = 0;

private:
    friend class PhysicsWorld;
    friend struct TouchLists;
    b2Fixture* fixture_ = nullptr;
    Ref<Rigidbody2D> body_;         // the object's Rigidbody2D as of the last (re)build
    b2Body* ownBody_ = nullptr;     // the static body of a collider without a Rigidbody2D
    b2Body* fixtureBody_ = nullptr; // the body the fixture hangs on
    Vec2 builtScale_{1, 1};
    bool dirty_ = true;
    uint64_t serial_ = 0;           // creation order: newer colliders handle a contact first
    int index_ = -1;
    std::vector<Ref<Collider2D>> touching_;
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Shape LocalShape() const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    Shape LocalShape() const override;
};

// A convex polygon of at most 8 points; SetShapeFromSprite fits one around a picture's opaque pixels.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    Shape LocalShape() const override;
    void SetShapeFromSprite(const Sprite& sprite);
    // The convex outline (at most 8 points, counter-clockwise) of the pixels whose alpha is at least
    // `alphaThreshold`, in the sprite's world units about its pivot; a box of the whole picture when no
    // pixel is opaque enough. Cached per picture.
    static std::vector<Vec2> OutlineOf(const Sprite& sprite, float alphaThreshold = 0.25f);
};

// A collider shaped after a sprite: its convex outline, or, for something that spins, the circle that the
// outline sweeps (so turning it never moves it in the world's broad phase).
class SpriteCollider2D : public Collider2D {
public:
    void SetSprite(const Sprite& sprite, bool spins);
    Shape LocalShape() const override { return shape_; }

private:
    Shape shape_{.radius = 0.25f};
};

}  // namespace wexo::platform

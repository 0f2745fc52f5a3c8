#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/world/object.h"

class b2Body;
class b2Fixture;

// Makes its object a rigid body, shaped by the 2D colliders on it and below it. Moving the object moves the body.
// Angles are degrees.
class Body2D : public Component {
 public:
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool fixedAngle = false;
  bool isKinematic = false;
  Vec2 velocity{};
  float angularVelocity = 0;

  // A force or torque acts during the next physics step; an impulse at once.
  void AddForce(Vec2 force) { force_ += force; }
  void AddTorque(float torque) { torque_ += torque; }
  void AddImpulse(Vec2 impulse) { velocity += impulse / mass; }
  // Turns to that angle in the next physics step, pushing on whatever it touches.
  void MoveRotation(float degrees) { targetRotation_ = degrees; }

  Body2D();
  ~Body2D() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;

  // Every body there is, enabled or not, to find the one that a collider rides without asking every component above it.
  static inline std::vector<const Body2D*> all_;
  b2Body* body_ = nullptr;
  Vec2 force_{};
  float torque_ = 0;
  std::optional<float> targetRotation_;
  Vec2 lastPosition_{};
  float lastRotation_ = 0;
};

inline std::span<const float> ValuesOf(const Polygon& points) {
  return points.empty() ? std::span<const float>() : std::span<const float>(&points[0].x, 2 * points.size());
}

// A shape for bodies, triggers, 2D rays and shadows. It follows its object, and is on its object's layer. Without a
// Body2D on or above the object it is immovable, except by moving the object. Sizes are local.
class Collider2D : public Component {
 public:
  Vec2 offset{};
  bool isTrigger = false;
  float friction = 0.4f;
  float bounce = 0;

  // Worked out again only once its object has moved or its shape has changed.
  const Polygon& WorldOutline() const;
  const Rect& WorldBounds() const;
  // Whether it is its outline alone, with nothing inside.
  virtual bool IsHollow() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Body2D;
  friend class Physics;
  virtual Polygon Outline() const = 0;
  // The numbers that its shape is made of.
  virtual std::span<const float> ShapeValues() const = 0;
  void UpdateWorldOutline() const;

  b2Body* ownBody_ = nullptr;
  Ref<Body2D> carrier_;
  std::vector<b2Fixture*> fixtures_;
  Polygon builtOutline_;
  // What the world outline was worked out from.
  mutable bool outlineKnown_ = false;
  mutable Affine outlineMap_;
  mutable std::vector<float> outlineShape_;
  mutable Polygon worldOutline_;
  mutable Rect worldBounds_;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 private:
  Polygon Outline() const override;
  std::span<const float> ShapeValues() const override { return {&radius, 1}; }
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

 private:
  Polygon Outline() const override;
  std::span<const float> ShapeValues() const override { return {&size.x, 2}; }
};

// It need not be convex.
class PolygonCollider2D : public Collider2D {
 public:
  Polygon points;

 private:
  Polygon Outline() const override { return points; }
  std::span<const float> ShapeValues() const override { return ValuesOf(points); }
};

// A closed line that keeps what is inside it in, and what is outside out. It must not be on a body.
class RimCollider2D : public Collider2D {
 public:
  Polygon points;

  bool IsHollow() const override { return true; }

 private:
  Polygon Outline() const override { return points; }
  std::span<const float> ShapeValues() const override { return ValuesOf(points); }
};

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~0u;
constexpr LayerMask MaskOf(int layer) { return 1u << layer; }
// Rays pass through what lies on this layer unless they name it: a swimmer's own collider, the walkable area that he
// swims in, and whatever else a ray that starts inside it would hit at once.
inline constexpr int kIgnoreRaysLayer = 2;
// The layer of shadow casters, which are no obstacle to a look.
inline constexpr int kShadowCastersLayer = 8;
inline constexpr LayerMask kDefaultRayLayers = ~(MaskOf(kIgnoreRaysLayer) | MaskOf(kShadowCastersLayer));

struct RayHit2D {
  Ref<Collider2D> collider;
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;
};

class Physics {
 public:
  static inline Vec2 gravity{0, -9.81f};

  // The nearest collider on the ray, triggers included. One that the ray starts inside is hit at distance 0.
  static std::optional<RayHit2D> Ray(Vec2 origin, Vec2 direction, float length, LayerMask layers = kDefaultRayLayers);

  // Moves the bodies, then runs the trigger and collision steps.
  static void Step(float seconds);

 private:
  friend class Body2D;
  friend class Collider2D;

  static void Push(Body2D& body, float seconds);
  static void Pull(Body2D& body);
  static void Push(Collider2D& collider);
  // The body of the nearest object from the collider's up that has one, if it is in the simulation.
  static Ref<Body2D> CarrierOf(const Collider2D& collider);
  static void Detach(Collider2D& collider);
  static void MoveBodies(float seconds);
};

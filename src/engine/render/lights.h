#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/world/object.h"

struct Material;

// Lights shine on all that does not glow, whatever its depth, while they are active and enabled.

// The light that is there without any lamp. On a subroom it holds while the camera is over that subroom's pictures; on
// an object without children it holds for the rest of the level. Where there is none, it is night.
class AmbientLight : public Component {
 public:
  static constexpr Color kNight{0.24f, 0.29f, 0.43f};
  static constexpr Color kDusk{0.52f, 0.47f, 0.56f};
  static constexpr Color kDaylight{1, 0.94f, 0.82f};

  Color color = kNight;

  static Color At(Vec2 worldPoint);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<Rect> area_;  // from the object
};

// A plain pool of light without shadows. Its alpha is its strength, and it grows with its object.
class LightSprite : public Component {
 public:
  std::shared_ptr<const Material> material;
  Color color;
  Vec2 lightOrigin{};  // local
  float radius = 1;    // local
  // Added to its material's.
  float halo = 0;

  void OnEnable() override;
  void OnDisable() override;
};

// Gives a volumetric light shadows, which fall away from this object and fade out at `radius`.
class VolumetricShadow : public Component {
 public:
  float radius = 12;
};

// A lamp. Its colour's alpha plays no part, nor does its object's scale.
class VolumetricLight : public Component {
 public:
  // The share of the radius within which the eye can tell its light from the dark.
  static constexpr float kSeenShare = 0.5f;

  std::shared_ptr<const Material> material;
  Color color;
  // Multiplies `color`, which fades turn grey.
  Color tint;
  // Added to its material's.
  float halo = 0;
  float radius = 24;
  // When left empty, the first one below its object at creation.
  Ref<VolumetricShadow> shadow;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

// Makes the enabled 2D colliders of its object cast shadows, for as long as the object is on `kLayer`.
class ShadowCaster : public Component {
 public:
  static constexpr int kLayer = kShadowCastersLayer;

  // In the world.
  static std::vector<Polygon> AllOutlines();

  void OnCreate() override { object->layer = kLayer; }
  void OnEnable() override;
  void OnDisable() override;
};

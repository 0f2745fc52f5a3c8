#pragma once

#include <vector>

#include "engine/world/object.h"

class AnimationsFramework;
class Renderer;

struct BubbleOptions {
  // The width of the span in which it starts.
  float dx = 0;
  // How far it rises; 0 leaves that to chance and to the ceiling.
  float d = 0;
  // Its depth, from the protagonist's.
  float zOffset = -0.01f;
  float scale = 1;
};

// One bubble of the pool: it rises, pops, and is free again.
class AirBubble : public Component {
 public:
  // A level's collider under which bubbles pop; it may have none. The level sets it, and each level load clears it.
  static inline Ref<Object> ceiling;

  bool use = false;

  void SetMesh(Ref<Renderer> renderer) { meshRenderer = renderer; }
  void StartBubble(Vec3 position, const BubbleOptions& options);

  void OnFrame() override;

 private:
  float DistanceToRise() const;
  Ref<AnimationsFramework> Animations() const;
  Sequence Pop();

  Ref<Renderer> meshRenderer;
  Vec3 startPosition{};
  Vec2 offset{};
  float speed = 0;
  float distance = 0;
  int type_ = 1;
  bool popInProgress = false;
};

// Keeps a level's air bubbles. It sits on the protagonist in the levels under water.
class AirBubblesManager : public Component {
 public:
  static constexpr int airBubblesCount = 25;

  // Where the protagonist's bubbles start, and its place on him.
  Ref<Object> helper;
  Vec3 offsetNieWiadomoPoCo{};

  // Does nothing while all bubbles are in use.
  static void CreateBubble(Vec3 position, const BubbleOptions& options = {});

  void OnCreate() override;
  void OnStart() override;

 private:
  static inline std::vector<Ref<AirBubble>> airBubblesList;
};

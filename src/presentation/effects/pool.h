#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/object.h"
#include "engine/world/world.h"

class AnimationsFramework;
class Renderer;

// Copies of one prefab made under a parent, each known by its component T.
template <class T>
std::vector<Ref<T>> FillPool(Ref<Object> parent, std::string_view prefab, int count) {
  std::vector<Ref<T>> pool;
  pool.reserve(count);
  for (int i = 0; i < count; ++i) pool.push_back(World::Instantiate(prefab, {.parent = parent})->template Get<T>());
  return pool;
}

// The first of a pool that is not in use, or none.
template <class T>
Ref<T> FirstFree(const std::vector<Ref<T>>& pool) {
  const auto free = std::ranges::find_if(pool, [](const Ref<T>& one) { return one && !one->IsInUse(); });
  return free == pool.end() ? nullptr : *free;
}

// A one-shot splash kept in a pool: the animation of a child plays once, at a place and at a random size and speed,
// and shows only meanwhile. It is in use while it shows.
class PooledSplash : public Component {
 public:
  Ref<AnimationsFramework> animations;

  void StartParticle(Vec3 position);
  // Stops it where it is, and hides it.
  void StopParticle();
  bool IsInUse() const;

 protected:
  // At a splash's creation: the child whose animation it plays, hidden until the first start.
  void TakeAnimationOf(std::string_view child);

 private:
  Sequence SplashSequenceCoroutine(Vec3 position);

  Ref<Renderer> renderer_;
  SequenceHandle splash_;
};

// The copies of one splash under the object, started where they are asked for.
class SplashPool : public Component {
 public:
  std::vector<Ref<PooledSplash>> particles;

  Ref<PooledSplash> GetParticle() const { return FirstFree(particles); }
  // The splash that it started there, or none when every one is in use.
  Ref<PooledSplash> StartParticle(Vec3 position);

 protected:
  // At a pool's creation.
  void Fill(std::string_view prefab, int count) { particles = FillPool<PooledSplash>(object, prefab, count); }
};

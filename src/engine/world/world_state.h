#pragma once

#include <array>

#include "engine/world/world.h"

// What World, Object and Component keep between them.
struct World::State {
  struct Doomed {
    Ref<Object> object;
    double at;
  };

  std::vector<std::unique_ptr<Object>> roots;
  // For each frame step, the components that have it, in the order of their creation steps, which is that of every
  // other step.
  std::array<std::vector<Ref<Component>>, static_cast<std::size_t>(FrameStep::Count)> stepping;
  std::vector<Ref<Component>> awaitingStart;
  std::vector<Doomed> doomedObjects;
  std::vector<Ref<Component>> doomedComponents;
  // Destroyed, but kept to the end of the frame, since a step of theirs may still be running.
  std::vector<std::unique_ptr<Object>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
};

template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owners, const T* owned) {
  const auto found = std::ranges::find(owners, owned, &std::unique_ptr<T>::get);
  std::unique_ptr<T> taken = std::move(*found);
  owners.erase(found);
  return taken;
}

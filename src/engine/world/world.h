#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/object.h"

// Where a new object goes. What is not given stays as the template or the original has it.
struct Placement {
  Ref<Object> parent;
  std::optional<Vec3> position;  // in the world
  std::optional<float> rotation;
  // Runs when the object has its values and before its creation steps.
  std::function<void(Ref<Object>)> prepare;
};

// All the objects there are.
class World {
 public:
  static Ref<Object> Create(std::string name, Ref<Object> parent = nullptr);
  // A new object from a template, such as "Prefabs/Highlight", or a copy of a live one with its described members. It
  // is named with "(Clone)"; its creation steps have run when this returns, and its start steps come later.
  static Ref<Object> Instantiate(std::string_view templatePath, const Placement& placement = {});
  static Ref<Object> Clone(Ref<Object> original, const Placement& placement = {});

  // The searches see active objects only, depth first. A name can be a path: "Items/Door", or from a root "/Ambient".
  // Find gives an empty reference where Get throws.
  static Ref<Object> Find(std::string_view name);
  static Ref<Object> Get(std::string_view name);
  static Ref<Object> FindTagged(std::string_view tag);
  static std::vector<Ref<Object>> AllTagged(std::string_view tag);
  template <class T>
  static std::vector<Ref<T>> All() {
    std::vector<Ref<T>> matches;
    for (const Ref<Object>& object : AllObjects()) {
      if (object->IsActive()) std::ranges::copy(object->GetAll<T>(), std::back_inserter(matches));
    }
    return matches;
  }
  template <class T>
  static Ref<T> First() {
    const std::vector<Ref<T>> all = All<T>();
    return all.empty() ? nullptr : all.front();
  }

  // These include the inactive ones.
  static std::vector<Ref<Object>> Roots();
  static std::vector<Ref<Object>> AllObjects();

  // Tells every component that the application has lost or regained the player.
  static void NotifyPause(bool paused);
  // Destroys everything, even what is kept across levels.
  static void Clear();

  // A dormant object and all below it count as inactive, so it can be put together before any step runs.
  static Ref<Object> CreateDormant(std::string name, Ref<Object> parent = nullptr);
  // All of them are active before the first creation step runs.
  static void Wake(const std::vector<Ref<Object>>& objects);

 private:
  friend class Component;
  friend class Frame;
  friend class Levels;
  friend class Object;
  struct State;

  static State& GetState();
  static Ref<Object> Finish(Ref<Object> made, const Placement& placement);
  static void RunPendingStarts();
  static void RunStep(FrameStep step);
  static void RunFrameSteps();
  static void DestroyDoomed();
  static void DestroyLevelObjects();
};

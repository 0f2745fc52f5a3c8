#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "engine/world/value.h"

// A named thing in the level, with a place, children and components. World makes and finds them.
class Object : public Referable {
 public:
  std::string name;
  std::string tag;
  int layer = 0;
  // A level placed it by numbers in a room that has a geometry layer, where a shape could have said where.
  bool placedByNumbers = false;

  // "/Subroom_Main/Items/Door"
  std::string Path() const;

  bool IsActiveSelf() const { return activeSelf_; }
  // Itself and all its ancestors.
  bool IsActive() const { return active_; }
  void SetActive(bool active);

  // At the end of the frame in which the delay, in game time, is over. The children go with it.
  void Destroy(float delay = 0);
  void DestroyNow();
  // Holds while it has no parent.
  void KeepAcrossLevels() { keptAcrossLevels_ = true; }

  // Hierarchy

  enum class Keep { WorldPlace, LocalPlace };
  Ref<Object> Parent() const { return parent_; }
  // It becomes the last child; an empty parent makes it a root.
  void SetParent(Ref<Object> parent, Keep keep = Keep::WorldPlace);
  std::vector<Ref<Object>> Children() const;
  // "Mesh/door", active or not. FindChild gives an empty reference where Child throws.
  Ref<Object> FindChild(std::string_view path) const;
  Ref<Object> Child(std::string_view path) const;
  // Itself and everything below it, depth first.
  std::vector<Ref<Object>> Subtree();
  bool IsWithin(Ref<Object> ancestor) const;

  // Place. An object turns only about the view axis, and a negative scale mirrors it.

  Vec3 LocalPosition() const {
    PayOwedPlace();
    return localPosition_;
  }
  float LocalRotation() const {
    PayOwedPlace();
    return localRotation_;
  }
  Vec3 LocalScale() const {
    PayOwedPlace();
    return localScale_;
  }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(Vec2 scale) { SetLocalScale(Vec3(scale, localScale_.z)); }

  Vec3 Position() const { return {ToWorld().origin, worldZ_}; }
  void SetPosition(Vec3 position);
  // These keep the coordinates that they are not given.
  void SetPosition(Vec2 position) { SetPosition(Vec3(position, Position().z)); }
  void SetX(float x) { SetPosition(Vec2(x, Position().y)); }
  void SetY(float y) { SetPosition(Vec2(Position().x, y)); }
  void SetZ(float z) { SetPosition(Vec3(ToWorld().origin, z)); }
  // The turn as it is seen: under a mirrored parent a local turn counts the other way.
  float Rotation() const;
  void SetRotation(float degrees);
  // The product of its own scale and its ancestors'.
  Vec3 Scale() const;
  const Affine& ToWorld() const {
    if (placeIsStale_) UpdatePlace();
    return toWorld_;
  }

  // Leaves the place to `placer`, whose PlaceOwed sets it when the place of this object or of one below it is next
  // read or written, with what is there at that moment. One placer at a time: a new one has the old one's paid first.
  void OwePlace(Ref<Component> placer);
  // Has what is owed set now.
  void PayOwedPlace() const {
    if (placeOwed_) const_cast<Object*>(this)->PayPlace();
  }
  // Places worked out while this lives are for the picture alone, and are owed again when it ends, so that what the
  // logic reads never depends on whether a frame was drawn.
  class Drawing {
   public:
    Drawing();
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
  };

  // Components

  // On an active object its creation step has run when this returns.
  template <class T>
  Ref<T> Add() {
    return static_cast<T*>(Add(std::make_unique<T>()).Get());
  }
  Ref<Component> Add(std::unique_ptr<Component> component);
  std::vector<Ref<Component>> Components() const { return GetAll<Component>(); }

  // The first T. Find gives an empty reference where Get throws.
  template <class T>
  Ref<T> Find() const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> Get() const {
    const Ref<T> match = Find<T>();
    if (!match) ThrowMissing(typeid(T));
    return match;
  }
  template <class T>
  Ref<T> FindOrAdd() {
    const Ref<T> match = Find<T>();
    return match ? match : Add<T>();
  }
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> matches;
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) matches.emplace_back(match);
    }
    return matches;
  }
  // On itself or the nearest ancestor that has one.
  template <class T>
  Ref<T> FindAbove() const {
    const Ref<T> match = Find<T>();
    return match || !parent_ ? match : parent_->FindAbove<T>();
  }
  // On itself and everything below it, active or not.
  template <class T>
  std::vector<Ref<T>> GetAllBelow() {
    std::vector<Ref<T>> matches;
    for (const Ref<Object>& below : Subtree()) std::ranges::copy(below->GetAll<T>(), std::back_inserter(matches));
    return matches;
  }

  // Whether any of its components, enabled or not, passes the test.
  template <class Test>
  bool AnyComponent(Test test) const {
    return std::ranges::any_of(components_,
                               [&](const std::unique_ptr<Component>& component) { return test(*component); });
  }

  // Calls every component whose description has a message of that name. None need have.
  void Send(std::string_view message, const Value& argument = {});
  // Runs a step on every component, enabled or not, unless the object is inactive.
  void Tell(const std::function<void(Component&)>& step);
  // OnDeserialized on each component; after that the state machines enter their restored states.
  void NotifyRestored();

 private:
  friend class Component;
  friend class World;

  std::vector<std::unique_ptr<Object>>& Siblings();
  void UpdatePlace() const;
  void MarkPlaceStale();
  void PayPlace();
  void UpdateActivity();
  void MarkActivity(std::vector<Ref<Component>>& affected);
  [[noreturn]] void ThrowMissing(const std::type_info& component) const;

  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPosition_{0};
  Vec3 localScale_{1};
  float localRotation_ = 0;
  mutable Affine toWorld_;
  mutable float worldZ_ = 0;
  mutable float worldRotation_ = 0;
  mutable Vec3 worldScale_{1};
  mutable bool placeIsStale_ = true;
  bool placeOwed_ = false;
  Ref<Component> placer_;

  bool activeSelf_ = true;
  bool active_ = false;
  bool dormant_ = false;
  bool dying_ = false;
  bool keptAcrossLevels_ = false;
};

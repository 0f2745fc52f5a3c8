#pragma once

#include <string>
#include <vector>

#include "engine/world/component.h"

// Makes a checkpoint hold its object's existence, name, parent, active flag, layer and tag. Level data gives objects
// their identifiers with `store:`; see store_shorthand.h.
class UniqueIdentifier : public Component {
 public:
  static constexpr int kLastRank = 100;

  // While a restore that has re-created its object has not yet told it OnDeserialized.
  bool IsDeserializing = false;
  // A PrefabIdentifier's is the path of its template; below it, the class id tells which part of the template this is.
  std::string ClassId;
  // Lower ranks are told OnDeserialized first; equal ones in level order.
  int rank = kLastRank;
  // A copy of such an object, made while the game runs, could not be made again, so checkpoints pass it over.
  bool isAuthored = false;

  // A GUID. An authored object's is the same in every run; any other gets a new one when first asked.
  const std::string& Id();
  void SetId(std::string id) { id_ = std::move(id); }

  // The identifier that counts on an object: the most specific, and of those the last. Empty when it has none.
  static Ref<UniqueIdentifier> Of(Ref<Object> object);
  // One for each identified object, active or not, in level order.
  static std::vector<Ref<UniqueIdentifier>> AllIdentifiers();

  void OnCreate() override;

 private:
  std::string id_;
};

// Makes a checkpoint hold the object's transform and the stored members of its components too.
class StoreInformation : public UniqueIdentifier {
 public:
  bool StoreAllComponents = true;
  // The classes that are stored when not all are, and those that never are; "Transform" is the object's place.
  std::vector<std::string> Components;
  std::vector<std::string> leftOut;

  bool Stores(const Type& component) const;
};

// On an object that a restore can make again from its template.
class PrefabIdentifier : public StoreInformation {
 public:
  // The identifiers below it, depth first, without those on and below any other PrefabIdentifier.
  std::vector<Ref<UniqueIdentifier>> Parts() const;
};

// On an object that a restore makes again as an empty one.
class EmptyObjectIdentifier : public StoreInformation {};

// While there is one, a restore destroys no object.
class PreserveObjectWhenLoading : public Component {};

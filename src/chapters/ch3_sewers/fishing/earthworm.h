#pragma once

#include "chapters/chapter.h"

// The earthworm in its burrow under the frog. Each bark sends it one crawl further, out of the ground and along the
// jetty, until it drops into the boat. Its whole way is in its crawls: the object itself never moves.
class npc_3_03F_Earthworm : public AItem {
 public:
  enum class State { Idle, Walk };

  // How far from the worm the dog barks.
  static inline float barkingDistance = 4.2f;

  // Crawls made since the pond was last entered.
  int walkStage = 1;
  bool walkInProgress = false;
  float walkDelay = 0;
  float walkAnimationScale = 0.5f;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  Sequence Idle_Enter();
  Sequence Walk_Enter();

 private:
  Sequence BarkAnimationSequenceCoroutine();
  Sequence LoopSequenceCoroutine();
  void OnSceneStart();

  // The next crawl comes of a bark that the player asked for, not of the opening.
  bool barkAsked = false;
  Ref<Object> myStandHelper;
  Ref<Object> colliderObject;
};

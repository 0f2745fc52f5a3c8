#pragma once

#include "chapters/chapter.h"

// The spider that walks the soil under the ledge. It eats a head that comes down at its height in front of it; a head
// dropped onto it from the ledge kills it and crawls into its body, which from then on is his.
class npc_4_04B_Spider : public AItem {
 public:
  enum class State { IdleWalk, EatGlimkin, Death };

  Ref<Glimkin> spiderGlimkin;
  // The rolling head's picture: while it shows, the head can still be eaten or drop onto the spider.
  Ref<Renderer> meshRendererGlimkin;
  Vec3 left{}, right{};
  Vec3 scale{1, 1, 1};
  Vec3 startPosition{}, targetPosition{}, position{};
  float walkTime = 0;
  float walkProgress = 0;
  // It has died under the head, and the head is in its body.
  bool killedByGlimkin = false;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  Vec3 RandomTarget() const;
  // The spider body's size for a height: its scale rule on the walking component.
  static float SpiderScallingMethod(float x);
  // Installs it. Every start of the walking mode puts back the core's rule, so this follows each of them.
  static void UseSpiderScale();
  // The head crawls into the spider's body, which becomes the protagonist.
  void ChangeGlimkinToSpider();
  void BloodStainEvent();

  Sequence IdleWalk_Enter();
  Sequence EatGlimkin_Enter();
  Sequence Death_Enter();

 private:
  Sequence RestoreSequenceCoroutine();
  void OnSceneStart();
  // The spider's step of a walk or a run, and its turn towards where it goes.
  void AdvanceWalk();
  void Face(float towardsX);
  // The head is alive and shows: it can still be eaten, or drop onto the spider.
  bool HeadIsOut() const;
  // The protagonist becomes the spider's body. The change moves the body to the spider and hands it the head's light;
  // a restore finds both done.
  void TakeOverTheHead(bool moveAvatar);
  // The faucet and the skullberry wait for the body, the jumps' colliders take over from the head's, and the camera
  // keeps to the panes that it can climb.
  void HandTheLevelOver() const;
};

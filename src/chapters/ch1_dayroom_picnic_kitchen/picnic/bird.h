#pragma once

#include "chapters/chapter.h"

class tree_1_04F_Branch;

// The bird that has lost its egg. It guards the empty nest while he is near the tree, takes his ball for an egg, and
// bends its branch the more the farther out it sits.
class npc_1_04F_Flappy : public AItem {
 public:
  // Off the second branch, on the nest, and on the perch at the branch's end.
  enum class BranchState { BranchLight, BranchMedium, BranchHeavy };

  BranchState branchState = BranchState::BranchLight;
  bool OnFearedByBeeInProgress = false;

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  bool IsOnNest() const { return branchState == BranchState::BranchMedium; }
  bool IsOnPerch() const { return branchState == BranchState::BranchHeavy; }
  bool IsBrooding() const { return egg; }

  void StartFlyFromWellToFirstBranch();
  void StartFlyFromFirstBranchToSecondBranch();
  // Each of these two does nothing unless the bird sits where that flight starts.
  void StartFlyFromSecondBranchToNest();
  void StartFlyFromNestToSecondBranch();
  void StartFlyToBall();
  void StartFearedByBees();
  void StopWaitingForBee() { waitForBees = false; }
  // The egg has just rolled into the nest.
  void NoticeEgg();

 private:
  void OnLogic();
  void Fidget();
  void PineForEgg();
  void WatchBoy();

  Sequence FlyFromWellToFirstBranch();
  Sequence FlyFromFirstBranchToSecondBranch();
  Sequence FlyToNest();
  Sequence FlyToPerch();
  Sequence FlyToBall();
  Sequence FleeFromBees();
  Sequence WaitOutBees();

  void TakeOff(std::string_view animation, float timeScale);
  Sequence FlyTo(Ref<Object> target, float seconds);
  void SitAt(std::string branch, std::string bone);
  void SitOnPerch();
  void SitOnNest();
  void Settle();
  void FlipX(float dir);

  Ref<Object> helperBranch2Nest, helperBranch2Flappy;
  Ref<BoneFollower> boneFollower;
  Ref<tree_1_04F_Branch> branch1, branch2;
  SequenceSlot flight_;
  // It may hop between nest and perch as he comes and goes.
  bool moveXCanBeFired = false;
  float time = 0, bubbleTime = 0;
  bool egg = false;
  bool waitForBees = false;
  bool isDeserializing = false;
};

inline Ref<npc_1_04F_Flappy> Bird() { return MainRoom()->Npc<npc_1_04F_Flappy>("Flappy"); }

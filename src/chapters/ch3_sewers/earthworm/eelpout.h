#pragma once

#include <vector>

#include "chapters/chapter.h"

class item_3_01_Larva;

// The electric fish behind the bath plug. Once the plug is out it comes out of its hole and guards its corner: it burns
// every larva that the earthworm sends near it, and roasts the snail that is given to it.
class npc_3_04B_Eelpout : public AItem {
 public:
  // It is electrocuting: while it does, in the main subroom, he can be gone for although input is locked.
  static inline bool electrocuteInProgress = false;

  // Out of its hole.
  bool eelpoutComes = false;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  // Out of the hole, at once and silently when a checkpoint is restored.
  void EelpoutComes(bool deserializing);
  void UseMulluskCanGiveShell();
  void Electrocute();
  static bool IsAnyChaseLarvaFollowing();

 private:
  void OnTarget();
  void OnLogic();
  Sequence EelpoutComesSequenceCoroutine(bool deserializing);
  Sequence ElectroSequenceCoroutine();
  Sequence TargetSequenceCoroutine();
  Sequence LookForLarveaToElectrocuteSequenceCoroutine();
  Sequence UseMulluskCanGiveShellSequenceCoroutine();
  void Shock(Vec3 at) const;

  Ref<Object> eelpoutObstacle;
  Vec3 electroHelper{};
  bool electroQuit = false;
  std::vector<Ref<item_3_01_Larva>> larvaeToRemove;
};

#pragma once

#include <optional>

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/kitchen.h"

// The table's top is a second floor. A walk to something on the other one is put off until he has climbed.
// A checkpoint holds nothing of it, and always has him on the ground.
class item_1_05B_Table : public AItem {
 public:
  enum class State { Ground, Table };

  std::vector<Ref<Object>> groundStandHelpers, tableStandHelpers;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;

  Sequence Ground_Enter();
  Sequence Table_Enter() { return Climb(State::Table); }

 private:
  struct Walk {
    Ref<AItem> item;
    Vec2 position;
  };

  bool OnStartMove();
  bool NeedsClimb(Ref<AItem> item) const;
  Sequence Climb(State to);
  void StandOn(State level);
  Sequence PostponeMoveSequenceCoroutine();

  Ref<Object> tableSurfaceObstacle;
  Ref<PathObstacle> tableObstacleGround;
  // What is tapped from the ground, and from the table.
  Ref<PickCollider> tableCollider, groundCollider;
  std::optional<Walk> postponed_;
  LightLook onTableLook_;
  bool first = true;
};

inline Ref<item_1_05B_Table> KitchenTable() { return MainRoom()->Item<item_1_05B_Table>("Table"); }

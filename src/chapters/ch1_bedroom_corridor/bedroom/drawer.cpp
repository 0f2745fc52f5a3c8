/*
 * Handles the way into the drawer and the three obstacles inside it. Each tap on an obstacle flips
 * `open`, which the beetle reads at its waypoints, and TakePose then matches animation and tap
 * shapes to it. Start and restore go through Settle instead, which sets a given state rather than
 * flipping it.
 */
#include "chapters/ch1_bedroom_corridor/bedroom/drawer.h"

#include "chapters/chapter.h"

class item_1_01_Drawer : public AItem {
 public:
  void RegisterItem() override { onTarget.Add(this, Locked(&item_1_01_Drawer::LookInside)); }

 private:
  Sequence LookInside() {
    co_await BoyPlays("drawer_reach", {.endEarly = 0.3f});
    EnterSubroom("Subroom_Drawer");
    ForgetHint("image_1_01_hint06_look_drawer");
    co_await NextFrame();
  }
};
REGISTER(item_1_01_Drawer, AItem);

class item_1_01A_ReturnFromDrawer : public ReturnItem {};
REGISTER(item_1_01A_ReturnFromDrawer, ReturnItem);

void DrawerObstacle::RegisterItem() {
  Settle(false);
  onClick.Add(this, [this] { Run(Toggle()); });
}

void DrawerObstacle::SetState(bool wayOpen) {
  open = wayOpen;
  TakePose();
}

Sequence DrawerObstacle::Toggle() {
  // Disabled until the animation has ended, so taps cannot flip it halfway. The flag itself
  // changes at once, and the beetle goes by it even while the pose is still moving.
  Disable();
  SetState(!open);
  co_await animations->ToEnd();
  Enable();
}

DESCRIBE(DrawerObstacle, AItem) { STORED(open); }

// It is the open matchbox that bars the way.
class item_1_01A_Matches : public DrawerObstacle {
  void Settle(bool wayOpen) override {
    // The animation runs sped up only while the pose is set at start or restore; taps play it at
    // normal speed.
    SpeedUpAnimation();
    SetState(wayOpen);
    SlowDownAnimation();
  }

  void TakePose() override {
    // The names tell of the box, the flag of the beetle's way, hence the crossing: open == true
    // plays "drawer_close".
    animations->Once(open ? "drawer_close" : "drawer_open");
    object->Child("Collider")->GetAll<BoxCollider>().at(1)->SetEnabled(!open);
  }
};
REGISTER(item_1_01A_Matches, DrawerObstacle);

class item_1_01A_Scissors : public DrawerObstacle {
  void TakePose() override {
    animations->Once(open ? "scissors_open" : "scissors_close");
    // One pair of shapes fits each pose, so exactly one pair is on at a time.
    for (const char* shape : {"C1", "C2"}) colliders[shape]->Get<PickCollider>()->SetEnabled(!open);
    for (const char* shape : {"C3", "C4"}) colliders[shape]->Get<PickCollider>()->SetEnabled(open);
  }
};
REGISTER(item_1_01A_Scissors, DrawerObstacle);

// Once it is wound in, there is nothing left to tap.
class item_1_01A_MeasureTape : public DrawerObstacle {
  void TakePose() override {
    animations->Once(open ? "shorten" : "stretch");
    object->Child("Collider")->Get<BoxCollider>()->SetEnabled(!open);
  }
};
REGISTER(item_1_01A_MeasureTape, DrawerObstacle);

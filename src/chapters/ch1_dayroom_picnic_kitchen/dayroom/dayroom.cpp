/*
 * Opens the dayroom, either with the entrance scene of a new game or by quickly bringing a loaded
 * one to the same result. Both ways switch the door's obstacle off, open the door and finish in
 * CloseDoorway. Meanwhile a timer plays a distant chicken every 30 seconds or so.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/grandpa.h"

// The dayroom at night, where he finds his grandfather on the floor.
class scene_1_03_Main : public CoveredMainScene {
 public:
  void AwakeScene() override { doorObstacle = ObstacleNamed("door_obstacle"); }

  void BeginToFadeIn() override {
    LoadCheckpointOnFirstEntry();
    if (!IsNewGame()) RunRestoring(this, RestoreStartSequenceCoroutine());
    CoveredMainScene::BeginToFadeIn();
  }

  void StartNewGame() override { RunLocked(StartSequenceCoroutine()); }

  void Logic() override {
    chickenTimer += Time::Delta();
    if (chickenTimer <= kChickenInterval) return;
    chickenTimer = 0;
    PlaySound("Chicken_from_distance");
  }

 private:
  static constexpr float kChickenInterval = 30;
  static constexpr float kBehindHim = -1.1f;

  Sequence StartSequenceCoroutine() {
    HeadLight()->vShadow->SetEnabled(false);
    // A fade of no length: the light is out at once, and comes back when the door opens.
    HeadLight()->StartFadeOut(0);
    doorObstacle->SetEnabled(false);
    co_await NextFrame();

    StartAudioListenerFollowingCamera();
    // His place in the scene is where the walk will end, so it is read before he is moved outside.
    const Vec2 inside = Boy()->object->Position();
    Boy()->object->SetPosition(Helper("StartGlimkinHelper")->Position());
    co_await Seconds(3);

    Item("Door")->animations->Once("open");
    HeadLight()->StartFadeIn(0.5f, Ease::easeInSine, 2);
    co_await Seconds(2);
    co_await Boy()->WalkTo(inside);
    co_await Seconds(0.5f);
    co_await BoyPlays("shout_grandpa");

    CloseDoorway();
    // Saved only after the doorway is closed, and before the listener and the light's shadow are
    // put back.
    Globals::SaveGame("AfterStartSequence");
    StopAudioListenerFollowingCamera();
    HeadLight()->vShadow->SetEnabled(true);
  }

  Sequence RestoreStartSequenceCoroutine() {
    doorObstacle->SetEnabled(false);
    co_await NextFrame();

    const Ref<AItem> door = Item("Door");
    door->SpeedUpAnimation();
    // The door is played through rather than set, so it ends in the same open pose as after the
    // entrance.
    co_await door->animations->Play("open");
    door->SlowDownAnimation();
    CloseDoorway();
    Npc<npc_1_03_Grandpa>()->ShowMeatface(false);
  }

  // The piece of wall that hid him outside has no more to hide.
  void CloseDoorway() const {
    // Moved only once he is inside; earlier, the piece would no longer cover him as he comes in.
    Item("Door")->meshes["drzwi_mask"]->SetZ(kBehindHim);
    doorObstacle->SetEnabled(true);
  }

  Ref<PathObstacle> doorObstacle;
  float chickenTimer = 0;
};
REGISTER(scene_1_03_Main, CoveredMainScene);

/*
 * Runs the corridor's three doors and the shadow of a hand that crosses the wall while the first
 * door shuts. On the first visit the right door starts the shadow, shuts, and saves the game. The
 * left door opens, walks him out and loads the next level, while the outside door only rattles and
 * is then disabled. The longer scenes are sequences, so the order of their waits is the order the
 * player sees.
 */
#include "chapters/ch1_bedroom_corridor/corridor/corridor.h"

// On the wall, while he is busy with the door: the first sign of what lives under the floor.
class mono_1_02_ClammyHandShadow : public Component {
 public:
  void OnCreate() override { animations = object->Child("skel_1_02_clammy_hand")->Get<AnimationsFramework>(); }
  void OnStart() override { SetShown(false); }

  void StartFirstClammyHand() {
    Globals::StartCoroutineWithCursorManagement(this, StartFirstClammyHandSequenceCoroutine());
  }

 private:
  void SetShown(bool shown) const { animations->object->Get<Renderer>()->SetEnabled(shown); }

  Sequence StartFirstClammyHandSequenceCoroutine() {
    co_await NextFrame();
    SetShown(true);
    animations->Once("intro_start");
    co_await Seconds(5);
    animations->Loop("intro_loop");
    // The shadow slides 10 units to the left of where it stands, so a start at x 12 ends at x 2.
    co_await Glide(object, Vec2(object->Position()) - Vec2(10, 0), 3);
    animations->StopAnimations();
    SetShown(false);
  }

  Ref<AnimationsFramework> animations;
};
REGISTER(mono_1_02_ClammyHandShadow, Component);

// The bedroom door, which he shuts behind him.
class item_1_02_RightDoor_A : public AItem {
 public:
  bool closed = false;

  void RegisterItem() override { onSceneStart.Add(this, &item_1_02_RightDoor_A::OnSceneStart); }
  void OnDeserialized() override {
    // A restored door jumps to its last frame, so the closing scene is not played again.
    if (closed) SkipToEndOf("close");
  }

 private:
  void OnSceneStart() {
    if (scene->firstTime) RunLocked(CloseCoroutine());
  }

  Sequence CloseCoroutine() {
    // The shadow runs beside this sequence and is not awaited. Its intro alone lasts five seconds,
    // while he turns to the door after one.
    scene->object->Child("Background/ClammyHandShadow")->Get<mono_1_02_ClammyHandShadow>()->StartFirstClammyHand();
    co_await Seconds(1);
    Boy()->animations->OnceFromStartPose("door_close");
    // Set ahead of the animation and of the save below, so the saved game already holds a shut
    // door.
    closed = true;
    co_await animations->Play("close");
    co_await BoyActs("shout_grandpa");
    Globals::SaveGame("AfterStart");
  }
};
DESCRIBE(item_1_02_RightDoor_A, AItem) { STORED(closed); }

// The way out. The hands' manager keeps it disabled while the last hand guards it.
class item_1_02_LeftDoor_A : public AItem {
 public:
  void RegisterItem() override {
    onTarget.Add(this, Locked(&item_1_02_LeftDoor_A::OpenCoroutine));
    animations->Loop("idle");
  }

 private:
  Sequence OpenCoroutine() {
    co_await BoyPlays("drawer_reach");
    animations->Once("gk_open");
    co_await BoyActs("drawer_reach_reverse");
    Disable();
    co_await Seconds(1);
    co_await GoThroughDoorSequenceCoroutine();
  }

  Sequence GoThroughDoorSequenceCoroutine() {
    co_await NextFrame();
    // The walk is not awaited. The level changes three seconds later, by which time the light has
    // had time to fade, whether or not he has reached the helper.
    Boy()->MoveSystem()->StartMove(scene->Helper("WalkThroughDoorHelper")->Position());
    HeadLight()->StartFadeOut(0.8f, Ease::linear, 0.8f);
    co_await Seconds(3);
    ExitToLevel("1_03_Dayroom2");
  }
};
REGISTER(item_1_02_LeftDoor_A, AItem);

// The front door. He tries it once.
class item_1_02_OutsideDoor : public AItem {
 public:
  void RegisterItem() override {
    // The door moves on an event from his own animation, which keeps his hand and the chain in
    // step.
    OnBoyEvent("door_outside_open", this, [this] { Run(StrainAtChain()); });
    onTarget.Add(this, Locked(&item_1_02_OutsideDoor::TargetSequenceCoroutine));
    onSceneStart.Add(this, [this] { animations->Loop("idle"); });
  }

 private:
  Sequence TargetSequenceCoroutine() {
    Boy()->StopMove();
    co_await BoyPlays("door_outside_reach");
    co_await BoyActs("better_not");
    Disable();
  }

  Sequence StrainAtChain() {
    co_await animations->PlayFromStartPose("open");
    animations->Loop("idle");
  }
};
REGISTER(item_1_02_OutsideDoor, AItem);

/*
 * Plays the dog's flights at the picnic and the theft of the roast chicken. The "remove_devirez"
 * animation event starts HappyFlyToChicken, which moves the dog along named paths, sets off the
 * grandpa's reaction and ends in StealChicken. There the chicken is tied to a bone of the dog, so
 * it follows the remaining flight without a path of its own. The idle flag, cleared by the flights
 * and set in WrongFly, controls the blinking.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/dog.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/grandpa.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/meadow.h"

namespace {

constexpr char kDogMesh[] = "skel_1_04F_grandpa_devirez";

}  // namespace

// The roast that nobody gets to eat.
class item_1_04F_Chicken : public AItem {
 public:
  void RegisterItem() override {
    Steam("skel_1_04F_chicken_aroma1");
    // The second cloud starts 0.4 seconds later, so the two do not move in step.
    Run(After(0.4f, [this] { Steam("skel_1_04F_chicken_aroma2"); }));
  }

  void StartStealChickenSequenceCoroutine() { RunLocked(HangFromDog()); }

 private:
  void Steam(std::string_view cloud) { meshes[cloud]->Get<AnimationsFramework>()->Loop("animation"); }

  Sequence HangFromDog() {
    // The follower is enabled before the animation starts, so the chicken already hangs from the
    // dog while it plays.
    Globals::UpdateBoneFollower(object, kDogMesh, "helper_chicken", /*followZ=*/false)->SetEnabled(true);
    co_await animations->Play("steal_chicken_begin");
    animations->Loop("steal_chicken_loop");
  }
};
REGISTER(item_1_04F_Chicken, AItem);

class mono_1_04F_AromatAlphaSetting : public Component {
 public:
  void OnStart() override { object->Get<Skeleton>()->color.a = 0.3f; }
};
REGISTER(mono_1_04F_AromatAlphaSetting, Component);

// Runs without end: it waits until atEase holds, blinks on track 1 over the current animation,
// then pauses 2 to 10 seconds. Both parameters are taken by value because the sequence outlives
// the call that starts it.
Sequence BlinkWhile(Ref<AnimationsFramework> animations, std::function<bool()> atEase) {
  for (;;) {
    co_await Until(atEase);
    animations->Once("blink", 1);
    co_await RandomSeconds(2, 10);
  }
}

void npc_1_04F_Devirez::RegisterItem() {
  meshTransform = meshes[kDogMesh];
  Run(BlinkWhile(animations, [this] { return idle && animations->IsPlaying("hold"); }));
  animations->AddEventCallback("remove_devirez", this, Locked(&npc_1_04F_Devirez::HappyFlyToChicken));
}

Sequence npc_1_04F_Devirez::WrongFly() {
  idle = false;
  co_await animations->PlayFromStartPose("fly_wrong_with_move");
  // The hold pose is started before idle is set, so both blink conditions become true together.
  animations->OnceFromStartPose("hold");
  idle = true;
}

Sequence npc_1_04F_Devirez::HappyFly() {
  idle = false;
  co_await animations->PlayFromStartPose("fly_happy_with_move");
}

Sequence npc_1_04F_Devirez::HappyFlyToChicken() {
  // Has to come first: the paths move the object, and the puppet must by then sit where the
  // take-off animation left it.
  HoverWhereHeIs();
  co_await Seconds(2);
  FlipX(Glimkin::kRight);
  co_await FlyTo("MothPath1", 0.75f);
  scene->Npc<npc_1_04F_Grandpa>()->StartHappyAndAngry();
  co_await Seconds(1.5f);
  FlipX(Glimkin::kLeft);
  co_await FlyTo("MothPath2", 1.2f);
  co_await Seconds(1);
  FlipX(Glimkin::kRight);
  co_await FlyTo("MothPath3", 1.3f);
  co_await Seconds(1);
  Boy()->Face(Glimkin::kLeft);
  co_await FlyTo("MothPath4", 1.5f);
  co_await StealChicken();
}

Sequence npc_1_04F_Devirez::StealChicken() {
  co_await animations->Play("steal_chicken_begin");
  animations->Loop("steal_chicken_loop");
  // Starts after the dog's own opening animation has ended, and is not waited for: chicken, camera
  // and dog go on side by side.
  scene->Item<item_1_04F_Chicken>()->StartStealChickenSequenceCoroutine();
  FlipX(Glimkin::kLeft);
  RunLocked(Meadow()->CameraMoveEndSequenceCoroutine());
  co_await FlyTo("MothPath5", 2);

  const Ref<AnimationsFramework> boy = Boy()->animations;
  boy->Loop("laugh_big_start");
  co_await animations->ToEnd();
  boy->Loop("laugh_big_loop");
  // Plays on track 1, over the laugh that loops on the main track.
  boy->Loop("laugh_big_movement_only", 1);
  // The pause is 3 seconds less what is left of the dog's animation: with 1 second left, he waits
  // 2.
  co_await Seconds(3 - animations->DurationToAnimationEnd());
  co_await FlyTo("MothPath6", 11);
}

// The take-off has carried his bones away from his puppet's origin, which now catches up with them. The bones are read
// where the world has them, his puppet's scale already in, so he hangs on where he was drawn.
void npc_1_04F_Devirez::HoverWhereHeIs() {
  // Measured before the new loop resets the pose, which would lose the distance flown. With "root"
  // at (1, 0) and "root_moth" at (4, 2) the puppet moves by (3, 2), and by -1 in depth.
  const Vec2 flown = animations->BonePosition("root_moth") - animations->BonePosition("root");
  meshTransform->SetPosition(meshTransform->Position() + Vec3(flown, -1));
  animations->LoopFromStartPose("fly_happy");
}

Sequence npc_1_04F_Devirez::FlyTo(std::string path, float time) {
  const Ref<Path> way = Path::Named(path);
  // Capturing by reference works because the sequence waits here, so way outlasts the lambda.
  co_await Over(time, [&](float progress) { way->Place(object, Eased(Ease::easeInOutSine, progress)); });
}

// Mirrors the puppet and not the object, which the paths place. The absolute value keeps its size
// when it already faces left.
void npc_1_04F_Devirez::FlipX(int dir) {
  const Vec2 scale = meshTransform->LocalScale();
  meshTransform->SetLocalScale(Vec2(static_cast<float>(dir) * std::abs(scale.x), scale.y));
}

REGISTER(npc_1_04F_Devirez, AItem);

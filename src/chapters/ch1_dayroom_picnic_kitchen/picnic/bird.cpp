/*
 * Drives the bird between the well, two branches, the nest and the ball. Each flight follows one
 * pattern: TakeOff frees it from its bone, FlyTo moves it, and a Sit method binds it to the new
 * seat and loads the branch. OnLogic adds idle movements and thoughts, and lets it hop between
 * nest and perch as the boy comes and goes. The flag moveXCanBeFired guards those hops: TakeOff
 * clears it, and it is set again once the bird may move by itself. branchState tells the ball and
 * the bee sequence where the bird sits.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/bird.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/ball.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/branch.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/hollows.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/nest.h"

namespace {

constexpr char kFirstBranch[] = "helper_tree_branch_1";
constexpr char kNest[] = "helper_branch_2_nest";
constexpr char kPerch[] = "helper_branch_2_flappy";
constexpr char kThought[] = "image_1_04F_thought_egg";

constexpr float kFirstBranchLoad = -0.4f;
constexpr float kNestLoad = -0.8f;
constexpr float kPerchLoad = -1.2f;
constexpr float kHopTime = 0.72f;

bool IsBoyPoking() { return Boy()->animations->IsPlaying("stick_use"); }

}  // namespace

void npc_1_04F_Flappy::AwakeItem() {
  helperBranch2Nest = World::Get(kNest);
  helperBranch2Flappy = World::Get(kPerch);
  branch1 = World::Get("helper1_ik")->Get<tree_1_04F_Branch>();
  branch2 = World::Get("helper2_ik")->Get<tree_1_04F_Branch>();
}

void npc_1_04F_Flappy::RegisterItem() {
  boneFollower = Globals::UpdateBoneFollower(object, "branch1", kFirstBranch, /*followZ=*/false);
  onLogic.Add(this, &npc_1_04F_Flappy::OnLogic);
}

// A checkpoint may catch it in the air or hiding from the bees. Whatever it was doing, it is back on the nest.
void npc_1_04F_Flappy::OnDeserialized() {
  animations->SetTimeScale(0.4f);
  SitOnNest();
  // SitOnNest has just started a springy bend; this replaces it, so the branch does not bounce
  // after loading.
  branch2->SetLoad(kNestLoad, tree_1_04F_Branch::Bending::Immediate);
  Settle();
  // For one second OnLogic does nothing, so the bird neither fidgets nor hops while the scene
  // settles.
  isDeserializing = true;
  Run(After(1, [this] { isDeserializing = false; }));
}

void npc_1_04F_Flappy::OnLogic() {
  if (isDeserializing) return;
  if (animations->Playing().empty()) Fidget();
  PineForEgg();
  // A hop also waits while something rolls in the upper hollow or the boy is poking with the
  // stick.
  if (moveXCanBeFired && !UpperHollow()->IsRolling() && !IsBoyPoking()) WatchBoy();
}

void npc_1_04F_Flappy::Fidget() {
  constexpr float kInterval = 0.5f;
  constexpr const char* kIdles[] = {"idle_blink", "idle_look", "idle_tweet"};
  time += Time::Delta();
  if (time <= kInterval) return;
  // Subtracting keeps the remainder, so long frames do not stretch the interval.
  time -= kInterval;
  // A chance of 20 in 100 every half second makes one idle animation in about 2.5 seconds.
  if (Random::Index(100) < 20) animations->Once(kIdles[Random::Index(std::size(kIdles))]);
}

// Shows the egg thought after 60 seconds with an empty nest, or 30 with something in it. Fear of
// the bees, or an egg in the nest while the bird may not hop, sets the wait back to zero.
void npc_1_04F_Flappy::PineForEgg() {
  const bool hasOtherThoughts = OnFearedByBeeInProgress || (!moveXCanBeFired && Nest()->HasEgg());
  bubbleTime = hasOtherThoughts ? 0 : bubbleTime + Time::Delta();
  if (bubbleTime <= (Nest()->IsEmpty() ? 60.f : 30.f)) return;
  bubbleTime = 0;
  Think(object, kThought, 2.5f);
}

// Runs on every logic step while hops are allowed; the bone checks in the two start methods make
// repeated calls harmless once the bird is there. With the barrier at x 10 and the nest empty, a
// boy at 12 sends it to the perch and one at 8 to the nest. At exactly 10 it stays.
void npc_1_04F_Flappy::WatchBoy() {
  const float beyondBarrier = Boy()->object->Position().x - scene->Helper("FlappyXMoveBarrier")->Position().x;
  if (beyondBarrier < 0 || !Nest()->IsEmpty()) {
    StartFlyFromSecondBranchToNest();
  } else if (beyondBarrier > 0) {
    StartFlyFromNestToSecondBranch();
  }
}

void npc_1_04F_Flappy::StartFlyFromWellToFirstBranch() { flight_ = RunLocked(FlyFromWellToFirstBranch()); }

void npc_1_04F_Flappy::StartFlyFromFirstBranchToSecondBranch() {
  flight_ = RunLocked(FlyFromFirstBranchToSecondBranch());
}

void npc_1_04F_Flappy::StartFlyFromSecondBranchToNest() {
  // TakeOff disables the follower without binding it anew, so this check alone does not tell a
  // sitting bird from one that has just left.
  if (boneFollower->boneName == kPerch) flight_ = Run(FlyToNest());
}

void npc_1_04F_Flappy::StartFlyFromNestToSecondBranch() {
  if (boneFollower->boneName == kNest) flight_ = Run(FlyToPerch());
}

void npc_1_04F_Flappy::StartFlyToBall() { flight_ = RunLocked(FlyToBall()); }

void npc_1_04F_Flappy::StartFearedByBees() {
  // This sequence is not kept in flight_, unlike the flights, so one to the ball can run beside
  // it. The flag keeps a second flight from the bees from starting.
  if (!OnFearedByBeeInProgress) Run(FleeFromBees());
}

void npc_1_04F_Flappy::NoticeEgg() {
  if (IsOnNest()) {
    Settle();
  } else {
    // Away from the nest just the animation changes. The egg flag is set when the bird lands there
    // and Settle looks into the nest.
    animations->Loop("on_nest");
  }
}

Sequence npc_1_04F_Flappy::FlyFromWellToFirstBranch() {
  TakeOff("fly", 0.3f);
  co_await FlyTo(scene->Helper("FlappyFirstBranchMidHelper"), 2.48f);
  co_await FlyTo(World::Get(kFirstBranch), 1.48f);
  SitAt("branch1", kFirstBranch);
  animations->SetTimeScale(0.5f);
  branch1->SetLoad(kFirstBranchLoad);
}

// Unlike FlyToPerch, this leaves moveXCanBeFired cleared, so WatchBoy does not move the bird from
// here.
Sequence npc_1_04F_Flappy::FlyFromFirstBranchToSecondBranch() {
  branch1->SetLoad(0);
  TakeOff("fly", 0.3f);
  co_await FlyTo(helperBranch2Flappy, 0.99f);
  SitOnPerch();
  animations->SetTimeScale(0.5f);
}

Sequence npc_1_04F_Flappy::FlyToNest() {
  branch2->SetLoad(0);
  TakeOff("fly", 0.4f);
  co_await FlyTo(helperBranch2Nest, kHopTime);
  SitOnNest();
  // Settle refreshes the egg flag, so it has to come before the test below.
  Settle();
  if (egg) {
    scene->Item("Stick")->RemoveFromInventory();
    Globals::SaveGameWithBlocker(this, "EggInNest");
  }
  Globals::SaveGame("AfterStartSequence");
}

Sequence npc_1_04F_Flappy::FlyToPerch() {
  branch2->SetLoad(0);
  TakeOff("fly", 0.4f);
  co_await FlyTo(helperBranch2Flappy, kHopTime);
  SitOnPerch();
  moveXCanBeFired = true;
}

Sequence npc_1_04F_Flappy::FlyToBall() {
  const Ref<item_1_04F_Ball> ball = scene->Item<item_1_04F_Ball>();
  // Changed before the take-off, not at the landing: WaitOutBees watches IsOnPerch and must see at
  // once that the bird has gone.
  branchState = BranchState::BranchLight;
  TakeOff("fly", 0.45f);
  co_await FlyTo(scene->Helper("FlappyFlyToBall"), 1.25f);

  BoyRests();
  animations->SetTimeScale(0.3f);
  ball->ShowAndEnable();
  // This ends the ball's own flight loop and hands its position over to the helper on the bird.
  ball->SetAttachToBird(true);
  co_await FlyTo(helperBranch2Nest, 2.1f);

  ball->HideAndDisable();
  ball->SetAttachToBird(false);
  SitOnNest();
  animations->Loop("on_nest_wait");
  // The nest is told last, when the bird already sits there and the ball in its beak is hidden.
  Nest()->OnBallInNest();
}

Sequence npc_1_04F_Flappy::FleeFromBees() {
  {
    // The lock covers the flight and ends with this block, so the boy can act while the bird sits
    // scared on the perch.
    const InputLock lock;
    // Saving stays blocked until a second after the bees are gone, so no checkpoint falls into the
    // middle of this.
    Globals::SetBlockSave(true);
    OnFearedByBeeInProgress = true;
    branch2->SetLoad(0);
    TakeOff("fly_scared", 0.6f);
    co_await NextFrame();
    co_await FlyTo(helperBranch2Flappy, 0.9f);

    UpperHollow()->SpillNest();
    SitOnPerch();
    animations->SetTimeScale(0.4f);
    animations->Loop("scared_loop");
    co_await EndOfFrame();
  }
  // This is his chance.
  co_await WaitOutBees();

  OnFearedByBeeInProgress = false;
  co_await Seconds(1);
  Globals::SetBlockSave(false);
}

// A thrown ball can lure it off the perch at any moment of this.
Sequence npc_1_04F_Flappy::WaitOutBees() {
  waitForBees = true;
  // Two waits follow each other: first for StopWaitingForBee, then for the bee nest's "poke" and
  // the boy's own poking to end. The second also ends if the bird leaves the perch.
  co_await While([this] { return waitForBees; });
  co_await While(
      [this] { return IsOnPerch() && (scene->Item("BeeNest")->animations->IsPlaying("poke") || IsBoyPoking()); });
  if (!IsOnPerch()) co_return;
  co_await animations->PlayFromStartPose("idle_look");
  // Tested again because the ball may have been thrown while "idle_look" played; a bird in flight
  // must not be allowed to hop.
  if (IsOnPerch()) moveXCanBeFired = true;
}

void npc_1_04F_Flappy::TakeOff(std::string_view animation, float timeScale) {
  moveXCanBeFired = false;
  // An enabled follower would go on tying the bird to its bone and work against FlyTo.
  boneFollower->SetEnabled(false);
  animations->LoopFromStartPose(animation);
  animations->SetTimeScale(timeScale);
}

// The target may be on a branch that is still springing.
Sequence npc_1_04F_Flappy::FlyTo(Ref<Object> target, float seconds) {
  StopBubble(kThought);
  const Vec2 startPosition = object->Position();
  FlipX(Sign(target->Position().x - startPosition.x));
  co_await Over(seconds,
                [&](float progress) { object->SetPosition(Lerp(startPosition, Vec2(target->Position()), progress)); });
}

void npc_1_04F_Flappy::SitAt(std::string branch, std::string bone) {
  FlipX(1);
  animations->SetStartPose();
  // The new bone is bound before the follower is enabled, so it does not pull the bird back to the
  // old seat.
  boneFollower->Bind(std::move(branch), std::move(bone));
  boneFollower->SetEnabled(true);
}

void npc_1_04F_Flappy::SitOnPerch() {
  SitAt("branch2", kPerch);
  branch2->SetLoad(kPerchLoad);
  branchState = BranchState::BranchHeavy;
}

void npc_1_04F_Flappy::SitOnNest() {
  SitAt("branch2", kNest);
  branch2->SetLoad(kNestLoad);
  branchState = BranchState::BranchMedium;
}

// Looks into the nest and sets the flags to match: with an egg the bird broods and stays, without
// one it may hop again.
void npc_1_04F_Flappy::Settle() {
  egg = Nest()->HasEgg();
  moveXCanBeFired = !egg;
  animations->LoopFromStartPose(egg ? "on_nest" : "on_nest_wait");
}

void npc_1_04F_Flappy::FlipX(float dir) {
  const Vec2 scale = object->LocalScale();
  // The absolute value keeps the size whichever way it faced: a scale of -0.8 and direction 1 give
  // 0.8.
  object->SetLocalScale(Vec2(dir * std::abs(scale.x), scale.y));
}

DESCRIBE(npc_1_04F_Flappy, AItem) { FIELD(branchState); }

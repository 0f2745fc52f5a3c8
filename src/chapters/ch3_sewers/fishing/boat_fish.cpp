/*
 * Plays out the fish's errands for drowned radishes and the catch that sinks the boat. Radishes
 * gather in the fish's queue; from Idle it swims to the first one, bites, spits and swims home,
 * and only then looks at the queue again. The boat breaks into that round by sending the fish to
 * Fished, where the hooked flag ends whatever errand is under way. From there the remove_fish
 * event of the fish's animation carries control on: it hides the fish, plays the boat's sinking
 * and enters the next subroom.
 */
#include "chapters/ch3_sewers/fishing/boat_fish.h"

#include <numbers>

#include "chapters/ch3_sewers/fishing/radish.h"

namespace {

// Tracks 2 and 4 belong to the boat's skeleton and track 1 below to the fish's own, so the snore
// on the boat's track 1 doesn't meet the fish's blink.
constexpr int kBlinkTrack = 2;
constexpr int kWormTrack = 4;
constexpr int kFishBlinkTrack = 1;
// How far the fish rises on its way out, and the whole catch.
constexpr float kDiveHeight = 2;
constexpr float kHookRise = 1.5f;
constexpr float kHookRiseTime = 0.5f;
constexpr float kHappyTime = 5;
constexpr float kSinkingCameraRise = 3;

}  // namespace

void item_3_03F_Boat::RegisterItem() {
  splashAnimatons = meshes["skel_3_03F_water_spash"]->Get<AnimationsFramework>();
  splashAnimatons->object->Get<Renderer>()->SetEnabled(false);
  animations->Loop("boat_idle");
  animations->Loop("gp_snore", 1);
  Run(BlinkSequenceCoroutine());
}

Sequence item_3_03F_Boat::BlinkSequenceCoroutine() {
  while (true) {
    if (idle) {
      animations->Once("gk_blink", kBlinkTrack);
      co_await RandomSeconds(3, 10);
    }
    // This wait stands outside the test on purpose: with idle false the loop would otherwise spin
    // without giving the frame back.
    co_await NextFrame();
  }
}

void item_3_03F_Boat::SplashEvent() { Run(SplashSequenceCoroutine()); }

Sequence item_3_03F_Boat::SplashSequenceCoroutine() {
  const Ref<Renderer> renderer = splashAnimatons->object->Get<Renderer>();
  renderer->SetEnabled(true);
  co_await splashAnimatons->Play("splash");
  renderer->SetEnabled(false);
}

void item_3_03F_Boat::CatchEarthoworm() { RunLocked(CatchEarthwormSequenceCoroutine()); }

Sequence item_3_03F_Boat::CatchEarthwormSequenceCoroutine() {
  animations->SetSkin("worm");
  animations->Loop("worm_loop", kWormTrack);
  co_await Seconds(1);
  // The fish may be resting or at any point of a swim when this comes, so Fished_Enter has to stop
  // a move in progress itself.
  scene->Npc<npc_3_03F_Fish>("Fish")->ChangeState(npc_3_03F_Fish::State::Fished);
}

REGISTER(item_3_03F_Boat, AItem);

void npc_3_03F_Fish::GoToEatRadish(Ref<item_3_03F_Radish_A> radish) { radishDrown.push_back(std::move(radish)); }

void npc_3_03F_Fish::AwakeItem() {
  moveTo = object->Get<MoveTo>();
  startPosition = object->Position();
}

void npc_3_03F_Fish::RegisterItem() {
  animations->AddEventCallback("eat_radish", this, &npc_3_03F_Fish::EatRadishEvent);
  animations->AddEventCallback("spawn_radish", this, &npc_3_03F_Fish::SpawnRadishEvent);
  animations->AddEventCallback("remove_fish", this, &npc_3_03F_Fish::FishInTheBoat);
  ChangeState(State::Idle);
  Run(LoopSequenceCoroutine());
}

void npc_3_03F_Fish::OnDeserialized() {
  // Neither its queue nor its way out is in a checkpoint: it waits at its start line, and the radishes that lie
  // drowned call it out again.
  moveTo->Stop();
  moveTo->additinalOffset = {};
  object->SetPosition(startPosition);
  eatenRadish = nullptr;
  animations->SetStartPose();
  animations->Loop("idle");
  SetStateWithoutSteps(State::Idle);
}

float npc_3_03F_Fish::MoveTime(Vec3 target) const {
  return 0.5f * Globals::Vector3DistanceXY(object->Position(), target);
}

void npc_3_03F_Fish::RotateTowards(Vec3 point) {
  const Vec3 scale = object->LocalScale();
  // Facing is the sign of x, and its size becomes 1 whatever it was. A point straight above or
  // below counts as left.
  object->SetLocalScale({point.x > object->Position().x ? 1.f : -1.f, scale.y, scale.z});
}

Sequence npc_3_03F_Fish::LoopSequenceCoroutine() {
  animations->Loop("idle");
  while (true) {
    animations->Once("blink", kFishBlinkTrack);
    co_await Seconds(animations->DurationToAnimationEnd());
    co_await RandomSeconds(2, 8);
  }
}

void npc_3_03F_Fish::Idle_Update() {
  // Radishes that drown during a trip wait in the queue until the fish is Idle again. Swim_Enter
  // relies on this test, since it takes the front of the queue without checking.
  if (!radishDrown.empty()) ChangeState(State::Swim);
}

Sequence npc_3_03F_Fish::Swim_Enter() {
  // Set before the first wait, so that the hook can end the errand at any wait below. Otherwise
  // the last line would pull the fish out of Fished into ReturnToStart.
  co_await EndsWhen{[this] { return hooked; }};
  // The move itself keeps to the height of the start line, and SwimOffsetY adds the rise. For a
  // radish 6 units away the swim takes 3 seconds.
  const Vec3 target = Globals::Vector3WithY(radishDrown.front()->object->Position(), startPosition.y);
  moveTime = MoveTime(target);
  RotateTowards(target);
  moveTo->StartMove(Vec2(target), moveTime);
  Run(SwimOffsetY(moveTime, 1));
  co_await Seconds(moveTime);

  endPosition = object->Position();
  co_await animations->Play("bite");
  animations->Loop("eat_loop");
  co_await Seconds(3 * animations->DurationToAnimationEnd());
  animations->SetStartPose();
  co_await animations->Play("spit");
  animations->Loop("disgust_loop");
  co_await Seconds(3 * animations->DurationToAnimationEnd());
  ChangeState(State::ReturnToStart);
}

Sequence npc_3_03F_Fish::ReturnToStart_Enter() {
  co_await EndsWhen{[this] { return hooked; }};
  animations->SetStartPose();
  animations->Loop("idle");
  // The way home is laid at the height the fish had reached, and the offset does the sinking: from
  // a start line at y 0 it leaves at 2, and an offset of -2 brings it back to 0. It reuses the
  // time of the way out.
  const Vec3 target{startPosition.x, endPosition.y, startPosition.z};
  RotateTowards(target);
  moveTo->StartMove(Vec2(target), moveTime);
  Run(SwimOffsetY(moveTime, -1));
  co_await Seconds(moveTime);
  ChangeState(State::Idle);
}

Sequence npc_3_03F_Fish::SwimOffsetY(float time, float direction) {
  co_await EndsWhen{[this] { return hooked; }};
  for (float elapsed = 0; elapsed < time;) {
    elapsed += Time::Delta();
    const float p = std::min(elapsed / time, 1.f) * std::numbers::pi_v<float> / 2;
    // The rise starts slowly and the descent starts fast. Halfway through the time the offset is
    // about 0.59 on the way out and about -1.41 on the way home.
    moveTo->additinalOffset.y = direction > 0 ? kDiveHeight * (1 - std::cos(p)) : -kDiveHeight * std::sin(p);
    co_await NextFrame();
  }
}

void npc_3_03F_Fish::EatRadishEvent() {
  if (radishDrown.empty()) return;
  // The radish leaves the queue here but is kept in eatenRadish, for SpawnRadishEvent to bring
  // back.
  eatenRadish = radishDrown.front();
  radishDrown.pop_front();
  eatenRadish->Hide();
}

void npc_3_03F_Fish::SpawnRadishEvent() {
  if (!eatenRadish) {
    Log::Warning("eaten radish is NULL !!!");
    return;
  }
  // The field is emptied as the radish is handed over, so a second event finds null and only logs.
  std::exchange(eatenRadish, nullptr)->ChangeState(item_3_03F_Radish_A::State::Spited);
}

Sequence npc_3_03F_Fish::Fished_Enter() {
  // The hook comes before any radish: whatever errand the fish was on ends here, where it is, and nothing it had
  // asked for follows.
  hooked = true;
  SetStateWithoutSteps(State::Fished);
  moveTo->Stop();
  moveTo->additinalOffset = {};

  const Vec3 from = object->Position();
  float progress = 0;
  while (!Globals::IncrementProgress(progress, kHookRiseTime)) {
    object->SetPosition(from + Vec3{0, kHookRise * progress, 0});
    co_await NextFrame();
  }
  // Puts the fish at the full 1.5 units, which the loop may end just short of.
  object->SetPosition(from + Vec3{0, kHookRise, 0});
  co_await animations->Play("bite_hook");
  animations->Loop("bite_hook_loop");
}

void npc_3_03F_Fish::FishInTheBoat() { RunLocked(FishInTheBoatSequenceCoroutine()); }

Sequence npc_3_03F_Fish::FishInTheBoatSequenceCoroutine() {
  HideAndDisable();
  const Ref<item_3_03F_Boat> boat = scene->Item<item_3_03F_Boat>("Boat");
  // Undoes the worm skin that was put on when the bait was caught.
  boat->animations->SetSkin("default");
  co_await boat->animations->Play("gk_happy_start");
  boat->animations->Once("gk_happy_loop");
  co_await Seconds(kHappyTime);
  co_await boat->animations->Play("drown");
  boat->animations->Loop("drown_loop");
  scene->MoveCamera(boat->helpers["BoatCameraHelper"]->Position() + Vec3{0, kSinkingCameraRise, 0}, 3,
                    {.ease = Ease::easeInSine, .forceMove = true});
  // The camera has 2 of its 3 seconds still to go when the subroom is entered, so the view is
  // still rising as the scene is left.
  co_await Seconds(1);
  scene->fadeOutTime = 3.5f;
  EnterSubroom("Subroom_Bubble");
}

DESCRIBE(npc_3_03F_Fish, AItem) { STATES(Idle, Swim, EatRadish, ReturnToStart, Fished); }

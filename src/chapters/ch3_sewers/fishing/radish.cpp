/*
 * Flies each radish about the pond and hands it on to the tree, the frog or the fish. Fly runs on
 * every logic step but acts only in Flying with no MoveTo under way: it pushes the radish from the
 * dog or a neighbour, then looks whether it has left the field, reached the water or come near the
 * frog's mouth. Each of these starts a sequence that moves the radish and then changes its state.
 * The radishes share radishList, to find free ones and neighbours, and spawnInProgress, so that
 * the tree grows one at a time.
 */
#include "chapters/ch3_sewers/fishing/radish.h"

#include "chapters/ch3_sewers/fishing/boat_fish.h"
#include "chapters/ch3_sewers/fishing/frog.h"
#include "engine/physics/physics.h"

namespace {

constexpr char kSplash[] = "Mesh/skel_3_03F_water_spash";
constexpr int kTreeTrack = 2;
// Another radish nearer than this is pushed away.
constexpr float kNeighbourDistance = 0.8f;
// Units per second; the damping below is the share of speed lost per second.
constexpr float kFleeSpeed = 5;
constexpr float kGlideDamping = 2;
constexpr float kObstacleLook = 1;
constexpr float kBounce = 3.5f;
constexpr int kObstacleLayer = 10;
// The field, beyond which a radish flies off, and the lines it flies off to and comes back from.
constexpr float kFieldX = 16;
constexpr float kFieldTop = 14;
constexpr float kExitX = 21;
constexpr float kExitY = 19;
constexpr float kComeBackX = 19.5f;
constexpr float kComeBackTop = 16.375f;
constexpr float kComeBackLow = 3;
// A spat radish leaps this high, or higher where the dog hovers over it.
constexpr float kLeap = 5;
constexpr float kHighLeap = 9;

Vec2 XY(Vec3 v) { return {v.x, v.y}; }
float DistanceXY(Vec3 a, Vec3 b) { return Globals::Vector3DistanceXY(a, b); }

}  // namespace

// Gives the first hidden radish that is not growing, or null when all are in use.
Ref<item_3_03F_Radish_A> item_3_03F_Radish_A::GetRadish() {
  for (const Ref<item_3_03F_Radish_A>& radish : radishList) {
    if (radish->IsIn(State::NotUsed) && !radish->isDry) return radish;
  }
  return nullptr;
}

// 0.16 s per unit, so 10 units take 1.6 s.
float item_3_03F_Radish_A::MoveTime(Vec3 target) const { return 0.16f * DistanceXY(object->Position(), target); }

// Tests whether the point is between the banks and under the surface. Only then is its y replaced,
// by the left helper's, which is the depth to sink to; otherwise the point is unchanged.
bool item_3_03F_Radish_A::IsInWater(Vec3& point) const {
  const Vec3 left = scene->Helper("LeftWaterHelper")->Position();
  if (point.x <= left.x || point.x >= scene->Helper("RightWaterHelper")->Position().x ||
      point.y >= scene->Helper("SurfaceWaterHelper")->Position().y)
    return false;
  point.y = left.y;
  return true;
}

void item_3_03F_Radish_A::AwakeItem() {
  moveTo = object->Get<MoveTo>();
  splash = object->Child(kSplash)->Get<AnimationsFramework>();
  startPosition = object->Position();
  // Each radish empties the shared list here and adds itself in RegisterItem, so every AwakeItem
  // must be over before the first RegisterItem, or radishes would be lost from the list.
  radishList.clear();
  // A growing radish that a checkpoint or a level load cut short would otherwise keep the tree waiting for ever.
  spawnInProgress = false;
}

void item_3_03F_Radish_A::RegisterItem() {
  const bool onThePond = scene == MainRoom();
  // A radish in another room stays off the list and has no frog, which Fly allows for.
  if (onThePond) radishList.push_back(this);
  TakeNewLook();
  ChangeState(State::NotUsed);
  ShowSplash(false);
  if (onThePond) frog = scene->Npc<npc_3_03F_Frog>("Frog");
  onLogic.Add(this, &item_3_03F_Radish_A::Fly);
  Run(LoopSequenceCoroutine());
}

void item_3_03F_Radish_A::TakeNewLook() {
  const float size = Random::Range(0.6f, 0.9f);
  object->SetLocalScale({size, size, 1});
  const float shade = Random::Range(0.7f, 1);
  animations->skeletonAnimation->color = {shade, shade, shade, animations->skeletonAnimation->color.a};
}

void item_3_03F_Radish_A::ShowSplash(bool on) { splash->object->Get<Renderer>()->SetEnabled(on); }

void item_3_03F_Radish_A::OnDeserialized() {
  // Caught growing or on its way into the frog's mouth: neither step can be taken up again, so it flies on.
  if (!IsIn(State::Dry, State::EatInProgress)) return;
  if (IsIn(State::Dry)) {
    const Ref<AItem> tree = scene->Item("Tree1");
    const Vec3 bud = tree->helpers["SpawnRadishHelper1"]->Position();
    object->SetPosition({bud.x, bud.y, object->Position().z});
  }
  // Setting the state without steps skips Dry_Exit, so the flag is cleared by hand; GetRadish
  // would otherwise pass this radish over for good.
  isDry = false;
  Show();
  SetStateWithoutSteps(State::Flying);
}

Sequence item_3_03F_Radish_A::LoopSequenceCoroutine() {
  while (true) {
    animations->SetStartPose();
    // The state is read only between clips, so a radish that falls in finishes its flying clip
    // first.
    if (IsIn(State::InWater)) {
      animations->Once("drown_loop");
      ShowSplash(true);
      splash->Loop("splash");
    } else {
      animations->SetTimeScale(Random::Range(0.4f, 0.6f));
      animations->Once(fmt::format("fly_loop{}", 1 + Random::Index(3)));
    }
    co_await animations->ToEnd();
  }
}

void item_3_03F_Radish_A::NotUsed_Enter() { Hide(); }

Sequence item_3_03F_Radish_A::Dry_Enter() {
  while (spawnInProgress) co_await NextFrame();
  spawnInProgress = true;
  isDry = true;
  // Read once, so the clip and the bud belong to the same slot even if spawnIndex changes during
  // the waits below.
  const int slot = spawnIndex;
  std::optional<InputLock> lock;
  lock.emplace();
  const Ref<AItem> tree = scene->Item("Tree1");
  const Ref<Object> bud = tree->helpers[fmt::format("SpawnRadishHelper{}", slot)];
  co_await Seconds(tree->animations->DurationToAnimationEnd(kTreeTrack));

  co_await tree->animations->Play(fmt::format("spawn_radish{}", slot), {.track = kTreeTrack});
  // The growing is drawn by the tree's clip; the radish itself appears only now, at the bud where
  // the clip ended.
  object->SetPosition({bud->Position().x, bud->Position().y, object->Position().z});
  spawnInProgress = false;
  Show();
  animations->SetStartPose();
  co_await EndOfFrame();

  lock.reset();
  ChangeState(State::Flying);
}

Sequence item_3_03F_Radish_A::Dry_Exit() {
  isDry = false;
  co_await NextFrame();
}

void item_3_03F_Radish_A::Fly() {
  // A running MoveTo owns the position. This also keeps the exit and water checks below from
  // starting a second sequence during the first one's move.
  if (!IsIn(State::Flying) || moveTo->IsMoving()) return;
  const Vec3 dog = Boy()->object->Position();
  Vec3 at = object->Position();

  Ref<item_3_03F_Radish_A> neighbour;
  for (const Ref<item_3_03F_Radish_A>& other : radishList) {
    if (other.Get() != this && !other->moveTo->IsMoving() && other->IsIn(State::Flying) &&
        DistanceXY(other->object->Position(), at) < kNeighbourDistance) {
      neighbour = other;
      break;
    }
  }

  Vec2 away{};
  if (neighbour) {
    runAwayInProgress2 = true;
    // Points towards the neighbour or the dog, not from it; the step is subtracted further down.
    // With the dog at x 5 and the radish at x 3 it is (1, 0), and the radish goes left.
    away = Normalized(XY(neighbour->object->Position()) - XY(at));
  } else if (DistanceXY(dog, at) < kFleeDistance || runAwayInProgress2) {
    runAwayInProgress2 = true;
    away = Normalized(XY(dog) - XY(at));
    if (!std::exchange(onceForget, true)) ForgetHint("image_3_03F_hint1_bark_radish");
  }

  if (Physics::Ray(XY(at), -away, kObstacleLook, MaskOf(kObstacleLayer))) {
    // Keeps the sideways direction and turns the vertical one round. With away (0.6, 0.8) it was
    // flying by (-0.6, -0.8), and the target is 2.1 to the left and 2.8 up, reached in 0.56 s.
    runAwayTarget = at + kBounce * Vec3{-away.x, away.y, 0};
    moveTo->easeType = Ease::easeInOutSine;
    moveTo->StartMove(XY(runAwayTarget), MoveTime(runAwayTarget));
  } else if (runAwayInProgress2) {
    // A distance for this step, not a speed per second: 0.1 units at a step of 0.02 s. Once the
    // flight ends it is no longer renewed, and the damping lets the radish glide to rest.
    speed = Vec3{away, 0} * Time::Delta() * kFleeSpeed;
  }
  // Fleeing starts at one distance and ends at another, so the radish does not flicker between the
  // two at the edge.
  if (DistanceXY(dog, at) > kReleaseDistance) runAwayInProgress2 = false;

  at -= speed;
  object->SetPosition(at);
  speed *= 1 - kGlideDamping * Time::Delta();

  std::optional<float> exitX;
  if (at.x < -kFieldX) exitX = -kExitX;
  if (at.x > kFieldX) exitX = kExitX;
  Vec3 inWater = at;
  // The top comes first and takes the side exit with it: from (17, 15) the radish leaves for (21,
  // 19), from (17, 10) for (21, 10).
  if (at.y > kFieldTop) {
    Run(RunAwaySequenceCoroutine({exitX.value_or(at.x), kExitY, at.z}));
  } else if (exitX) {
    Run(RunAwaySequenceCoroutine({*exitX, at.y, at.z}));
  } else if (IsInWater(inWater)) {
    Run(DrownSequenceCoroutine(inWater));
  }

  if (frog && !frog->IsFull() && !frog->radishFlyToReachHelper &&
      DistanceXY(frog->MouthPosition(), at) < npc_3_03F_Frog::reachDistance) {
    // Holds back the other radishes until the frog's EatRadish step clears it. Leaving Flying also
    // stops Fly for this one.
    frog->radishFlyToReachHelper = true;
    ChangeState(State::EatInProgress);
    Run(FlyToFrogSequenceCoroutine(frog->MouthPosition()));
  }
}

Sequence item_3_03F_Radish_A::RunAwaySequenceCoroutine(Vec3 target) {
  const float time = 0.25f * DistanceXY(object->Position(), target);
  moveTo->StartMove(XY(target), time);
  co_await Seconds(time);
  ChangeState(State::RandomNewPlace);
}

// Brings the radish back with a new look from the left, the right or above, at equal odds. Those
// lines lie outside the field, which does no harm because Fly checks the limits only in Flying.
Sequence item_3_03F_Radish_A::RandomNewPlace_Enter() {
  Disable();
  TakeNewLook();
  ShowSplash(false);
  Vec3 at = object->Position();
  switch (Random::Index(3)) {
    case 0:
      at = {-kComeBackX, Random::Range(kComeBackLow, kFieldTop), at.z};
      break;
    case 1:
      at = {kComeBackX, Random::Range(kComeBackLow, kFieldTop), at.z};
      break;
    default:
      at = {Random::Range(-kFieldX, kFieldX), kComeBackTop, at.z};
      break;
  }
  object->SetPosition(at);
  const float time = MoveTime(startPosition);
  moveTo->StartMove(XY(startPosition), time);
  co_await Seconds(time);
  Show();
  ChangeState(State::Return);
}

Sequence item_3_03F_Radish_A::Return_Enter() {
  Disable();
  const float time = MoveTime(startPosition);
  moveTo->StartMove(XY(startPosition), time);
  co_await Seconds(time);
  ChangeState(State::Flying);
}

// Sinks at 3 units per second. The state is still Flying on the way down and becomes InWater at
// the bottom, which calls the fish.
Sequence item_3_03F_Radish_A::DrownSequenceCoroutine(Vec3 target) {
  const float time = DistanceXY(object->Position(), target) / 3;
  moveTo->StartMove(XY(target), time);
  co_await Seconds(time);
  ChangeState(State::InWater);
}

void item_3_03F_Radish_A::InWater_Enter() { scene->Npc<npc_3_03F_Fish>("Fish")->GoToEatRadish(this); }

Sequence item_3_03F_Radish_A::FlyToFrogSequenceCoroutine(Vec3 target) {
  const float time = 0.25f * DistanceXY(object->Position(), target);
  moveTo->StartMove(XY(target), time);
  co_await Seconds(time);
  const Ref<npc_3_03F_Frog> eater = scene->Npc<npc_3_03F_Frog>("Frog");
  if (eater->IsFull()) co_return;
  while (!eater->IsIn(npc_3_03F_Frog::State::Idle)) co_await NextFrame();
  // Asked for only once the frog is Idle, so a kick or a fart under way is not cut off by the
  // meal.
  eater->ChangeState(npc_3_03F_Frog::State::EatRadish);
}

Sequence item_3_03F_Radish_A::Spited_Enter() {
  ShowSplash(false);
  const Vec3 from = object->Position();
  animations->Loop("fly_loop1");
  const Vec3 dog = Boy()->object->Position();
  // Looks at the spot 5 units up where a normal leap would end. With the dog within 3 units of it,
  // the radish goes 9 up instead, past the dog that would drive it off.
  const bool dogAbove = DistanceXY(dog, from + Vec3{0, kLeap, 0}) < 3 && std::abs(dog.x - from.x) < 3;
  const float height = dogAbove ? kHighLeap : kLeap;
  // Time grows with height: 0.4 s for 5 units, 0.72 s for 9.
  const float time = height * 0.08f;
  Show();
  for (float progress = 0; progress < 1;) {
    Globals::IncrementProgress(progress, time);
    // A quarter of a sine wave, quick at first and slowing to the top: halfway through the time a
    // leap of 5 has already risen about 3.5.
    object->SetPosition(from + Vec3{0, std::sin(progress * kPi / 2) * height, 0});
    co_await NextFrame();
  }
  ChangeState(State::Flying);
}

DESCRIBE(item_3_03F_Radish_A, AItem) {
  STORED(isDry);
  STATES(NotUsed, Dry, Flying, FlyingInPlace, RandomNewPlace, Return, InWater, EatInProgress, Eaten, Spited);
}

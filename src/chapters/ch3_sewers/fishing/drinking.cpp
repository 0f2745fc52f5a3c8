/*
 * Turns drinking at the pond into radishes. Each drink raises drinkCount and enables both trees; a
 * visit to a tree takes that count to set how many drops fall and how many radish places are
 * drawn, and clears it at the end. The drops come from a pool that the tree fills once, and each
 * stays marked in use until its splash is over. The camera leaves him to watch the radishes spawn,
 * and following resumes only after it has come back.
 */
#include "chapters/ch3_sewers/fishing/drinking.h"

#include "chapters/ch3_sewers/fishing/pond.h"
#include "chapters/ch3_sewers/fishing/radish.h"

namespace {

constexpr char kDogSplash[] = "Mesh/skel_3_03F_water_spash";
constexpr int kWingsTrack = 6;
constexpr int kSlots = 5;
constexpr int kDropsPerDrink = 20;
constexpr int kSlowingDrops = 20;
constexpr float kFlightTime = 1.2f;
constexpr float kReach = 3;
constexpr float kFall = 4;
constexpr float kTurn = 95;

}  // namespace

// Starting at 1 lets a tree used before any drink still give 30 drops and one radish. After a
// visit the count starts from 0 instead.
void item_3_03F_WaterDrink::AwakeItem() { drinkCount = 1; }

void item_3_03F_WaterDrink::RegisterItem() {
  Boy()->animations->AddEventCallback("water_splash", this, &item_3_03F_WaterDrink::WaterSplashEvent);
  onTarget.Add(this, Locked(&item_3_03F_WaterDrink::TargetSequenceCoroutine));
}

Ref<Object> item_3_03F_WaterDrink::GetStandHelper() {
  const Ref<Object> one = helpers["StandHelper1"];
  const Ref<Object> two = helpers["StandHelper2"];
  const Vec3 pointer = InputManager::mousePosition3D;
  // He drinks from the side nearer to the pointer; at equal distances the second helper wins.
  return Globals::Vector3DistanceXY(one->Position(), pointer) < Globals::Vector3DistanceXY(two->Position(), pointer)
             ? one
             : two;
}

Sequence item_3_03F_WaterDrink::TargetSequenceCoroutine() {
  scene->Item("Tree1")->Enable();
  scene->Item("Tree2")->Enable();
  // Counted before the animation plays, so the trees are enabled and the drink is counted from the
  // start of the sip.
  ++drinkCount;
  Boy()->animations->Once("drink");
  Boy()->animations->Loop("wings_fly", kWingsTrack);
  co_await Boy()->animations->ToEnd();
  FlyHappily();
}

void item_3_03F_WaterDrink::WaterSplashEvent() { Run(WaterSplashSequenceCoroutine()); }

Sequence item_3_03F_WaterDrink::WaterSplashSequenceCoroutine() {
  const Ref<Object> splash = Boy()->object->Child(kDogSplash);
  const Ref<AnimationsFramework> water = splash->Get<AnimationsFramework>();
  splash->Get<Renderer>()->SetEnabled(true);
  water->Loop("splash_nosund");
  // Read just after the loop is started, so the splash shows for about three rounds of it.
  co_await Seconds(3 * water->DurationToAnimationEnd());
  splash->Get<Renderer>()->SetEnabled(false);
}

DESCRIBE(item_3_03F_WaterDrink, AItem) { STORED(drinkCount); }

Ref<mono_3_03F_Urine> item_3_03F_Tree1::GetUrine() {
  // Gives null when every drop is still in flight or splashing, and the caller then skips that
  // drop.
  const auto idle = std::ranges::find_if(urineList, [](const Ref<mono_3_03F_Urine>& drop) { return !drop->inUse; });
  return idle != urineList.end() ? *idle : nullptr;
}

void item_3_03F_Tree1::AwakeItem() {
  for (Ref<mono_3_03F_Urine>& drop : urineList)
    drop = World::Instantiate("Prefabs/3_03F_Fishing/Urine")->Get<mono_3_03F_Urine>();
}

void item_3_03F_Tree1::RegisterItem() {
  Enable();
  onTarget.Add(this, Locked(&item_3_03F_Tree1::TargetSequenceCoroutine));
}

Sequence item_3_03F_Tree1::TargetSequenceCoroutine() {
  // Closes this tree until the next drink enables it again.
  Disable();
  Boy()->animations->Loop("wings_fly", kWingsTrack);
  co_await Boy()->animations->Play("pee_start");

  Boy()->animations->Loop("pee_loop");
  const Ref<item_3_03F_WaterDrink> water = scene->Item<item_3_03F_WaterDrink>("WaterDrink");
  const int drinks = water->drinkCount;
  // Two drinks counted make 50 drops, and a count of 0 still makes 10.
  const int drops = drinks * kDropsPerDrink + 10;
  float dt = 0;
  for (int i = 0; i < drops; ++i) {
    if (const Ref<mono_3_03F_Urine> drop = GetUrine()) {
      Run(drop->StartPissSequenceCoroutine(scene->Helper("UrineHelper")));
      // The last drops come ever more thinly. With 50 drops the slowing starts at i = 31 with an
      // eased input of 1/20 and ends at i = 49 with 19/20, adding up to 0.2 seconds to the random
      // gap.
      if (i > drops - kSlowingDrops)
        dt = 0.2f * Eased(Ease::easeInBounce, static_cast<float>(i - (drops - kSlowingDrops)) / kSlowingDrops);
    }
    co_await Seconds(Random::Range(0.03f, 0.06f) + dt);
  }

  co_await Boy()->animations->Play("pee_reverse");
  FlyHappily();
  const Vec3 look = scene->Helper("RadishSpawnCameraHelper")->Position();
  // A fifth of a second for each unit, so 10 units take 2 seconds. The way back takes the same
  // time.
  const float flyTime = 0.2f * Globals::Vector3DistanceXY(Camera::Main()->object->Position(), look);
  scene->MoveCamera(look, flyTime, {.ease = Ease::easeInOutSine});
  co_await Seconds(flyTime);

  std::array<bool, kSlots> slots{};
  // Draws may repeat, so there can be fewer radishes than drinks, and at most five. Three draws of
  // 1, 1 and 4 fill two slots, which become spawnIndex 2 and 5.
  for (int draw = 0; draw < drinks; ++draw) slots[Random::Index(kSlots)] = true;
  for (int i = 0; i < kSlots; ++i) {
    if (!slots[i]) continue;
    if (const Ref<item_3_03F_Radish_A> radish = item_3_03F_Radish_A::GetRadish()) {
      radish->spawnIndex = i + 1;
      radish->ChangeState(item_3_03F_Radish_A::State::Dry);
      co_await NextFrame();
    }
  }
  while (item_3_03F_Radish_A::spawnInProgress) co_await NextFrame();
  // The first dream shows how radishes are grown; from now on the dreams are of herding them.
  ForgetHint("image_3_03F_hint0_drink_pee");
  co_await Seconds(0.7f);

  scene->ReturnMoveCamera(flyTime, Ease::easeInOutSine);
  co_await Seconds(flyTime);
  // Following waits until the camera is back, so that it doesn't pull against the return move.
  scene->cameraFollowingX->EnableFollowing();
  scene->cameraFollowingY->EnableFollowing();
  water->drinkCount = 0;
}

REGISTER(item_3_03F_Tree1, AItem);
REGISTER(item_3_03F_Tree2, AItem);

void mono_3_03F_Urine::OnCreate() {
  urine = object->Child("image_3_03F_urine_paricle")->Get<Renderer>();
  urineSplash = object->Child("skel_3_03F_urine_splash")->Get<AnimationsFramework>();
  urine->SetEnabled(false);
  urineSplash->object->Get<Renderer>()->SetEnabled(false);
}

Sequence mono_3_03F_Urine::StartPissSequenceCoroutine(Ref<Object> urineHelper) {
  // The caller hosts this, and may outlive the drop.
  const Ref<mono_3_03F_Urine> drop = this;
  // Marked before the first wait, so that the next GetUrine passes this drop over.
  inUse = true;
  drop->object->SetPosition(urineHelper->Position());
  // The reach swings between 2.9 and 3.1 units with the time, which makes the stream waver.
  const float amplitude = static_cast<float>(std::sin(Time::Now() * 12)) * 0.1f - kReach;
  const float end = Random::Range(0.9f, 1);
  urine->SetEnabled(true);

  Vec3 offset{};
  for (float progress = 0; progress < end;) {
    Globals::IncrementProgress(progress, kFlightTime);
    const float facing = Boy()->object->LocalScale().x < 0 ? -1.f : 1.f;
    // A quarter ellipse down from the helper: level at first, then steeper. With an amplitude of
    // -3 and facing 1, progress 0.5 gives about (-2.1, -1.2) and progress 1 gives (-3, -4).
    offset = {amplitude * std::sin(progress * kPi / 2) * facing,
              (static_cast<float>(std::sin((0.5f - 0.5f * progress) * kPi)) - 1) * kFall, 0};
    drop->urine->object->SetRotation(progress * kTurn);
    drop->urine->object->SetPosition(urineHelper->Position() + offset);
    co_await NextFrame();
  }

  drop->urine->SetEnabled(false);
  const Ref<AnimationsFramework> splash = urineSplash;
  splash->OnceFromStartPose(fmt::format("splash{}", 1 + Random::Index(3)));
  splash->object->SetPosition(urineHelper->Position() + offset);
  // The splash is shown a frame after its animation starts, so that it doesn't appear in the pose
  // left from its last use.
  co_await NextFrame();

  splash->meshRenderer->SetEnabled(true);
  co_await splash->ToEnd();
  splash->meshRenderer->SetEnabled(false);
  // Freed only now, because the splash belongs to the drop: a new flight begun sooner would take
  // over a splash still playing.
  drop->inUse = false;
}

DESCRIBE(mono_3_03F_Urine, Component) { FIELD(inUse); }

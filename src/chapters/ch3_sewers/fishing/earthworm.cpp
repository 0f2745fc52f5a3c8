/*
 * Moves the worm one crawl further for each bark, from its hole to the boat. Targeting it raises
 * barkAsked and enters Walk, whose step adds one to walkStage, plays that stage's crawl and goes
 * back to Idle, while a separate loop plays small idle clips whenever the state is Idle. walkStage
 * decides the rest: on which side the dog stands, the checkpoint at stage 4, the drop into the
 * boat at stage 7 and the pose after a restore.
 */
#include "chapters/ch3_sewers/fishing/earthworm.h"

#include "chapters/ch3_sewers/fishing/boat_fish.h"
#include "chapters/ch3_sewers/fishing/pond.h"

namespace {

constexpr int kIdleTrack = 1;
constexpr int kWingsTrack = 6;
constexpr int kAboveTheGround = 4;
constexpr int kIntoTheBoat = 7;

// Stages count from 1 but clips from 0: stage 1 plays move_0 and stage 7 plays move_6.
std::string Crawl(int stage) { return "move_" + std::to_string(stage - 1); }

}  // namespace

void npc_3_03F_Earthworm::AwakeItem() {
  myStandHelper = World::Create("StandHelper_Earthworm", object);
  colliderObject = object->Child("Collider");
}

void npc_3_03F_Earthworm::RegisterItem() {
  ChangeState(State::Idle);
  Run(LoopSequenceCoroutine());
  onTarget.Add(this, [this] {
    barkAsked = true;
    ChangeState(State::Walk);
  });
  onSceneStart.Add(this, &npc_3_03F_Earthworm::OnSceneStart);
}

void npc_3_03F_Earthworm::OnSceneStart() {
  walkStage = 0;
  walkDelay = 0.2f;
  walkAnimationScale = 0.25f;
  if (!scene->firstTime) {
    // Back from the signboard: the worm is in its hole again.
    animations->SetStartPose();
    animations->Once("move_0");
    animations->StopAnimations();
  }
}

// Places the dog half of barkingDistance to one side of the stand helper. With a positive helper
// scale and 4.2, that is x - 2.1 and 2.1 up before stage 4, then x + 2.1 and 2.94 above the
// collider; the sign of the scale turns with the side.
Ref<Object> npc_3_03F_Earthworm::GetStandHelper() {
  const Ref<Object> stand = helpers["StandHelper"];
  const Vec3 s = stand->Position();
  const float side = stand->LocalScale().x < 0 ? -1.f : 1.f;
  const Vec3 scale = myStandHelper->LocalScale();
  if (walkStage < kAboveTheGround) {
    myStandHelper->SetPosition({s.x - side * 0.5f * barkingDistance, s.y + 0.5f * barkingDistance, s.z});
    myStandHelper->SetLocalScale({1, scale.y, scale.z});
  } else {
    myStandHelper->SetPosition(
        {s.x + side * 0.5f * barkingDistance, colliderObject->Position().y + 0.7f * barkingDistance, s.z});
    myStandHelper->SetLocalScale({-1, scale.y, scale.z});
  }
  return myStandHelper;
}

Sequence npc_3_03F_Earthworm::LoopSequenceCoroutine() {
  float timer = 0;
  while (true) {
    if (GetState<State>() == State::Idle) {
      timer += Time::Delta();
      if (timer > 0.1f) {
        timer = 0;
        animations->SetTimeScale(Random::Range(0.4f, 0.6f));
        const float r = Random::Range(0.f, 100.f);
        // One roll shared out: 1.5% nap, 4.5% look around, 14% blink and the remaining 80% plain
        // idle.
        animations->Once(r < 1.5f ? "idle_nap" : r < 6 ? "idle_look_around" : r < 20 ? "blink" : "idle", kIdleTrack);
      }
    }
    co_await Seconds(animations->DurationToAnimationEnd(kIdleTrack));
  }
}

Sequence npc_3_03F_Earthworm::BarkAnimationSequenceCoroutine() {
  Boy()->animations->Once("bark");
  Boy()->animations->Loop("wings_fly", kWingsTrack);
  co_await Boy()->animations->ToEnd();
  Boy()->animations->Loop("fly_happy");
  co_await Seconds(0.3f);
}

Sequence npc_3_03F_Earthworm::Walk_Enter() {
  RunLocked(BarkAnimationSequenceCoroutine());
  // A bark during a crawl still plays on the dog, but must not add a stage.
  if (walkInProgress) co_return;
  Disable();
  if (walkDelay > 0) {
    co_await Seconds(walkDelay);
    walkDelay = 0;
  }

  // The opening's own crawl leaves the hint: it is the one that tells the player to bark at the worm.
  if (std::exchange(barkAsked, false)) ForgetHint("image_3_03F_hint5_bark_worm");
  walkInProgress = true;
  ++walkStage;
  // Hurries the idle clip to its end at ten times the crawl's scale, 2.5 for the first crawl and 5
  // for later ones, so the crawl does not cut it short.
  animations->SetTimeScale(walkAnimationScale * 10);
  co_await Seconds(animations->DurationToAnimationEnd(kIdleTrack));

  animations->SetTimeScale(walkAnimationScale);
  animations->Once(Crawl(walkStage));
  if (walkStage == kIntoTheBoat) {
    const Ref<item_3_03F_Boat> boat = scene->Item<item_3_03F_Boat>("Boat");
    scene->MoveCamera(boat->helpers["BoatCameraHelper"]->Position(), 2, {.ease = Ease::easeInOutSine});
    const float crawl = animations->DurationToAnimationEnd();
    // The splash falls 84% into the last crawl. walkInProgress stays true from here on, so a later
    // Walk goes no further.
    co_await Seconds(0.84f * crawl);
    boat->SplashEvent();
    co_await Seconds(0.16f * crawl);
    HideAndDisable();
    boat->CatchEarthoworm();
    co_return;
  }
  co_await Seconds(animations->DurationToAnimationEnd());
  walkAnimationScale = 0.5f;
  Enable();
  ChangeState(State::Idle);
  walkInProgress = false;
}

Sequence npc_3_03F_Earthworm::Idle_Enter() {
  // Reached once the fourth crawl has played out, so the checkpoint holds a finished stage.
  if (walkStage == kAboveTheGround) Globals::SaveGame("EarthwormAboveTheGround");
  co_return;
}

void npc_3_03F_Earthworm::OnDeserialized() {
  if (walkStage < 1) {
    // A pond entered again after its last checkpoint: the worm is back in its hole.
    animations->SetStartPose();
    animations->Once("move_0");
    animations->StopAnimations();
    return;
  }
  SpeedUpAnimation();
  animations->Once(Crawl(walkStage));
  SlowDownAnimation();
}

DESCRIBE(npc_3_03F_Earthworm, AItem) {
  STORED(walkStage);
  STATES(Idle, Walk);
}

#include "chapters/ch3_sewers/sewers_labyrinth/dead_fish.h"

#include "chapters/ch3_sewers/anemone.h"
#include "chapters/ch3_sewers/larva.h"
#include "core/player/move_swim.h"
#include "engine/navigation/steering_agent.h"
#include "engine/physics/physics.h"
#include "presentation/effects/air_bubbles.h"

namespace {

constexpr char kUseFishHint[] = "image_3_01_hint07_use_fish";
constexpr int kLaughBubbles = 8;
constexpr float kCameraSpeedAsFish = 3;

Ref<Object> BodyPart(std::string_view name) { return Boy()->object->FindChild("Mesh/" + std::string(name)); }
Ref<Object> HeadBody() { return BodyPart(Boy()->headSkeleton); }
Ref<Object> FishBody() { return BodyPart(Boy()->fishSkeleton); }

}  // namespace

void item_3_01_DeadFish::RegisterItem() {
  onTarget.Add(this, Locked(&item_3_01_DeadFish::TargetCollectSequenceCoroutine));
}

void item_3_01_DeadFish::OnDeserialized() {
  AItem::OnDeserialized();
  // Before the fish the restore has nothing to do here; the cover lifts by itself.
  if (isCollected) RunRestoring(this, RestoreCoroutine());
}

// He squeezes himself in through its mouth, and the fish's eyes light up with his.
Sequence item_3_01_DeadFish::TargetCollectSequenceCoroutine() {
  isCollected = true;
  HeadBody()->SetActive(false);
  animations->Once("empty_start_head");
  co_await NextFrame();
  for (float left = animations->DurationToAnimationEnd(); left > 0 && !Boy()->dead; left -= Time::Delta()) {
    co_await NextFrame();
  }
  ForgetHint(kUseFishHint);
  ChangeMovingSystem(object->Position());
}

void item_3_01_DeadFish::ChangeMovingSystem(Vec3 gkPos) {
  HideAndDisable();
  Boy()->SwitchMode(AGlimkin::MoveTypeEnum::Swim);

  const Ref<Object> map = World::Get("@Trekmap2D");
  map->Get<NavigationMap>()->SetEnabled(true);
  for (const Ref<PolygonCollider2D>& outline : map->GetAllBelow<PolygonCollider2D>()) outline->SetEnabled(true);
  Boy()->agent->SetEnabled(true);

  const Ref<Body2D> body = Boy()->object->Get<Body2D>();
  body->gravityScale = 0;
  // In the water nothing else would stop what the engine's current gave him.
  body->drag = swimDrag;
  FishBody()->SetActive(true);
  Boy()->MoveSystem()->SetEnabledFlippingX(true);
  // Which way it lay, its mouth to where he came from.
  Boy()->Face(Glimkin::kLeft);
  Boy()->MoveSystem()->UpdateScale();
  Boy()->object->SetLocalRotation(0);
  Boy()->object->SetPosition(gkPos);

  const Ref<CameraFollowingY> camera = scene->cameraFollowingY;
  camera->SetTargetFollowingOffsetY(0);
  scene->Item("Clam")->Disable();
  // The anemone by the clam, kept awake for the head, may rest now.
  scene->Npc<npc_3_01_Anemone>("Anemone5")->prepared = false;
  // The fish is faster than the rolling head, and so, from now on, are the larvae.
  for (const Ref<item_3_01_Larva>& larva : item_3_01_Larva::larvae) {
    if (larva->dead) continue;
    larva->agent->maxSpeed = Random::Range(2.5f, 3.5f);
    larva->agent->mass = Random::Range(0.5f, 50.f);
    larva->agent->rotationSpeed = Random::Range(90.f, 150.f);
  }
  camera->followingOffsetY = 0;
  camera->followingSpeedY = kCameraSpeedAsFish;

  AGlimkin::MoveSwim.GetActiveAnimation()->AddEventCallback("death_larva_eye", this,
                                                            [] { AGlimkin::MoveSwim.EventDeath(); });
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
  RunLocked(CollectBodyLaughSequenceCoroutine());
}

// He laughs in his new body, and the laugh bubbles out of the fish's mouth.
Sequence item_3_01_DeadFish::CollectBodyLaughSequenceCoroutine() {
  Boy()->ShownAnimations()->Once("laugh");
  const Ref<Object> mouth = Boy()->object->Get<AirBubblesManager>()->helper;
  for (int bubble = 0; bubble < kLaughBubbles; ++bubble) {
    AirBubblesManager::CreateBubble(mouth->Position(), {.dx = 0.5f, .d = 0, .zOffset = -0.01f, .scale = 1});
    co_await RandomSeconds(0.1f, 0.25f);
  }
  co_await Seconds(0.5f);
  if (Boy()->dead) co_return;
  BoyRests();
  Boy()->ShownAnimations()->Once("swim");
  BoyRests();
  BoyLoops("idle");
  Globals::SaveGame("CollectDeadFish");
}

Sequence item_3_01_DeadFish::RestoreCoroutine() {
  HeadBody()->SetActive(false);
  ChangeMovingSystem(Boy()->object->Position());
  FadeManager::blockFadeManager = false;
  co_await NextFrame();
}

DESCRIBE(item_3_01_DeadFish, AItem) {
  STORED(isCollected);
  FIELD(swimDrag);
}

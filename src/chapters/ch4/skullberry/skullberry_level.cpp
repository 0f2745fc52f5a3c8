#include "chapters/ch4/skullberry/skullberry_level.h"

#include "chapters/ch4/skullberry/skullberry_plant.h"
#include "chapters/ch4/skullberry/vomit.h"
#include "core/player/head_hit_observer.h"
#include "engine/physics/physics.h"

namespace {

constexpr float kHeadGravity = 1.1f;
// The pipe stands in front of the head while it waits, and behind it once it has fallen out.
constexpr float kPipeDepthAtRest = -1;
constexpr float kPipeDepthAtDrop = -0.6f;

// The picture of the body that he shows: the rolling head, or the spider's body that carries it.
Ref<Renderer> ShownRenderer() { return Boy()->ShownAnimations()->object->Find<Renderer>(); }

void SetShown(bool shown) {
  if (const Ref<Renderer> renderer = ShownRenderer()) renderer->SetEnabled(shown);
}

Ref<item_4_04B_HangingPot> HangingPot() { return MainRoom()->Item<item_4_04B_HangingPot>("HangingPot"); }

}  // namespace

void scene_4_04B_Skullberry::AwakeScene() {
  glimkinSpider = World::Find("GlimkinSpider_4_04B")->Get<Glimkin>();
  rollColliders = object->Child("RollColliders");
  jumpColliders = object->Child("JumpColliders");
  rollColliders->SetActive(true);
  jumpColliders->SetActive(false);
  pipeAnimations = object->Child("Background/Mesh/skel_4_04B_pipe")->Get<AnimationsFramework>();
}

void scene_4_04B_Skullberry::BeginToFadeIn() {
  if (firstTime) {
    // The light's shadow drops no lower than the head on either body.
    glimkinSpider->lightManager->off = 0;
    HeadLight()->off = 0;
    glimkinSpider->object->SetActive(false);
  }
  CoveredMainScene::BeginToFadeIn();
  if (IsNewGame()) RunLocked(StartSequenceCoroutine());
}

void scene_4_04B_Skullberry::OnDeserialized() {
  SetShown(true);
  if (const Ref<Body2D> body = Boy()->object->Find<Body2D>()) {
    body->object->SetRotation(0);
    body->gravityScale = kHeadGravity;
  }
  HangingPot()->SwitchPotEvent();
}

// The head waits unseen in the pipe; the pipe knocks and shudders and lets it go, and it drops into the hanging pot.
// The moth-dog in its web sees him and barks.
Sequence scene_4_04B_Skullberry::StartSequenceCoroutine() {
  const Ref<Glimkin> head = Boy();
  HeadLight()->StartFadeOut(0);
  pipeAnimations->AddEventCallback("spawn_glimkin", this, &scene_4_04B_Skullberry::SpawnGlimkinEvent);
  pipeAnimations->AddEventCallback("switch_mask", this, [] { HangingPot()->SwitchPotEvent(); });
  SetShown(false);
  head->object->Get<Body2D>()->gravityScale = 0;
  pipeAnimations->Loop("idle");
  co_await Seconds(0);

  pipeAnimations->Once("comes");
  co_await Seconds(1.8f);
  HeadLight()->StartFadeIn(0.5f, Ease::linear, 1.3f);
  head->UpdateHeadHelper(Helper("PipeLightHelper"));
  co_await Seconds(pipeAnimations->DurationToAnimationEnd());

  pipeAnimations->object->SetZ(kPipeDepthAtRest);
  co_await BoyPlays("devirez_cute");

  BoyRests();
  const Ref<AnimationsFramework> devirez = Npc("Devirez")->animations;
  co_await devirez->Play("tangled_bark");
  co_await devirez->Play("tangled_bark");
  devirez->SetStartPose();
  devirez->Loop("tangled_twitch");
  co_await Seconds(devirez->DurationToAnimationEnd());
  devirez->SetStartPose();
  devirez->Loop("tangled_idle");
  co_await Seconds(0.75f);
  Globals::SaveGame("AfterStartSequence");
}

void scene_4_04B_Skullberry::SpawnGlimkinEvent() { Run(SpawnGlimkinSequenceCoroutine()); }

Sequence scene_4_04B_Skullberry::SpawnGlimkinSequenceCoroutine() {
  const Ref<Glimkin> head = Boy();
  SetShown(true);
  head->object->SetRotation(0);
  head->object->Get<Body2D>()->gravityScale = kHeadGravity;
  pipeAnimations->object->SetZ(kPipeDepthAtDrop);
  co_await Seconds(0.1f);
  head->object->Get<mono_HeadHitGroundObserver>()->PlayHitManual(0.9f);
  head->UpdateHeadHelper();
}

// He pours the full can over the skullberry, which dies of it; its death frees the moth-dog, whose flight leaves the
// level.
Sequence scene_4_04B_Skullberry::FinalSequenceCoroutine() {
  const Ref<AItem> can = Item("WateringCan");
  OnBoyEvent("watering_can_inventory_remove", this, [can] { can->RemoveFromInventory(); });
  co_await BoyPlays("watering_can_use");
  Npc<npc_4_04B_Skullberry>("Skullberry")->ChangeState(npc_4_04B_Skullberry::State::Dead);
  co_await Seconds(10);
}

REGISTER(scene_4_04B_Skullberry, SubGameScene);

#include "chapters/ch5_attic_bunny/snotty_bunny/bunny.h"

#include <cmath>

#include "chapters/ch5_attic_bunny/snotty_bunny/moths.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/mounds.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/bone_handle.h"

namespace {

constexpr char kWalkingBody[] = "GlimkinWalking_5_02";
constexpr char kMothThought[] = "image_5_02_thought_moths";
constexpr char kHeartThought[] = "image_5_02_thought_heart";
// The bones of the snot string below the snot bone, and its end.
constexpr char kSnotString[] = "snot_string";
constexpr char kSnotTip[] = "snot_tip";

constexpr int kSaltTrack = 2;
constexpr int kSqueakTrack = 1;

// The moth dream comes back every so often while it dozes; it salts the air now and then.
constexpr float kThoughtLeast = 15, kThoughtMost = 30, kThoughtSeconds = 3;
constexpr float kSaltEvery = 1;
constexpr int kSaltChancePercent = 20;

// His head is eaten this near the attack point.
constexpr float kAttackReach = 0.2f;
constexpr float kHeadLightInMouth = 11;
constexpr float kHeadLightEase = 0.5f;

// It comes out after the dog at up to this speed, and turns back once it is this far ahead of his head.
constexpr float kTopSpeed = 1.5f, kAcceleration = 1.6f;
constexpr float kAheadOfHim = 1.5f;
// The dog flying this near its stand point is caught; flying left of its x and this, it lunges.
constexpr float kCatchDistance = 5;
constexpr float kLungeReach = 7;
constexpr float kBarkWait = 0.5f;

constexpr float kPanSeconds = 1;
// Each frame the snot string turns the share of its way to the dog that the frame is of this.
constexpr float kAimHalfLife = 0.1f;

constexpr float kHeartSeconds = 2.4f;
constexpr float kHugHidden = 3;
// The depths of the hug: he in front of it while it squeezes him, and it in front of him once it lets him go.
constexpr float kHuggedZ = -3.7f, kHuggingZ = -2.1f, kLetGoZ = -1.45f, kLovingZ = -3.6f;
constexpr int kChewsMost = 14;
constexpr float kDegrees = 57.295776f;

bool IsWalkingBody(Ref<Glimkin> body) { return body->object->name == kWalkingBody; }

Ref<npc_5_02_Moths> Moths(const SubGameScene& scene) { return scene.Npc<npc_5_02_Moths>("Moths"); }

// What shows the body now: the dog's, his head's or his body's skeleton.
Ref<Renderer> SkeletonOf(Ref<Glimkin> body) { return body->ShownAnimations()->meshRenderer; }

// His depth is set by the hug while it lasts, not by where he stands.
void HoldHisDepth(bool held) {
  if (const Ref<itemZ> depth = Boy()->object->Find<itemZ>()) depth->SetEnabled(!held);
}

}  // namespace

void npc_5_02_SnottyBunny::AwakeItem() {
  eatMoths = false;
  myStandHelper = World::Create("StandHelper_SnottyBunny", object);
  object->Child("Collider")->Get<BoxCollider>()->SetEnabled(false);
  homePosition_ = object->Position();
}

void npc_5_02_SnottyBunny::RegisterItem() {
  animations->AddEventCallback("remove_salt", this, &npc_5_02_SnottyBunny::RemoveSaltEvent);
  animations->AddEventCallback("add_salt", this, &npc_5_02_SnottyBunny::AddSaltEvent);
  animations->AddEventCallback("remove_devirez", this, &npc_5_02_SnottyBunny::RemoveDevirezEvent);
  animations->AddEventCallback("remove_glimkin", this, &npc_5_02_SnottyBunny::RemoveGlimkinEvent);
  animations->AddEventCallback("aim_start", this, &npc_5_02_SnottyBunny::AimEvent);
  Run(IdleSequenceCoroutine());
  Run(SmellsGlimkinSequenceCoroutine());
  onLogic.Add(this, &npc_5_02_SnottyBunny::OnLogic);
  onTarget.Add(this, &npc_5_02_SnottyBunny::OnTarget);
}

// With something in hand he will not; with his body he comes himself; else the dog flies to a spot from which to
// bark at it, or barks where it is when it is near enough already.
Ref<Object> npc_5_02_SnottyBunny::GetStandHelper() {
  if (CursorManager::pinnedItem) {
    Boy()->BetterNot(Ref<AItem>(this));
    return nullptr;
  }
  if (IsWalkingBody(Boy())) return helpers["StandWalkingHelper"];
  const Ref<Glimkin> dog = Globals::devirez;
  const Vec3 stand = helpers["StandHelper"]->Position();
  const Vec3 at = dog->object->Position();
  const float side = stand.x > at.x ? 1.f : -1.f;
  if (Globals::Vector3DistanceXY(at, stand) > barkingDistance) {
    // Away from its stand point in the picture, whatever their depths, so that the spot lies 9 from it as seen.
    const Vec2 away = glm::normalize(Vec2(at) - Vec2(stand));
    myStandHelper->SetPosition(stand + Vec3(away, 0) * barkingDistance);
    const Vec3 scale = myStandHelper->LocalScale();
    myStandHelper->SetLocalScale(Vec3(side, scale.y, scale.z));
    return myStandHelper;
  }
  dog->StopMove();
  dog->Face(static_cast<int>(side));
  OnTarget();
  return nullptr;
}

void npc_5_02_SnottyBunny::OnTarget() {
  if (!IsWalkingBody(Boy())) {
    RunLocked(BarkAnimationSequenceCoroutine());
  } else if (!item_5_02_SnotMoundLeft::inSnot) {
    RunLocked(HugAnimationSequenceCoroutine());
  }
}

void npc_5_02_SnottyBunny::OnLogic() {
  if (eatMoths || followingDevirez) return;
  if (Globals::devirez->object->Position().x < object->Position().x + kLungeReach) {
    Run(FollowDevirezSeqienceCoroutine(true));
  }
}

// A restore finds it where it was saved. Eating, it eats on. Anywhere else it is back in its hole: a chase or a way
// home that was saved half-way has nothing that would carry it on.
void npc_5_02_SnottyBunny::OnDeserialized() {
  if (eatMoths) {
    animations->SetStartPose();
    Run(EatMothsSequenceCoroutine());
    return;
  }
  followingDevirez = false;
  returningFromFollow = false;
  object->SetPosition(homePosition_);
  object->SetLocalScale(Vec3(1));
  animations->SetStartPose();
  animations->Loop("idle");
  animations->Loop("salt_idle", kSaltTrack);
  Enable();
}

void npc_5_02_SnottyBunny::ChangeInteractToWalkingGlimkin() {
  glimkinToInteract = Globals::glimkin;
  Boy()->animations->AddEventCallback("snotty_hug_start", this, &npc_5_02_SnottyBunny::HugEvent);
}

void npc_5_02_SnottyBunny::HugEvent() {
  hugEventReceived = true;
  animations->Loop("hug_loop");
}

void npc_5_02_SnottyBunny::AimEvent() {
  StartOverrideBone();
  aiming = true;
}

void npc_5_02_SnottyBunny::RemoveSaltEvent() { mono_5_02_Salt::registeredGameObject->SetActive(false); }
void npc_5_02_SnottyBunny::AddSaltEvent() { mono_5_02_Salt::registeredGameObject->SetActive(true); }

void npc_5_02_SnottyBunny::RemoveDevirezEvent() { SkeletonOf(Globals::devirez)->SetEnabled(false); }
void npc_5_02_SnottyBunny::RemoveGlimkinEvent() { SkeletonOf(Boy())->SetEnabled(false); }
void npc_5_02_SnottyBunny::HideWalkingGlimkin() { SkeletonOf(Boy())->SetEnabled(false); }
void npc_5_02_SnottyBunny::ShowWalkingGlimkin() { SkeletonOf(Boy())->SetEnabled(true); }

void npc_5_02_SnottyBunny::StartOverrideBone() {
  const Ref<Object> bone = mono_5_02_SnotBone::registeredBone;
  startRotationEuler = Vec3(0, 0, bone->LocalRotation());
  bone->Get<BoneHandle>()->mode = BoneHandle::Mode::Override;
}

void npc_5_02_SnottyBunny::StopOverrideBone() {
  const Ref<Object> bone = mono_5_02_SnotBone::registeredBone;
  bone->SetLocalRotation(startRotationEuler.z);
  bone->Get<BoneHandle>()->mode = BoneHandle::Mode::Follow;
}

bool npc_5_02_SnottyBunny::OutOfItsHole() const { return followingDevirez || returningFromFollow; }

// It dozes in its hole, salting the dark now and then, and dreams of moths.
Sequence npc_5_02_SnottyBunny::IdleSequenceCoroutine() {
  animations->SetStartPose();
  animations->Once("hole_aware");
  animations->SetStartPose();
  animations->Loop("idle");
  animations->Loop("salt_idle", kSaltTrack);
  float thought = Random::Range(kThoughtLeast, kThoughtMost);
  float salt = 0;
  while (true) {
    if (GameSceneManager::actualSubScene != scene) {
      co_await NextFrame();
      continue;
    }
    salt += Time::Delta();
    if (!OutOfItsHole()) thought -= Time::Delta();
    if (salt > kSaltEvery && !OutOfItsHole() && animations->IsPlaying("idle")) {
      salt = 0;
      if (Random::Index(100) < kSaltChancePercent) {
        co_await animations->Play("salt", {.track = kSaltTrack});
        animations->Loop("salt_idle", kSaltTrack);
      }
    }
    if (!dontThinkAnymore && !OutOfItsHole() && !eatGKinProgress && thought < 0) {
      thought = Random::Range(kThoughtLeast, kThoughtMost);
      Think(object, kMothThought, kThoughtSeconds);
    }
    if (!animations->IsPlaying("idle") && !animations->IsPlaying("salt")) StopBubble(kMothThought);
    co_await NextFrame();
  }
}

// It smells his head when it rolls past the smell line, and eats it at the attack point.
Sequence npc_5_02_SnottyBunny::SmellsGlimkinSequenceCoroutine() {
  dontThinkAnymore = true;
  snottyPreparedToAttackGK = false;
  const Ref<Object> smellLine = scene->Helper("SnottySmellsGlimkin");
  const Ref<Object> attackPoint = scene->Helper("SnottyAttackGlimkin");
  while (true) {
    if (eatMoths) co_return;
    if (OutOfItsHole()) {
      co_await NextFrame();
      continue;
    }
    const float head = Boy()->object->Position().x;
    if (!snottyPreparedToAttackGK && head < smellLine->Position().x) {
      snottyPreparedToAttackGK = true;
      co_await animations->Play("hole_aware");
      if (!OutOfItsHole()) animations->Loop("hole_aware_loop");
      co_await NextFrame();
      continue;
    }
    if (snottyPreparedToAttackGK && head > smellLine->Position().x) {
      eatGKinProgress = true;
      snottyPreparedToAttackGK = false;
      co_await animations->Play("hole_aware_reverse");
      if (!OutOfItsHole()) animations->Loop("idle");
      dontThinkAnymore = false;
      // It has lost his smell, and a bark brings it out again: were this left set, none would until he died.
      eatGKinProgress = false;
    }
    if (snottyPreparedToAttackGK && std::abs(head - attackPoint->Position().x) < kAttackReach) {
      co_await AttackHeadSequenceCoroutine();
      co_return;
    }
    co_await NextFrame();
  }
}

// It grabs his head from the floor at its feet and swallows it, his light in its mouth.
Sequence npc_5_02_SnottyBunny::AttackHeadSequenceCoroutine() {
  dontThinkAnymore = true;
  eatGKinProgress = true;
  std::optional<InputLock> lock(std::in_place);
  Boy()->StopMove();
  Globals::devirez->StopMove();
  Globals::devirez->animations->Loop("fear_loop");
  animations->Loop("eeee_loop", kSqueakTrack);
  animations->Once("hole_attack_gk");
  Boy()->UpdateHeadHelper(helpers["GlimkinHeadHelper"]);
  co_await Seconds(0.1f);
  HeadLight()->StartScale(kHeadLightInMouth, kHeadLightInMouth, kHeadLightEase);
  co_await animations->ToEnd();
  Boy()->StopMove();
  if (!OutOfItsHole()) {
    co_await animations->PlayFromStartPose("swallow");
    Globals::devirez->StartGameOver();
    if (!OutOfItsHole()) {
      co_await animations->PlayFromStartPose("bleh_glimkin");
      if (!OutOfItsHole()) {
        animations->Loop("idle");
        co_await animations->ToEnd();
      }
    }
  }
  co_await EndOfFrame();
  lock.reset();
}

Sequence npc_5_02_SnottyBunny::BarkAnimationSequenceCoroutine() {
  const Ref<AnimationsFramework> dog = Globals::devirez->animations;
  dog->Once("bark");
  co_await Seconds(kBarkWait);
  if (!snottyPreparedToAttackGK && !eatGKinProgress && !eatMoths && !returningFromFollow) {
    Run(FollowDevirezSeqienceCoroutine(false));
  }
  co_await dog->ToEnd();
  dog->SetStartPose();
  dog->Loop("fly_happy");
}

// It comes out after the dog, speeding up, and catches it if it can; led past its barrier while the moths fly into
// the mound, it stays there eating them. Otherwise it goes home.
Sequence npc_5_02_SnottyBunny::FollowDevirezSeqienceCoroutine(bool forceAttack) {
  if (followingDevirez) co_return;
  // The dog can come too near while it goes home: it turns after the dog from where it is, and the way home stops.
  returning_.Stop();
  returningFromFollow = false;
  dontThinkAnymore = true;
  AddSaltEvent();
  followingDevirez = true;
  animations->SetStartPose();
  animations->Loop("eeee_loop", kSqueakTrack);
  animations->Loop("idle");
  object->SetLocalScale(Vec3(-1, 1, 1));
  const Ref<Object> barrier = scene->Helper("SnottyBunnyBarrier");
  const Ref<Object> stand = helpers["StandHelper"];
  const Ref<npc_5_02_Moths> moths = Moths(*scene);
  const Vec3 start = object->Position();
  float speed = 0;
  Vec3 offset{};
  while (true) {
    speed = std::min(speed + kAcceleration * Time::Delta(), kTopSpeed);
    offset.x += speed * Time::Delta();
    object->SetPosition(start + offset);
    const float x = object->Position().x;
    const bool goesOn =
        x <= Boy()->object->Position().x + kAheadOfHim || moths->IsIn(npc_5_02_Moths::State::SnottyTrap);
    if (goesOn && x <= barrier->Position().x) {
      if (forceAttack || Distance(stand, Globals::devirez->object) < kCatchDistance) {
        co_await RunLocked(EatDevirezSequenceCoroutine());
        co_return;
      }
      co_await NextFrame();
      continue;
    }
    if (goesOn && moths->inSnottyTrap) {
      ForgetHint("image_5_02B_hint04_snotty_to_moths");
      eatMoths = true;
      object->Child("Collider")->Get<BoxCollider>()->SetEnabled(true);
      object->SetLocalScale(Vec3(1));
      MainRoom<scene_5_02_Main>()->snottyEatingObstacle->SetActive(true);
      Run(EatMothsSequenceCoroutine());
      followingDevirez = false;
      co_return;
    }
    returning_ = Run(ReturnFromFollowDevirezSeqienceCoroutine(homePosition_));
    co_return;
  }
}

Sequence npc_5_02_SnottyBunny::ReturnFromFollowDevirezSeqienceCoroutine(Vec3 startPosition) {
  returningFromFollow = true;
  followingDevirez = false;
  dontThinkAnymore = false;
  object->SetLocalScale(Vec3(1));
  const Vec3 from = object->Position();
  Vec3 offset{};
  while (true) {
    offset.x -= kTopSpeed * Time::Delta();
    object->SetPosition(from + offset);
    if (object->Position().x < startPosition.x) break;
    co_await NextFrame();
  }
  object->SetPosition(startPosition);
  animations->StopAnimations(kSqueakTrack);
  animations->Loop("idle");
  Enable();
  returningFromFollow = false;
}

// The camera turns to it; it rears up, shoots its snot string out after the dog, and swallows it.
Sequence npc_5_02_SnottyBunny::EatDevirezSequenceCoroutine() {
  dontThinkAnymore = true;
  scene->cameraFollowingX->DisableFollowing();
  const float pan = object->Position().x - Boy()->object->Position().x - scene->cameraMovement->cameraOffsetMoving.x;
  const Ref<CameraMovement> camera = scene->cameraMovement;
  camera->Run(camera->MoveToSequenceCoroutine(Vec2(pan, 0), Ease::easeOutSine, kPanSeconds));
  if (const std::string hint = Hints()->CurrentDreamName(); !hint.empty()) StopBubble(hint);
  DreamHintManager::SetDreamEnabled(false);
  Globals::devirez->StopMove();
  animations->SetStartPose();
  animations->Once("attack_devirez");
  animations->Loop("eeee_loop", kSqueakTrack);
  BoyLoops("fear_loop");
  const float attack = animations->DurationToAnimationEnd();
  for (float t = 0; t < attack; t += Time::Delta()) {
    if (aiming) AimAt(Globals::devirez->object->Position());
    co_await NextFrame();
  }
  LetTheStringGo();
  if (object->Position().x > scene->Helper("SnottyBunnyEatToRightHelper")->Position().x) {
    object->SetLocalScale(Vec3(1));
  }
  StopOverrideBone();
  co_await animations->ToEnd();
  co_await animations->PlayFromStartPose("swallow");
  Globals::devirez->StartGameOver();
  co_await animations->PlayFromStartPose("bleh_devirez");
  animations->Loop("idle");
  co_await animations->ToEnd();
}

// The snot string turns along the shorter way toward the point, as the string is seen, and stretches to reach it
// until the dog is swallowed.
void npc_5_02_SnottyBunny::AimAt(Vec3 point) {
  const Ref<Object> bone = mono_5_02_SnotBone::registeredBone;
  const Affine& place = bone->ToWorld();
  const Vec2 toward = place.Inverse().Direction(Vec2(point) - place.origin);
  const float target = bone->LocalRotation() + std::atan2(toward.y, toward.x) * kDegrees;
  bone->SetLocalRotation(LerpAngle(bone->LocalRotation(), target, Time::Delta() / kAimHalfLife));
  if (!SkeletonOf(Globals::devirez)->IsEnabled()) return LetTheStringGo();
  const Ref<Object> string = bone->Child(kSnotString);
  const Ref<BoneHandle> length = string->Get<BoneHandle>();
  length->mode = BoneHandle::Mode::Override;
  length->position = length->rotation = false;
  const float reach = glm::distance(Vec2(string->Child(kSnotTip)->Position()), place.origin);
  const float wanted = glm::distance(Vec2(point), place.origin);
  if (reach <= 0) return;
  const Vec3 scale = string->LocalScale();
  string->SetLocalScale(
      Vec3(scale.x * std::lerp(1.f, wanted / reach, Clamp01(Time::Delta() / kAimHalfLife)), scale.y, scale.z));
}

void npc_5_02_SnottyBunny::LetTheStringGo() {
  const Ref<BoneHandle> length = mono_5_02_SnotBone::registeredBone->Child(kSnotString)->Get<BoneHandle>();
  length->mode = BoneHandle::Mode::Follow;
  length->position = length->rotation = true;
}

// At the mound, for good: its belly lit by the moths it eats, it scoops them up, salts them and chews.
Sequence npc_5_02_SnottyBunny::EatMothsSequenceCoroutine() {
  object->Child("EatingLight")->Get<LightManager>()->StartFadeIn(0);
  object->Child("Eye1Light")->Get<LightManager>()->StartFadeOut(0);
  object->Child("Eye2Light")->Get<LightManager>()->StartFadeOut(0);
  animations->SetStartPose();
  while (true) {
    co_await Until([this] {
      const std::string_view playing = animations->Playing();
      return loveInProgress || playing.empty() || playing == "eats_moths" || playing == "idle";
    });
    if (loveInProgress) co_return;
    co_await animations->Play("eats_moths_take");
    for (int chews = 0; chews < 1 + Random::Index(kChewsMost); ++chews) {
      if (loveInProgress) break;
      const std::string_view playing = animations->Playing();
      if (playing == "eats_moths_take" || playing == "eats_moths") animations->Loop("eats_moths");
      co_await animations->ToEnd();
    }
    if (loveInProgress) co_return;
    co_await NextFrame();
  }
}

// He hugs it: it squeezes him to its belly, lets him go, and melts; the dog flies to the door, and the door opens.
Sequence npc_5_02_SnottyBunny::HugAnimationSequenceCoroutine() {
  loveInProgress = true;
  const Ref<scene_5_02_Main> room = MainRoom<scene_5_02_Main>();
  Boy()->ShownAnimations()->Once("laugh_big_start");
  Think(Boy()->object, kHeartThought, kHeartSeconds);
  co_await Seconds(kHeartSeconds);
  ForgetHint("image_5_02B_hint11_hug");
  HoldHisDepth(true);
  Boy()->object->SetZ(kHuggedZ);
  Disable();
  room->snottyEatingObstacle->SetActive(false);
  object->SetZ(kHuggingZ);
  co_await Boy()->ShownAnimations()->PlayFromStartPose("snotty_bunny_hug");
  HideWalkingGlimkin();
  for (float t = 0; t < kHugHidden; t += Time::Delta()) co_await NextFrame();
  ShowWalkingGlimkin();
  Boy()->ShownAnimations()->Once("snotty_bunny_hug_reverse");
  co_await animations->Play("eats_moths");
  Boy()->object->SetZ(kLetGoZ);
  object->SetZ(kLovingZ);
  co_await animations->PlayFromStartPose("love");
  animations->Loop("love_loop");
  co_await BoyPlays("laugh");
  BoyRests();
  HoldHisDepth(false);
  Run(room->StartDevirezEndingCoroutineSequence());
  scene->Item("Door")->Enable();
  room->snottyEndingObstacle->SetActive(true);
  Globals::SetAchievement("ACHIEVEMENT_3_BUNNY");
}

DESCRIBE(npc_5_02_SnottyBunny, AItem) {
  STORED(eatMoths);
  FIELD(myStandHelper);
  STORED(dontThinkAnymore);
  FIELD(snottyPreparedToAttackGK);
  FIELD(eatGKinProgress);
  FIELD(hugEventReceived);
  STORED(loveInProgress);
  STORED(returningFromFollow);
  FIELD(startRotationEuler);
  STORED(followingDevirez);
  FIELD(aiming);
}
REGISTER(mono_5_02_Salt, Component);
REGISTER(mono_5_02_SnotBone, Component);

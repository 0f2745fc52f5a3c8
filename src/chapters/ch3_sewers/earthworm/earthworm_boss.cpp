#include "chapters/ch3_sewers/earthworm/earthworm_boss.h"

#include <numbers>

#include "chapters/ch3_sewers/earthworm/barrels.h"
#include "chapters/ch3_sewers/earthworm/blobfish_mine.h"
#include "chapters/ch3_sewers/earthworm/earthworm_level.h"
#include "core/player/move_component.h"
#include "engine/physics/physics.h"

namespace {

constexpr char kBurpCloud[] = "Prefabs/3_04B_Earthworm/BurpAttack";
constexpr char kBlast[] = "Prefabs/3_04B_Earthworm/ExplosionsParticle";
constexpr int kBlasts = 10;

// It notices him within this distance, and burps at him within the next.
constexpr float kNoticeDistance = 16;
constexpr float kBurpDistance = 14;
constexpr float kBurpBelow = -9.18f;
constexpr float kBurpAbove = 8.88f;
// A timed attack comes at most this often, as he swims down through the mouth's height.
constexpr float kAttackPause = 60;
constexpr int kAttackChance = 65;
constexpr float kShake = 0.07f;

// A cloud flies this far from the mouth, and throws him back within these distances.
constexpr float kCloudFlight = 8;
constexpr float kCloudTime = 1.2f;
constexpr float kCloudFadeFrom = 0.3f;
constexpr float kCloudFadeTime = 0.8f;
constexpr float kCloudReach = 3;
constexpr float kBehindCloudReach = 8.5f;

// The wall: how far ahead of him it is felt, and how far and fast it throws him back.
constexpr int kObstacleLayer = 24;
constexpr float kWallFeel = 2;
constexpr float kPushDistance = 5;
constexpr float kPushTime = 0.8f;

constexpr float kRestoredTimeScale = 0.5f;

Ref<scene_3_04B_Main> Cistern() { return MainRoom<scene_3_04B_Main>(); }

Ref<Renderer> RendererOf(Ref<AnimationsFramework> animations) {
  animations->LookForSkeletonAnimation();
  return animations->meshRenderer;
}

}  // namespace

// The mine lodged in its eye, and the remote can fire it.
bool npc_3_04B_Earthworm::MineCanBeFired() const {
  return scene->items.Contains("Mine") && scene->Item<item_3_04B_Mine>("Mine")->canPressPilot;
}

void npc_3_04B_Earthworm::AwakeItem() {
  eyeHoleHuge = false;
  canSpawnLarva = true;
  dead = false;
  onLogic.Add(this, &npc_3_04B_Earthworm::OnLogic);
  onSceneStart.Add(this, &npc_3_04B_Earthworm::OnSceneStart);
  MakeLarvaePool();
}

void npc_3_04B_Earthworm::RegisterItem() {
  AMoveComponent* const mode = Boy()->MoveSystem();
  Boy()->ShownAnimations()->AddEventCallback("death_larva_eye", this, [mode] { mode->EventDeath(); });

  animations->AddEventCallback("burp_cloud", this, &npc_3_04B_Earthworm::BurpCloudEvent);
  animations->AddEventCallback("add_barrel_wine", this,
                               [this] { scene->Item<item_3_04B_Barrels>("Barrels")->HideFallenBarrel(); });
  animations->AddEventCallback("shake", this, &npc_3_04B_Earthworm::LaughShakeEvent);
  Run(IdleLaughSequenceCoroutine());

  burpHelper = helpers["BrupHelper"];
  constexpr mono_3_04B_BurpAttack::Type kTypes[] = {mono_3_04B_BurpAttack::Type::Forward,
                                                    mono_3_04B_BurpAttack::Type::DownForward,
                                                    mono_3_04B_BurpAttack::Type::UpForward};
  for (std::size_t i = 0; i < burpParticles.size(); ++i) {
    const Ref<Object> cloud =
        World::Instantiate(kBurpCloud, {.position = burpHelper->Position(), .rotation = burpHelper->Rotation()});
    burpParticles[i] = cloud->Get<mono_3_04B_BurpAttack>();
    burpParticles[i]->type = kTypes[i];
  }
}

// It is shown when it comes up.
void npc_3_04B_Earthworm::OnSceneStart() {
  if (scene->firstTime) HideAndDisable();
}

void npc_3_04B_Earthworm::OnLogic() {
  if (!Cistern()->started || attackLarvaeInProgress || dead) return;
  const bool idle = animations->IsPlaying("idle");
  if (idle) laughTime -= Time::Delta();

  const Vec3 boy = Boy()->object->Position();
  if (CursorManager::ShowCursor() && idle) {
    const float d = Globals::Vector3DistanceXY(boy, object->Position());
    if (d < kNoticeDistance && !distanceTrigger) {
      distanceTrigger = true;
    } else if (d < kBurpDistance && boy.y > kBurpBelow && boy.y < kBurpAbove) {
      StartBurp();
    }
    if (d >= kNoticeDistance) distanceTrigger = false;
  }

  attackLarvaeTime += Time::Delta();
  if (attackLarvaeTime > kAttackPause && boy.y < 0 && oldGKPosY > 0 && Random::Index(100) <= kAttackChance &&
      !eyeHoleHuge && !MineCanBeFired()) {
    StartLarvae(-1);
  }
  oldGKPosY = boy.y;
}

void npc_3_04B_Earthworm::StartComesAnimation() {
  Run(LoopIdleSequenceCoroutine());
  attackLarvaeTime = 0;
}

// Up out of the silt, a look round, a laugh and a belch, and then the first larvae.
Sequence npc_3_04B_Earthworm::LoopIdleSequenceCoroutine() {
  started = true;
  ShowAndEnable();
  co_await animations->Play("comes");
  animations->SetStartPose();
  co_await animations->Play("idle");
  co_await animations->Play("laugh");
  StartBurp();
  co_await animations->ToEnd();
  StartLarvae(-1);
  attackLarvaeTime = 0;
  afterFirstAttack = true;
}

void npc_3_04B_Earthworm::StartLarvae(int count) {
  if (attack.IsRunning()) return;
  attack = Run(AttackLarvaeSequenceCoroutine(count));
}

Sequence npc_3_04B_Earthworm::AttackLarvaeSequenceCoroutine(int count) {
  if (Boy()->dead) co_return;
  co_await While([this] { return burpInProgress || Drunk(); });
  attackLarvaeTime = 0;
  attackLarvaeInProgress = true;
  animations->Once("attack_larvae");
  co_await Seconds(1);
  Run(StartLarvaSequenceCoroutine(count));
  co_await animations->ToEnd();
  BackToIdle();
  attackLarvaeInProgress = false;
}

Sequence npc_3_04B_Earthworm::StartLarvaSequenceCoroutine(int count) {
  if (count != -1) {
    for (int i = 0; i < count; ++i) CreateLarva();
  } else {
    for (int wave = 0; wave < 3; ++wave) {
      const int larvae = 2 + Random::Index(3);
      for (int i = 0; i < larvae; ++i) CreateLarva();
      co_await RandomSeconds(0.1f, 0.32f);
    }
  }
  attackLarvaeInProgress = false;
  co_await NextFrame();
}

void npc_3_04B_Earthworm::StartBurp() {
  if (burp.IsRunning()) return;
  burp = Run(BurpSequenceCoroutine());
}

Sequence npc_3_04B_Earthworm::BurpSequenceCoroutine() {
  co_await While([this] { return attackLarvaeInProgress || Drunk(); });
  burpInProgress = true;
  co_await animations->Play("burp");
  BackToIdle();
  burpInProgress = false;
}

// From the barrel it drinks to the end of the spell, which the barrels see to. A belch, a laugh or larvae that it was
// about to send wait for it to end, and what was under way when the barrel fell does not sober it.
bool npc_3_04B_Earthworm::Drunk() const { return eyeHoleHuge || animations->IsPlaying("drink"); }

void npc_3_04B_Earthworm::BackToIdle() {
  if (!Drunk()) animations->Loop("idle");
}

void npc_3_04B_Earthworm::BurpCloudEvent() {
  for (const Ref<mono_3_04B_BurpAttack>& cloud : burpParticles) {
    if (cloud) cloud->StartBurp();
  }
}

void npc_3_04B_Earthworm::LaughShakeEvent() { Shake(kShake, 1); }

// Now and then, while it idles, it laughs at him.
Sequence npc_3_04B_Earthworm::IdleLaughSequenceCoroutine() {
  while (true) {
    if (laughTime < 0 && !Drunk()) {
      laughTime = Random::Range(5, 15);
      co_await animations->Play("laugh");
      if (animations->IsPlaying("laugh")) animations->Loop("idle");
    }
    co_await NextFrame();
  }
}

void npc_3_04B_Earthworm::OnDeserialized() {
  if (dead) return;
  RunRestoring(this, RestoreSequenceCoroutine());
}

// A checkpoint comes back: it catches up at speed with what it was doing, and sends out again the larvae that were
// alive then.
Sequence npc_3_04B_Earthworm::RestoreSequenceCoroutine() {
  SpeedUpAnimation();
  if (!MineCanBeFired()) {
    // No drunk spell outlasts a checkpoint, since the spell itself is not kept.
    eyeHoleHuge = false;
    if (started) animations->Loop("idle");
  }
  if (started && !afterFirstAttack) {
    attackLarvaeTime = 0;
    ShowAndEnable();
    co_await animations->ToEnd();
    StartLarvae(-1);
    attackLarvaeTime = 0;
    // Launched now: a later checkpoint does not launch it again.
    afterFirstAttack = true;
    co_await animations->ToEnd();
  } else {
    co_await animations->ToEnd();
  }
  if (aliveLarvasCount > 0) {
    if (!MineCanBeFired()) StartLarvae(aliveLarvasCount);
    co_await animations->ToEnd();
  }
  SlowDownAnimation();
  animations->SetTimeScale(kRestoredTimeScale);
}

DESCRIBE(npc_3_04B_Earthworm, AItem) {
  FIELD(larvaPrefab);
  FIELD(larvaeParent);
  STORED(eyeHoleHuge);
  STORED(canSpawnLarva);
  STORED(dead);
  STORED(afterFirstAttack);
  STORED(started);
  type.StoredProperty("AliveLarvasCount", &Self::AliveLarvasCount, &Self::SetAliveLarvasCount);
}

void mono_3_04B_BurpAttack::OnCreate() { animations = object->Find<AnimationsFramework>(); }

void mono_3_04B_BurpAttack::OnStart() {
  switch (type) {
    case Type::UpForward:
      direction = {-0.5f, 0.5f, 0};
      break;
    case Type::Forward:
      direction = {-1, 0, 0};
      break;
    case Type::DownForward:
      direction = {-0.5f, -0.5f, 0};
      break;
  }
  direction = glm::normalize(direction) * kCloudFlight;
  renderer = RendererOf(animations);
  renderer->SetEnabled(false);
  earthworm = Cistern()->Npc<npc_3_04B_Earthworm>("Earthworm");
  earthwormOrigin.y = earthworm->object->Position().y;
}

void mono_3_04B_BurpAttack::StartBurp() {
  renderer->SetEnabled(true);
  progress = progressAlpha = 0;
  pushed = false;
}

void mono_3_04B_BurpAttack::OnFrame() {
  if (!renderer || !renderer->IsEnabled() || !earthworm || earthworm->dead) return;
  if (!earthwormObstacle) earthwormObstacle = Cistern()->earthwormObstacle;
  if (progress == 0) animations->Loop("animation" + std::to_string(1 + Random::Index(3)));
  Globals::IncrementProgress(progress, kCloudTime);
  if (progress >= kCloudFadeFrom) Globals::IncrementProgress(progressAlpha, kCloudFadeTime);

  const Vec2 at = Vec2(direction) * progress;
  object->SetPosition(Vec3(at, 0));
  animations->SetAlpha(std::sin((progressAlpha + 1) * std::numbers::pi_v<float> / 2));
  object->SetLocalScale(Vec2(1 + 0.5f * std::sin(progressAlpha * std::numbers::pi_v<float> / 2)));
  if (progress >= 1 || progressAlpha >= 1) {
    renderer->SetEnabled(false);
    return;
  }

  if (pushed || earthwormObstacle->pushInProgress) return;
  const Vec2 boy = Boy()->object->Position();
  const Vec2 behind = Vec2(earthworm->object->Position()) - Vec2(earthwormOrigin);
  if (glm::distance(boy, at + Vec2(right)) < kCloudReach ||
      (boy.x > at.x && glm::distance(boy, behind) < kBehindCloudReach)) {
    pushed = true;
    earthwormObstacle->Run(earthwormObstacle->PushGlimkinSequenceCoroutine());
  }
}

DESCRIBE(mono_3_04B_BurpAttack, Component) { FIELD(type); }

void mono_3_04B_EarthwormObstacle::OnStart() {
  collider = object->Get<Collider2D>();
  earthworm = Cistern()->Npc<npc_3_04B_Earthworm>("Earthworm");
}

// He feels the wall ahead of him as he swims at the earthworm.
void mono_3_04B_EarthwormObstacle::OnFrame() {
  if (!Boy() || !collider) return;
  const std::optional<RayHit2D> hit =
      Physics::Ray(Boy()->object->Position(), {1, 0}, kWallFeel, MaskOf(kObstacleLayer));
  if (!hit || hit->collider != collider || Boy()->Facing() != Glimkin::kRight) return;
  if (earthworm->attackLarvaeInProgress || earthworm->burpInProgress || earthworm->dead || pushInProgress) return;
  Run(PushGlimkinSequenceCoroutine());
}

// He is thrown back, away from the earthworm. It takes no input lock of its own.
Sequence mono_3_04B_EarthwormObstacle::PushGlimkinSequenceCoroutine() {
  if (InLarvaDeath()) co_return;
  pushInProgress = true;
  Boy()->StopMove();
  Boy()->agent->SetEnabled(false);
  cursorHidden = true;
  const Vec3 start = Boy()->object->Position();
  float progress = 0;
  while (progress < 1 && !InLarvaDeath()) {
    Globals::IncrementProgress(progress, kPushTime);
    Boy()->object->SetPosition(start + Vec3(Eased(Ease::easeOutCubic, 0.f, -kPushDistance, progress), 0, 0));
    co_await NextFrame();
  }
  if (cursorHidden) {
    co_await EndOfFrame();
    cursorHidden = false;
  }
  Boy()->agent->SetEnabled(true);
  pushInProgress = false;
  if (!InLarvaDeath()) Boy()->StopMove();
}

REGISTER(mono_3_04B_EarthwormObstacle, Component);

void mono_3_04B_ExplosionsParticleManager::OnCreate() { Fill(kBlast, kBlasts); }

REGISTER(mono_3_04B_ExplosionsParticleManager, SplashPool);
REGISTER(mono_3_04B_ExplosionsParticle, PooledSplash);
REGISTER(mono_3_04B_SwarmObject, Component);

// The grandfather's three attacks: he walks until his mouth is under the dog, and then sucks it in if it flies low
// or breathes fire up at it if it flies high; in the second attack, and twice in the third, he sucks hard at all the
// room for a while.

#include <cmath>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/blood.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/boss_room.h"
#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"
#include "core/player/path_agent.h"
#include "engine/physics/physics.h"

namespace {

using State = npc_5_05B_Grandpa2::State;

// The flames' shapes ride his fire on this layer, and nothing else is on it.
constexpr int kFlamesLayer = 27;
constexpr float kFlameFeel = 0.5f;
// The small suck takes what is this near his mouth when he stops, and kills what it has pulled this near.
constexpr float kSmallSuckReach = 4;
constexpr float kSwallowed = 1.2f;
// The great suck holds what comes this near, and kills it this near, under the barrier.
constexpr float kGreatSuckHold = 6;
// Over the tracks of his walk, his mouth and his sleep.
constexpr int kSuckGatherTrack = 8;
constexpr float kGreatSuckKill = 2;
constexpr float kGreatSuckStartSpeed = 3;
constexpr float kGreatSuckTopSpeed = 6;
// A burning dog falls this many seconds for each unit that it falls.
constexpr float kAshFallPerUnit = 0.1f;

struct Settings {
  int approaches;
  float speedStart, speedMax, accelerateTime, firePrepare, fireDuration;
};
constexpr Settings kAttack1{3, 0.1f, 16, 0.8f, 1, 1};
constexpr Settings kAttack2{3, 0.1f, 16, 0.8f, 0, 0};
constexpr Settings kAttack3{11, 0.2f, 18, 0.6f, 1, 1};

Vec3 Direction(Vec3 from, Vec3 to) {
  const Vec3 way = to - from;
  const float length = glm::length(way);
  return length > 0 ? way / length : Vec3{};
}

// The way in depth as well, but with no pull in depth: nearer or farther, the dog is drawn a little slower.
Vec3 FlatDirection(Vec3 from, Vec3 to) {
  Vec3 way = Direction(from, to);
  way.z = 0;
  return way;
}

void Apply(npc_5_05B_Grandpa2& grandpa, const Settings& settings) {
  grandpa.grandpaSpeedStart = settings.speedStart;
  grandpa.grandpaSpeedMax = settings.speedMax;
  grandpa.grandpaAccelerateTime = settings.accelerateTime;
  if (settings.firePrepare > 0) {
    grandpa.firePrepareTime = settings.firePrepare;
    grandpa.fireDurationTime = settings.fireDuration;
  }
}

bool FlameAt(Ref<Object> point) {
  if (!point) return false;
  const Vec2 at(point->Position());
  const LayerMask flames = MaskOf(kFlamesLayer);
  return Physics::Ray(at, {1, 0}, kFlameFeel, flames) || Physics::Ray(at, {-1, 0}, kFlameFeel, flames);
}

}  // namespace

float npc_5_05B_Grandpa2::MouthDistance() const {
  return Globals::Vector3DistanceXY(mouthHelper->Position(), Boy()->object->Position());
}

// One approach: he walks to the target, and when he stops he sucks or breathes fire as the target flies low or high.
Sequence npc_5_05B_Grandpa2::ApproachSequenceCoroutine(Ref<Object> target, bool react) {
  Run(WalkSequenceCoroutine(target));
  CkeckCollisions();
  while (walkInProgress) {
    co_await NextFrame();
    CkeckCollisions();
  }
  if (!react) co_return;
  if (checkCollisionSuck && !instaDeathInProgress) {
    co_await Run(SmallSuckSequenceCoroutine());
  } else if (checkCollisionFire && !killedByFireInProgress) {
    co_await Run(FireSequenceCoroutine());
  }
}

Sequence npc_5_05B_Grandpa2::Attack1_Enter() {
  Apply(*this, kAttack1);
  for (int i = 0; i < kAttack1.approaches; ++i) {
    co_await ApproachSequenceCoroutine(Boy()->object, true);
    if (breakAttack) break;
  }
  ChangeState(State::Sleep);
}

Sequence npc_5_05B_Grandpa2::Attack2_Enter() {
  Apply(*this, kAttack2);
  float duration = 3;
  suckStopMovingTime = 1;
  for (int i = 0; i < kAttack2.approaches; ++i) {
    co_await ApproachSequenceCoroutine(i == 0 ? scene->Helper("CenterPositionHelper") : Boy()->object, false);
    if (!instaDeathInProgress && !greatSuckInProgress) co_await Run(GreatSuckSequenceCoroutine(duration));
    duration += 1.2f;
    suckStopMovingTime -= 0.1f;
    if (breakAttack) break;
  }
  ChangeState(State::Sleep);
}

Sequence npc_5_05B_Grandpa2::Attack3_Enter() {
  Apply(*this, kAttack3);
  float duration = 3;
  for (int i = 0; i < kAttack3.approaches; ++i) {
    co_await ApproachSequenceCoroutine(Boy()->object, true);
    if ((i + 1) % 4 == 0 && !instaDeathInProgress && !killedByFireInProgress && !greatSuckInProgress) {
      co_await Run(GreatSuckSequenceCoroutine(duration));
    }
    grandpaSpeedMax += 1;
    duration += 0.5f;
    grandpaAccelerateTime -= 0.05f;
    firePrepareTime -= 0.085f;
    fireDurationTime -= 0.06f;
    suckStopMovingTime -= 0.05f;
    if (breakAttack) break;
  }
  ChangeState(State::Sleep);
}

Sequence npc_5_05B_Grandpa2::WalkSequenceCoroutine(Ref<Object> target) {
  if (instaDeathInProgress || killedByFireInProgress || greatSuckInProgress) co_return;
  co_await While([this] { return walkInProgress; });
  walkInProgress = true;
  animations->SetStartPose();
  co_await animations->Play("evil_walk_start");
  animations->SetStartPose();
  animations->Loop("evil_walk_loop");

  const float mouthOffset = mouthHelper->LocalPosition().x * object->LocalScale().x;
  const auto aim = [&] {
    targetPos = target->Position();
    targetPos.x -= mouthOffset;
    targetPos.x = std::max(targetPos.x, maxLeftGrandpaHelper.x);
    direction = targetPos.x > object->Position().x ? 1.f : -1.f;
  };
  aim();
  Vec3 p = object->Position();
  float q = 1;
  while (walkInProgress) {
    aim();
    q = std::max(0.f, q - Time::Delta() / grandpaAccelerateTime);
    const float speed = Eased(Ease::easeInSine, grandpaSpeedStart, grandpaSpeedMax, 1 - q);
    p.x += speed * direction * Time::Delta();
    if ((direction > 0 && p.x > targetPos.x) || (direction < 0 && p.x < targetPos.x)) p.x = targetPos.x;
    object->SetPosition(p);
    co_await NextFrame();
  }
}

void npc_5_05B_Grandpa2::CkeckCollisions() {
  checkCollisionFire = false;
  checkCollisionSuck = false;
  if (!animations->IsPlaying("evil_walk_loop")) return;
  const float x = object->Position().x;
  const bool arrived = (direction > 0 && x >= targetPos.x) || (direction < 0 && x <= targetPos.x);
  if (!arrived) return;
  if (targetPos.y < mouthSuckingBarrierHelper->Position().y) {
    checkCollisionSuck = true;
  } else {
    checkCollisionFire = true;
  }
  walkInProgress = false;
}

// He rears back, gathers the fire in his throat, and breathes it straight up: what is in the column burns.
Sequence npc_5_05B_Grandpa2::FireSequenceCoroutine() {
  animations->SetStartPose();
  co_await animations->Play("evil_walk_reverse");
  animations->SetStartPose();
  animations->Loop("evil_fire");
  co_await Seconds(firePrepareTime);
  animations->SetStartPose();
  animations->Loop("evil_attack");
  fireLightManager->StartFadeIn(0, Ease::linear, 0);
  SetFlames(true);
  const Ref<Object> head = Boy()->GetHeadHelper();
  const Ref<Object> moth = Boy()->object->FindChild("Helpers/MothHelper");
  float t = fireDurationTime;
  while (t > 0) {
    t -= Time::Delta();
    if (!killedFromFire && FlameAt(head)) {
      ChangeState(State::KilledByFire);
      killedFromFire = true;
    }
    if (!killedFromFire && FlameAt(moth)) {
      ChangeState(State::KilledByFire);
      killedFromFire = true;
    }
    co_await NextFrame();
  }
  fireLightManager->StartFadeOut(0, Ease::linear, 0);
  SetFlames(false);
}

void npc_5_05B_Grandpa2::SetFlames(bool burning) const {
  if (const Ref<Object> flames = object->FindChild("Flames")) flames->SetActive(burning);
}

std::string npc_5_05B_Grandpa2::GetFlamesAnimation() const {
  if (glimInFlames && mothInFlames) return "death_flame_m+b";
  return mothInFlames ? "death_flame_m" : "death_flame_b";
}

Sequence npc_5_05B_Grandpa2::KilledByFire_Enter() {
  if (glimInFlames) co_return;
  killedByFireInProgress = true;
  breakAttack = true;
  mothInFlames = true;
  glimInFlames = true;
  const std::string flames = GetFlamesAnimation();
  Boy()->animations->Loop(flames);
  Boy()->MoveSystem()->ChangeMovingMode(flames, flames, AMoveComponent::kKeepSpeed);
  if (instaDeathInProgress) co_return;
  co_await Seconds(2);

  Boy()->StopMove();
  Boy()->animations->Loop(flames);
  BossRoom()->SetGlimkinFireballDeath();
  const Vec3 start = Boy()->object->Position();
  const Vec3 fall{0, scene->Helper("FireballDeathGroundHelper")->Position().y - start.y, 0};
  float p = 0;
  Boy()->animations->SetStartPose();
  Globals::StartCoroutineWithCursorManagement(Boy(), Boy()->StartGameOverSequenceCoroutine());
  Boy()->animations->Once("death_ash_start");
  Boy()->animations->Loop("death_ash_loop");
  const float fallTime = std::abs(fall.y) * kAshFallPerUnit;
  while (true) {
    if (p >= 1) break;
    p = fallTime > 0 ? std::min(1.f, p + Time::Delta() / fallTime) : 1;
    Boy()->object->SetPosition(start + fall * Eased(Ease::easeInSine, p));
    co_await NextFrame();
  }
  Globals::musicObject->SetParent(nullptr);
}

// Low and near when he stops: he draws the dog into his jaws and bites.
Sequence npc_5_05B_Grandpa2::SmallSuckSequenceCoroutine() {
  if (instaDeathInProgress || MouthDistance() > kSmallSuckReach) co_return;
  breakAttack = true;
  std::optional<InputLock> lock;
  lock.emplace();
  instaDeathInProgress = true;
  animations->SetEventCallback("glimkin_death", this, &npc_5_05B_Grandpa2::MouthDeathEvent);
  Boy()->StopMove();
  Boy()->animations->Loop("fear_loop");
  Boy()->MoveSystem()->direction = Boy()->object->Position().x > mouthHelper->Position().x ? 1 : -1;
  animations->SetStartPose();
  co_await animations->Play("evil_walk_reverse");

  animations->Loop("evil_mouth_suck");
  Vec3 p = Boy()->object->Position();
  const Vec3 u = FlatDirection(mouthHelper->Position(), p);
  float t = 0;
  do {
    t += Time::Delta();
    suckSpeed = 1 + 2 * std::pow(2 * t, 3.f);
    p -= u * suckSpeed * Time::Delta();
    Boy()->object->SetPosition(p);
    co_await NextFrame();
  } while (MouthDistance() > kSwallowed);

  BossRoom()->bloodParticlesManager->StartParticle(mouthHelper->Position());
  animations->SetStartPose();
  co_await animations->Play("evil_mouth_kill");
  animations->Loop("evil_mouth_kill_loop");
  animations->Loop("evil_mouth_idle", 10);
  co_await EndOfFrame();
  lock.reset();
  Globals::musicObject->SetParent(nullptr);
  ChangeState(State::Sleep);
}

void npc_5_05B_Grandpa2::MouthDeathEvent() {
  const Ref<Renderer> mesh = Boy()->animations->meshRenderer;
  if (!mesh || !mesh->IsEnabled()) return;
  mesh->SetEnabled(false);
  Globals::StartCoroutineWithCursorManagement(Boy(), Boy()->StartGameOverSequenceCoroutine());
}

// He breathes in for as long as it takes: what does not keep flying away is drawn in, and what comes near is held.
Sequence npc_5_05B_Grandpa2::GreatSuckSequenceCoroutine(float durationTime) {
  greatSuckInProgress = true;
  defaultSpeed = Boy()->agent->speed;
  animations->SetStartPose();
  // The breath that he draws over it is what tells this rearing from the one before his fire.
  animations->Once("evil_suck_gather", kSuckGatherTrack);
  co_await animations->Play("evil_walk_reverse");

  greatSuckInProgress2 = true;
  animations->Loop("evil_suck");
  Vec3 p = Boy()->object->Position();
  Vec3 u = FlatDirection(mouthHelper->Position(), p);
  suckSpeed = kGreatSuckStartSpeed;
  float elapsed = 0, pull = 0, walked = 0;
  while (true) {
    elapsed += Time::Delta();
    if (Boy()->MoveSystem()->moving) {
      pull = 0;
      walked += Time::Delta();
      suckSpeed = kGreatSuckStartSpeed;
      p = Boy()->object->Position();
      u = Direction(mouthHelper->Position(), p);
      UpdateSpeed();
      if (walked > suckStopMovingTime) Boy()->StopMove();
    } else {
      Boy()->agent->speed = defaultSpeed;
      walked = 0;
      pull += Time::Delta();
      suckSpeed = Eased(Ease::easeInCubic, kGreatSuckStartSpeed, kGreatSuckTopSpeed, 2 * pull);
      p -= u * suckSpeed * Time::Delta();
      Boy()->object->SetPosition(Vec3(Vec2(p), Boy()->object->Position().z));
    }
    const float distance = MouthDistance();
    // One hold on the input while the suck has him near; a dog that gets away has it back when the suck ends.
    if (distance < kGreatSuckHold && !greatSuckLock) greatSuckLock.emplace();
    if (distance < kGreatSuckKill && Boy()->object->Position().y < mouthSuckingBarrierHelper->Position().y) {
      Globals::musicObject->SetParent(nullptr);
      Boy()->StopMove();
      animations->SetEventCallback("glimkin_death", this, &npc_5_05B_Grandpa2::MouthDeathEvent);
      animations->SetStartPose();
      co_await animations->Play("evil_mouth_kill");
      animations->Loop("evil_mouth_kill_loop");
      animations->Loop("evil_mouth_idle", 10);
      breakAttack = true;
      greatSuckkilled = true;
      ChangeState(State::Sleep);
      co_return;
    }
    co_await NextFrame();
    if (elapsed < durationTime || MouthDistance() < kGreatSuckHold) continue;
    Boy()->agent->speed = defaultSpeed;
    greatSuckInProgress = false;
    greatSuckInProgress2 = false;
    greatSuckLock.reset();
    co_return;
  }
}

// While he sucks hard, a flight away from his mouth crawls and one towards it races.
void npc_5_05B_Grandpa2::UpdateSpeed() {
  const Vec3 boy = Boy()->object->Position();
  const Vec3 d1 = Direction(mouthHelper->Position(), boy);
  const Vec3 d2 = Direction(boy, Vec3(Boy()->MoveSystem()->targetPosition, boy.z));
  const Vec3 gap = d1 - d2;
  const float m = glm::dot(gap, gap);
  Boy()->agent->speed = std::clamp(1.5f * m * m, 0.1f, 12.f);
}

bool npc_5_05B_Grandpa2::OnStartMove() {
  if (greatSuckInProgress && greatSuckInProgress2) UpdateSpeed();
  return true;
}

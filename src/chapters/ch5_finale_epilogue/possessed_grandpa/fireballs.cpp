/*
 * Holds the fireballs of the fight and the scripts that say when they are thrown. A fixed pool of
 * balls is built once; a free one is fetched, aimed by SetStartPosition, flies by itself in
 * OnFrame and retires at the edge of the room. The scripts are lists of steps, each step naming
 * animations or a pause, and patternIdx marks the one in turn.
 */
#include <cmath>
#include <numbers>

#include "chapters/ch5_finale_epilogue/possessed_grandpa/knob.h"
#include "presentation/effects/pool.h"

void mono_5_05B_FireballParticle::OnCreate() {
  const Ref<Object> skeleton = object->Child("skel_5_05B_fireball");
  animations = skeleton->Get<AnimationsFramework>();
  animations->LookForSkeletonAnimation();
  meshRenderer = animations->meshRenderer;
  const Ref<Object> light = object->Child("Light");
  lightRenderer = light->Find<Renderer>();
  lightSprite = light->Find<LightSprite>();
  // A pooled ball begins switched off. The mesh renderer's switch doubles as the mark of use that
  // IsUse reads, so nothing else should turn it on.
  meshRenderer->SetEnabled(false);
  if (lightRenderer) lightRenderer->SetEnabled(false);
  if (lightSprite) lightSprite->SetEnabled(false);
}

void mono_5_05B_FireballParticle::SetStartPosition(Vec3 start, float angle) {
  if (lightRenderer) lightRenderer->SetEnabled(true);
  if (lightSprite) lightSprite->SetEnabled(true);
  meshRenderer->SetEnabled(true);
  offset = {};
  startPosition = start;
  // The aim swings up to 35 degrees to either side of the angle asked for, about two and a half
  // swings a second. With an angle of 90, a sine of 0.5 gives 107.5 degrees, and the whole fan
  // runs from 55 to 125.
  const float degrees = std::sin(static_cast<float>(Time::Now()) * 16) * 35 + angle;
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  direction = {std::cos(radians), std::sin(radians), direction.z};
  object->SetPosition(start);
  speedRotation = Random::Range(360.f, 720.f);
  const float size = Random::Range(0.1f, 0.2f);
  scale = Vec3(size);
  object->SetLocalScale(scale);
  time = 0;
  animations->SetTimeScale(Random::Range(0.4f, 0.6f));
  animations->Loop("animation");
}

bool mono_5_05B_FireballParticle::IsUse() const { return meshRenderer && meshRenderer->IsEnabled(); }

void mono_5_05B_FireballParticle::OnFrame() {
  if (!IsUse()) return;
  const float dt = Time::Delta();
  time += dt;
  offset += direction * kSpeed * dt;
  const Vec3 position = startPosition + offset;
  object->SetPosition(position);
  // One to two turns a second, as speedRotation lies between 360 and 720. The angle is carried
  // over from the ball's last flight, because only offset, scale and time start afresh.
  rotation.z -= dt * speedRotation;
  object->SetLocalRotation(rotation.z);
  scale.x += kGrowth * dt;
  scale.y += kGrowth * dt;
  object->SetLocalScale(scale);
  if (position.y > kTop || position.x > kSide || position.x < -kSide ||
      GameSceneManager::actualSubScene != GameSceneManager::mainScene) {
    Retire();
  }
}

void mono_5_05B_FireballParticle::Retire() {
  if (lightRenderer) lightRenderer->SetEnabled(false);
  if (lightSprite) lightSprite->SetEnabled(false);
  meshRenderer->SetEnabled(false);
  animations->StopAnimations(AnimationsFramework::kAllTracks);
}

DESCRIBE(mono_5_05B_FireballParticle, Component) {
  FIELD(startPosition);
  FIELD(direction);
  FIELD(speedRotation);
  FIELD(time);
}

void mono_5_05B_FireballParticleManager::OnCreate() {
  fireballs = FillPool<mono_5_05B_FireballParticle>(object, fireballPrefab, kPoolSize);
}

// Null when all the balls are flying. Fetching does not reserve a ball: until SetStartPosition
// turns it on, the next call finds the same one.
Ref<mono_5_05B_FireballParticle> mono_5_05B_FireballParticleManager::GetFireball() const {
  const auto free = std::ranges::find_if(fireballs, [](const auto& ball) { return ball && !ball->IsUse(); });
  return free == fireballs.end() ? nullptr : *free;
}

REGISTER(mono_5_05B_FireballParticleManager, Component);

namespace {

using Pattern = mono_5_05B_GrandpaAttackPatterns::Pattern;
using Step = std::vector<std::string>;

const Step kMoustachesIdle = {"*evil_moustache1_idle", "*evil_moustache2_idle"};
const Step kMoustachesTired = {"evil_moustache1_tired", "evil_moustache2_tired"};
const Step kMoustachesBack = {"evil_moustache1_tired_reverse", "evil_moustache2_tired_reverse"};
const Step kF1 = {"evil_fireball1"}, kF2 = {"evil_fireball2"}, kF3 = {"evil_fireball3"};
const Step kSpawn = {"evil_spawn_evil"};

Step Pause(std::string seconds) { return {std::move(seconds)}; }

// Each step becomes an entry of its own, in the order given; names that share a step stay together
// in one entry.
Pattern Make(std::initializer_list<Step> steps) {
  Pattern pattern;
  for (const Step& step : steps) pattern.subAttacksList.push_back({step});
  return pattern;
}

}  // namespace

void mono_5_05B_GrandpaAttackPatterns::OnCreate() {
  animsToAreas.clear();
  patterns.clear();
  patternIdx = 0;
  // Names paired in one step have different tracks, such as 1 and 3 for the double throw kF13, so
  // that neither displaces the other.
  const std::pair<const char*, int> tracks[] = {
      {"evil_fireball1", 1},
      {"evil_fireball2", 2},
      {"evil_fireball3", 3},
      {"evil_fire_idle", 2},
      {"evil_moustache1_idle", 4},
      {"evil_moustache1_tired", 4},
      {"evil_moustache1_tired_reverse", 4},
      {"evil_spawn_evil", 5},
      {"evil_moustache2_idle", 6},
      {"evil_moustache2_tired", 6},
      {"evil_moustache2_tired_reverse", 6},
  };
  for (const auto& [name, track] : tracks) animsToAreas.FindOrAdd(name) = {track};

  const Step kF13 = {"evil_fireball1", "evil_fireball3"};
  const Step kF23 = {"evil_fireball2", "evil_fireball3"};
  const Step kF12 = {"evil_fireball1", "evil_fireball2"};
  const Step kDash = Pause("-"), k1 = Pause("1.0"), k2 = Pause("2.0"), k3 = Pause("3.0"), k20 = Pause("20.0");

  patterns.push_back(Make({kMoustachesIdle, kDash, k3, kF2, k2, kF13, k2, kMoustachesTired}));
  // The earlier pattern ends with the moustaches tired, so from here on each pattern opens by
  // playing that backwards. The first has nothing to undo.
  patterns.push_back(Make({kMoustachesBack, kMoustachesIdle, kDash, k3, kF2, k2, kSpawn, k20, kMoustachesTired}));
  patterns.push_back(Make({kMoustachesBack,
                           kMoustachesIdle,
                           kDash,
                           k3,
                           kF2,
                           k2,
                           kF13,
                           k2,
                           kSpawn,
                           k2,
                           kF1,
                           k1,
                           kF2,
                           k1,
                           kF3,
                           k1,
                           kF2,
                           k1,
                           kF1,
                           k1,
                           kMoustachesTired}));
  Pattern last = Make({kMoustachesBack, kMoustachesIdle, kDash, k3, kSpawn, k2, kF1, k2, kF2, k2, kF3, k2});
  // Two runs of ten steps follow the twelve above, and the tired moustaches close the list, which
  // makes 33 entries.
  for (int run = 0; run < 2; ++run) {
    for (const Step& step : {kF13, k1, kF23, k1, kF12, k1, kF13, k1, kF2, k1}) last.subAttacksList.push_back({step});
  }
  last.subAttacksList.push_back({kMoustachesTired});
  patterns.push_back(std::move(last));
}

// True only when the last pattern has been passed and the index wraps to 0. With the four built
// above, three calls from 0 return false and the fourth returns true.
bool mono_5_05B_GrandpaAttackPatterns::PatternLevelUp() {
  ++patternIdx;
  if (patternIdx < static_cast<int>(patterns.size())) return false;
  patternIdx = 0;
  return true;
}

// The index alone is stored, since OnCreate builds the patterns themselves anew.
DESCRIBE(mono_5_05B_GrandpaAttackPatterns, Component) { STORED(patternIdx); }

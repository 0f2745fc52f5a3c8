// The chicken gets his head.

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"
#include "presentation/effects/blood_drop.h"
#include "presentation/menus/menu_scene.h"

namespace {

constexpr int kBiteTrack = 1;
constexpr int kHeadlessLayer = 30;
constexpr float kHeadlessRange = 20;
constexpr float kHeadlessSpeed = 4;
// What stands this near would throw its shadow over the whole scene.
constexpr float kClearsShadowsWithin = 5.5f;
constexpr int kSpurts = 1000;
constexpr int kDyingSpurts = 20;

}  // namespace

// Ends the hunt and starts the bite. The events glimkin_no_head and glimkin_death, bound in
// RegisterItem, then carry on with his headless run, the game over and the blood.
Sequence npc_1_05B_Chicken::KillGlimkinSequenceCoroutine() {
  killGlimkinInProgress = true;
  // Well before the game is over.
  Boy()->doomed = true;
  co_await NextFrame();
  // The walking loop would otherwise go on taking steps and starting idle animations during the
  // bite.
  animatorCoroutine.Stop();
  Hints()->CancelDreamHint();

  // Also ends the patrol loop and silences the observer, which both test this flag.
  Boy()->dead = true;
  Boy()->StopMove();
  // Kept in a member because input must stay locked after this sequence has returned.
  biteLock_.emplace(std::source_location::current());
  if (!MainRoom()->IsCurrent()) {
    // The menu may have been asked for in this very frame, and its fades run on their own: no switch may begin until
    // the game is back.
    co_await While([] { return FadeManager::color.a > 0 || MenuScene::isVisible; });
    BackToKitchen();
    co_await Seconds(1.8f);
  }
  // Step normally does this, but the loop that calls it has been stopped.
  FaceItsWay();
  animations->SetTimeScale(0.5f);
  co_await animations->Play("1+2_kill_gk_start", {.track = kBiteTrack});
  animations->Loop("1+2_kill_gk_loop", kBiteTrack);
}

void npc_1_05B_Chicken::NoHeadEvent() {
  Boy()->UpdateHeadHelper(helpers["GlimkinHeadHelper"]);
  Boy()->animations->meshRenderer->object->layer = kHeadlessLayer;
  Run(NoHeadSequenceCoroutine());
}

void npc_1_05B_Chicken::DeathEvent() {
  RunLocked(Boy()->StartGameOverSequenceCoroutine());
  animations->meshRenderer->object->layer = 0;
  for (const Ref<Object>& caster : World::AllTagged("LightObstacleTag")) {
    if (std::abs(caster->Position().x - X()) < kClearsShadowsWithin) caster->layer = 0;
  }
  Run(BloodingSequenceCoroutine());
}

Sequence npc_1_05B_Chicken::NoHeadSequenceCoroutine() {
  const Vec2 middle = object->Position();
  Boy()->StopMove();
  scene->cameraFollowingX->DisableFollowing();
  Boy()->MoveSystem()->ChangeMovingMode("no_head_run", "no_head_run", kHeadlessSpeed);
  BoyLoops("no_head_run");
  // Runs to and fro without end, first to the left, within 20 of where the chicken stood when this
  // began.
  for (float direction = -1;; direction = -direction) {
    const Vec2 bound = middle + Vec2(direction * kHeadlessRange, 0);
    Boy()->StartMoveSystem(bound, {.eventOnStartMove = false});
    const double turnsAt = Time::Now() + Random::Range(0.5f, 2);
    // Turns after 0.5 to 2 seconds, or earlier once past the bound: at -21, with the bound at -20
    // and direction -1, the product is 1.
    co_await Until([=] { return Time::Now() > turnsAt || direction * (Boy()->object->Position().x - bound.x) > 0; });
    co_await NextFrame();
  }
}

// Null when all 35 drops are in use; the caller then skips that spurt but keeps its rhythm.
Ref<mono_3_03F_Blood> npc_1_05B_Chicken::GetBlood() {
  const auto idle = std::ranges::find_if(bloodList, [](const Ref<mono_3_03F_Blood>& drop) { return !drop->inUse; });
  if (idle != bloodList.end()) return *idle;
  Log::Info("Too small amount of blood particles!");
  return nullptr;
}

Sequence npc_1_05B_Chicken::BloodingSequenceCoroutine() {
  float extraDelay = 0;
  for (int spurt = 0; spurt < kSpurts; ++spurt) {
    if (const Ref<mono_3_03F_Blood> drop = GetBlood()) {
      Run(drop->StartBloodingSequenceCoroutine(scene->Helper("BloodingHelper"), -Sign(object->LocalScale().x)));
      // Zero or less up to spurt 980, then 0.5 at 990 and 0.95 at 999, so only the last 19 spurts
      // can get the extra delay.
      const float dying = static_cast<float>(spurt - (kSpurts - kDyingSpurts)) / kDyingSpurts;
      if (dying > 0) extraDelay = Eased(Ease::easeInBounce, 0.f, 0.2f, dying);
    }
    co_await Seconds(Random::Range(0.05f, 0.25f) + extraDelay);
  }
}

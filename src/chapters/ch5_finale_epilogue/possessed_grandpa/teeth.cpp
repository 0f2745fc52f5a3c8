/*
 * Drives eight teeth that bite in patterns, and the tongue and depth change that go with them. A
 * pattern coroutine starts the bite animations, whose events change each tooth's state; every
 * frame the head's place is checked against those states, and it is crushed, pushed or left alone.
 * The grandfather's attack level picks the pattern. StartTeeth must be called before anything
 * bites.
 */
#include "chapters/ch5_finale_epilogue/possessed_grandpa/teeth.h"

#include "chapters/ch5_finale_epilogue/possessed_grandpa/grandpa.h"
#include "core/player/move_head.h"
#include "engine/physics/physics.h"

namespace {

// A tooth crushes what lies within this share of its width of its middle, and pushes what lies within its width.
constexpr float kCrushShare = 0.667f;
constexpr float kPush = 20;
// The push to the left is this much stronger.
constexpr float kLeftPush = -1.25f;
// The teeth's pace, and the quicker one from the first wave on.
constexpr float kPace = 0.5f;
constexpr float kWavePace = 0.6f;

constexpr float kNear = 6;
constexpr float kTeethNearZ = -2, kTongueNearZ = -2.5f;
constexpr float kTeethFarZ = -3.2f, kTongueFarZ = -3.5f;

}  // namespace

void mono_5_05B_A_Teeth::OnCreate() {
  animations = object->Get<AnimationsFramework>();
  for (int i = 0; i < 9; ++i) gapHelpers[i] = object->Child("Helpers/Gap" + std::to_string(i + 1));
  for (int i = 0; i < 8; ++i) {
    const Vec3 midpoint = 0.5f * (gapHelpers[i + 1]->Position() + gapHelpers[i]->Position());
    // Nine gap helpers bound eight teeth. Helpers at x = 0 and x = 2 give a tooth with its middle
    // at 1 and a width of 1.8. The width is later compared with the distance to one side of the
    // middle, so a tooth's reach overlaps its neighbours.
    const float width = (gapHelpers[i + 1]->Position().x - gapHelpers[i]->Position().x) * 0.9f;
    const Ref<Object> marker = World::Create("ToothCollider" + std::to_string(i + 1), object);
    marker->SetLocalPosition({});
    marker->SetPosition(midpoint);
    teeth[i] = {.idx = i + 1, .position = midpoint, .width = width, .state = Tooth::State::Rise};
  }
}

void mono_5_05B_A_Teeth::StartTeeth() {
  if (teethInProgress) return;
  Run(AnimationSequenceCoroutine());
}

// Each tooth has its own animation track, so several can bite at once: tooth 3 plays "3" on track
// 2.
void mono_5_05B_A_Teeth::Bite(int tooth) const { animations->Once(std::to_string(tooth), tooth - 1); }

Sequence mono_5_05B_A_Teeth::AnimationSequenceCoroutine() {
  teethInProgress = true;
  co_await Seconds(0.2f);
  // The callbacks hold references into teeth, so its elements must stay where they are while the
  // animations can still send events.
  for (Tooth& tooth : teeth) {
    const std::string n = std::to_string(tooth.idx);
    animations->AddEventCallback("start" + n, this, [&tooth] { tooth.StartHit(); });
    animations->AddEventCallback("hit" + n, this, [&tooth] { tooth.Hit(); });
    animations->AddEventCallback("raise" + n, this, [&tooth] { tooth.Raise(); });
  }
  grandpa = GameSceneManager::mainScene->Npc<npc_5_05B_Grandpa2>("Grandpa2");
  animations->SetTimeScale(kPace);
  while (true) {
    // The level is read only between patterns, so a change waits until the running one is over. A
    // level without a pattern returns at once, and the NextFrame below keeps that case from
    // looping forever within one frame.
    co_await PlayPattern(grandpa->attackLevel);
    co_await NextFrame();
  }
}

Sequence mono_5_05B_A_Teeth::PlayPattern(int attackLevel) {
  switch (attackLevel) {
    case 1:
      Bite(1, 2, 5, 6);
      co_await Seconds(3);
      Bite(3, 4, 7, 8);
      co_await Seconds(3);
      break;
    case 2:
      // A wave from the right.
      animations->SetTimeScale(kWavePace);
      // The bites start 0.55 seconds apart, so the whole wave takes 4.4 seconds.
      for (int tooth = 8; tooth >= 1; --tooth) {
        Bite(tooth);
        co_await Seconds(0.55f);
      }
      break;
    case 3:
      // Four passes, each leaving two teeth up for the head to sit under, moving left.
      for (int g = 0; g < 4; ++g) {
        // The first pass spares teeth 8 and 7, the last one 2 and 1.
        const auto inGap = [g](int tooth) { return tooth == 8 - 2 * g || tooth == 7 - 2 * g; };
        for (int tooth = 8; tooth >= 1; --tooth) {
          if (!inGap(tooth)) Bite(tooth);
          // Spared teeth are waited for too, so the rhythm keeps its gap and each sweep lasts 1.2
          // seconds.
          co_await Seconds(0.15f);
        }
        co_await Seconds(2.5f);
        for (int tooth = 1; tooth <= 8; ++tooth) {
          if (!inGap(tooth)) Bite(tooth);
        }
        co_await Seconds(2);
      }
      Bite(1, 2, 3, 4, 5, 6, 7, 8);
      co_await Seconds(3);
      break;
    case 4:
      Bite(2, 4, 6, 8);
      co_await Seconds(3);
      Bite(1, 3, 5, 7);
      co_await Seconds(3);
      // Teeth 3 and 6 stay up.
      Bite(1, 2, 4, 5, 7, 8);
      co_await Seconds(3);
      break;
    default:
      break;
  }
}

void mono_5_05B_A_Teeth::OnFrame() {
  const Ref<Glimkin> boy = Boy();
  // A dead head lies where it died: nothing bites or pushes it any more.
  if (crushed || !boy || boy->dead || boy->gameOverCoroutineInProgress) return;
  const Vec3 head = boy->object->Position();
  const Vec3 first = gapHelpers.front()->Position(), last = gapHelpers.back()->Position();
  if (head.x <= first.x - borderX || head.x >= last.x + borderX) return;
  if (head.y <= first.y - borderY || head.y >= last.y + borderY) return;

  for (const Tooth& tooth : teeth) {
    const float dx = std::abs(head.x - tooth.position.x);
    if (dx >= tooth.width || tooth.state == Tooth::State::Rise) continue;
    // Only a tooth on its way down crushes. With a width of 1.8 that means within about 1.2 of its
    // middle; a head 1.5 away is pushed instead, and so is one close to a tooth that is down
    // already.
    if (tooth.state == Tooth::State::StartHit && dx < tooth.width * kCrushShare) {
      Globals::StartCoroutineWithCursorManagement(this, CrashSequenceCoroutine());
      crushed = true;
      return;
    }
    const Ref<Body2D> body = boy->object->Find<Body2D>();
    if (!body) continue;
    const float direction = static_cast<float>(boy->MoveSystem()->direction);
    // For a head rolling with direction 1 and a frame of 0.02 seconds, this is 0.4 on the right of
    // the middle and -0.5 on the left.
    const float push = Time::Delta() * kPush * direction * (head.x >= tooth.position.x ? 1 : kLeftPush);
    // The roll is stopped first, or the push would only add to its speed.
    body->velocity = {};
    body->AddImpulse({push, 0});
  }
}

Sequence mono_5_05B_A_Teeth::CrashSequenceCoroutine() {
  if (crashInProgress) co_return;
  crashInProgress = true;
  const Ref<Glimkin> boy = Boy();
  boy->StopMove();
  // Physics lets go of the head before the death animation, so it can no longer roll or be pushed
  // while it plays.
  if (const Ref<Body2D> body = boy->object->Find<Body2D>()) body->DestroyNow();
  if (const Ref<CircleCollider2D> circle = boy->object->Find<CircleCollider2D>()) circle->SetEnabled(false);
  boy->object->SetLocalRotation(7);
  AGlimkin::MoveRoll.moveRotation = 0;
  boy->dreamHints->CancelDreamHint();
  co_await BoyPlays("death_crash");
  // Only after the whole animation has played.
  Run(boy->StartGameOverSequenceCoroutine());
}

void mono_5_05B_A_Tongue::OnCreate() {
  animations = object->Get<AnimationsFramework>();
  standHelper = object->Child("Helpers/StandHelper");
}

void mono_5_05B_A_Tongue::OnStart() { animations->Loop("idle"); }

void mono_5_05B_A_Tongue::OnFrame() {
  // Without the flag "kill" would start over on every frame the head spends within 1 unit of the
  // helper.
  if (!Boy() || licked_) return;
  if (Globals::Vector3DistanceXY(Boy()->object->Position(), standHelper->Position()) < 1) {
    licked_ = true;
    animations->Once("kill");
  }
}

void mono_5_05B_A_TeethTongueChangeZ::OnCreate() {
  teeth = World::Get("Teeth")->Get<mono_5_05B_A_Teeth>();
  tongue = World::Get("Tongue")->Get<mono_5_05B_A_Tongue>();
}

void mono_5_05B_A_TeethTongueChangeZ::OnFrame() {
  if (!Boy()) return;
  const float d = Globals::Vector3DistanceXY(Boy()->object->Position(), object->Position());
  // The depths are written only when the head crosses the distance of 6, not on every frame: at
  // 5.9 the teeth go to -2 and the tongue to -2.5, and at 6 they return to -3.2 and -3.5.
  if (d < kNear && !changed) {
    teeth->object->SetZ(kTeethNearZ);
    tongue->object->SetZ(kTongueNearZ);
    changed = true;
  } else if (d >= kNear && changed) {
    teeth->object->SetZ(kTeethFarZ);
    tongue->object->SetZ(kTongueFarZ);
    changed = false;
  }
}

REGISTER(mono_5_05B_A_Teeth, Component);
REGISTER(mono_5_05B_A_Tongue, Component);
REGISTER(mono_5_05B_A_TeethTongueChangeZ, Component);

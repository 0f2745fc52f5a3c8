/*
 * Guards a corner of the cistern with an electric fish that shocks when he taps it or when a
 * watched larva comes too close. The larvae are kept in a shared watch list, which is emptied and
 * refilled here on waking and which the earthworm adds to as it spits out more. A shock runs as
 * three coroutines side by side: one draws sparks, one scans for larvae and kills them, and the
 * main one times the whole and stops the other two through flags. The fish stays hidden until
 * EelpoutComes, and a checkpoint taken after that brings it out again at speed.
 */
#include "chapters/ch3_sewers/earthworm/eelpout.h"

#include "chapters/ch3_sewers/earthworm/earthworm_level.h"
#include "chapters/ch3_sewers/larva.h"
#include "core/player/move_component.h"

namespace {

constexpr char kShock[] = "Prefabs/3_01_SewersLabyrinth/skel_3_01_shock";
// A watched larva this near the middle of its range sets it off, or one this far that is this near him.
constexpr float kNearRange = 6;
// Also the reach of the shock itself: the scan spares larvae at this distance or beyond.
constexpr float kRange = 19;
constexpr float kNearHim = 3;
// How far from its corner he stays when he taps it.
constexpr float kStandRadius = 6;
constexpr int kLeastPasses = 10;
constexpr float kLeastShocking = 3;
constexpr float kScanPause = 0.1f;

// A larva that is still about: one that is dead or hidden is no longer watched.
bool IsAbout(const Ref<item_3_01_Larva>& larva) { return larva && !larva->dead && larva->IsItemVisible(); }

}  // namespace

void npc_3_04B_Eelpout::AwakeItem() {
  electrocuteInProgress = false;
  eelpoutObstacle = World::Get("EelpoutObstacle");
  eelpoutObstacle->SetActive(false);
  // The list is shared and not owned by this object, so entries from an earlier load have to go
  // before this level's own are added.
  EelpoutWatch::larvaeChasing.clear();
  EelpoutWatch::room = scene;
  if (const Ref<Object> group = World::Find("Group2")) {
    for (int n = 1;; ++n) {
      const Ref<Object> chaser = group->FindChild("Larva_4_03B_Chase" + std::to_string(n));
      if (!chaser) break;
      EelpoutWatch::larvaeChasing.push_back(chaser->Get<item_3_01_Larva>());
    }
  }
}

void npc_3_04B_Eelpout::RegisterItem() {
  // Read once, so the middle of the range stays put from here on.
  electroHelper = helpers["ElectroRange"]->Position();
  HideAndDisable();
  onTarget.Add(this, &npc_3_04B_Eelpout::OnTarget);
  onLogic.Add(this, &npc_3_04B_Eelpout::OnLogic);
}

// With an item pinned to the cursor, only the snail has a place to stand; other items get null.
Ref<Object> npc_3_04B_Eelpout::GetStandHelper() {
  if (const auto& pinned = CursorManager::pinnedItem) {
    return pinned->name == "Mullusk" ? helpers["StandHelper_Mullusk"] : nullptr;
  }
  const Ref<Object> stand = helpers["StandHelper"];
  const Vec2 c = helpers["RadiusStandHelper"]->Position();
  const Vec2 p = Boy()->object->Position();
  // Within the radius he stays where he is, otherwise he goes to the nearest point on the circle.
  // With the centre at (0, 0), (9, 12) is 15 away and becomes (3.6, 4.8), while (3, 4) stays.
  // Normalizing can't meet a zero vector, since it happens only beyond the radius.
  stand->SetPosition(glm::distance(p, c) > kStandRadius ? c + kStandRadius * glm::normalize(p - c) : p);
  return stand;
}

void npc_3_04B_Eelpout::OnTarget() { Electrocute(); }

// It watches its corner for larvae.
void npc_3_04B_Eelpout::OnLogic() {
  if (!eelpoutComes || electrocuteInProgress) return;
  const Vec3 boy = Boy()->object->Position();
  for (const Ref<item_3_01_Larva>& larva : EelpoutWatch::larvaeChasing) {
    if (!IsAbout(larva)) continue;
    const float b = Globals::Vector3DistanceXY(larva->object->Position(), electroHelper);
    const float a = Globals::Vector3DistanceXY(boy, larva->object->Position());
    // A larva 5 from the middle sets it off wherever he is. One 10 away does so if he is within 3
    // of it, and not if he is 5 from it.
    if (b < kNearRange || (b < kRange && a < kNearHim)) {
      Electrocute();
      return;
    }
  }
}

void npc_3_04B_Eelpout::Electrocute() {
  if (InLarvaDeath()) return;
  // The sparks start first because they clear electroQuit, which the other sequence sets to end
  // them.
  Run(ElectroSequenceCoroutine());
  RunLocked(TargetSequenceCoroutine());
}

void npc_3_04B_Eelpout::Shock(Vec3 at) const {
  World::Instantiate(kShock, {.position = at, .rotation = Random::Range(0, 360)});
}

// Sparks crawl over it until it is told to stop.
Sequence npc_3_04B_Eelpout::ElectroSequenceCoroutine() {
  if (Boy()->dead || item_3_01_Larva::killGKInProgress) co_return;
  if (!InLarvaDeath()) Boy()->StopMove();
  electroQuit = false;
  co_await Seconds(0.2f);
  // Tested again because a death may have begun during the wait.
  if (Boy()->dead || item_3_01_Larva::killGKInProgress || InLarvaDeath()) co_return;
  // Counts helpers numbered from 1 without gaps; the pick below needs at least ElectroHelper1.
  int helperCount = 0;
  while (helpers.Contains("ElectroHelper" + std::to_string(helperCount + 1))) ++helperCount;
  while (!electroQuit) {
    Shock(helpers["ElectroHelper" + std::to_string(1 + Random::Index(helperCount))]->Position());
    co_await RandomSeconds(0.05f, 0.1f);
    co_await NextFrame();
  }
}

// It burns every larva in its reach, and him too for a moment, wherever he is.
Sequence npc_3_04B_Eelpout::TargetSequenceCoroutine() {
  electrocuteInProgress = true;
  if (InLarvaDeath()) co_return;
  if (!Boy()->dead) co_await animations->Play("electrocute_start");

  if (InLarvaDeath()) co_return;
  AMoveComponent* const mode = Boy()->MoveSystem();
  if (!Boy()->dead) {
    animations->Loop("electrocute_loop");
    mode->ChangeMovingMode("electrocute_loop", "electrocute_loop");
    Boy()->ShownAnimations()->Loop("electrocute_loop");
  }
  // The scan fills larvaeToRemove while the loop below walks it. That is why the loop goes by
  // index and reads the size again on each pass.
  Run(LookForLarveaToElectrocuteSequenceCoroutine());
  int i = 0;
  float t = 0;
  do {
    if (i < static_cast<int>(larvaeToRemove.size()) && larvaeToRemove[i]) Shock(larvaeToRemove[i]->object->Position());
    const float w = Random::Range(0.1f, 0.2f);
    co_await Seconds(w);
    t += w;
    // All three conditions have to be met. With 25 larvae it makes at least 25 passes, and goes on
    // until the waits of 0.1 to 0.2 seconds add up to 3.
    ++i;
  } while (i < kLeastPasses || i < static_cast<int>(larvaeToRemove.size()) || t < kLeastShocking);

  electroQuit = true;
  if (!Boy()->dead) {
    BoyRests();
    co_await animations->Play("electrocute_reverse");
  }
  if (!Boy()->dead) {
    animations->Loop("idle");
    mode->ResetMovingMode();
  }
  co_await Seconds(0.2f);
  // Ends the scan before the burnt larvae leave the watch list. The shock counts as over only
  // after that, so OnLogic doesn't start another against the old list.
  EelpoutWatch::lookingForLarvaeToElectrocuteInProgress = false;
  std::erase_if(EelpoutWatch::larvaeChasing, [this](const Ref<item_3_01_Larva>& larva) {
    return std::ranges::find(larvaeToRemove, larva) != larvaeToRemove.end();
  });
  electrocuteInProgress = false;
  co_await NextFrame();
}

Sequence npc_3_04B_Eelpout::LookForLarveaToElectrocuteSequenceCoroutine() {
  EelpoutWatch::lookingForLarvaeToElectrocuteInProgress = true;
  larvaeToRemove.clear();
  while (EelpoutWatch::lookingForLarvaeToElectrocuteInProgress) {
    for (const Ref<item_3_01_Larva>& larva : EelpoutWatch::larvaeChasing) {
      // Skips a larva that is already listed, so that each is killed once in a shock.
      if (!IsAbout(larva) || std::ranges::find(larvaeToRemove, larva) != larvaeToRemove.end()) continue;
      if (Globals::Vector3DistanceXY(larva->object->Position(), electroHelper) >= kRange) continue;
      larvaeToRemove.push_back(larva);
      larva->DeathOfearthwormLarva(true);
    }
    // The only wait is outside the inner loop, so the watch list isn't trimmed by the other
    // sequence in the middle of a walk through it.
    co_await Seconds(kScanPause);
  }
}

void npc_3_04B_Eelpout::EelpoutComes(bool deserializing) {
  const SequenceHandle coming = RunLocked(EelpoutComesSequenceCoroutine(deserializing));
  // A restore's cover waits until it is out.
  if (deserializing) RestoreCover::WaitFor(coming);
}

// Out of the hole behind the plug, head first.
Sequence npc_3_04B_Eelpout::EelpoutComesSequenceCoroutine(bool deserializing) {
  // Set ahead of the save below, so that the checkpoint holds it and OnDeserialized knows to bring
  // the fish out.
  eelpoutComes = true;
  if (deserializing) SpeedUpAnimation();
  ShowAndEnable();
  animations->Loop("fin_loop", 1);
  co_await animations->Play("comes");
  if (deserializing) SlowDownAnimation();
  animations->Loop("idle");
  Globals::SaveGame("EelpoutComesOut");
}

void npc_3_04B_Eelpout::UseMulluskCanGiveShell() { RunLocked(UseMulluskCanGiveShellSequenceCoroutine()); }

// He gives it the snail, and it roasts it in a shock.
Sequence npc_3_04B_Eelpout::UseMulluskCanGiveShellSequenceCoroutine() {
  co_await animations->Play("electrocute_start");
  co_await BoyPlays("snail_give");
  animations->Loop("electrocute_loop");
  const Ref<AItem> roasted = scene->Item("RoastedMullusk");
  roasted->ShowAndEnable();
  roasted->animations->Once("electrocute_loop");
  // Only the sparks are run, without the scan, so this shock kills no larvae. They begin 0.2
  // seconds in and are told to stop after one second.
  Run(ElectroSequenceCoroutine());
  co_await Seconds(1);

  electroQuit = true;
  const Ref<AItem> snail = scene->Item("Mullusk");
  snail->HideAndDisable();
  snail->RemoveFromInventory();
  // Not awaited here, so the fish calms down while the snail's death plays; the wait for its end
  // comes after that.
  animations->Once("electrocute_reverse");
  roasted->animations->SetStartPose();
  co_await roasted->animations->Play("death");
  roasted->animations->Loop("death_loop");
  co_await animations->ToEnd();
  animations->Loop("idle");
  ForgetHint("image_3_04B_hint02_bake_snail");
}

// An entry whose larva is gone counts as not following.
bool npc_3_04B_Eelpout::IsAnyChaseLarvaFollowing() {
  return std::ranges::any_of(EelpoutWatch::larvaeChasing,
                             [](const Ref<item_3_01_Larva>& larva) { return larva && larva->followInProgress; });
}

void npc_3_04B_Eelpout::OnDeserialized() {
  if (eelpoutComes) EelpoutComes(true);
}

DESCRIBE(npc_3_04B_Eelpout, AItem) { STORED(eelpoutComes); }

/*
 * Drives the anemones with two endless coroutines, both started when the item registers. One idles
 * until something wakes it, then awaits a watch that ends with a single meal or with lost
 * patience; the other turns the head bone each frame. They meet in eatInProgress and
 * gameObjectEating, which keep the head on the prey during a meal. Both need registeredBone, which
 * a component on the bone supplies. Animation events only raise flags, and the eating sequences
 * pick these up frame by frame. The larva list and canSeeGlimkin are static, so one anemone's meal
 * affects the others.
 */
#include "chapters/ch3_sewers/anemone.h"

#include "chapters/ch3_sewers/larva.h"
#include "core/player/move_head.h"
#include "engine/physics/physics.h"

namespace {

// The rock that hides him from an anemone lies on his own layer.
constexpr int kSightLayer = 26;
// This also caps the pull: raising radiusAwareForGK well above 10 gains nothing, because the ray
// ends first.
constexpr float kSightLength = 10;
// Awake this long with nothing in reach, an anemone that is not kept awake goes back to sleep.
constexpr float kPatience = 3;
// The seconds a pull takes for each unit of the way: the fish is heavier in the water than the bare head.
constexpr float kPullFishPace = 0.6f;
// From 3 units away the fish arrives in 1.8 s and the head in 0.9 s. The aware loop also compares
// the pace with this value to learn whether it took his weight, so the two paces must differ.
constexpr float kPullHeadPace = 0.3f;
// A meal draws its prey the rest of the way in at this pace, and chews for so many laps of "eat_loop".
constexpr float kSwallowPace = 0.5f;
constexpr float kChewsOfHim = 4;
constexpr float kChewsOfALarva = 3;
// One bite takes at most this many larvae that crowd the mouth beside the one that it went for.
constexpr int kBiteTakesMore = 3;
constexpr float kTurning = 0.9f;
constexpr float kHalfArc = 70;

// Straight down, (0, -1), comes out of atan2 as -90 and is returned as 270.
float Angle360(Vec2 direction) {
  const float degrees = glm::degrees(std::atan2(direction.y, direction.x));
  return degrees < 0 ? degrees + 360 : degrees;
}
float Angle360(float degrees) {
  const float wrapped = std::fmod(degrees, 360.f);
  // fmod keeps the sign of its input: -450 leaves -90, which becomes 270.
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

float DistanceXY(Ref<Object> a, Ref<Object> b) { return Globals::Vector3DistanceXY(a->Position(), b->Position()); }

// An empty reference counts as not living, so the loops over the shared list need no null check of
// their own.
bool Living(const Ref<item_3_01_Larva>& larva) { return larva && !larva->dead; }

Ref<Body2D> HisBody() { return Boy()->object->Get<Body2D>(); }

}  // namespace

DESCRIBE(npc_3_01_Anemone, AItem) {
  FIELD(larvaType);
  FIELD(prepared);
  FIELD(attackHeadToo);
  FIELD(radiusAware);
  FIELD(radiusAttack);
  FIELD(radiusAwareForGK);
  FIELD(radiusAttackForGK);
  STATES(For301, For304B);
}

void npc_3_01_Anemone::AwakeItem() { highlightIfEnabled = false; }

void npc_3_01_Anemone::RegisterItem() {
  animations->AddEventCallback("remove_larva", this, &npc_3_01_Anemone::RemoveLarvaEvent);
  animations->AddEventCallback("remove_gk_head", this, &npc_3_01_Anemone::RemoveGKEvent);
  animations->AddEventCallback("remove_gk_fish", this, &npc_3_01_Anemone::RemoveGKEvent);
  // Each anemone that registers calls this static reset, so it has to bear being repeated.
  item_3_01_Larva::Reset();
  ChangeState(larvaType);
  Run(LoopIdleSequenceCoroutine());
  Run(RotateTowardsToNearestEnemySequenceCoroutine());
}

// An empty gkMeshFish is allowed for: the pull and the bite then treat him as the bare head.
void npc_3_01_Anemone::For301_Enter() { gkMeshFish = Boy()->object->FindChild("Mesh/skel_3_01_glimkin_fish2"); }

void npc_3_01_Anemone::For304B_Enter() { gkMeshFish = Boy()->object->FindChild("Mesh/skel_3_04B_glimkin_fish"); }

bool npc_3_01_Anemone::ShouldAttackGK() const { return !Boy()->dead && item_3_01_Larva::canSeeGlimkin; }

bool npc_3_01_Anemone::RaycastToGK() const {
  if (!attackHeadToo) return false;
  const Vec2 from = helpers["ReachHelper"]->Position();
  const Vec2 toHim = Vec2(Boy()->object->Position()) - from;
  // From inside him the ray meets him at once, whichever way it looks.
  const Vec2 direction = glm::length(toHim) > 0 ? glm::normalize(toHim) : Vec2(0, 1);
  const auto hit = Physics::Ray(from, direction, kSightLength, MaskOf(kSightLayer));
  // The match is by object name, so a collider on this layer under another name hides him just as
  // a rock does.
  return hit && hit->collider->object->name == Boy()->object->name;
}

Sequence npc_3_01_Anemone::GiveBackHisWeightAfterThePull(Ref<Object> reach) {
  const Ref<MoveTo> pull = Boy()->object->Get<MoveTo>();
  co_await While([pull] { return pull->IsMoving(); });
  // These are the conditions on which the aware loop eats him. Keep the two tests alike, or his
  // weight comes back as the mouth shuts, or stays away after he got free.
  const bool toBeEaten = ShouldAttackGK() && DistanceXY(Boy()->object, reach) < radiusAttackForGK &&
                         Boy()->object->Child("Mesh")->IsActive();
  if (toBeEaten || Boy()->moveTypeEnum != AGlimkin::MoveTypeEnum::Roll) co_return;
  HisBody()->gravityScale = AGlimkin::MoveRoll.gravityOrginal;
}

Sequence npc_3_01_Anemone::LoopIdleSequenceCoroutine() {
  aware_ = false;
  animations->Loop("idle");
  const Ref<Object> reach = helpers["ReachHelper"];
  const auto inRange = [this, reach] {
    // Waking goes by distance alone. He can rouse it from behind a rock, though a pull also needs
    // RaycastToGK.
    if (ShouldAttackGK() && DistanceXY(Boy()->object, reach) < radiusAwareForGK) return true;
    return std::ranges::any_of(item_3_01_Larva::larvae, [this, reach](const Ref<item_3_01_Larva>& larva) {
      return Living(larva) && larva->object->IsActive() && DistanceXY(larva->object, reach) < radiusAware;
    });
  };
  while (true) {
    // Besides prey in range, two things open the mouth: prepared, and his death when the last
    // watch ended in a meal.
    if (aware_ || (!inRange() && !prepared && (!ateSomething || !Boy()->dead))) {
      co_await NextFrame();
      continue;
    }
    aware_ = true;
    co_await animations->Play("prepare");
    co_await LoopAwareSequenceCoroutine();
    // A meal closes with an animation of its own, so only a watch without one has to be played
    // backwards.
    if (!ateSomething) co_await animations->Play("prepare_reverse");
    animations->Loop("idle");
    aware_ = false;
    co_await NextFrame();
  }
}

Sequence npc_3_01_Anemone::LoopAwareSequenceCoroutine() {
  animations->Loop("aware_loop");
  const Ref<Object> stomach = helpers["StomachHelper"];
  const Ref<Object> reach = helpers["ReachHelper"];
  const Ref<Object> body = Boy()->object->Child("Mesh");
  co_await NextFrame();
  // Until the bone has registered itself, the watch waits here and nothing is pulled or eaten.
  co_await Until([this] { return static_cast<bool>(registeredBone); });
  ateSomething = false;

  float inRangeTime = 0;
  for (bool inRange = true; inRange;) {
    inRange = false;
    // The clock runs on during a pull, since a sighting resets it only when no pull is under way.
    // kPatience therefore has to outlast the longest pull: 4 units at the fish's pace take 2.4 s,
    // within its 3 s.
    inRangeTime += Time::Delta();
    const Ref<MoveTo> pull = Boy()->object->Get<MoveTo>();
    const float d = DistanceXY(Boy()->object, reach);
    if (ShouldAttackGK()) {
      if (d < radiusAwareForGK && RaycastToGK() && !pull->IsMoving()) {
        inRangeTime = 0;
        inRange = true;
        // No new pull begins while he moves by himself, so a player who broke out of one can get
        // away; if he stops in sight and in range, the next one starts.
        if (!Boy()->MoveSystem()->moving && item_3_01_Larva::canSeeGlimkin) {
          float pace = kPullFishPace;
          if (!gkMeshFish || !gkMeshFish->IsActive()) {
            HisBody()->gravityScale = 0;
            pace = kPullHeadPace;
          }
          pull->StartMove(reach->Position(), pace * d, {.canBeCancelledByClick = true});
          // Without his weight he could not roll at all, until an anemone next ate a larva.
          if (pace == kPullHeadPace) pullWatch_ = Run(GiveBackHisWeightAfterThePull(reach));
        }
      }
      if (d < radiusAttackForGK && body->IsActive()) {
        co_await EatGlimkinSequenceCoroutine(body, reach, stomach, d, DistanceXY(Boy()->object, stomach));
        break;
      }
    }

    Ref<item_3_01_Larva> prey;
    // Takes the first larva in list order that is near enough, not the nearest, and passes over
    // one that is in the middle of a move.
    for (const Ref<item_3_01_Larva>& larva : item_3_01_Larva::larvae) {
      if (!Living(larva) || larva->moveTo->IsMoving()) continue;
      if (DistanceXY(larva->object, reach) < radiusAware) {
        prey = larva;
        break;
      }
    }
    if (prey) {
      inRangeTime = 0;
      co_await EatLarvaSequenceCotoutine(prey, reach, stomach, DistanceXY(prey->object, reach),
                                         DistanceXY(prey->object, stomach));
      break;
    }

    if ((inRangeTime < kPatience && !prepared) || Boy()->dead) inRange = true;
    co_await NextFrame();
  }
}

Sequence npc_3_01_Anemone::EatGlimkinSequenceCoroutine(Ref<Object> body, Ref<Object> reach, Ref<Object> /*stomach*/,
                                                       float dReach, float /*dStomach*/) {
  if (Boy()->dead) co_return;
  // Set before the first wait, so that ShouldAttackGK fails for every anemone from this moment and
  // no second mouth takes him.
  Boy()->dead = true;
  // Lives as long as the coroutine, so input stays locked until the spitting out has played.
  const InputLock lock;
  co_await NextFrame();

  co_await While([this] { return eatInProgress; });
  eatInProgress = true;
  gameObjectEating = Boy()->object;
  Boy()->StopMove();
  // He is already within radiusAttackForGK, so at its default of 0.1 this last draw takes less
  // than 0.05 s.
  const float swallow = kSwallowPace * dReach;
  Boy()->object->Get<MoveTo>()->StartMove(reach->Position(), swallow);
  co_await Seconds(swallow);

  item_3_01_Larva::canSeeGlimkin = false;
  // Read once, before the bite hides his mesh, so that the attack, the registered death and the
  // spitting out agree on which body he had.
  const bool fish = gkMeshFish && gkMeshFish->IsActive();
  // His death is registered under this bite, whatever he was playing when it came.
  const std::string attack = fish ? "attack_gk_fish" : "attack_gk_head";
  animations->Once(attack);
  // Counted down by hand instead of awaiting the end, because the event that hides him comes
  // partway through. The exchange also clears the flag for the next meal.
  for (float wait = animations->DurationToAnimationEnd(); wait > 0;) {
    wait -= Time::Delta();
    if (std::exchange(removeGKEvent, false)) body->SetActive(false);
    co_await NextFrame();
  }

  for (const Ref<item_3_01_Larva>& larva : item_3_01_Larva::larvae) {
    if (Living(larva)) larva->BlockFollow();
  }
  animations->Loop("eat_loop");
  // Asked just after the loop starts, the time to its end is one whole lap: a lap of 1.5 s would
  // give 6 s of chewing.
  co_await Seconds(kChewsOfHim * animations->DurationToAnimationEnd());

  Run(Boy()->StartGameOverSequenceCoroutine(attack));
  co_await animations->Play(fish ? "spit_glimkin_fish" : "spit_glimkin_head");
  ateSomething = true;
  eatInProgress = false;
}

Sequence npc_3_01_Anemone::EatLarvaSequenceCotoutine(Ref<item_3_01_Larva> larva, Ref<Object> reach,
                                                     Ref<Object> /*stomach*/, float dReach, float /*dStomach*/) {
  if (larva->dead) co_return;
  larva->BlockFollow();
  // Dead before the first wait, so no other anemone chooses it, and the bite below does not count
  // it among the extra larvae.
  larva->SetDead();
  // A pull of the rolling head that the player broke off left him weightless.
  if (Boy()->moveTypeEnum == AGlimkin::MoveTypeEnum::Roll && HisBody()->gravityScale == 0) {
    HisBody()->gravityScale = AGlimkin::MoveRoll.gravityOrginal;
  }
  co_await NextFrame();

  co_await While([this] { return eatInProgress; });
  eatInProgress = true;
  gameObjectEating = larva->object;
  larva->animations->Loop("fight");
  const float swallow = kSwallowPace * dReach;
  larva->moveTo->StartMove(reach->Position(), swallow);
  co_await Seconds(swallow);

  animations->Once("attack_larva");
  for (float wait = animations->DurationToAnimationEnd(); wait > 0;) {
    wait -= Time::Delta();
    if (removeLarvaEvent) {
      // At most four larvae vanish in one bite: the one it went for and three more within
      // radiusAttack of the mouth.
      int taken = 0;
      for (const Ref<item_3_01_Larva>& other : item_3_01_Larva::larvae) {
        if (taken == kBiteTakesMore) break;
        if (!Living(other) || DistanceXY(other->object, reach) >= radiusAttack) continue;
        other->BlockFollow();
        other->SetDead();
        other->Hide();
        ++taken;
      }
      removeLarvaEvent = false;
      larva->Hide();
    }
    co_await NextFrame();
  }

  // Only the larva that it went for counts.
  Globals::AchievementLarvaKilledCounterIncrease();
  animations->Loop("eat_loop");
  co_await Seconds(kChewsOfALarva * animations->DurationToAnimationEnd());
  co_await animations->Play("eat_finish");
  if (prepared) {
    co_await animations->Play("prepare");
    animations->Loop("aware_loop");
  }
  eatInProgress = false;
  ateSomething = true;
}

Sequence npc_3_01_Anemone::RotateTowardsToNearestEnemySequenceCoroutine() {
  co_await NextFrame();
  co_await Until([this] { return static_cast<bool>(registeredBone); });
  // Its rest: the bone's angle as it first stands. The arc does not wrap round past 0 or 360.
  const float baseAngle = Angle360(registeredBone->Rotation());
  const Ref<Object> reach = helpers["ReachHelper"];
  while (true) {
    if (eatInProgress) {
      nearestObject = gameObjectEating;
    } else {
      nearestObject = nullptr;
      float nearest = 1000;
      // Wakefulness is read from the animation's name, not from aware_, so renaming the loop would
      // stop the head from noticing larvae that are not following.
      const bool awake = animations->IsPlaying("aware_loop");
      for (const Ref<item_3_01_Larva>& larva : item_3_01_Larva::larvae) {
        if (!Living(larva) || !larva->enabledLarva2 || (!larva->followInProgress && !awake)) continue;
        if (const float d = DistanceXY(larva->object, reach); d < nearest) {
          nearest = d;
          nearestObject = larva->object;
        }
      }
      // He counts by distance alone, even dead or out of sight; at an equal distance the larva
      // keeps the head's attention.
      if (DistanceXY(Boy()->object, reach) < nearest) nearestObject = Boy()->object;
    }

    if (nearestObject) {
      const float angle = Angle360(Vec2(nearestObject->Position() - registeredBone->Position()));
      // Written anew whenever there is something to turn to, so kHalfArc bounds the turn and not
      // the field's starting value.
      angleVisible = kHalfArc;
      // With a rest of 90 degrees it follows between 20 and 160. For prey at 165 the head stays
      // where it is and does not move on to the edge of the arc.
      if (angleVisible > std::abs(angle - baseAngle)) {
        // Each frame closes a share of the angle still left, so the turn slows as it nears: at 60
        // frames a second about 1.9 percent a frame, and some 63 percent after 0.9 s.
        registeredBone->SetRotation(LerpAngle(Angle360(registeredBone->Rotation()), angle, Time::Delta() / kTurning));
      }
    }
    co_await NextFrame();
  }
}

void mono_3_01_RegisterAnemoneBone::OnStart() {
  constexpr int kLevelsBelowTheAnemone = 6;
  Ref<Object> anemone = object;
  // Climbs a fixed number of parents without checking what it passes, so a bone added or removed
  // in between needs a new count.
  for (int level = 0; level < kLevelsBelowTheAnemone; ++level) anemone = anemone->Parent();
  anemone->Get<npc_3_01_Anemone>()->registeredBone = object;
}
REGISTER(mono_3_01_RegisterAnemoneBone, Component);

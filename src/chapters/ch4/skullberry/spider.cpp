/*
 * Runs the spider from its random walks to one of two outcomes: it eats the head, or the head
 * falls on it and goes on in its body. IdleWalk_Enter compares the head's place with its own each
 * frame and picks EatGlimkin or Death; eating leads back to the walk, death does not. Walk and run
 * both step through AdvanceWalk, which reads the shared start, target, time and progress, so these
 * must be set before its first step. Death and the restore after a load share TakeOverTheHead and
 * HandTheLevelOver, after which Boy() gives the spider's body.
 */
#include "chapters/ch4/skullberry/spider.h"

#include "chapters/ch4/skullberry/ground.h"
#include "chapters/ch4/skullberry/moth_dog.h"
#include "chapters/ch4/skullberry/skullberry_level.h"

namespace {

constexpr char kAvatar[] = "GlimkinSpider_4_04B";
constexpr char kHint[] = "image_4_04B_hint01_kill_spider";
constexpr float kSnapToFallPoint = 2.1f;
// In seconds: at 0.2 seconds a unit this is a walk of 1.25 units.
constexpr float kShortestWalk = 0.25f;
// The tenth draw is taken even if its walk is too short, so the search ends within one frame.
constexpr int kDraws = 10;
// Seconds a unit: it walks at 5 units a second and runs at 10.
constexpr float kWalkPace = 0.2f;
constexpr float kRunPace = 0.1f;
// How far behind it the head is safe at its height, and what falls on it.
constexpr float kSafeBehind = 2.8f;
constexpr float kUnderIt = 2;
// The gap in height, both ends excluded, at which a head counts as falling onto the spider.
constexpr float kFallFrom = 1, kFallTo = 5;
constexpr float kLanded = 1.2f;
// The spider body's walking component reads its height from the soil's line.
constexpr float kScallingOffsetY = 10.6f;
// The camera after the change: no higher, and no further right, than the panes that he can climb.
constexpr float kCameraTop = 9.2f;
constexpr float kCameraRight = 7.25f;

Ref<scene_4_04B_Skullberry> Level() { return MainRoom<scene_4_04B_Skullberry>(); }

}  // namespace

void npc_4_04B_Spider::AwakeItem() { spiderGlimkin = World::Find(kAvatar)->Get<Glimkin>(); }

void npc_4_04B_Spider::RegisterItem() {
  left = scene->Helper("SpiderLeftHelper")->Position();
  right = scene->Helper("SpiderRightHelper")->Position();
  meshRendererGlimkin = Boy()->object->Child("Mesh/skel_3_01_glimkin_head")->Find<Renderer>();
  // Stays hidden until BloodStainEvent or a restore shows it.
  Hide("krew_plama");
  onSceneStart.Add(this, &npc_4_04B_Spider::OnSceneStart);
}

void npc_4_04B_Spider::OnSceneStart() {
  // On the first visit only; after a load OnDeserialized picks the state, so that a dead spider
  // does not walk again.
  if (scene->firstTime) ChangeState(State::IdleWalk);
}

Vec3 npc_4_04B_Spider::RandomTarget() const {
  float x = Random::Range(left.x, right.x);
  const float fallPoint = scene->Helper("SpiderFallPointHelper")->Position().x;
  // With the fall point at 3, each draw between 0.9 and 5.1 becomes 3, so the spider stops on that
  // spot more often than on any other.
  if (std::abs(x - fallPoint) < kSnapToFallPoint) x = fallPoint;
  const Vec3 here = object->Position();
  return {x, here.y, here.z};
}

// Shrinks the body evenly by 0.4 over 7 units: -7 gives 1.3, 0 gives 0.9 and 7 gives 0.5.
float npc_4_04B_Spider::SpiderScallingMethod(float x) { return (x + 7) * -0.4f / 7 + 1.3f; }

void npc_4_04B_Spider::UseSpiderScale() { AGlimkin::MoveWalk.currentScallingMethod = &SpiderScallingMethod; }

// Sets the place from the start, the target and the share of walkTime gone by, not from the last
// step, so the spider ends on its target whatever the frame rate.
void npc_4_04B_Spider::AdvanceWalk() {
  Globals::IncrementProgress(walkProgress, walkTime);
  position = startPosition + (targetPosition - startPosition) * walkProgress;
  object->SetPosition(position);
}

// Compares with `position`, not with the object, so `position` must be up to date. The sign kept
// in scale.x is also what the walk reads to tell front from back.
void npc_4_04B_Spider::Face(float towardsX) {
  scale.x = towardsX > position.x ? 1.f : -1.f;
  object->SetLocalScale(scale);
}

bool npc_4_04B_Spider::HeadIsOut() const { return !Boy()->dead && meshRendererGlimkin->IsEnabled(); }

Sequence npc_4_04B_Spider::IdleWalk_Enter() {
  co_await NextFrame();
  float timeBlink = 0, timeMouth = 0, timeStand = 0;
  animations->Loop("idle");
  walkProgress = 0;
  targetPosition = RandomTarget();
  position = object->Position();
  while (true) {
    const float dt = Time::Delta();
    if ((timeBlink -= dt) < 0) {
      timeBlink = Random::Range(3, 7);
      animations->Once("idle_blink", 1);
    }
    if ((timeMouth -= dt) < 0) {
      timeMouth = Random::Range(3, 7);
      animations->Once("idle_mouth", 2);
    }
    // It waits for as long as he stands still.
    if (!Boy()->MoveSystem()->moving) timeStand -= dt;
    // Once the wait has run out it stays below zero until the walk ends, so his stopping holds up
    // only the standing spider, not one on its way.
    if (timeStand < 0) {
      // Zero progress means that no walk is under way, so a new one is set up here; the reset at
      // the walk's end leads back to this.
      if (walkProgress == 0) {
        startPosition = position;
        for (int draw = 0; draw < kDraws; ++draw) {
          targetPosition = RandomTarget();
          walkTime = Globals::Vector3DistanceXY(targetPosition, startPosition) * kWalkPace;
          // Snapping can draw the very spot where the spider stands, a walk of no length, so short
          // walks are drawn again.
          if (walkTime > kShortestWalk) break;
        }
        animations->SetStartPose();
        animations->SetTimeScale(0.75f);
        animations->Loop("walk");
        Face(targetPosition.x);
      }
      AdvanceWalk();
      if (walkProgress >= 1) {
        walkProgress = 0;
        timeStand = Random::Range(2, 4);
        animations->SetStartPose();
        animations->SetTimeScale(0.5f);
        animations->Loop("idle");
      }
    }

    const Vec3 head = Boy()->object->Position();
    const Vec3 here = object->Position();
    // Positive when the head is to the left of the spider.
    const float dx = here.x - head.x;
    const float dy = std::abs(head.y - here.y);
    // The gaps for falling and for eating do not overlap, so one frame cannot meet both tests. A
    // head 3 units above and 1.5 to the side kills; at 2.5 to the side it does not.
    if (HeadIsOut() && dy > kFallFrom && dy < kFallTo && std::abs(dx) < kUnderIt) {
      ChangeState(State::Death);
      co_return;
    }
    // In front there is no limit to the distance. Facing right, a head 2 units behind gives dx = 2
    // and is still noticed; at 3 units behind it is safe.
    const bool inFront = (scale.x > 0 && dx < kSafeBehind) || (scale.x < 0 && dx > -kSafeBehind) || std::abs(dx) < 1;
    if (HeadIsOut() && dy < kFallFrom && inFront) {
      ChangeState(State::EatGlimkin);
      co_return;
    }
    if (!IsIn(State::IdleWalk)) co_return;
    co_await NextFrame();
  }
}

// It hisses, runs at the head, snatches it with its tongue and devours it.
Sequence npc_4_04B_Spider::EatGlimkin_Enter() {
  // Kept in an optional so that the lock can be let go before the change of state, not only when
  // the coroutine ends.
  std::optional<InputLock> lock;
  Boy()->StopMove();
  Boy()->ShownAnimations()->Loop("fear_of_spider");
  lock.emplace();

  startPosition = position;
  position = object->Position();
  const float headX = Boy()->object->Position().x;
  Face(headX);
  // Stops 2.8 units short of the head: facing right with the head at 4, it runs to 1.2. Height and
  // depth stay those of the last walk's target, which are the spider's own.
  targetPosition.x = scale.x > 0 ? headX - kSafeBehind : headX + kSafeBehind;
  walkTime = Globals::Vector3DistanceXY(targetPosition, startPosition) * kRunPace;
  walkProgress = 0;

  animations->SetStartPose();
  co_await animations->Play("hiss");
  animations->SetStartPose();
  animations->SetTimeScale(0.75f);
  animations->Loop("run");
  while (walkProgress < 1) {
    AdvanceWalk();
    co_await NextFrame();
  }

  // With this renderer off HeadIsOut is false, so the spider that walks again below neither eats
  // the head twice nor dies under it.
  meshRendererGlimkin->SetEnabled(false);
  const Ref<npc_4_04B_Devirez> devirez = scene->Npc<npc_4_04B_Devirez>("Devirez");
  if (devirez->IsIn(npc_4_04B_Devirez::State::Live)) devirez->ChangeState(npc_4_04B_Devirez::State::Fear);
  Boy()->UpdateHeadHelper(helpers["HeadHelper"]);
  animations->SetStartPose();
  animations->SetTimeScale(0.5f);
  animations->Once("kill_glimkin");
  animations->Loop("kill_glimkin_tongue_mix", 1);
  co_await Seconds(animations->DurationToAnimationEnd());

  animations->StopAnimations(1);
  // Not awaited: the game over runs while the spider goes on devouring.
  RunLocked(Boy()->StartGameOverSequenceCoroutine());
  animations->SetStartPose();
  animations->Loop("devour");
  // Eight rounds of the loop.
  co_await Seconds(8 * animations->DurationToAnimationEnd());
  animations->SetStartPose();
  animations->Loop("idle");
  co_await Seconds(0.6f);
  animations->SetStartPose();
  co_await animations->Play("swallow");
  animations->SetStartPose();
  co_await NextFrame();
  lock.reset();
  ChangeState(State::IdleWalk);
}

// The head has dropped onto it: it dies, and once the head has come down beside it, the head crawls into its body.
Sequence npc_4_04B_Spider::Death_Enter() {
  // A restore enters this state with the flag already set; RestoreSequenceCoroutine then does the
  // work instead.
  if (killedByGlimkin) co_return;
  std::optional<InputLock> lock;
  lock.emplace();
  // The state begins while the head may still be up to 5 units away, so this waits for the fall to
  // end before the bodies are swapped.
  while (!(HeadIsOut() && std::abs(Boy()->object->Position().y - object->Position().y) < kLanded)) {
    co_await NextFrame();
  }

  Disable();
  Hide("skel_4_04B_spider_eyes");
  Hide("skel_4_04B_spider");
  ChangeGlimkinToSpider();
  // Asked for only after the change; before it, Boy() was still the rolling head.
  const Ref<Glimkin> avatar = Boy();
  avatar->animations->SetStartPose();
  co_await avatar->animations->Play("spider_get_inside");

  avatar->animations->Loop("idle");
  avatar->MoveSystem()->ChangeMovingMode("walk", "idle", avatar->MoveSystem()->defaultSpeed);
  // Its start step has reset the walking component's scale rule meanwhile.
  npc_4_04B_Spider::UseSpiderScale();
  avatar->dreamHints->SetBodyToStandardGlimkin({.resetRotation = false});
  // Set before the save, which stores it. A save without it would bring back a living spider.
  killedByGlimkin = true;
  ForgetHint(kHint);
  Globals::SaveGame("SpiderKilledByGlimkin");
  co_await NextFrame();
  lock.reset();
}

// Who is the protagonist, and what he has, passes from the head to the spider's body.
void npc_4_04B_Spider::TakeOverTheHead(bool moveAvatar) {
  // Fetched first, because after TakeOverFrom the old protagonist can no longer be had from Boy(),
  // and it still has to give its light and be switched off.
  const Ref<Glimkin> head = Boy();
  spiderGlimkin->object->SetActive(true);
  spiderGlimkin->TakeOverFrom(head);
  if (moveAvatar) spiderGlimkin->lightManager->SetVLight(head->lightManager->vLight, head->lightManager->vShadow);
  AGlimkin::MoveWalk.scallingOffsetY = kScallingOffsetY;
  spiderGlimkin->UpdateHeadHelper();
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
  head->object->SetActive(false);
  if (moveAvatar) spiderGlimkin->object->SetPosition(object->Position());
  npc_4_04B_Spider::UseSpiderScale();
}

void npc_4_04B_Spider::ChangeGlimkinToSpider() {
  TakeOverTheHead(true);
  const Ref<scene_4_04B_Skullberry> level = Level();
  // Done only when the spider dies; the restore leaves the ground's state alone.
  level->Item<item_4_04B_Ground>("Ground")->ChangeState(item_4_04B_Ground::State::OnTheGround);
  HandTheLevelOver();
  // Added before Death_Enter plays the crawl into the body, so that the event finds its callback.
  // The restore plays no crawl and shows the stain directly.
  spiderGlimkin->animations->AddEventCallback("blood_stain", this, &npc_4_04B_Spider::BloodStainEvent);
}

// Called both at the change and on a restore, so whatever the level must switch for the new body
// belongs here.
void npc_4_04B_Spider::HandTheLevelOver() const {
  const Ref<scene_4_04B_Skullberry> level = Level();
  level->Item("Faucet")->glimkinToInteract = spiderGlimkin;
  level->Npc("Skullberry")->glimkinToInteract = spiderGlimkin;
  level->rollColliders->SetActive(false);
  level->jumpColliders->SetActive(true);
  level->cameraFollowingY->bottomMargin = kCameraTop;
  level->cameraFollowingX->rightMargin = kCameraRight;
}

void npc_4_04B_Spider::BloodStainEvent() { Show("krew_plama"); }

void npc_4_04B_Spider::OnDeserialized() {
  if (!killedByGlimkin) {
    ChangeState(State::IdleWalk);
    return;
  }
  // Copied here because TakeOverTheHead(false) leaves the light out, and while Boy() has not yet
  // been handed over by the restore below.
  spiderGlimkin->lightManager->SetVLight(Boy()->lightManager->vLight, Boy()->lightManager->vShadow);
  ChangeState(State::Death);
  RunRestoring(this, RestoreSequenceCoroutine());
}

// Reaches the end of Death_Enter without the wait, the crawl or another save.
Sequence npc_4_04B_Spider::RestoreSequenceCoroutine() {
  Disable();
  Hide("skel_4_04B_spider_eyes");
  Hide("skel_4_04B_spider");
  TakeOverTheHead(false);
  HandTheLevelOver();

  SpeedUpAnimation();
  const Ref<Glimkin> avatar = Boy();
  avatar->animations->SetStartPose();
  Show("krew_plama");
  avatar->MoveSystem()->ChangeMovingMode("walk", "idle", avatar->MoveSystem()->defaultSpeed);
  avatar->MoveSystem()->SetMoveSound("Spider_body_walk_ground");
  co_await NextFrame();

  SlowDownAnimation();
  // Needed again although TakeOverTheHead has installed it: the change of moving mode in between
  // puts the core's rule back.
  npc_4_04B_Spider::UseSpiderScale();
  avatar->dreamHints->SetBodyToStandardGlimkin({.resetRotation = false});
  avatar->animations->Loop("idle");
}

DESCRIBE(npc_4_04B_Spider, AItem) {
  // The walk's target and progress are not stored; IdleWalk_Enter sets them anew.
  STORED(killedByGlimkin);
  STATES(IdleWalk, EatGlimkin, Death);
}

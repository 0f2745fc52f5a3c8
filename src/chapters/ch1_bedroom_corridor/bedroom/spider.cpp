/*
 * Carries the spider from its first appearance to the opened door. Reaching for the door calls
 * SpiderReaction, which brings a hidden spider down or, once it has burst, plays the way out.
 * While hungry it scares the boy away when he comes close, and it takes bugs through Feed. Each
 * throw plays its own animation and then shares one devouring sequence, whose third run ends in
 * Burst. State, count and eaten flags are stored, and OnDeserialized rebuilds the matching pose
 * from the state.
 */
#include "chapters/ch1_bedroom_corridor/bedroom/spider.h"

#include "chapters/ch1_bedroom_corridor/bedroom/scenes.h"
#include "chapters/chapter.h"

namespace {

constexpr char kBubble[] = "spider_3_bugs";
constexpr char kShadow[] = "ShadowCollider";
// Also the number of pictures in the bubble.
constexpr int kBugs = 3;
constexpr int kBites = 5;
constexpr int kBlinkTrack = 2;
constexpr float kFrightDistance = 4.5f;
constexpr float kCrawlSeconds = 3.2f;
constexpr float kEatenOpacity = 0.4f;

}  // namespace

class item_1_01_Door : public AItem {
 public:
  // Counts reaches over the whole game, so that the reaching animation and its hint belong to the
  // first one alone.
  int reachCount = 0;

  void AwakeItem() override { doorObstacle = ObstacleNamed("door_obstacle"); }
  void RegisterItem() override { onTarget.Add(this, Locked(&item_1_01_Door::ReachDoorSequenceCoroutine)); }

  Sequence GoThroughDoorSequenceCoroutine() {
    const Vec2 outside = Vec2(Boy()->object->Position()) - Vec2(25, 0);
    // Has to go before he sets off, since his way leads through it.
    doorObstacle->SetEnabled(false);
    co_await NextFrame();
    Boy()->MoveSystem()->StartMove(outside);
    HeadLight()->StartScale(14, 8);
    co_await Seconds(3);
  }

 private:
  Sequence ReachDoorSequenceCoroutine() {
    // Each reach switches the door off, and Burst switches it on again. So the first reach brings
    // the spider down, and the next can come only after it has burst.
    Disable();
    if (++reachCount == 1) {
      Boy()->animations->Once("door_reach");
      co_await Seconds(0.8f);
      ForgetHint("image_1_01_hint01_go_door");
    }
    scene->Npc<npc_1_01_Spider>()->SpiderReaction();
    co_await NextFrame();
  }

  Ref<PathObstacle> doorObstacle;
};
DESCRIBE(item_1_01_Door, AItem) { STORED(reachCount); }

void npc_1_01_Spider::RegisterItem() {
  // The eyes play the spider's own animations, and so pass its events too; the spider answers them.
  World::Get("skel_1_01_spider_eyes")->Get<AnimationsFramework>()->AddEventCallback("eyeball_hide", this, [] {});
  Run(Blink());
  // The bugs live in three different scenes. They are looked up once here, for choosing where he
  // stands and for the throws.
  beetle = Subroom<scene_1_01A_Drawer>()->Npc("Beetle");
  fly = scene->Npc("Fly");
  scolopendra = Subroom<scene_1_01B_UnderBed>()->Item("Scolopendra");
  onLogic.Add(this, &npc_1_01_Spider::OnLogic);
}

// Where he stands depends on what he holds: bugs are thrown from their own spot, and the broom has
// another.
Ref<Object> npc_1_01_Spider::GetStandHelper() {
  const Ref<AItem> pinned = CursorManager::PinnedOwner();
  if (!pinned) return helpers["StandHelper"];
  if (pinned == beetle || pinned == fly || pinned == scolopendra) return helpers["StandHelper_Throw"];
  return helpers[pinned->object->name == "Broom" ? "StandHelper_Broom" : "StandHelper"];
}

Vec2 npc_1_01_Spider::RunAwayPlace() const { return scene->Helper("RunAwayHelper")->Position(); }

void npc_1_01_Spider::OnLogic() {
  // The lock check keeps the fright from breaking into another sequence, such as a throw.
  if (state == State::Hungry && !fear && !IsInputLocked() && Distance(Boy()->object, object) < kFrightDistance)
    RunLocked(FearSequenceCoroutine());
}

Sequence npc_1_01_Spider::Blink() {
  for (;;) {
    // The blink is laid over the idle pose on its own track, so it waits until that pose plays.
    co_await Until([this] { return animations->IsPlaying("idle"); });
    animations->Once("idle_blink", kBlinkTrack);
    co_await RandomSeconds(3, 10);
  }
}

// A hungry spider does not react: neither test fits.
void npc_1_01_Spider::SpiderReaction() {
  if (state == State::Hidden) RunLocked(SpiderRunDownSequenceCoroutine());
  if (state == State::Exploded) RunLocked(OpenTheDoorSequenceCoroutine());
}

Sequence npc_1_01_Spider::SpiderRunDownSequenceCoroutine() {
  animations->Once("run_down");
  animations->Once("run_down_with_movement", 1);
  co_await Seconds(0.4f);

  animations->OnceFromStartPose("hiss_big");
  Boy()->animations->LoopFromStartPose("fear_crawl");
  Boy()->object->Get<MoveTo>()->StartMove(RunAwayPlace(), kCrawlSeconds);
  co_await Seconds(kCrawlSeconds);

  BoyRests();
  ShowSpiderBubble();
  Enable();
  // Set only after he has crawled away, so that OnLogic does not scare him during this sequence,
  // but before the save, which must hold the new state.
  state = State::Hungry;
  animations->LoopFromStartPose("idle");
  Globals::SaveGame();
  co_await NextFrame();
}

Sequence npc_1_01_Spider::FearSequenceCoroutine() {
  fear = true;
  // Held as a member, because the run away outlasts this coroutine; the callback below releases
  // it.
  fearLock_.emplace(std::source_location::current());
  Boy()->StopMove();
  // If the bubble was showing, it gets time to fade before the hiss.
  if (Globals::bubblesManager->StopBubble(kBubble)) co_await Seconds(0.7f);

  const Ref<AnimationsFramework> boy = Boy()->animations;
  animations->Once("hiss");
  boy->Loop("fear");
  HeadLight()->StartFear(1.3f, 1.6f, boy->DurationToAnimationEnd() - 0.6f, 6);
  co_await boy->ToEnd();

  boy->SetStartPose();
  // The callback ignores whether he arrived. Fear and lock end either way, or input would stay
  // blocked.
  Boy()->StartMoveSystem(RunAwayPlace(), {.arrivedCallback = [this](bool /*arrived*/) {
                           Boy()->Face(Glimkin::kLeft);
                           ShowSpiderBubble();
                           fear = false;
                           fearLock_.reset();
                         }});
}

// Shows three pictures in a bubble that hands over one, so both fades are replaced by its own.
void npc_1_01_Spider::ShowSpiderBubble() {
  const auto fadeIn = [this](Ref<Object> hint, const auto& /*picture*/, float time) { FadeInBugs(hint, time); };
  const auto fadeOut = [this](Ref<Object> /*hint*/, float time) {
    // A bubble that is stopped while it opens has none yet.
    for (const Ref<Object>& bug : hints) {
      if (bug) BubbleManager::CommonActionHintFadeOut(bug, time);
    }
  };
  Globals::bubblesManager->StartBubble(kBubble, object, BubbleType::Thought, 3, {.fadeIn = fadeIn, .fadeOut = fadeOut});
}

void npc_1_01_Spider::FadeInBugs(Ref<Object> hint, float time) {
  const std::array<std::pair<const char*, bool>, kBugs> bugs{{
      {"image_1_01_thought_bubble_spider_beetle", beetleEaten},
      {"image_1_01_thought_bubble_spider_centipede", scolopendraEaten},
      {"image_1_01_thought_bubble_spider_fly", flyEaten},
  }};
  hint->SetLocalScale(Vec2(1));
  for (std::size_t slot = 0; slot < hints.size(); ++slot) {
    const auto& [picture, eaten] = bugs[slot];
    // The first slot uses the bubble's own picture object; the other two are clones of it.
    hints[slot] = slot == 0 ? hint : World::Clone(hint, {.parent = hint->Parent(), .position = hint->Position()});
    // Eaten bugs stay in the bubble but are faded, so it shows which are still wanted.
    hints[slot]->Get<FadeObject>()->alphaMax = eaten ? kEatenOpacity : 1;
    BubbleManager::CommonActionHintFadeIn(hints[slot], Globals::bubblesManager->GetSprite(BubbleType::Thought, picture),
                                          time);
  }
}

bool npc_1_01_Spider::Feed(Ref<AItem> target, Sequence (npc_1_01_Spider::*throwBug)()) {
  const Ref<npc_1_01_Spider> spider = target.As<npc_1_01_Spider>();
  // Any other target gives null here, and the caller reports the use as not handled.
  if (!spider) return false;
  spider->RunLocked(std::invoke(throwBug, *spider));
  return true;
}

// The name is taken by value, so it lives on in the coroutine however the caller passed it.
Sequence npc_1_01_Spider::ThrowBug(std::string animation, Ref<AItem> bug, bool* eaten) {
  Boy()->animations->Once(animation);
  bug->RemoveFromInventory();
  // Waits for the end of the throw started above. The eaten flag is set without waiting for it,
  // well before the save at its end.
  RunLocked(ThrowCommonSequenceCoroutine());
  *eaten = true;
  co_await NextFrame();
}

Sequence npc_1_01_Spider::ThrowCommonSequenceCoroutine() {
  co_await Boy()->animations->ToEnd();
  BoyRests();
  for (int bite = 0; bite < kBites; ++bite) {
    co_await animations->Play("devour");
    animations->SetStartPose();
  }
  co_await Seconds(0.7f);
  co_await animations->Play("swallow");

  // Counted after the swallowing: the first two bugs lead back to idle, and the third makes it 3
  // and bursts it.
  if (++eatCount == kBugs) {
    co_await Burst();
  } else {
    animations->LoopFromStartPose("idle");
  }
  Globals::SaveGame();
  co_await NextFrame();
}

Sequence npc_1_01_Spider::Burst() {
  co_await Seconds(0.9f);
  animations->Once("explode");
  Boy()->animations->Once("watch_burst");
  const float length = animations->DurationToAnimationEnd();
  // The shadow goes at four fifths of the explosion: for 2 seconds that is after 1.6, with 0.4
  // left to wait.
  co_await Seconds(0.8f * length);
  object->Child(kShadow)->SetActive(false);
  co_await Seconds(0.2f * length);

  state = State::Exploded;
  Disable();
  // Undoes the disabling from his first reach; with the state now Exploded, the next one opens the
  // door.
  scene->Item("Door")->Enable();
  co_await BoyActs("laugh");
}

// The bunny's own events take over where this ends.
Sequence npc_1_01_Spider::OpenTheDoorSequenceCoroutine() {
  const Ref<AnimationsFramework> boy = Boy()->animations;
  const Ref<item_1_01_Door> door = scene->Item<item_1_01_Door>();
  World::Get("image_1_01_door_mask")->SetZ(-4.9f);
  co_await boy->Play("door_reach");
  animations->Once("door_open");
  door->animations->Once("door_open");
  co_await boy->Play("door_reach_reverse");
  boy->SetStartPose();
  co_await animations->ToEnd();

  // Not awaited: his walk, the fading light and the camera move overlap from here on.
  RunLocked(door->GoThroughDoorSequenceCoroutine());
  HeadLight()->StartFade(0, 5, Ease::easeInOutSine, 2.5f);
  co_await Seconds(2);
  // Following him would work against the camera move started next.
  scene->cameraFollowingX->DisableFollowing();
  RunLocked(scene->cameraMovement->MoveToSequenceCoroutine({1.4f, 0}, Ease::easeInOutSine, 5,
                                                           {.startAudioListenerFollowing = true}));
  co_await Seconds(2);

  const Ref<AItem> bunny = scene->Npc("Bunny");
  bunny->object->SetZ(-5);
  co_await bunny->animations->Play("evil_transform");
  bunny->animations->Loop("evil_transform_loop");
  co_await NextFrame();
}

void npc_1_01_Spider::OnDeserialized() {
  // Each case has to leave the spider as its sequence did, including whether it can be used as a
  // target.
  switch (state) {
    case State::Hidden:
      animations->Once("hidden_on_ceiling");
      Disable();
      break;
    case State::Hungry:
      World::Get("skel_1_01_spider_eyes")->Get<AnimationFollower>()->RegisterFollower();
      // Needs a coroutine, since the idle pose can only start once the run down has reached its
      // end.
      RunRestoring(this, RestoreHungry());
      break;
    case State::Exploded:
      SkipToEndOf("explode");
      object->Child(kShadow)->SetActive(false);
      Disable();
      break;
  }
}

Sequence npc_1_01_Spider::RestoreHungry() {
  SkipToEndOf("run_down");
  co_await animations->ToEnd();
  animations->LoopFromStartPose("idle");
  Enable();
}

// Fear is not stored, so a restored spider starts without it.
DESCRIBE(npc_1_01_Spider, AItem) {
  STORED(state);
  STORED(eatCount);
  STORED(beetleEaten);
  STORED(flyEaten);
  STORED(scolopendraEaten);
}

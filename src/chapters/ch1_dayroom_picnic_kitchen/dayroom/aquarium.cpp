/*
 * Lets the boy pick up the aquarium, lug it about and empty it over his grandfather, then directs
 * the scare that follows. Taking it switches him to a loaded walk, and the name of that walk is
 * what tells other items that his hands are full. The event "grandpa_wake" from his animation
 * starts the long sequence, which swaps things behind two fades: first the monster appears and he
 * crawls away, then it is gone and the ceiling falls.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/aquarium.h"

#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/ceiling.h"
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/chandelier.h"
#include "chapters/ch1_dayroom_picnic_kitchen/dayroom/grandpa.h"

// Makes the method known by name, because the second fade of the wake-up sequence passes it as a
// string.
DESCRIBE(item_1_03_Aquarium, AItem) { MESSAGE(GreenScreen); }

namespace {

constexpr char kLoadedWalk[] = "walk_quarium";
constexpr float kLoadedSpeed = 0.8f;
constexpr float kCutTime = 0.2f;
constexpr float kCrawlTime = 1.4f;

}  // namespace

// There is no separate flag: ResetMovingMode, or a change to another walk, also ends the holding.
bool IsHoldingAquarium() { return Boy()->MoveSystem()->currentMovingAnimationName == kLoadedWalk; }

// The string is taken by value because the coroutine suspends before it uses it, and a reference
// to a caller's temporary could be dead by then.
Sequence RefuseWithFullHands(std::string nextAnimation) {
  co_await NextFrame();
  Boy()->BetterNot(nullptr, "better_not_aquarium", std::move(nextAnimation));
}

void item_1_03_Aquarium::AwakeItem() { aquariumObstacle = ObstacleNamed("aquarium_obstacle"); }

void item_1_03_Aquarium::RegisterItem() {
  OnBoyEvent("aquarium_remove", this, [this] { HideAndDisable(); });
  OnBoyEvent("aquarium_add_inventory", this, [this] { AddToInventory(); });
  OnBoyEvent("grandpa_wake", this, Locked(&item_1_03_Aquarium::WakeUpGrandpaSequenceCoroutine));
  grandpa = scene->Npc<npc_1_03_Grandpa>();

  animations->LoopFromStartPose("idle_loop");
  animations->Loop("idle_seaweed", 1);
  // The obstacle stays off until ShowAquariumOnTheGround sets the aquarium down in his way.
  aquariumObstacle->SetEnabled(false);
  // A new random pace at every logic step makes the water and the weed move unevenly.
  onLogic.Add(this, [this] { animations->SetTimeScale(Random::Value()); });
  onSceneStart.Add(this, [this] { grandpa->ShowMeatface(false); });
}

bool item_1_03_Aquarium::OnUse(Ref<AItem> target) {
  // His usual refusal ends empty-handed, so it will not do for anything here.
  if (target != grandpa) return Boy()->BetterNot(target, "better_not_aquarium", "idle_aquarium");
  RunLocked(UseAquariumOnGrandpaSequenceCoroutine());
  return true;
}

Sequence item_1_03_Aquarium::TargetSequenceCoroutine() {
  const Ref<AnimationsFramework> boy = Boy()->animations;
  co_await boy->Play("aquarium_take");
  boy->OnceFromStartPose("idle_aquarium");
  // Walk and idle are replaced together, so the aquarium stays in his arms whether he moves or
  // stands.
  Boy()->MoveSystem()->ChangeMovingMode(kLoadedWalk, "idle_aquarium", kLoadedSpeed);
  Hints()->SetBodyToGameObject(Boy()->object, boy,
                               {.start = "dream_aquarium_start",
                                .loop = "dream_aquarium_loop",
                                .reverse = "dream_aquarium_reverse",
                                .startPose = DreamActing::kKeepPose});
  ForgetHint("image_1_03_hint01_take_aquarium");
}

Sequence item_1_03_Aquarium::UseAquariumOnGrandpaSequenceCoroutine() {
  co_await BoyPlays("aquarium_splash");
  ForgetHint("image_1_03_hint02_use_aquarium");
  Hints()->SetBodyToStandardGlimkin();
  RemoveFromInventory();
}

Sequence item_1_03_Aquarium::WakeUpGrandpaSequenceCoroutine() {
  grandpa->ChangeState(npc_1_03_Grandpa::State::Weird);
  co_await Seconds(7);

  // The fades take 0.2 seconds, so a wait of kCutTime + 2 leaves the screen covered for 2 seconds
  // before anything is swapped.
  scene->fadeInTime = scene->fadeOutTime = kCutTime;
  FadeManager::FadeOut(object, "", nullptr, scene);
  co_await Seconds(kCutTime + 2);
  co_await NextFrame();

  RaiseMeatface();
  co_await Seconds(0.4f);
  FadeManager::FadeOut(object, "GreenScreen");
  co_await Seconds(kCutTime + 1.2f);

  grandpa->ShowMeatface(false);
  // This is reached 0.4 + 0.2 + 1.2 = 1.8 seconds after the crawl began. The crawl takes 1.4, so
  // it no longer pulls him away from the new place.
  Boy()->object->SetPosition(scene->Helper("CrawlAwayStandHelper")->Position());
  FadeManager::FadeIn();
  co_await Seconds(1);

  scene->Item("Ceilling")->ChangeState(item_1_03_Ceilling::State::CeillingBroken);
  co_await Boy()->animations->PlayFromStartPose("fear");
}

void item_1_03_Aquarium::RaiseMeatface() {
  // Goes before the crawl loop below, since it resets his moving mode and puts him to rest.
  ShowAquariumOnTheGround();
  grandpa->ChangeState(npc_1_03_Grandpa::State::Disappear);
  grandpa->ShowMeatface(true);
  grandpa->Meatface()->Loop("moustache_loop_mix", 1);
  grandpa->Meatface()->Once("scale", 2);
  FadeManager::FadeIn();
  Globals::SetCameraRed();

  Boy()->animations->LoopFromStartPose("fear_crawl");
  Boy()->object->Get<MoveTo>()->StartMove(scene->Helper("CrawlAwayHelper")->Position(), kCrawlTime);
  Shake(0.05f, kCrawlTime);
  // Grandfather's change takes a frame, so the BrokenABit that he asks for comes after this one and stays.
  scene->Item("Chandelier")->ChangeState(item_1_03_Chandelier::State::IdleShake);
}

void item_1_03_Aquarium::ShowAquariumOnTheGround() {
  Show();
  const Vec2 place = scene->Helper("PutBackAquariumHelper")->Position();
  // A depth 0.1 less than his own keeps the two out of one plane: with him at 3 the aquarium
  // stands at 2.9.
  object->SetPosition(Vec3(place, Boy()->object->Position().z - 0.1f));
  object->SetLocalScale(Boy()->object->LocalScale());
  animations->Loop("idle_after_splash");
  aquariumObstacle->SetEnabled(true);
  Boy()->MoveSystem()->ResetMovingMode();
  BoyRests();
}

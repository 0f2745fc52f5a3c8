/*
 * Carries out the attacks of a hand, and what the knight's blows do to it. The attack states start
 * an animation, and events named in it drive the rest: the catch, the throw, the torn-off head,
 * the end of the game. Kill and Throw keep their input locks in members, because the attack goes
 * on after the enter coroutine has finished. The body's headless run and the cut-off piece of the
 * hand are here too.
 */
#include "chapters/ch1_bedroom_corridor/corridor/chandelier_manager.h"
#include "chapters/ch1_bedroom_corridor/corridor/clammy_hand.h"
#include "chapters/ch1_bedroom_corridor/corridor/corridor.h"

// What his body does once its head is torn off: it runs to and fro until the level restarts.
class mono_1_02_NoHeadRun : public Component {
 public:
  void StartNoHeadRunning() {
    TakeHeadlessGait();
    RunOn();
  }

 private:
  void RunOn() {
    const float x = Random::Range(Corridor()->Helper("BodyRunningBarrierLeft")->Position().x,
                                  Corridor()->Helper("BodyRunningBarrierRight")->Position().x);
    // Each arrival picks the next random goal, so the run has no end of its own; a walk that is
    // broken off ends it. The start event is off so that the chandelier manager does not stop a
    // body without its head.
    Boy()->MoveSystem()->StartMove({x, object->Position().y}, nullptr,
                                   {.eventOnStartMove = false, .arrivedCallback = [this](bool arrived) {
                                      if (arrived) RunOn();
                                    }});
  }
};
REGISTER(mono_1_02_NoHeadRun, Component);

// The piece that the knight cuts off.
class item_1_02_Metacarpus : public AItem {
 public:
  enum class State { Hidden, Spawned };

  void AwakeItem() override { obstacle = ObstacleNamed("Metacarpus_Obstacle"); }
  void RegisterItem() override {
    onTarget.Add(this, [this] { RunLocked(TargetSequencecoroutine()); });
    ChangeState(State::Hidden);
  }

  void Hidden_Enter() {
    HideAndDisable();
    obstacle->SetEnabled(false);
  }
  Sequence Spawned_Enter() {
    ShowAndEnable();
    co_await animations->Play("death");
    animations->Loop("death_loop");
    // Blocks the path once the piece has come to lie, not while it still falls.
    obstacle->SetEnabled(true);
  }

 private:
  static Sequence TargetSequencecoroutine() { co_await BoyActs("yuck"); }

  Ref<PathObstacle> obstacle;
};
DESCRIBE(item_1_02_Metacarpus, AItem) { STATES(Hidden, Spawned); }

namespace {

constexpr float kDyingTime = 6;
constexpr Vec2 kDyingSlide{-7, 0};

Wait UntilHeadHasLanded() {
  return While([] { return item_1_02_Chandelier_A::jumpInProgress; });
}

constexpr char kHeldLook[] = "Light60Points";
constexpr char kFlyingLook[] = "Light60Points_GK_Throwing1_02";

}  // namespace

void npc_1_02_ClammyHand_A::HearAttackEvents() {
  animations->AddEventCallback("catch_glimkin", this, Locked(&npc_1_02_ClammyHand_A::CatchGlimkinCoroutine));
  animations->AddEventCallback("release_glimkin", this, Locked(&npc_1_02_ClammyHand_A::ReleaseGlimkinCoroutine));
  // Just leaves a mark, which KnockHeadDown waits for and clears.
  animations->AddEventCallback("hit_glimkin", this, [this] { waitForHitEvent = true; });
  animations->AddEventCallback("spawn_metacarpus", this, [this] {
    scene->Item("Metacarpus")->ChangeState(item_1_02_Metacarpus::State::Spawned);
  });
  // The hand that knocks the head down gets no remove_head or kill event, so its animations cannot
  // end the game.
  if (attackType == AttackType::TryKillButEscape) return;
  animations->AddEventCallback("remove_head", this, &npc_1_02_ClammyHand_A::NoHeadRun);
  animations->AddEventCallback("kill", this, [] { Boy()->StartGameOver(); });
}

Sequence npc_1_02_ClammyHand_A::Kill_Enter() {
  // Set before the wait, so that no other hand begins an attack while the head is still in flight.
  glimkinDeathInProgress = true;
  co_await UntilHeadHasLanded();
  killLock_.emplace(std::source_location::current());
  Boy()->StopMove();
  Run(ResetRotatorsSequenceCoroutine());
  co_await animations->Play("kill_start");
  animations->Loop("kill_loop");
}

void npc_1_02_ClammyHand_A::NoHeadRun() {
  // Comes before the head is parted from the body, so that a chandelier does not go on showing a
  // head that the hand now has.
  chandelierManager->HideHeadFromChandelierBeforeKill();
  PartHeadFromBody(helpers["KillHeadHelper"]);
  Boy()->object->Get<mono_1_02_NoHeadRun>()->StartNoHeadRunning();
}

Sequence npc_1_02_ClammyHand_A::Throw_Enter() {
  thrownLock_.emplace(std::source_location::current());
  throwInProgress = true;
  Boy()->StopMove();
  Boy()->animations->Once("fear");
  co_await Seconds(0.3f);
  Boy()->StopMove();
  // The coroutine ends here while the state stays Throw. The catch and release events carry on,
  // and ReleaseGlimkinCoroutine frees the lock and throwInProgress.
  animations->Once(Boy()->object->Position().x > object->Position().x ? "reach" : "reach_back");
}

Sequence npc_1_02_ClammyHand_A::CatchGlimkinCoroutine() {
  thrownLook_ = HeadLight()->Wear(kHeldLook);
  // The helper now sits in the hand, so whatever follows his head moves with the throw.
  Boy()->UpdateHeadHelper(helpers["GlimkinThrowHelper"]);
  co_await HoldAndThrow();
  scene->Npc("ClammyHand2")->ChangeState(State::Idle);
}

Sequence npc_1_02_ClammyHand_A::ReleaseGlimkinCoroutine() {
  thrownLook_ = HeadLight()->Wear(kFlyingLook);
  FadeFakeLightIn(0.2f);
  Boy()->UpdateHeadHelper();
  co_await FlyToRightDoor();

  thrownLook_ = HeadLight()->Wear(kHeldLook);
  co_await HitFloor();

  thrownLook_.GiveBack();
  FadeFakeLightOut(0.2f);
  co_await GetUp();

  Boy()->MoveSystem()->ResetMovingMode();
  thrownLock_.reset();
  // Cleared once he is up and can move again; until then no hand may start another attack.
  throwInProgress = false;
  ChangeState(State::Idle);
}

Sequence npc_1_02_ClammyHand_A::Escape_Enter() {
  if (!IsItemVisible()) co_return;
  co_await UntilHeadHasLanded();
  // The head may have jumped away while the landing was awaited. Then there is nothing to knock
  // down, and Aware judges the range anew.
  if (scene->Item<item_1_02_Chandelier_A>("Chandelier6")->glimkinTwisted) {
    RunLocked(KnockHeadDown());
  } else {
    ChangeState(State::Aware);
  }
}

Sequence npc_1_02_ClammyHand_A::SwingSequenceCoroutine() {
  co_await animations->Play("swing");
  animations->Loop("idle");
}

Sequence npc_1_02_ClammyHand_A::KnockHeadDown() {
  // Runs alongside, because the blow lands in the middle of the swing and the head must fall at
  // that moment.
  Run(SwingSequenceCoroutine());
  // The mark is cleared as it is read, so the next swing waits for a hit of its own.
  co_await Until([this] { return std::exchange(waitForHitEvent, false); });

  const auto chandelier = scene->Item<item_1_02_Chandelier_A>("Chandelier6");
  chandelier->LetHeadFall();
  // For one frame his own head helper is still down on his shoulders.
  HeadLight()->enabledVoxlit = false;
  ReturnHeadToBody();
  co_await NextFrame();
  HeadLight()->enabledVoxlit = true;
  co_await Boy()->animations->ToEnd();
  co_await GlimkinFearSequenceCoroutine();

  // From here on it undoes what hanging the head up had set: the gait, the body shown in hints and
  // the disabled chandelier.
  Boy()->MoveSystem()->ChangeMovingMode("walk");
  Hints()->SetBodyToStandardGlimkin();
  chandelier->Enable();
  ChangeState(State::Idle);
}

Sequence npc_1_02_ClammyHand_A::KillByShardSequenceCoroutine() {
  ChangeState(State::Agony);
  Shake(0.05f, 0.3f);
  co_await animations->Play("hurt");
  animations->Loop("hurt_loop");
  // From now on WantsToRise refuses and Hiding_Enter returns at once, so the hand does not come
  // back.
  killedByShard = true;

  const Ref<AnimationsFramework> knight = scene->Item("HeadlessKnight")->animations;
  // Three seconds into the six of the slide the knight laughs. The wait for his animation further
  // down lets him finish before the hand disappears.
  Run(After(kDyingTime / 2, [knight] { knight->Once("glimkin_laugh"); }));
  co_await Glide(object, Vec2(object->Position()) + kDyingSlide, kDyingTime, Ease::easeInOutSine);
  ForgetHint("image_1_02_hint08_kill_hand");
  co_await knight->ToEnd();
  HideAndDisable();
}

Sequence npc_1_02_ClammyHand_A::HittedSequenceCoroutine() {
  co_await animations->Play("hit");
  // The blow leaves the state alone, so the loop to return to is the one of the state the hand is
  // in by now.
  if (IsIn(State::Idle)) animations->Loop("idle");
  if (IsIn(State::Aware)) animations->Loop("aware_loop");
}

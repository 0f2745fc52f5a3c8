/*
 * Runs the vacuum puzzle from the panel's switch to the moment the head gets its body. The switch,
 * the transistor and the tape each set a flag; the vacuum's logic step reads all three, picks the
 * animations and sets `pipeSuction`. The wind component polls that flag each frame and, once the
 * head is near, runs one long locked sequence: lift, hover, blow, and on the left side the joining
 * with the body. From then on `Boy()` is the walking body, which is what ends both the wind's
 * polling and the body's idle twitching. A loaded game reaches the same end state without the
 * sequence.
 */
#include "chapters/ch5_attic_bunny/snotty_bunny/vacuum.h"

#include <cmath>

#include "chapters/ch5_attic_bunny/snotty_bunny/bunny.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/closeups.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/medkit.h"
#include "chapters/ch5_attic_bunny/snotty_bunny/snotty_bunny_level.h"

namespace {

constexpr char kHintUseTape[] = "image_5_02B_hint09_use_tape";
constexpr char kHintUseVacuum[] = "image_5_02B_hint10_use_vacuum";
constexpr char kWalkingBody[] = "GlimkinWalking_5_02";

Ref<SubGameScene> Panel() { return Subroom("Subroom_Vacuum"); }
Ref<AnimationsFramework> Hand() { return scene_5_02_Vacuum::glimkinAnimations; }

}  // namespace

// The vacuum cleaner

void item_5_02_Vacuum::RegisterItem() {
  // The hole lies in the same scene as the vacuum, while the switch and the transistor's socket
  // belong to the panel's subroom, so they are looked up there.
  vacuumPipeHole = scene->Item<item_5_02_VacuumPipeHole>("VacuumPipeHole");
  vacuumSwitch = Panel()->Item<item_5_02_VacuumSwitch>("VacuumSwitch");
  transistorPort = Panel()->Item<item_5_02_TransistorPort>("TransistorPort");
  holeAnimations = vacuumPipeHole->animations;
  // The wrapper of the item drives its one skeleton, "skel_5_02_vacuum_tube".
  pipeAnimations = animations;
  pipeAnimations->Once("idle");
  onTarget.Add(this, Locked(&item_5_02_Vacuum::EnterPanelSequenceCoroutine));
  onLogic.Add(this, &item_5_02_Vacuum::OnLogic);
}

Sequence item_5_02_Vacuum::EnterPanelSequenceCoroutine() {
  EnterSubroom("Subroom_Vacuum");
  co_await NextFrame();
}

// It runs with the transistor in and the switch on; the hose sucks once its split is taped as well.
void item_5_02_Vacuum::OnLogic() {
  const bool running = vacuumSwitch->turnOn && transistorPort->transistorIn;
  const bool holeFixed = vacuumPipeHole->holeFixed;
  animPipe = running && holeFixed ? "suction" : "idle";
  // The name joins two independent states: taped and running gives "tape_on", split and standing
  // still gives "hole_off".
  animHole = std::string(holeFixed ? "tape" : "hole") + (running ? "_on" : "_off");
  // A loop is started only when its name changes; restarting it on each logic step would hold it
  // at its first frames.
  if (holeAnimations->Playing() != animHole) {
    holeAnimations->SetStartPose();
    holeAnimations->Loop(animHole);
  }
  if (pipeAnimations->Playing() != animPipe) pipeAnimations->Loop(animPipe);
  // Only ever set here, never cleared, so the wind keeps working whatever the switch does later.
  if (running && holeFixed) pipeSuction = true;
}

DESCRIBE(item_5_02_Vacuum, AItem) {
  STORED(pipeSuction);
  FIELD(animHole);
  FIELD(animPipe);
}

// The split in the hose

void item_5_02_VacuumPipeHole::RegisterItem() {}

// The flag goes up only after the taping gesture, so the hose changes to its taped look when his
// hands are done, and before the save, so that the checkpoint is taken with the split closed.
Sequence item_5_02_VacuumPipeHole::FixSequenceCoroutine() {
  ForgetHint(kHintUseTape);
  co_await BoyPlays("tape_use");
  holeFixed = true;
  Disable();
  Globals::SaveGame("FixPipeHole");
  co_await NextFrame();
}

DESCRIBE(item_5_02_VacuumPipeHole, AItem) { STORED(holeFixed); }

// The switch

void item_5_02_VacuumSwitch::RegisterItem() {
  onClick.Add(this, Locked(&item_5_02_VacuumSwitch::SwitchUseSeqenceCoroutine));
}

// A click only plays the hand's gesture. `turnOn` changes in ButtonPressedEvent, in the middle of
// that gesture.
Sequence item_5_02_VacuumSwitch::SwitchUseSeqenceCoroutine() { co_await Hand()->PlayFromStartPose("button_use"); }

void item_5_02_VacuumSwitch::ButtonPressedEvent() { RunLocked(ButtonPressedSequenceCoroutine()); }

// Without the transistor it only clicks. With it the vacuum starts up, and the view goes back to the room for good.
Sequence item_5_02_VacuumSwitch::ButtonPressedSequenceCoroutine() {
  turnOn = !turnOn;
  animations->Once(turnOn ? "on" : "off");
  // Read once, before the waits, so that the starting sound and the return to the room below
  // follow the same answer.
  const bool transistorIn = Panel()->Item<item_5_02_TransistorPort>("TransistorPort")->transistorIn;
  const float clicking = animations->DurationToAnimationEnd();
  co_await NextFrame();
  if (transistorIn) PlaySound("Vacuum_start", object);
  co_await Seconds(clicking);
  co_await Hand()->ToEnd();
  if (!transistorIn) co_return;
  ReturnToMainRoom();
  const Ref<AItem> vacuum = MainRoom()->Item("Vacuum");
  vacuum->Disable();
  PlaySound("Vacuum_loop", vacuum->object);
}

void item_5_02_VacuumSwitch::OnDeserialized() { SkipToEndOf(turnOn ? "on" : "off"); }

DESCRIBE(item_5_02_VacuumSwitch, AItem) { STORED(turnOn); }

// The wind

void mono_5_02_VacuumWind::OnStart() {
  // At this point `Boy()` is still the head; the reference is kept because TakeTheBody needs it
  // after `Boy()` has changed.
  rollingGlimkin = Boy();
  walkingGlimkin = World::Get(kWalkingBody)->Get<Glimkin>();
  Run(IdleSequenceCoroutine());
  if (walkingGlimkin->lightManager->vLight) walkingGlimkin->lightManager->vLight->SetEnabled(false);
}

// The wind takes only his head. His body walks past the mouth on its way to the bunny and the door: lifted, it
// would hover in the floor while his walk went on without him, and the hug play out of his reach.
void mono_5_02_VacuumWind::OnFrame() {
  constexpr float kReach = 1;
  // `inWind` keeps a second sequence from starting while one is already carrying him.
  if (inWind || Boy() == walkingGlimkin || !MainRoom<scene_5_02_Main>()->vacuum->pipeSuction) return;
  if (Distance(Boy()->object, object) >= kReach) return;
  MainRoom()->RunLocked(WindSequenceCoroutine());
}

namespace {

// While the wind carries him, his own movement makes no sound.
void Hush() {
  if (const AMoveComponent* move = Boy()->MoveSystem(); !move->actMoveManualSound.empty())
    StopSound(move->actMoveManualSound);
}

Ref<Body2D> BodyOf(Ref<Glimkin> who) { return who->object->Find<Body2D>(); }

}  // namespace

// Up over the mouth; he hovers there until the player taps or pushes the stick, and is blown to that side.
Sequence mono_5_02_VacuumWind::WindSequenceCoroutine() {
  constexpr float kLift = 1.5f;
  constexpr float kBlow = 1;
  constexpr float kHoverAmplitude = 0.2f;
  constexpr float kHoverPace = 0.1f;
  constexpr float kHoverTurn = 30;
  constexpr float kStick = 0.5f;
  constexpr float kWiggleAt = 0.5f;
  constexpr float kCaughtAt = 0.78f;

  inWind = true;
  ForgetHint(kHintUseVacuum);
  const Ref<Object> him = Boy()->object;
  him->SetZ(-3);
  const Ref<Body2D> body = BodyOf(Boy());
  // Gravity and leftover speed would pull against the positions set by hand below. The old scale
  // is put back after the blow, whether or not he was caught.
  const float gravityScale = body ? body->gravityScale : 0;
  if (body) {
    body->gravityScale = 0;
    body->velocity = {};
  }
  HeadLight()->StartScale(11, 11, 0.5f);
  Vec3 start = him->Position();
  Vec3 target = Vec3(Vec2(MainRoom()->Helper("VacuumWindTargetHelper")->Position()), start.z);
  for (float time = 0; time < kLift;) {
    Hush();
    time += Time::Delta();
    // The last frame may overshoot, say to 1.52 s of 1.5; the clamp makes him end exactly on the
    // target.
    him->SetPosition(start + (target - start) * Eased(Ease::easeInOutSine, std::min(time / kLift, 1.f)));
    co_await EndOfFrame();
  }

  co_await HandBackInputLock();
  MainRoom<scene_5_02_Main>()->ChangeGroundCollidersToWalking();
  start = him->Position();
  float rotation = him->Rotation();
  for (float hover = 0, frame = 0;; ++frame) {
    // The first pass never breaks, so a click from the very frame in which input was handed back
    // does not choose a side.
    if (frame > 0 && (InputManager::click || std::abs(InputManager::analogStick.x) >= kStick)) break;
    Hush();
    hover += Time::Delta() / kHoverPace;
    // The cosine less one runs from 0 to -2, so he starts without a jump and dips at most 0.4
    // below the start. With a pace of 0.1 the phase gains 10 radians a second, a bob about every
    // 0.63 s.
    him->SetPosition(Vec3(start.x, start.y + kHoverAmplitude * (std::cos(hover) - 1), start.z));
    rotation += kHoverTurn * Time::Delta();
    him->SetRotation(rotation);
    co_await NextFrame();
  }

  // Input is taken again for the blow. The lock is a local of the coroutine, so both ways out
  // release it.
  std::optional<InputLock> lock;
  lock.emplace();
  const bool right = UserInterfaceManager::playerUsingPad ? InputManager::analogStick.x > kStick
                                                          : InputManager::mousePosition3D.x > him->Position().x;
  const int direction = right ? Glimkin::kRight : Glimkin::kLeft;
  const Ref<Object> helper = MainRoom()->Helper(right ? "VacuumWindTargetRightHelper" : "VacuumWindTargetLeftHelper");
  const Ref<CircleCollider2D> circle = him->Find<CircleCollider2D>();
  start = him->Position();
  // The helper marks the ground; adding the radius puts his centre above it, so that he rests on
  // it instead of sinking in.
  target = Vec3(Vec2(helper->Position()) + Vec2(0, circle ? circle->radius : 0), start.z);
  const Ref<AItem> leftMound = MainRoom()->Item("SnotMoundLeft");
  const bool toHisBody = !right && !headWithBody;
  bool caught = false;
  for (float time = 0; time < kBlow;) {
    Hush();
    time += Time::Delta();
    const float t = std::min(time / kBlow, 1.f);
    // Sideways he starts fast and slows, downwards he starts slowly and speeds up, which bends the
    // path into an arc.
    him->SetPosition(Vec3(start.x + (target.x - start.x) * Eased(Ease::easeOutCubic, t),
                          start.y + (target.y - start.y) * Eased(Ease::easeInCubic, t), start.z));
    rotation -= Time::Delta() * static_cast<float>(direction) * Eased(Ease::easeInCubic, 220.f, 660.f, t);
    him->SetRotation(rotation);
    if (toHisBody && t > kWiggleAt && !leftMound->animations->IsPlaying("wiggle"))
      leftMound->animations->Once("wiggle");
    // The flight is cut at 0.78 of its second, short of the target, and the body's own animation
    // takes over from there.
    if (toHisBody && t > kCaughtAt) {
      caught = true;
      break;
    }
    co_await NextFrame();
  }
  if (body) body->gravityScale = gravityScale;
  // Blown aside without reaching the body, he is free again, and coming near the mouth lifts him
  // once more.
  if (!caught) {
    inWind = false;
    co_return;
  }

  // Only the mesh is hidden, since "snot_head_comes" plays on the body; the head stays the
  // protagonist until TakeTheBody.
  him->Child("Mesh")->SetActive(false);
  co_await walkingGlimkin->animations->Play("snot_head_comes");
  finishedFirstStage = true;
  TakeTheBody();
  leftMound->Disable();
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
  Globals::SaveGame("GetBody");
  inWind = false;
}

// The walking body is the protagonist from now on, with the head's hints and light.
void mono_5_02_VacuumWind::TakeTheBody() {
  // Shared by the wind's sequence and by loading, so it must depend on nothing that the animation
  // did.
  rollingGlimkin->object->SetActive(false);
  rollingGlimkin->dreamHints->SetEnabled(false);
  walkingGlimkin->dreamHints->CloneDreamsFrom(rollingGlimkin);
  walkingGlimkin->TakeOverFrom(rollingGlimkin);
  walkingGlimkin->MoveSystem()->SetSpeed(1);
  walkingGlimkin->lightManager->StartFadeIn(0);
  walkingGlimkin->animations->meshRenderer->object->layer = 0;
  // OnStart switched the body's light off. The body now gets the head's light and shadow, and the
  // light is enabled after the handover.
  walkingGlimkin->lightManager->SetVLight(rollingGlimkin->lightManager->vLight, rollingGlimkin->lightManager->vShadow);
  if (walkingGlimkin->lightManager->vLight) walkingGlimkin->lightManager->vLight->SetEnabled(true);
  MainRoom()->Npc<npc_5_02_SnottyBunny>("SnottyBunny")->ChangeInteractToWalkingGlimkin();
}

// The headless body lies twitching now and then while it waits for the head.
Sequence mono_5_02_VacuumWind::IdleSequenceCoroutine() {
  constexpr float kEvery = 1;
  constexpr int kTwitchChance = 10;
  const Ref<AnimationsFramework> body = walkingGlimkin->animations;
  for (float timer = 0;; co_await NextFrame()) {
    timer += Time::Delta();
    if (timer <= kEvery || headWithBody) continue;
    if (Boy() == walkingGlimkin) co_return;
    timer = 0;
    const std::string_view playing = body->Playing();
    // The timer is already reset, so a busy body or a failed draw waits another second. Ten draws
    // in a hundred pass, about one twitch in ten seconds.
    if ((!playing.empty() && playing != "snot_idle") || Random::Index(100) >= kTwitchChance) continue;
    co_await body->Play("snot_twitch");
    // The head may have arrived during the twitch; looping the idle then would cut
    // "snot_head_comes" short.
    if (Boy() != walkingGlimkin && !body->IsPlaying("snot_head_comes")) body->Loop("snot_idle");
  }
}

// Repeats the lasting effects of the wind's sequence: floor, body, light and listener. The skin
// with the head on is set by the level's own OnDeserialized, as no "head_on" event plays here.
void mono_5_02_VacuumWind::OnDeserialized() {
  if (!finishedFirstStage) return;
  MainRoom<scene_5_02_Main>()->ChangeGroundCollidersToWalking();
  TakeTheBody();
  HeadLight()->StartScale(11, 11, 0.5f);
  Globals::soundSystem->SetAudioListenerToFollowGlimkin();
}

DESCRIBE(mono_5_02_VacuumWind, Component) {
  FIELD(walkingGlimkin);
  FIELD(rollingGlimkin);
  STORED(finishedFirstStage);
  STORED(headWithBody);
  STORED(inWind);
}

/*
 * Runs the monster in the toilet bowl: its idling, its neck and turns after him, its screams, and
 * the attacks that strip its mask and kill it. Loops started in RegisterItem poll shared flags in
 * each frame, and the attacks steer them by setting idle, dance and follow rather than by stopping
 * them. Nearly everything waits for showed, which the first scream sets. An attack goes through
 * Hurt, which takes one life, and then tries DeathSequenceCoroutine, which acts only at zero
 * lives. The end of the file aims the neck bones and drops tiles and dust from the ceiling.
 */
#include "chapters/ch2/toilet_room/deverur.h"

#include "chapters/ch2/toilet_room/furniture.h"
#include "chapters/ch2/toilet_room/machinery.h"
#include "engine/skeleton/bone_handle.h"

namespace {

constexpr char kTiles[] = "Prefabs/TilesPrefab";
constexpr char kDust[] = "Prefabs/DustPrefab";
constexpr int kDustPerScream = 5;
// Flipped, the monster hangs this much further right, so that it still comes out of the bowl.
constexpr float kFlippedOffsetX = 0.38f;
constexpr float kShakeAmplitude = 0.075f;
constexpr float kFirstShakeTime = 1.7f;
constexpr float kBeforeTheShelfBreaks = 1.2f;
constexpr int kDancePasses = 3;
constexpr float kBeforeTheWater = 0.75f;
// Debris falls this far either side of the ceiling's helper, and never on him.
constexpr float kDebrisSpread = 7;
constexpr float kTileClearOfHim = 2.1f;

// An integer from `least` to `most`, both included.
int Draw(int least, int most) { return least + Random::Index(most - least + 1); }
bool OneInTwo() { return Random::Index(100) < 50; }
bool ThreeInTen() { return Random::Index(100) < 30; }

// The caller supplies both endings. Here they become the monster's Successful and Failure, and
// both of those leave the scream to go on once the effort is over.
Effort Resistance(std::function<void()> won, std::function<void()> survived) {
  return {.anim = "effort_deverur_scream",
          .startStage = 0,
          .stages = 3,
          .Successful = std::move(won),
          .Failure = std::move(survived),
          .clickMin = 8,
          .timeLimitPositive = true,
          .startLevel = 0.1f,
          .clickStrength = -0.05f,
          .fraction = -0.18f,
          .timeLimit = 8,
          .startPose = false};
}

void SetNeckBones(BoneHandle::Mode mode) {
  // A bone that has not registered yet is null and is skipped. Override lets NeckAim turn the
  // bones, and Follow gives them back to the animation.
  for (const Ref<Object>& bone : {mono_2_04_DeverurBone2::registeredBone, mono_2_04_DeverurBone5::registeredBone}) {
    if (bone) bone->Get<BoneHandle>()->mode = mode;
  }
}

}  // namespace

DESCRIBE(npc_2_04_Deverur, AItem) {
  STORED(screaming);
  STORED(showed);
  STORED(idle);
  STORED(dance);
  STORED(follow);
  STORED(lifes);
  STORED(skinName);
  STORED(direction);
  type.Shown("stopDancing", &Self::stopDancing);
  type.Shown("localScaleX", &Self::LocalScaleX);
}

void npc_2_04_Deverur::AwakeItem() { screaming = false; }

void npc_2_04_Deverur::RegisterItem() {
  // Before any restore: a restored place may already be the flipped one.
  startDeverurPosition = object->Position();
  OnBoyEvent("death", this, &npc_2_04_Deverur::EventDeath);
  OnBoyEvent("x_flip", this, &npc_2_04_Deverur::EventDeathFlipX);
  animations->AddEventCallback("skin_one_layer_down", this, &npc_2_04_Deverur::EventSkinLayerDown);
  animations->AddEventCallback("flip_bone", this, &npc_2_04_Deverur::FlipDeverurEvent);
  shelf = scene->Item<item_2_04_Shelf>("Shelf");
  hangingLightglim = scene->Item<item_2_04_HangingLightglim>("HangingLightglim");
  // The tongue's idle looks at the track first in each frame: after the idle it would never find the track empty.
  Run(IdleNakedSequenceCoroutine());
  Run(IdleSequenceCoroutine());
  Run(SkinUpdateSequenceCoroutine());
  Run(FollowGlimkinSequenceCoroutine());
  onSceneStart.Add(this, [this] {
    if (scene->firstTime) Hide();
  });
}

void npc_2_04_Deverur::EventDeath() { RunLocked(Boy()->StartGameOverSequenceCoroutine()); }

void npc_2_04_Deverur::EventDeathFlipX() { Boy()->Face(1); }

Sequence npc_2_04_Deverur::IdleSequenceCoroutine() {
  while (true) {
    // Asks for an empty track, so the idle does not cut off an animation that an attack has
    // started.
    if (!dance && showed && idle && lifes > 0 && TrackIsEmpty()) {
      // Where the blocks that its attacks take are given back.
      Globals::SetBlockSave(false);
      co_await animations->Play("deverur_idle");
      if (ThreeInTen()) animations->Once("deverur_idle_hands", 1);
    }
    co_await NextFrame();
  }
}

Sequence npc_2_04_Deverur::IdleNakedSequenceCoroutine() {
  while (true) {
    if (showed && idle && lifes > 0 && TrackIsEmpty() && skinName == "naked") {
      co_await RandomSeconds(2, 5);
      if (ThreeInTen()) animations->Once("deverur_idle_tongue", 2);
    }
    co_await NextFrame();
  }
}

Sequence npc_2_04_Deverur::SkinUpdateSequenceCoroutine() {
  while (true) {
    // Compares names in each frame, so code that changes the skin only sets skinName. While the
    // monster is hidden the change waits.
    if (showed && skinName != skinNameOld) {
      animations->SetSkin(skinName);
      if (animations->IsPlaying("deverur_hurt_flush")) animations->Once("hider", 4);
      skinNameOld = skinName;
    }
    co_await NextFrame();
  }
}

Sequence npc_2_04_Deverur::SkinLayerDownSequenceCoroutine() {
  // A second call before the life is taken ends here, so two events close together cost one life.
  if (layerDownInProgress) co_return;
  layerDownInProgress = hurtTookLife_ = true;
  co_await NextFrame();
  lifes = std::max(0, lifes - 1);
  // From three lives, the first hurt leaves 2 and a broken mask, the second leaves 1 and no mask.
  // At 0 it stays naked, and max keeps the count from going lower.
  skinName = lifes <= 1 ? "naked" : lifes == 2 ? "mask_broken" : "mask";
  layerDownInProgress = false;
}

// Takes exactly one life per hurt, whether or not the animation reaches its event. The name is
// taken by value because the coroutine still needs it after the caller's temporary is gone.
Sequence npc_2_04_Deverur::Hurt(std::string animation) {
  hurtTookLife_ = false;
  co_await animations->Play(animation);
  // Something else may have cut the hurt off before its event: the machine that hurt it is spent all the same.
  co_await While([this] { return layerDownInProgress; });
  // The flag was cleared before the animation, so it tells whether the event has already taken
  // this hurt's life.
  if (!hurtTookLife_) co_await SkinLayerDownSequenceCoroutine();
}

Sequence npc_2_04_Deverur::StartFollowing() {
  follow = true;
  SetNeckBones(BoneHandle::Mode::Override);
  co_await NextFrame();
}

Sequence npc_2_04_Deverur::StopFollowing() {
  follow = false;
  // With follow off NeckAim eases the neck back towards its rest; this gives it time, and without
  // it the neck would jump when the animation takes over.
  co_await Seconds(0.5f);
  SetNeckBones(BoneHandle::Mode::Follow);
  co_await NextFrame();
}

Sequence npc_2_04_Deverur::FollowGlimkinSequenceCoroutine() {
  // Read once, before any turn made here. A flip moves the object by 0.38, and a dividing line
  // that moved with it could set off another turn.
  const float centerX = object->Position().x;
  co_await Until([this] { return showed; });
  co_await StartFollowing();
  while (true) {
    // directionNew is not 0 while a turn is under way, which keeps this loop from starting a
    // second one in the next frame.
    if (idle && follow && !dance && !screaming && directionNew == 0) {
      const float boyX = Boy()->object->Position().x;
      if (boyX > centerX && direction == -1) Run(FlipDeverurAnimationSequenceCoroutine(1));
      if (boyX < centerX && direction == 1) Run(FlipDeverurAnimationSequenceCoroutine(-1));
    }
    co_await NextFrame();
  }
}

Sequence npc_2_04_Deverur::FlipDeverurAnimationSequenceCoroutine(int d) {
  directionNew = d;
  co_await StopFollowing();
  co_await animations->Play("bowlbeast_switch_sides");
  co_await StartFollowing();
  // Direction is set before directionNew is cleared, so the follow loop never sees the old side
  // with no turn under way.
  direction = d;
  directionNew = 0;
}

Sequence npc_2_04_Deverur::FlipDeverurSequenceCoroutine() {
  if (flipDeverurInProgress) co_return;
  flipDeverurInProgress = true;
  co_await NextFrame();
  const bool heIsRight = Boy()->object->Position().x > object->Position().x;
  const Vec3 scale = object->LocalScale();
  // Set outright from where he stands, not by negating the old scale, so a repeated flip does no
  // harm. Standing exactly level with the monster counts as left.
  object->SetLocalScale(Vec3(heIsRight ? 1 : -1, scale.y, scale.z));
  // Measured from the starting place, or the offset would add up with each flip.
  object->SetPosition(startDeverurPosition + Vec3(heIsRight ? 0 : kFlippedOffsetX, 0, 0));
  flipDeverurInProgress = false;
}

void npc_2_04_Deverur::ThrowTiles(int least, int most) const {
  // The limit is drawn anew at each pass, so the count stays within the bounds but leans low. For
  // 2 to 4 tiles, two always fall, a third follows in two cases of three, and a fourth in one of
  // three after that.
  for (int i = 0; i < Draw(least, most); ++i) World::Instantiate(kTiles);
}

// Shakes the room and, except at the first scream, makes him hold out against it. With "shake" the
// shriek lasts as long as his effort; otherwise it runs on fixed times. Callers may leave it
// running beside them, since it takes the save block and gives it back by itself.
Sequence npc_2_04_Deverur::ScreamSequenceCoroutine(bool first, std::string shaketype, float delay) {
  Hints()->CancelDreamHint();
  Globals::SetBlockSave(true);
  if (delay > 0) co_await Seconds(delay);
  shelf->DeverurScreamStart();
  hangingLightglim->StartShaking();
  for (int i = 0; i < kDustPerScream; ++i) World::Instantiate(kDust);
  if (!first)
    RunLocked(Boy()->StartEffortSequenceCoroutine(Resistance([this] { Successful(); }, [this] { Failure(); })));
  const Ref<item_2_04_Flush> flush = scene->Item<item_2_04_Flush>("Flush");
  screaming = true;
  if (shaketype == "shake") {
    HeadLight()->StartFear(1.6f, 1.8f, 17, 80);
    animations->Loop("bowlbeast_shriek_loop");
    co_await Seconds(0.5f);
    flush->Run(flush->ShakeSequenceCoroutine(shaketype));
    scene->cameraThrilling->StartThrill(kShakeAmplitude, 0);
    co_await While([] { return Boy()->effort; });
    scene->cameraThrilling->StopThrill();
    animations->Once("deverur_idle");
    // The tiles fall once the shriek is over, and the shelf breaks 1.2 s after them.
    ThrowTiles(2, 4);
    hangingLightglim->StopShaking();
    co_await Seconds(kBeforeTheShelfBreaks);
    co_await shelf->Run(shelf->BreakSequenceCoroutine());
  } else {
    animations->Once("bowlbeast_shriek");
    co_await Seconds(0.5f);
    screaming = true;
    scene->cameraThrilling->StartThrill(kShakeAmplitude, kFirstShakeTime);
    flush->Run(flush->ShakeSequenceCoroutine(shaketype));
    co_await Seconds(kBeforeTheShelfBreaks);
    ThrowTiles(1, 3);
    hangingLightglim->StopShaking();
    co_await Seconds(kBeforeTheShelfBreaks);
    co_await shelf->Run(shelf->BreakSequenceCoroutine());
  }
  // Set after the first scream is over, which is what sets the idle, skin and follow loops going.
  if (first) showed = true;
  screaming = false;
  co_await Until([flush] { return flush->shakeSequenceFinished; });
  shelf->DeverurScreamStop();
  Globals::SetBlockSave(false);
  // No checkpoint once he is losing, or it would bring him back into the defeat.
  if (!Boy()->gameOverCoroutineInProgress) Globals::SaveGame("AfterScreamSave");
}

void npc_2_04_Deverur::Successful() { HeadLight()->StartFear(1, 1.1f, 1, 4); }

void npc_2_04_Deverur::Failure() {
  BoyRests();
  HeadLight()->StartFear(1, 1.1f, 1, 4);
}

Sequence npc_2_04_Deverur::DeathSequenceCoroutine() {
  // The attacks start this after every hurt without looking at the lives, so the test belongs
  // here.
  if (lifes != 0) {
    co_await NextFrame();
    co_return;
  }
  Globals::SetBlockSave(false);
  co_await StopFollowing();
  // Left off for good, so neither idle loop plays over the death or the closing scene.
  idle = false;
  co_await animations->Play("deverur_death");
  Boy()->StartMoveSystem(Vec2(scene->Helper("SeversDeathHelper")->Position()));
  co_await While([] { return Boy()->IsWalking(); });
  Boy()->Face(-1);
  for (const char* animation : {"toilet_look", "laugh", "effort_death_start_0"}) co_await BoyPlays(animation);
  ExitToLevel("3_00C_SewersIntro");
}

void npc_2_04_Deverur::OnDeserialized() {
  animations->SetStartPose();
  SpeedUpAnimation();
  RunRestoring(this, RestoreCoroutine());
}

Sequence npc_2_04_Deverur::RestoreCoroutine() {
  Run(FlipDeverurSequenceCoroutine());
  // The animation stays sped up for as long as the two fades last, and then gets its usual speed
  // back.
  co_await Seconds(scene->fadeOutTime + scene->fadeInTime);
  SlowDownAnimation();
  co_await NextFrame();
}

void npc_2_04_Deverur::ConfusedByFreshener() {
  if (showed) Run(ConfusedSequenceCoroutine());
}

Sequence npc_2_04_Deverur::ConfusedSequenceCoroutine() {
  // Clears the request left from an earlier dance, which would otherwise end this one at once.
  stopDancing = 0;
  ForgetHint("image_2_04_hint1_use_freshener");
  dance = true;
  co_await StopFollowing();
  Globals::SetBlockSave(true);
  co_await animations->Play("deverur_dance_start");
  animations->Loop("deverur_dance_loop2");
  const float danceTime = animations->DurationToAnimationEnd();
  for (int pass = 0; pass < kDancePasses; ++pass) {
    // Any stop request ends this pass, and the passes left over are skipped too, since the test
    // fails at once. Undisturbed, the dance lasts three times danceTime.
    for (float danced = 0; stopDancing == 0 && danced < danceTime; danced += Time::Delta()) co_await NextFrame();
  }
  co_await animations->Play("deverur_dance_reverse");
  // A value of 2 comes from the flush attack, which needs the neck at rest for its hurt, so
  // following is not taken up again.
  if (stopDancing != 2) co_await StartFollowing();
  // Comes last, because the flush attack waits for this before it hurts the monster.
  dance = false;
}

Sequence npc_2_04_Deverur::FlushAttackSequenceCoroutine() {
  if (!showed || lifes == 0) co_return;
  // The flush hurts only a dancing monster; at any other time it just earns him a scream.
  if (!dance) {
    co_await StopFollowing();
    Run(ScreamSequenceCoroutine(false, "shake", 0));
    co_await StartFollowing();
    co_await NextFrame();
    co_return;
  }
  Globals::SetBlockSave(true);
  StopDancing(2);
  co_await Until([this] { return !dance; });
  // Blocked a second time because the idle loop may lift the block as soon as the dance is over.
  Globals::SetBlockSave(true);
  ForgetHint("image_2_04_hint2_use_flush");
  co_await StopFollowing();
  // Keeps the idle loops off the track during the hurt.
  idle = false;
  co_await Hurt("deverur_hurt_flush");
  idle = true;
  RunLocked(DeathSequenceCoroutine());
  scene->Item("Freshener")->Disable();
  if (lifes >= 1) {
    co_await ScreamSequenceCoroutine(false, "shake", 0);
    co_await StartFollowing();
    Globals::SaveGameWithBlocker(this, "AfterFlushAttack");
  }
  co_await NextFrame();
}

Sequence npc_2_04_Deverur::FanAttackSequenceCoroutine() {
  if (!showed || lifes == 0) co_return;
  ForgetHint("image_2_04_hint4_hurt_fan");
  idle = false;
  co_await Hurt("deverur_hurt_fan");
  idle = true;
  RunLocked(DeathSequenceCoroutine());
}

Sequence npc_2_04_Deverur::WaterAttackSequenceCoroutine() {
  // Before the monster has shown itself the water only splashes, and no life is taken.
  if (!showed) {
    co_await Seconds(kBeforeTheWater);
    Run(WaterSplushSequenceCoroutine());
    co_return;
  }
  if (lifes == 0) co_return;
  Globals::SetBlockSave(true);
  idle = false;
  co_await Seconds(kBeforeTheWater);
  animations->Once("deverur_hurt_faucet");
  co_await NextFrame();
  Run(WaterSplushSequenceCoroutine());
  co_await Hurt("deverur_hurt_faucet");
  RunLocked(DeathSequenceCoroutine());
  // The mirror can be used for one hit only.
  scene->Item("Mirror")->Disable();
  idle = true;
  if (lifes >= 1) {
    co_await ScreamSequenceCoroutine(false, "shake", 0);
    Globals::SaveGameWithBlocker(this, "AfterWaterAttack");
  }
}

Sequence npc_2_04_Deverur::WaterSplushSequenceCoroutine() {
  const Ref<AnimationsFramework> mirror = scene->Item("Mirror")->animations;
  co_await mirror->Play("water");
  mirror->Once("no_water");
  co_await BoyPlays("mirror_reverse");
}

Sequence npc_2_04_Deverur::ShelfDefenseSequenceCoroutine() {
  if (!showed) co_return;
  co_await StopFollowing();
  // Not awaited, so the neck is already turning after him again while the scream goes on.
  Run(ScreamSequenceCoroutine(false, "shake", 0));
  co_await StartFollowing();
  co_await NextFrame();
}

// The neck turns after his head while the monster follows him, and eases back before its animations take it again.

namespace {

constexpr float kNeckTurnSpeed = 2.5f;

float WorldAngle(Vec2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

// Towards the next bone of the neck, or the head.
float PointingOf(Ref<Object> bone) {
  for (const Ref<Object>& next : bone->Children()) {
    if (next->Find<BoneHandle>()) return WorldAngle(Vec2(next->Position() - bone->Position()));
  }
  // Straight down, for a bone with no further neck bone or head below it.
  return -90;
}

}  // namespace

void NeckAim::Update(Ref<Object> bone) {
  if (bone->Get<BoneHandle>()->mode == BoneHandle::Mode::Follow) {
    // Forgotten while the animation has the bone, so the next aim starts from the pose it finds
    // then.
    restTurn.reset();
    turn = 0;
    return;
  }
  if (!restTurn) {
    restTurn = bone->LocalRotation();
    restAngle = PointingOf(bone);
  }
  const Ref<npc_2_04_Deverur> monster = bone->FindAbove<npc_2_04_Deverur>();
  // Stays 0 when the monster does not follow, and the turn then eases back to rest.
  float target = 0;
  if (monster && monster->follow) {
    const float toHim = WorldAngle(Vec2(Boy()->GetHeadHelper()->Position() - bone->Position()));
    // A mirrored monster turns its bones the other way round.
    const float mirrored = bone->Scale().x < 0 ? -1.f : 1.f;
    // remainder picks the shorter way round: for 170 towards him and -170 at rest the difference
    // of 340 becomes -20. The bone takes its share of that, held within its limit.
    const float wanted = std::remainder(toHim - restAngle, 360.f) * share * mirrored;
    target = std::clamp(wanted, -most, most);
  }
  turn = Globals::FloatInterpolation(turn, target, kNeckTurnSpeed);
  // Added to the remembered rest each time, not to the current rotation, so the turn does not
  // build up from frame to frame.
  bone->SetLocalRotation(*restTurn + turn);
}

REGISTER(mono_2_04_DeverurBone2, Component);
REGISTER(mono_2_04_DeverurBone5, Component);

// Debris.

namespace {

Ref<Object> CeilingLine(Ref<Object>& known) {
  // Looked up once and kept in the caller's reference, so later debris need not search the level
  // again.
  if (!known) known = World::Get("CeilingTileHelper");
  return known;
}

void ScaleAnyWay(Ref<Object> debris, float least, float most) {
  const float size = Random::Range(least, most);
  // Half of the pieces are mirrored, and both axes share one size, so the proportions hold.
  debris->SetLocalScale(Vec3(OneInTwo() ? -size : size, size, 1));
}

}  // namespace

void mono_2_04_tile::OnCreate() {
  CeilingLine(ceilingTileHelper);
  animations = object->Get<AnimationsFramework>();
  animations->AddEventCallback("hit_the_floor", this, &mono_2_04_tile::SoundEvent);
}

void mono_2_04_tile::OnStart() {
  const Vec3 line = ceilingTileHelper->Position();
  const float boyX = Boy()->object->Position().x;
  float offset = 0;
  // Draws again until the tile is more than 2.1 from him. With the line at 0 and him at 1, offsets
  // from -1.1 to 3.1 are refused. The refused stretch is 4.2 wide at most and the range is 14, so
  // a free spot always turns up.
  do offset = Random::Range(-kDebrisSpread, kDebrisSpread);
  while (std::abs(line.x + offset - boyX) <= kTileClearOfHim);
  object->SetPosition(line + Vec3(offset, 0, 0));
  ScaleAnyWay(object, 0.95f, 1.05f);
  Run(Fall());
}

Sequence mono_2_04_tile::Fall() {
  // Spreads the tiles of one scream over a second, so they do not all drop together.
  co_await RandomSeconds(0, 1);
  animations->LookForSkeletonAnimation();
  co_await animations->Play("animation");
  object->Destroy();
}

void mono_2_04_tile::SoundEvent() const {
  for (const char* sound : {"Tile_break1", "Tile_break2"}) {
    // Plays the first of the two sounds that is free; with both already playing the tile lands
    // without one.
    if (!IsSoundPlaying(sound)) return PlaySound(sound);
  }
}

REGISTER(mono_2_04_tile, Component);

void mono_2_04_dust::OnCreate() {
  CeilingLine(ceilingTileHelper);
  animations = object->Get<AnimationsFramework>();
}

void mono_2_04_dust::OnStart() {
  // Unlike the tiles, dust is placed without regard to where he stands.
  object->SetPosition(ceilingTileHelper->Position() + Vec3(Random::Range(-kDebrisSpread, kDebrisSpread), 0, 0));
  ScaleAnyWay(object, 1.2f, 1.6f);
  Run(Fall());
}

Sequence mono_2_04_dust::Fall() {
  co_await RandomSeconds(0, 1.5f);
  animations->LookForSkeletonAnimation();
  co_await animations->Play("animation");
  // Each piece removes itself once its fall has played, so nothing else keeps track of it.
  object->Destroy();
}

REGISTER(mono_2_04_dust, Component);

#pragma once

#include "chapters/chapter.h"

// The grandfather's dark bedroom at the top of the house, where he stands, attacks, sleeps and at last bursts; and the
// centre of the level: it owns his three bodies (the boy walking, the winged dog that carries the boy's glowing head,
// and the head rolling inside the grandfather) and says which of them the player steers.

class mono_5_05B_BloodParticleManager;
class mono_5_05B_C_MeatParticleManager;
class npc_5_05B_Grandpa2;

class scene_5_05B_Main : public CoveredMainScene {
 public:
  static constexpr char kWalkingBody[] = "GlimkinWalking_5_05B";
  static constexpr char kDevirezBody[] = "GlimkinDevirez_5_05B";
  static constexpr char kInsideBody[] = "GlimkinRollInside_A_5_05B";

  // While "Subroom_A_Inside", or "Subroom_C_Tongue", is current. Both are stored.
  bool insideSubsceneA = false;
  bool insideSubsceneC = false;
  // The next entry inside puts the head on `insideGlimkinPosition`.
  bool needToSetGlimkinInside = false;
  // Where the inner circle touched last lies; zero for none. Stored.
  Vec3 insideGlimkinPosition{};

  Ref<Glimkin> glimkinMain, devirezMain, glimkinInside;
  Ref<Object> topWalkingObstacle, bottomWalkingObstacle, bottomFlyObstacle;
  Ref<mono_5_05B_C_MeatParticleManager> meatParticlesManager;
  Ref<mono_5_05B_BloodParticleManager> bloodParticlesManager;
  // Set by the way back from a trip inside, or from the decoy, and read by the next fade-in.
  bool retrunFromInside = false;
  bool returnFromDecoy = false;

  void AwakeScene() override;
  void OnStart() override;
  void OnDeserialized() override;
  void OnRestarted() override {}
  void BeginToFadeIn() override;
  void FadeOutCompleted(Ref<SubGameScene> nextScene) override { SubGameScene::FadeOutCompleted(nextScene); }
  void Logic() override;

  // Which body the player steers.
  void SetGlimkinMain();
  void SetDevirezMain();
  void SetGlimkinInside(bool fromEar);
  // A burnt dog falls wherever the flames leave it.
  void SetGlimkinFireballDeath();

  // The ways back into the room.
  void ReturnFromDecoy();
  void ReturnFromInside();

  // The second music track comes up; the caller runs it on its own object.
  Sequence PlayMusic2SequenceCoroutine();
  // Straight back into the tongue fight, after a restart.
  Sequence StartLastBossFight();
  // For a developer: straight into the decoy, at speed.
  void DebugShortcutWithoutDecoy();

  Ref<npc_5_05B_Grandpa2> Grandpa() const;
  // The valve knob in his back; none while the level has it not.
  Ref<AItem> Knob() const;
  // The evil inside him is dead: the tongue fight is won.
  bool EvilDefeated() const;

 private:
  Sequence BeginSequenceCoroutine();
  Sequence StartSequenceCoroutine();
  Sequence DevirezStartSequenceCoroutine();
  void OpenTheRoom();
};

// The boss room, from anywhere in the level.
Ref<scene_5_05B_Main> BossRoom();

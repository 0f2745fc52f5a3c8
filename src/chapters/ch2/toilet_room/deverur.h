#pragma once

#include <optional>
#include <string>

#include "chapters/chapter.h"

class item_2_04_Shelf;
class item_2_04_HangingLightglim;

// The thing from the bowl. It hangs from the ceiling with its three lives worn as skins ("mask", "mask_broken",
// "naked"), turns to whichever side of the room he is on, and screams at him whenever he does something wrong: a
// scream is a struggle that kills him when he fails, and each one breaks the shelf a step. Only the room's machinery
// hurts it, one life for each of the flush (while it dances), the fan and the water.
class npc_2_04_Deverur : public AItem {
 public:
  // Stored with every checkpoint.
  bool screaming = false;
  // Since the end of its first scream: it idles, follows him, and can be hurt.
  bool showed = false;
  // Its idles and side switches may run: from the end of the rise, except while a hurt or the death plays.
  bool idle = false;
  bool dance = false;
  bool follow = true;
  int lifes = 3;
  std::string skinName = "mask";
  // The side it faces while it follows him: +1 or -1.
  int direction = 1;

  // How its dance is to end: 0 it is not asked to; 1 it follows him again; 2 it does not, for the flush attack does.
  int stopDancing = 0;

  // Negative while it faces the fan.
  float LocalScaleX() const { return object->LocalScale().x; }

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;

  // The scream, from the rise (first: no struggle, "shake_big"), from the attacks and the shelf ("shake"), and from
  // its reflection (after a delay). Whatever starts it, it breaks the shelf a step and ends in "AfterScreamSave".
  Sequence ScreamSequenceCoroutine(bool first, std::string shaketype, float delay);
  // After every hurt; it acts only once no life is left, and leaves the level.
  Sequence DeathSequenceCoroutine();
  // The two bones of its neck turn after his head, or go with its animations again. Waiting for the second takes half
  // a second and a frame.
  Sequence StartFollowing();
  Sequence StopFollowing();

  // The freshener's smell: it dances, and while it does the flush can hurt it.
  void ConfusedByFreshener();
  void StopDancing(int type) { stopDancing = type; }
  // Each of these does nothing before it has shown itself or once it is dead.
  Sequence FlushAttackSequenceCoroutine();
  Sequence FanAttackSequenceCoroutine();
  Sequence WaterAttackSequenceCoroutine();
  Sequence WaterSplushSequenceCoroutine();
  // He has reached for the shelf.
  Sequence ShelfDefenseSequenceCoroutine();

 private:
  friend Description<npc_2_04_Deverur>;

  Sequence IdleSequenceCoroutine();
  Sequence IdleNakedSequenceCoroutine();
  Sequence SkinUpdateSequenceCoroutine();
  Sequence FollowGlimkinSequenceCoroutine();
  Sequence FlipDeverurAnimationSequenceCoroutine(int d);
  Sequence FlipDeverurSequenceCoroutine();
  Sequence SkinLayerDownSequenceCoroutine();
  Sequence ConfusedSequenceCoroutine();
  Sequence RestoreCoroutine();
  // A hurt played to its end; the life goes even if its event was cut off.
  Sequence Hurt(std::string animation);
  void ThrowTiles(int least, int most) const;
  void EventDeath();
  void EventDeathFlipX();
  void EventSkinLayerDown() { Run(SkinLayerDownSequenceCoroutine()); }
  void FlipDeverurEvent() { Run(FlipDeverurSequenceCoroutine()); }
  void Successful();
  void Failure();
  bool TrackIsEmpty(int track = 0) const { return animations->Playing(track).empty(); }

  std::string skinNameOld = "mask";
  int directionNew = 0;
  Vec3 startDeverurPosition{};
  bool flipDeverurInProgress = false;
  bool layerDownInProgress = false;
  // The hurt that plays now has taken its life, by its event or in its place.
  bool hurtTookLife_ = false;
  Ref<item_2_04_Shelf> shelf;
  Ref<item_2_04_HangingLightglim> hangingLightglim;
};

inline Ref<npc_2_04_Deverur> Deverur() { return MainRoom()->Npc<npc_2_04_Deverur>("Deverur"); }

// How one bone of its neck turns after him: from the turn that it had when it was taken over, as far as its share.
struct NeckAim {
  float share = 0;
  // Degrees either way.
  float most = 0;
  std::optional<float> restTurn;
  // Where the bone pointed then, in the world.
  float restAngle = 0;
  float turn = 0;

  void Update(Ref<Object> bone);
};

// The two bones of its neck that turn after him while it follows him. Each is a bone object of its rig, which keeps
// itself here as it wakes.
class mono_2_04_DeverurBone2 : public Component {
 public:
  static inline Ref<Object> registeredBone;

  void OnCreate() override { registeredBone = object; }
  void OnFrame() override { aim_.Update(object); }

 private:
  NeckAim aim_{.share = 0.1f, .most = 8};
};

class mono_2_04_DeverurBone5 : public Component {
 public:
  static inline Ref<Object> registeredBone;

  void OnCreate() override { registeredBone = object; }
  void OnFrame() override { aim_.Update(object); }

 private:
  NeckAim aim_{.share = 0.6f, .most = 25};
};

// A tile that a scream shakes off the ceiling, anywhere but over him, and a puff of dust. Each plays its fall once
// and is gone.
class mono_2_04_tile : public Component {
 public:
  static inline Ref<Object> ceilingTileHelper;
  Ref<AnimationsFramework> animations;

  void OnCreate() override;
  void OnStart() override;

 private:
  Sequence Fall();
  void SoundEvent() const;
};

class mono_2_04_dust : public Component {
 public:
  static inline Ref<Object> ceilingTileHelper;
  Ref<AnimationsFramework> animations;

  void OnCreate() override;
  void OnStart() override;

 private:
  Sequence Fall();
};

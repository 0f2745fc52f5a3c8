#pragma once

#include "chapters/chapter.h"

// The glasshouse of the grandfather's summer, long ago: he tends his plants while the child plays in the soil.
class scene_4_03F_Main : public CoveredMainScene {
 public:
  void BeginToFadeIn() override;
  void FadeInCompleted() override;
};

// The watering can that hangs on the right pot, out of his reach, until the moth-dog's take-off shakes it down onto
// the child. He fills it at the faucet and waters the withered strawberry with it.
class item_4_03F_WateringCan : public AItem, public ICollectable {
 public:
  enum class State { OnHangingPot, Empty, Full };

  // The restore's replay of the fall hurts nobody.
  bool isDeserializing = false;

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnTargetCollect() override;
  bool OnUse(Ref<AItem> targetItem) override;
  void OnDeserialized() override;

  // Started by the moth-dog's take-off: the can comes down 0.15 s before the flight of `flyTime` ends.
  Sequence FallSequenceCoroutine(float flyTime);

  // From the fall until its checkpoint is written: the child is still crying, or the can still falling.
  bool IsFallUnsettled() const { return fallUnsettled_; }

 private:
  Sequence OnTryReachCollectSequenceCoroutine();
  Sequence OnTargetCollectSequenceCoroutine();
  Sequence UseOnFaucetSequenceCoroutine();
  Sequence UseOnStrasberrySequenceCoroutine();
  void HitGlimkinEvent();
  Sequence HitGlimkinSequenceCoroutine();
  void HideWithSetStartPose();
  void AddFullWaterCanEvent();
  void ShowFullWaterCanEvent();

  // [0] hanging, [1] on the ground.
  std::vector<Ref<Object>> colliders_;
  std::shared_ptr<const Sprite> iconFullOfWaterSprite;
  Ref<Object> wateringCanOnGroundObstacle;
  bool fallUnsettled_ = false;
};

// The child, a toddler playing in the soil of the glasshouse.
class npc_4_03F_Glimkin : public AItem {
 public:
  // The pat and the shout are the locks under which the child's laugh may set the grandfather laughing too.
  static inline int laughingAlong = 0;
  struct LaughingAlong {
    LaughingAlong() { ++laughingAlong; }
    ~LaughingAlong() { --laughingAlong; }
    LaughingAlong(const LaughingAlong&) = delete;
    LaughingAlong& operator=(const LaughingAlong&) = delete;
  };

  void RegisterItem() override;

 private:
  Sequence TargetSequenceCoroutine();
  void PatEvent();
  Sequence PatSequenceCoroutine();
  void GrandpaLaughEvent();
  Sequence GrandpaLaughSequenceCoroutine();
  Sequence PlayLoopSequenceCoroutine();
};

#pragma once

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/oven.h"

// The tied bag in the fridge, with a head full of larvae in it. When it is carried it stands for the larvae.
class item_1_05B_C_Bag : public CakeIngredient {
 public:
  enum class State { Normal, CuttedTwine, ShowedHead, LarvaeTaken };

  // It does not twitch while it is being opened, nor once the head is out.
  bool openInProgress = false;

  item_1_05B_C_Bag() : CakeIngredient(Kind::Larvae) {}

  Sequence UseKnifeSequenceCoroutine(Ref<AItem> knife);

  void AwakeItem() override;
  void RegisterItem() override;
  void OnTargetCollect() override;
  void OnDeserialized() override { RunRestoring(this, RestoreSequenceCoroutine()); }

  Sequence ShowedHead_Enter();

 private:
  Sequence WorkAtNeck(std::string animation, float lookTime);
  Sequence TwineSequenceCoroutine();
  Sequence ShowHeadSequenceCoroutine();
  Sequence TakeLarvaeSequenceCoroutine();
  Sequence IdleSequenceCoroutine();
  Sequence RestoreSequenceCoroutine();
  void EmptyBagEvent() { bagBackAnimationsFramework->Once("get_empty"); }

  Ref<AnimationsFramework> bagAnimationsFramework, bagBackAnimationsFramework;
  Ref<PickCollider> headCollider_;
  bool isDeserializing = false;
};

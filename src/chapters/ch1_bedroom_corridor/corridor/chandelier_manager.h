#pragma once

#include <array>

#include "chapters/ch1_bedroom_corridor/corridor/chandelier.h"

class item_1_02_HeadlessKnight;

// Decides what becomes of a walk while his head is away: a jump along the chandeliers, or the head's return first.
// It sits on the parent of the chandeliers and the knight.
class mono_1_02_ChandelierManager : public Component {
 public:
  // Where the head was when a walk was last asked for, so it can lag behind. None means on his body.
  Ref<AItem> twistedIn;
  // His head is up in a chandelier or the knight.
  UpThere headUp;

  bool IsGlimkinTwisted() const { return static_cast<bool>(twistedIn); }
  void HideHeadFromChandelierBeforeKill() const;
  // From wherever it is; nothing if he wears it.
  Sequence BringHeadBack();
  // The head has been caught, and he takes his usual gait again.
  Sequence BecomeWhole();

  void OnCreate() override;
  void OnStart() override;

 private:
  Ref<AItem> FindHead() const;
  bool OnStartMove();
  Sequence PostponeMoveSequenceCoroutine(Ref<AItem> postponedTargetItem);

  std::array<Ref<item_1_02_Chandelier_A>, item_1_02_Chandelier_A::kCount> chandeliers;
  Ref<item_1_02_HeadlessKnight> headlessKnight;
  bool postponeMoveInProgress = false;
};

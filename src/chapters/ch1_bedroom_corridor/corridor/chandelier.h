#pragma once

#include "chapters/chapter.h"

class mono_1_02_ChandelierManager;

// One of the six, numbered from the right by the last character of their names. His head can hang in either holder.
class item_1_02_Chandelier_A : public AItem {
 public:
  enum class State { Idle, TwistIn, IdleShake };
  enum class Side { Left, Right };
  static constexpr int kCount = 6;

  static inline bool jumpInProgress = false;

  // The holder that the head ends up in.
  Side side = Side::Left;
  // From the start of a jump it is set on the chandelier that the head is bound for.
  bool glimkinTwisted = false;
  // The last one that this one sent the head to.
  Ref<item_1_02_Chandelier_A> chandelierNext;

  // The eleventh character of a name of that length; -1 if it is no digit.
  static int NumberIn(std::string_view name);
  int Number() const { return NumberIn(object->name); }

  // Sends the head to the neighbour with the next higher or lower number, if there is one.
  void JumpBy(int step);
  // The head drops, and he starts to catch it.
  void LetHeadFall();
  // The whole catch, once the body has come to a stand.
  Sequence HandHeadDown();

  void AwakeItem() override;
  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;

  Sequence Idle_Enter();
  void TwistIn_Enter();
  Sequence IdleShake_Enter();

 private:
  struct Perch {
    Ref<item_1_02_Chandelier_A> chandelier;
    Side side;
  };

  static std::string For(Side holder, const std::string& animation) {
    return animation + (holder == Side::Left ? "1" : "2");
  }
  Ref<Object> Holder(Side holder) const { return helpers[holder == Side::Left ? "LeftHelper" : "RightHelper"]; }
  Ref<Object> HeadHelper() const { return helpers["ChandelierHeadHelper"]; }
  void HideHead() const;
  void DreamHere() const;

  void OnTarget();
  void OnLogic();
  Sequence TargetSequenceCoroutine();
  Sequence GetDownAnalog();

  Sequence ChangeChandelierSequenceCoroutine(int c, int cNext);
  std::vector<Perch> PerchesOnTheWay(Side leavingBy);
  Sequence TwistOut();
  Sequence Hop(Perch to);
  Sequence SettleAfterJump();
  Sequence Land();

  Ref<mono_1_02_ChandelierManager> chandelierManager;
  bool firstIdle = true;
  bool getDownInProgress = false;
  // One push of the stick is one move.
  bool twistedMove = false;
};

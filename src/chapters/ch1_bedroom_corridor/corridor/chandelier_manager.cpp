/*
 * Decides whether a walk may start while his head hangs somewhere else. OnStartMove finds the
 * holder by its glimkinTwisted flag, then lets the walk go, turns it into a jump, or stops it and
 * fetches the head. In the last case a coroutine keeps the wanted item and sends him there once he
 * is whole.
 */
#include "chapters/ch1_bedroom_corridor/corridor/chandelier_manager.h"

#include "chapters/ch1_bedroom_corridor/corridor/corridor.h"
#include "chapters/ch1_bedroom_corridor/corridor/knight.h"

namespace {

// Any item with a name of this length counts as a chandelier, which lets a tap on "ClammyHand2" steer the head too.
constexpr std::size_t kNumberedNameLength = std::string_view("Chandelier1").size();

}  // namespace

void mono_1_02_ChandelierManager::OnCreate() {
  for (std::size_t i = 0; i < chandeliers.size(); ++i)
    chandeliers[i] = object->Child("Chandelier" + std::to_string(i + 1))->Get<item_1_02_Chandelier_A>();
  headlessKnight = object->Child("HeadlessKnight")->Get<item_1_02_HeadlessKnight>();
}

void mono_1_02_ChandelierManager::OnStart() { Boy()->onStartMove.Add(this, &mono_1_02_ChandelierManager::OnStartMove); }

void mono_1_02_ChandelierManager::HideHeadFromChandelierBeforeKill() const {
  const Ref<item_1_02_Chandelier_A> fifth = chandeliers[4];
  // After a jump from the fifth, twistedIn can still name the fifth, so the head to hide is in the
  // chandelier it was sent to.
  if (twistedIn.Get() == fifth.Get() && fifth->chandelierNext) fifth->chandelierNext->animations->Once("hide_head", 3);
}

Ref<AItem> mono_1_02_ChandelierManager::FindHead() const {
  for (const Ref<item_1_02_Chandelier_A>& chandelier : chandeliers) {
    if (chandelier->glimkinTwisted) return chandelier;
  }
  return headlessKnight->glimkinTwisted ? headlessKnight : nullptr;
}

bool mono_1_02_ChandelierManager::OnStartMove() {
  // Refreshed before any return, since the hands and chandeliers read it too.
  twistedIn = FindHead();
  if (item_1_02_Chandelier_A::jumpInProgress) return false;
  if (!twistedIn) return true;

  const Ref<AItem> target = Boy()->MoveSystem()->targetItem;
  if (postponeMoveInProgress || !target || target == twistedIn) return false;

  const Ref<item_1_02_Chandelier_A> chandelier = twistedIn.As<item_1_02_Chandelier_A>();
  if (chandelier && target->object->name.size() == kNumberedNameLength) {
    // With the head in 2, a tap on "Chandelier5" gives 3, which is cut to one jump, to 3. A name
    // without a final digit counts as -1 and leads towards lower numbers.
    if (const int way = item_1_02_Chandelier_A::NumberIn(target->object->name) - chandelier->Number(); way != 0) {
      chandelier->JumpBy(way > 0 ? 1 : -1);
      return false;
    }
  }
  Boy()->MoveSystem()->targetItem = nullptr;
  Globals::StartCoroutineWithCursorManagement(
      this, PostponeMoveSequenceCoroutine(target.Is<item_1_02_Ground>() ? nullptr : target));
  return false;
}

Sequence mono_1_02_ChandelierManager::PostponeMoveSequenceCoroutine(Ref<AItem> postponedTargetItem) {
  postponeMoveInProgress = true;
  co_await BringHeadBack();
  // FindHead is empty by now, so OnStartMove passes this walk before it looks at
  // postponeMoveInProgress.
  if (postponedTargetItem) Boy()->StartMoveSystem(postponedTargetItem);
  postponeMoveInProgress = false;
}

Sequence mono_1_02_ChandelierManager::BringHeadBack() {
  // Looked up afresh, because twistedIn may lag behind a jump.
  const Ref<AItem> holder = FindHead();
  if (!holder) co_return;
  if (const Ref<item_1_02_Chandelier_A> chandelier = holder.As<item_1_02_Chandelier_A>()) {
    co_await chandelier->HandHeadDown();
  } else {
    Boy()->StopMoveKeepingAnimation();
    co_await headlessKnight->CatchHeadFallingFromKnight();
  }
  co_await BecomeWhole();
  if (UserInterfaceManager::playerUsingPad) headUp.ComeDown();
}

Sequence mono_1_02_ChandelierManager::BecomeWhole() {
  twistedIn = nullptr;
  Boy()->MoveSystem()->ResetMovingMode();
  Boy()->StopMove();
  co_await NextFrame();
}

REGISTER(mono_1_02_ChandelierManager, Component);

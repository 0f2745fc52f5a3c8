/*
 * Drives the suit of armour: he lends it his head, it strikes at the fourth hand on a click, and
 * it takes the oil can and the shard as upgrades. TargetSequenceCoroutine puts the head on and
 * sets glimkinTwisted, which turns clicks into attacks and lets OnLogic watch for the wish to get
 * down. CatchHeadFallingFromKnight undoes all of that. Item use goes through UseOnMe, which first
 * brings the head back and walks him over. The state picks the attack, and animation events decide
 * when blows land.
 */
#include "chapters/ch1_bedroom_corridor/corridor/knight.h"

#include "chapters/ch1_bedroom_corridor/corridor/chandelier_manager.h"
#include "chapters/ch1_bedroom_corridor/corridor/clammy_hand.h"
#include "chapters/ch1_bedroom_corridor/corridor/collectables.h"
#include "chapters/ch1_bedroom_corridor/corridor/corridor.h"

using HandState = npc_1_02_ClammyHand_A::State;

void item_1_02_HeadlessKnight::RegisterItem() {
  OnBoyEvent("head_remove2", this, [this] { animations->Loop("glimkin_idle1"); });
  // The state changes on the event in his animation, so Armored_Enter can run before
  // UseShardSequenceCoroutine has set shardUsed. That is why it tests oilcanUsed alone.
  OnBoyEvent("shard_remove_inventory", this, [this] { ChangeState(State::Armored); });
  animations->AddEventCallback("hit_hand", this, [this] { Foe()->Hitted(); });
  animations->AddEventCallback("kill_hand", this, &item_1_02_HeadlessKnight::KillHandEvent);
  ChangeState(State::Broken);
  onLogic.Add(this, &item_1_02_HeadlessKnight::OnLogic);
  onTarget.Add(this, Locked(&item_1_02_HeadlessKnight::TargetSequenceCoroutine));
  onClick.Add(this, &item_1_02_HeadlessKnight::OnClick);
}

Ref<npc_1_02_ClammyHand_A> item_1_02_HeadlessKnight::Foe() const {
  return scene->Npc<npc_1_02_ClammyHand_A>("ClammyHand4");
}

Ref<Object> item_1_02_HeadlessKnight::GetStandHelper() {
  // The place depends on what is pinned at the moment of the call: a pinned Shard gives
  // StandHelper_Shard, and the key or nothing gives StandHelper.
  const std::string pinned = CursorManager::pinnedItem ? CursorManager::pinnedItem->name : "";
  return helpers[pinned == "Shard" || pinned == "OilCan" ? "StandHelper_" + pinned : "StandHelper"];
}

// What has been done to it is a skin, which outlasts the start pose that a dream ends with.

void item_1_02_HeadlessKnight::Unrusted_Enter() {
  // Both orders end in UnrustedArmored. Shard first: Armored, then oil enters Unrusted and is
  // passed on here. Oil first: Unrusted, then Armored_Enter passes it on.
  if (shardUsed) return ChangeState(State::UnrustedArmored);
  animations->SetSkin("oiled");
}

void item_1_02_HeadlessKnight::Armored_Enter() {
  if (!oilcanUsed) animations->SetSkin("armed");
  animations->Once("knight_shard_on", 3);
  if (oilcanUsed) ChangeState(State::UnrustedArmored);
}

void item_1_02_HeadlessKnight::UnrustedArmored_Enter() { animations->SetSkin("ready"); }

void item_1_02_HeadlessKnight::OnClick() {
  if (glimkinTwisted) {
    RunLocked(AttackSequenceCoroutine());
  } else {
    Boy()->OrderTo(Ref<AItem>(this));
  }
}

Sequence item_1_02_HeadlessKnight::TargetSequenceCoroutine() {
  Boy()->animations->Once("knight_use");
  const float length = Boy()->animations->DurationToAnimationEnd();
  // The length is read once and split, so the two waits add up to the whole animation. If it lasts
  // 2 seconds, the light changes after 1.3 and the rest takes 0.7.
  co_await Seconds(0.65f * length);
  headInKnightLook_ = HeadLight()->Wear("Light60Points_GK_HeadlessKnight");
  co_await Seconds(0.35f * length);

  animations->Once("knight_glimkin_comes");
  PartHeadFromBody(helpers["KnightHeadHelper"]);
  co_await Boy()->animations->ToEnd();

  // While the floor is Active its OnOver returns early, so a click on it cannot walk his headless
  // body away.
  scene->Item("Ground")->ChangeState(item_1_02_Ground::State::Active);
  Hints()->SetBodyToGameObject(object, animations,
                               {.start = "glimkin_dream_start",
                                .loop = "glimkin_dream_loop",
                                .reverse = "glimkin_dream_reverse",
                                .startPose = "glimkin_idle1",
                                .track = 1});
  // Raised only once the head is in place, because OnClick and OnLogic act on it from then on.
  glimkinTwisted = true;
  HeadUp().GoUp();
}

Sequence item_1_02_HeadlessKnight::AttackSequenceCoroutine() {
  // A knight that is armed but not oiled falls into the last case, so the shard is of no use to it
  // until the oil comes.
  co_await animations->Play(IsIn(State::UnrustedArmored) ? "knight_glimkin_shard"
                            : IsIn(State::Unrusted)      ? "knight_glimkin_attack"
                                                         : "knight_glimkin_rusted");
}

void item_1_02_HeadlessKnight::KillHandEvent() {
  // A strike at a hidden hand kills nothing and leaves the knight usable for another try.
  if (Foe()->IsIn(HandState::Hidden)) return;
  Foe()->KillByShard();
  Disable();
  Boy()->Face(Glimkin::kLeft);
}

Sequence item_1_02_HeadlessKnight::CatchHeadFallingFromKnight() {
  // Track 1 is the one the dream hints play on, so a dream still running there is let out before
  // the head falls.
  co_await animations->ToEnd({.track = 1});
  co_await animations->Play("knight_glimkin_falls");

  animations->Once("hide_head", 2);
  Boy()->animations->Once("knight_catch");
  ReturnHeadToBody();
  const float length = Boy()->animations->DurationToAnimationEnd();
  co_await Seconds(0.12f * length);
  // The light returns to its former look 12 percent into the catch, the counterpart of the change
  // made when he put the head on.
  headInKnightLook_.GiveBack();
  co_await Seconds(0.88f * length);

  glimkinTwisted = false;
  scene->Item("Ground")->ChangeState(item_1_02_Ground::State::Transparent);
  Hints()->SetBodyToStandardGlimkin();
}

UpThere& item_1_02_HeadlessKnight::HeadUp() const {
  return object->Parent()->Get<mono_1_02_ChandelierManager>()->headUp;
}

void item_1_02_HeadlessKnight::OnLogic() {
  // The sequence is handed over as a function, so it is created only if getting down is really
  // asked for.
  if (glimkinTwisted) HeadUp().GetDownByStick(*this, [this] { return GetDownAnalog(); });
}

Sequence item_1_02_HeadlessKnight::GetDownAnalog() {
  co_await CatchHeadFallingFromKnight();
  HeadUp().ComeDown();
}

bool item_1_02_HeadlessKnight::TakesPinnedItemOnTheSpot(Ref<AItem> pinned) {
  if (pinned.Is<item_1_02_A_Shard>() || pinned.Is<item_1_02_B_OilCan>()) {
    HeadUp().ComeDown();
    UseOnMe(pinned);
  }
  return true;
}

bool item_1_02_HeadlessKnight::UseOnMe(Ref<AItem> item) {
  if (item.Is<item_1_02_Key>()) {
    if (!glimkinTwisted) return false;
    RunLocked(UseKeySequenceCoroutine());
  } else if (item.Is<item_1_02_A_Shard>()) {
    RunLocked(UseShardSequenceCoroutine());
  } else if (item.Is<item_1_02_B_OilCan>()) {
    RunLocked(UseOilCanSequenceCoroutine());
  }
  // True means the item was taken up, not that its sequence has ended. An item of another class
  // also gets here and has no effect, as happens with item_1_02_ReturnFromLocker.
  return true;
}

Sequence item_1_02_HeadlessKnight::UseKeySequenceCoroutine() { co_await animations->Play("knight_better_not"); }

Sequence item_1_02_HeadlessKnight::UseOilCanSequenceCoroutine() {
  co_await GlimkinGoToHelper(GetStandHelper());
  co_await BoyActs("oilcan_use");
  oilcanUsed = true;
  ChangeState(State::Unrusted);
}

Sequence item_1_02_HeadlessKnight::UseShardSequenceCoroutine() {
  co_await GlimkinGoToHelper(GetStandHelper());
  // The hand is sent away before he starts fixing the shard. One that is already hidden or hiding
  // is left alone, so that it does not enter Hiding twice.
  if (!Foe()->IsIn(HandState::Hidden, HandState::Hiding)) Foe()->ChangeState(HandState::Hiding);
  co_await BoyActs("shard_use");
  Boy()->Face(Glimkin::kLeft);
  shardUsed = true;
}

Sequence item_1_02_HeadlessKnight::GlimkinGoToHelper(Ref<Object> h) {
  // The head has to be back before he walks. The helper's scale then gives his facing: a negative
  // x turns him left, zero or more turns him right.
  co_await object->Parent()->Get<mono_1_02_ChandelierManager>()->BringHeadBack();
  co_await Boy()->WalkTo(h);
  Boy()->Face(h->LocalScale().x < 0 ? Glimkin::kLeft : Glimkin::kRight);
}

DESCRIBE(item_1_02_HeadlessKnight, AItem) {
  STORED(glimkinTwisted);
  STORED(shardUsed);
  STORED(oilcanUsed);
  STATES(Broken, Unrusted, UnrustedArmored, Armored, Attacked);
}

#pragma once

#include "chapters/chapter.h"

class PathObstacle;

// The soil and the panes, the two surfaces that the spider body moves on. A tap on the one it is on walks it there; a
// tap on the other walks it to a place to jump from, jumps it across and walks it on. Items that lie on the other
// surface hand their walks to it ("postpone" them), and it walks up to them after the jump.
class item_4_04B_Ground : public AItem {
 public:
  enum class State { Roll, OnTheGlass, OnTheGround };

  Ref<AItem> glassItem;
  Ref<PickCollider> groundCollider, glassCollides;
  Ref<PathObstacle> barrierObstacle1, barrierObstacle2;
  // Jump at the next arrival at the stand place: onto the glass, or onto the ground.
  bool postponeJumpOnGlass = false;
  bool postponeJumpOnGround = false;
  // Where to walk after the jump, or what to.
  Vec3 postponePosition{};
  Ref<AItem> postponeItem;
  // The surface, for the restore.
  bool onGlass = false;
  bool onGround = false;
  // The last jumps' rays and where they took off from.
  Vec2 groundStartPoint{}, groundEndPoint{}, glassStartPoint{}, glassEndPoint{};

  void AwakeItem() override;
  void RegisterItem() override;
  void OnDeserialized() override;
  // A tap on the ground.
  Ref<Object> GetStandHelper() override;
  // A tap on the glass.
  Ref<Object> GetGlassStandHelper();
  // Where the tap was: the stand place of an item under the pointer, or the pointer.
  Vec3 GetClickPosition() const;

  // For the items on the other surface: he first jumps across, then walks up to the item. The caller then gives no
  // stand helper itself. The stand position is not used.
  void PostponeWalkFromGroundToGlassItem(Ref<AItem> item, Vec3 standPosition);
  void PostponeWalkFromGlassToGroundItem(Ref<AItem> item, Vec3 standPosition);
  // For the stand-helper step of an item on the soil, or on the glass: `stand`, or none once the walk has been handed
  // over because he is on the other surface.
  Ref<Object> StandOnTheGround(Ref<AItem> item, Ref<Object> stand);
  Ref<Object> StandOnTheGlass(Ref<AItem> item, Ref<Object> stand);

  // Run with the cursor hidden, by the arrival and by the pad's stick.
  Sequence JumpOnGlassSequenceCoroutine();
  Sequence JumpOnGroundSequenceCoroutine();

  void Roll_Enter();
  void OnTheGlass_Enter();
  void OnTheGround_Enter();

  void OnTarget();
  // The hover of the pointer on the ground and on the glass: he follows it on his own surface.
  void OnOver();
  void OnGlassOver();

 private:
  Sequence JumpMoveSequenceCoroutine(Vec3 start, float dist, float time);
  Sequence RestoreOnGlassSequenceCoroutine();
  Sequence RestoreOnGroundSequenceCoroutine();
  // After a jump or a restore: on to the postponed item or place.
  void WalkOnAfterJump(bool up);
  void HoverWalk(State surface);
  void StartJump(Sequence (item_4_04B_Ground::*jump)());
  // Until the spider's body is the protagonist and has taken its mode.
  Sequence WaitForTheAvatar();
};

// The glass's tap target; its arrivals are the ground's.
class item_4_04B_Glass : public AItem {
 public:
  Ref<item_4_04B_Ground> ground;

  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
};

// Sets its object's depth from its height, as the protagonist's does, while `moveable`.
class mono_4_04B_ItemZForSpiderCustom : public Component {
 public:
  bool moveable = true;
  float offsetY = 0;

  void OnStart() override;
  void OnLateFrame() override;

 private:
  void SetDepth() const;
};

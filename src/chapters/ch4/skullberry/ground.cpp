/*
 * Moves the spider's body between soil and glass and decides, for a tap or hover on either
 * surface, whether it walks there directly or jumps across first. A tap passes through one of the
 * two stand-helper methods, which place "StandHelper" and, if the other surface was meant, note a
 * pending jump. On arrival OnTarget turns that note into a locked jump coroutine, and
 * WalkOnAfterJump carries on to the postponed item or point. The glass item holds no state of its
 * own: its taps, hovers and arrivals go to the ground item. After a load, the stored surface flags
 * choose which movement mode is set up again, once the spider's body is the protagonist.
 */
#include "chapters/ch4/skullberry/ground.h"

#include "chapters/ch4/skullberry/skullberry_level.h"
#include "chapters/ch4/skullberry/spider.h"
#include "engine/physics/physics.h"

namespace {

// WaitForTheAvatar compares the protagonist's object with this name, so it must match the scene
// object exactly.
constexpr char kAvatar[] = "GlimkinSpider_4_04B";
// Where a jump may start: on the glass for a jump down, on the soil for a jump up. What a jump lands on.
constexpr int kGroundJumpLayer = 19;
constexpr int kGlassJumpLayer = 20;
constexpr int kLandingLayer = 28;
constexpr float kJumpRay = 20;
constexpr float kUnlimited = 1000;
// The glass's landing line is the first thing below this height, the soil's the first above the other.
constexpr float kBelowTheGlass = -2;
constexpr float kBelowTheSoil = -20;
// Seconds: the wait before he leaves the soil, the flight in either direction whatever its length,
// and the turn before a jump down.
constexpr float kTakeOff = 0.2f;
constexpr float kFlight = 0.16f;
constexpr float kTurnOver = 0.2f;
// A jump down lands this far above the soil's line, and is put this far below it.
constexpr float kLandingAbove = 1.5f;
constexpr float kUnderTheLine = 0.1f;
// A finger resting this near to where he already goes starts no new walk.
constexpr float kHoverSlack = 0.25f;
constexpr float kDeepest = -9;

Ref<Glimkin> Avatar() { return Boy(); }
AMoveComponent* Move() { return Boy()->MoveSystem(); }

std::optional<RayHit2D> RayDown(Vec2 from, float length, int layer) {
  return Physics::Ray(from, {0, -1}, length, MaskOf(layer));
}

// A ray reports one hit, so the name check rejects another collider on the same layer. A miss
// counts as no hit.
bool Hits(const std::optional<RayHit2D>& hit, std::string_view name) {
  return hit && hit->collider->object->name == name;
}

void SetItemZ(bool on) {
  if (const Ref<itemZ> depth = Avatar()->object->Find<itemZ>()) depth->SetEnabled(on);
}

}  // namespace

void item_4_04B_Ground::AwakeItem() {
  barrierObstacle1 = World::Find("BarrierObstacle1")->Get<PathObstacle>();
  barrierObstacle2 = World::Find("BarrierObstacle2")->Get<PathObstacle>();
}

void item_4_04B_Ground::RegisterItem() {
  glassItem = scene->Item("Glass");
  groundCollider = object->Child("Collider")->Find<PickCollider>();
  glassCollides = glassItem->object->Child("Collider")->Find<PickCollider>();
  ChangeState(State::Roll);
  World::Find(kAvatar)->Get<Glimkin>()->onStartMove.Add(this, [] { return true; });
  onTarget.Add(this, &item_4_04B_Ground::OnTarget);
  onOver.Add(this, &item_4_04B_Ground::OnOver);
  // The pad's stick pushed up at the foot of the panes, or down at their foot from the glass; it has stopped him.
  AMoveComponent::onPadClimbUp.Add(this, [this] { StartJump(&item_4_04B_Ground::JumpOnGlassSequenceCoroutine); });
  AMoveComponent::onPadClimbDown.Add(this, [this] { StartJump(&item_4_04B_Ground::JumpOnGroundSequenceCoroutine); });
}

// While he rolls, neither surface can be tapped; the colliders come on with the first of the two
// surface states.
void item_4_04B_Ground::Roll_Enter() {
  groundCollider->SetEnabled(false);
  glassCollides->SetEnabled(false);
}

// Both colliders are on here, not just the glass's, because a tap on the soil is what asks for the
// jump down.
void item_4_04B_Ground::OnTheGlass_Enter() {
  groundCollider->SetEnabled(true);
  glassCollides->SetEnabled(true);
  onGlass = true;
  onGround = false;
}

void item_4_04B_Ground::OnTheGround_Enter() {
  groundCollider->SetEnabled(true);
  glassCollides->SetEnabled(true);
  onGlass = false;
  onGround = true;
}

// The ground and the glass are left out because their own stand helpers call this method. An item
// that gives no stand place falls back to the pointer.
Vec3 item_4_04B_Ground::GetClickPosition() const {
  const Ref<AItem> over = CursorManager::itemOver;
  if (over && &*over != this && over != glassItem) {
    if (const Ref<Object> stand = over->GetStandHelper()) return stand->Position();
  }
  return InputManager::mousePosition3D;
}

Ref<Object> item_4_04B_Ground::GetStandHelper() {
  // A tap on his own surface after one on the other drops the jump that that one set.
  postponeJumpOnGlass = postponeJumpOnGround = false;
  const Vec3 c = GetClickPosition();
  const Ref<Object> h = helpers["StandHelper"];
  const Vec3 avatar = Avatar()->object->Position();
  if (IsIn(State::OnTheGlass)) {
    const Ref<Object> waypoint = scene->Helper("WaypointPipeGlassHelper");
    // To the right of the waypoint he is sent to it first and jumps from there: with the waypoint
    // at x 4 and him at x 6, he walks to x 4 and keeps his own depth.
    if (avatar.x > waypoint->Position().x) {
      h->SetPosition(Globals::Vector3WithZ(waypoint->Position(), avatar.z));
      postponePosition = c;
      postponeJumpOnGround = true;
    } else {
      h->SetPosition(c);
      // The ray covers the 20 units above the tap, ending at it: for a tap at y -6 it runs from 14
      // down to -6. If it misses the jump strip, a second ray runs down his own column from the
      // tap's height. If both miss, he just walks towards the tap and no jump is set.
      std::optional<RayHit2D> hit = RayDown({c.x, c.y + kJumpRay}, kJumpRay, kGroundJumpLayer);
      if (!Hits(hit, "GroundJumpCollider")) hit = RayDown({avatar.x, c.y}, kJumpRay, kGroundJumpLayer);
      if (Hits(hit, "GroundJumpCollider")) {
        h->SetPosition(Vec3(hit->point, avatar.z));
        postponePosition = c;
        postponeJumpOnGround = true;
      }
    }
  } else if (IsIn(State::OnTheGround)) {
    h->SetPosition(c);
  }
  // The sign of the scale carries the side he approaches from: from x 3 to a place at x 1 it is
  // -1, and an equal x gives 1.
  h->SetLocalScale(Vec3(h->Position().x < avatar.x ? -1.f : 1.f, 1, 1));
  return h;
}

Ref<Object> item_4_04B_Ground::GetGlassStandHelper() {
  postponeJumpOnGlass = postponeJumpOnGround = false;
  const Vec3 c = GetClickPosition();
  const Ref<Object> h = helpers["StandHelper"];
  const Vec3 avatar = Avatar()->object->Position();
  if (IsIn(State::OnTheGlass)) {
    // So that his head, not his feet, comes to the point.
    h->SetPosition(c - (Avatar()->GetHeadHelper()->Position() - avatar));
  } else if (IsIn(State::OnTheGround)) {
    const Ref<Object> waypoint = scene->Helper("WaypointPipeGroundHelper");
    if (avatar.x > waypoint->Position().x) {
      h->SetPosition(Globals::Vector3WithZ(waypoint->Position(), avatar.z));
      postponePosition = c;
      postponeJumpOnGlass = true;
    } else {
      h->SetPosition(c);
      // Unlike the search on the glass, this one starts at the tap itself and looks down: a tap at
      // y 5 searches from 5 to -15. His own column is again the second try.
      std::optional<RayHit2D> hit = RayDown(c, kJumpRay, kGlassJumpLayer);
      if (!Hits(hit, "GlassJumpCollider")) hit = RayDown({avatar.x, c.y}, kJumpRay, kGlassJumpLayer);
      if (Hits(hit, "GlassJumpCollider")) {
        h->SetPosition(Vec3(hit->point, avatar.z));
        postponePosition = c;
        postponeJumpOnGlass = true;
      }
    }
  }
  return h;
}

void item_4_04B_Ground::HoverWalk(State surface) {
  // Clearing the last clicked item makes OnTarget drop an item still postponed, so hovering
  // cancels that errand. A walk towards an item is not interrupted, since a new one starts only
  // while there is no target item.
  if (!IsItemEnabled() || !IsIn(surface) || CursorManager::pinnedItem) return;
  UserInterfaceManager::lastClickedItem = nullptr;
  const Vec2 pointer = InputManager::mousePosition3D;
  if (GameSceneManager::IsWalkingScene() && !GameSceneManager::actualSubScene->IsCameraMoved() && !Move()->targetItem &&
      Globals::Vector3DistanceXY(Move()->targetPosition, pointer) > kHoverSlack) {
    Avatar()->StartMoveSystem(pointer);
  }
  CursorManager::SetPinnedItem(nullptr);
}

void item_4_04B_Ground::OnOver() { HoverWalk(State::OnTheGround); }
void item_4_04B_Ground::OnGlassOver() { HoverWalk(State::OnTheGlass); }

void item_4_04B_Ground::PostponeWalkFromGroundToGlassItem(Ref<AItem> item, Vec3 /*standPosition*/) {
  // Set before the walk starts: GetClickPosition may ask this same item for its stand place, and
  // StandOnTheGlass then returns the place instead of handing the walk over again.
  postponeItem = item;
  Avatar()->StartMoveSystem(glassItem);
}

void item_4_04B_Ground::PostponeWalkFromGlassToGroundItem(Ref<AItem> item, Vec3 /*standPosition*/) {
  postponeItem = item;
  Avatar()->StartMoveSystem(Ref<AItem>(this));
  // Switched off for the first leg only; OnTarget and WalkOnAfterJump switch it on again.
  Move()->pinnedItemActiveOnReachDestination = false;
}

Ref<Object> item_4_04B_Ground::StandOnTheGround(Ref<AItem> item, Ref<Object> stand) {
  if (postponeItem || !IsIn(State::OnTheGlass)) return stand;
  PostponeWalkFromGlassToGroundItem(item, stand->Position());
  return nullptr;
}

Ref<Object> item_4_04B_Ground::StandOnTheGlass(Ref<AItem> item, Ref<Object> stand) {
  if (postponeItem || !IsIn(State::OnTheGround)) return stand;
  PostponeWalkFromGroundToGlassItem(item, stand->Position());
  return nullptr;
}

void item_4_04B_Ground::OnTarget() {
  // Another click or a hover has replaced the postponed item, so its jump is dropped with it and
  // this arrival does nothing more.
  if (postponeItem && UserInterfaceManager::lastClickedItem != postponeItem) {
    postponeJumpOnGlass = postponeJumpOnGround = false;
    postponeItem = nullptr;
  }
  if (postponeJumpOnGlass) {
    postponeJumpOnGlass = false;
    StartJump(&item_4_04B_Ground::JumpOnGlassSequenceCoroutine);
  } else if (postponeJumpOnGround) {
    postponeJumpOnGround = false;
    StartJump(&item_4_04B_Ground::JumpOnGroundSequenceCoroutine);
  }
  Move()->pinnedItemActiveOnReachDestination = true;
}

void item_4_04B_Ground::StartJump(Sequence (item_4_04B_Ground::*jump)()) { RunLocked((this->*jump)()); }

// Moves him straight up or down by `dist`, negative for down, with x and depth kept. The barriers
// go off here, and the caller must put them back on after landing.
Sequence item_4_04B_Ground::JumpMoveSequenceCoroutine(Vec3 start, float dist, float time) {
  barrierObstacle1->SetEnabled(false);
  barrierObstacle2->SetEnabled(false);
  const Vec3 target = start + Vec3(0, dist, 0);
  float progress = 0;
  while (true) {
    Globals::IncrementProgress(progress, time);
    Avatar()->object->SetPosition(start + (target - start) * progress);
    co_await NextFrame();
    if (progress >= 1) break;
  }
}

void item_4_04B_Ground::WalkOnAfterJump(bool up) {
  const Vec3 here = Avatar()->object->Position();
  if (postponeItem) {
    // The postponed item wins over the postponed point. The point is used only if it lies beyond
    // the landing in the jump's direction: landing on the glass at y -5, he walks on to a point at
    // -3 but not to one at -7.
    Avatar()->StartMoveSystem(postponeItem);
  } else if (up ? postponePosition.y > here.y : postponePosition.y < here.y) {
    Avatar()->StartMoveSystem(Vec2(postponePosition));
  }
  postponeItem = nullptr;
  Move()->pinnedItemActiveOnReachDestination = true;
}

Sequence item_4_04B_Ground::JumpOnGlassSequenceCoroutine() {
  const Ref<Glimkin> avatar = Avatar();
  avatar->StopMove();
  // Depth by height and the walking scale belong to the soil; both stay off on the glass until the
  // jump down ends.
  SetItemZ(false);
  AGlimkin::MoveWalk.updatingScale = false;
  avatar->animations->Once("jump");
  co_await Seconds(kTakeOff);

  const Vec3 from = avatar->object->Position();
  const std::optional<RayHit2D> hit = RayDown({from.x, kBelowTheGlass}, kUnlimited, kLandingLayer);
  // With him at y -8 and the line at -5, he rises by 3. Without a hit he stays at his height but
  // still changes to the glass.
  const float dist = hit ? hit->point.y - from.y : 0;
  glassStartPoint = hit ? hit->point : Vec2(from);
  glassEndPoint = from;
  co_await JumpMoveSequenceCoroutine(from, dist, kFlight);

  // The state changes only after the flight, so until then taps are judged by the surface he left.
  ChangeState(State::OnTheGlass);
  avatar->moveTypeEnum = AGlimkin::MoveTypeEnum::Spider;
  AGlimkin::MoveSpider.StartMoveObserver(avatar->object);
  MoveSpiderComponent::MoveRelativeToPivot(2);
  barrierObstacle1->SetEnabled(true);
  barrierObstacle2->SetEnabled(true);
  co_await NextFrame();

  Move()->SetMoveSound("Spider_body_glass_walk");
  WalkOnAfterJump(true);
}

Sequence item_4_04B_Ground::JumpOnGroundSequenceCoroutine() {
  const Ref<Glimkin> avatar = Avatar();
  avatar->StopMove();
  avatar->animations->Once("jump");
  const float startAngle = avatar->object->LocalRotation();
  float progress = 0;
  while (progress < 1) {
    Globals::IncrementProgress(progress, kTurnOver);
    // Turns evenly from his present angle to 180: from 90 he is at 135 halfway, and from 270 at
    // 225.
    avatar->object->SetLocalRotation(startAngle + (180 - startAngle) * progress);
    co_await NextFrame();
  }

  const Vec3 from = avatar->object->Position();
  const std::optional<RayHit2D> hit = Physics::Ray({from.x, kBelowTheSoil}, {0, 1}, kUnlimited, MaskOf(kLandingLayer));
  const float line = hit ? hit->point.y : from.y;
  groundStartPoint = hit ? hit->point : Vec2(from);
  groundEndPoint = from;
  // With him at y -1 and the line at -6, the move is -6 + 1 + 1.5 = -3.5, which ends at -4.5. If
  // the pivot shift still leaves him above the line, he is set to -6.1.
  co_await JumpMoveSequenceCoroutine(from, line - from.y + kLandingAbove, kFlight);

  ChangeState(State::OnTheGround);
  MoveSpiderComponent::MoveRelativeToPivot(-2);
  avatar->moveTypeEnum = AGlimkin::MoveTypeEnum::Walk;
  AGlimkin::MoveWalk.StartMoveObserver(avatar->object);
  // The walking component's start has put back its own scale rule.
  npc_4_04B_Spider::UseSpiderScale();
  if (const Vec3 here = avatar->object->Position(); here.y > line) {
    avatar->object->SetPosition(Globals::Vector3WithY(here, line - kUnderTheLine));
  }
  // The barriers must be back before WalkOnAfterJump starts the next walk, since the flight
  // switched them off.
  barrierObstacle1->SetEnabled(true);
  barrierObstacle2->SetEnabled(true);
  co_await NextFrame();

  Move()->SetMoveSound("Spider_body_walk_ground");
  WalkOnAfterJump(false);
  SetItemZ(true);
  AGlimkin::MoveWalk.updatingScale = true;
}

void item_4_04B_Ground::OnDeserialized() {
  // The two flags are set as a pair by the surface states, so at most one is true. If he was still
  // rolling, both are false and nothing is run.
  if (onGlass) {
    RunRestoring(this, RestoreOnGlassSequenceCoroutine());
  } else if (onGround) {
    RunRestoring(this, RestoreOnGroundSequenceCoroutine());
  }
}

Sequence item_4_04B_Ground::WaitForTheAvatar() {
  while (Boy()->object->name != kAvatar) co_await NextFrame();
  // The body's own start step, which the change sets off, has run by the next frame.
  co_await NextFrame();
}

// A restore does not shift him again by his pivot: the stored place already holds that shift.
Sequence item_4_04B_Ground::RestoreOnGlassSequenceCoroutine() {
  co_await WaitForTheAvatar();
  const Ref<Glimkin> avatar = Avatar();
  avatar->StopMove();
  SetItemZ(false);
  AGlimkin::MoveWalk.updatingScale = false;
  avatar->moveTypeEnum = AGlimkin::MoveTypeEnum::Spider;
  AGlimkin::MoveSpider.StartMoveObserver(avatar->object);
  WalkOnAfterJump(true);
  Move()->SetMoveSound("Spider_body_glass_walk");
  // The state comes last, when the movement mode is already the glass's; its enter step switches
  // the tap colliders on.
  ChangeState(State::OnTheGlass);
}

Sequence item_4_04B_Ground::RestoreOnGroundSequenceCoroutine() {
  co_await WaitForTheAvatar();
  const Ref<Glimkin> avatar = Avatar();
  avatar->StopMove();
  avatar->moveTypeEnum = AGlimkin::MoveTypeEnum::Walk;
  AGlimkin::MoveWalk.StartMoveObserver(avatar->object);
  npc_4_04B_Spider::UseSpiderScale();
  WalkOnAfterJump(false);
  SetItemZ(true);
  AGlimkin::MoveWalk.updatingScale = true;
  Move()->SetMoveSound("Spider_body_walk_ground");
  ChangeState(State::OnTheGround);
}

DESCRIBE(item_4_04B_Ground, AItem) {
  STORED(postponeJumpOnGlass);
  STORED(postponeJumpOnGround);
  STORED(onGlass);
  STORED(onGround);
  STATES(Roll, OnTheGlass, OnTheGround);
}

void item_4_04B_Glass::RegisterItem() {
  ground = scene->Item<item_4_04B_Ground>("Ground");
  // An arrival at the glass is one at the ground.
  onTarget.Add(this, [this] { ground->onTarget(); });
  onOver.Add(this, [this] { ground->OnGlassOver(); });
}

Ref<Object> item_4_04B_Glass::GetStandHelper() { return ground->GetGlassStandHelper(); }
REGISTER(item_4_04B_Glass, AItem);

void mono_4_04B_ItemZForSpiderCustom::SetDepth() const {
  const Vec3 local = object->LocalPosition();
  // Depth follows local height but stops at the lower bound: with an offset of 1, y -4 gives -3,
  // while y -12 gives -9 instead of -11.
  object->SetLocalPosition({local.x, local.y, std::max(local.y + offsetY, kDeepest)});
}

// The depth is set once at the start even if `moveable` is false, so a fixed object gets its place
// too.
void mono_4_04B_ItemZForSpiderCustom::OnStart() { SetDepth(); }

void mono_4_04B_ItemZForSpiderCustom::OnLateFrame() {
  if (moveable) SetDepth();
}

DESCRIBE(mono_4_04B_ItemZForSpiderCustom, Component) {
  FIELD(moveable);
  FIELD(offsetY);
}

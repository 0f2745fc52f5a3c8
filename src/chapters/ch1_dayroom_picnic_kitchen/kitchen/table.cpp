/*
 * Moves the boy between the ground and the table top, and holds back a walk that needs the other
 * level. OnStartMove stores such a walk in postponed_ and makes the table itself the target.
 * Reaching the table flips the state, and entering a state runs Climb. Climb plays the animation,
 * lets StandOn move him and swap the obstacles, and then restarts the stored walk. Climbing by
 * stick takes the same path but drops the stored walk first.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/table.h"

DESCRIBE(item_1_05B_Table, AItem) { STATES(Ground, Table); }

void item_1_05B_Table::AwakeItem() {
  tableSurfaceObstacle = scene->object->Child("TableObstacleSurface");
  tableObstacleGround = scene->object->Child("TableObstacleGround")->Get<PathObstacle>();
  tableObstacleGround->SetEnabled(false);
  groundStandHelpers = helpers["GroundStandHelpers"]->Children();
  tableStandHelpers = helpers["TableStandHelpers"]->Children();
  tableCollider = object->Child("Collider")->Get<CapsuleCollider>();
  groundCollider = object->Child("Collider")->Get<BoxCollider>();
  groundCollider->SetEnabled(false);
}

void item_1_05B_Table::RegisterItem() {
  Boy()->onStartMove.Add(this, &item_1_05B_Table::OnStartMove);
  ChangeState(State::Ground);
  onTarget.Add(this, [this] { ChangeState(IsIn(State::Ground) ? State::Table : State::Ground); });

  const auto climbByStick = [this](State to) {
    // A climb by stick is a new order, so he must not set off afterwards for a place chosen
    // earlier.
    postponed_.reset();
    ChangeState(to);
  };
  AMoveComponent::onPadClimbUp.Add(this, [=] { climbByStick(State::Table); });
  AMoveComponent::onPadClimbDown.Add(this, [=] { climbByStick(State::Ground); });
}

Ref<Object> item_1_05B_Table::GetStandHelper() {
  const auto& places = IsIn(State::Ground) ? groundStandHelpers : tableStandHelpers;
  const Ref<Object> stand = NearerToBoy(places.at(0), places.at(1));
  // The helper is mirrored towards the pointer: scale 1 if it is to his right, otherwise -1.
  stand->SetLocalScale(Vec2(InputManager::mousePosition3D.x > Boy()->object->Position().x ? 1 : -1, 1));
  return stand;
}

bool item_1_05B_Table::OnStartMove() {
  AMoveComponent& walk = *Boy()->MoveSystem();
  // Any animation without "walk" counts as busy. This returns before the reset below, so a walk
  // already put off is kept.
  const bool isBusy = !Boy()->animations->Playing().empty() && !Boy()->animations->IsPlaying("walk");
  if (isBusy) return false;

  postponed_.reset();
  if (walk.targetItem == this) {
    // The table itself was the target, so after the climb he walks on to the pointer's place, with
    // no item.
    postponed_ = Walk{.position = InputManager::mousePosition3D};
  } else if (walk.targetItem && NeedsClimb(walk.targetItem)) {
    // The exchange stores the real item and leaves the table as the walk's target in one step.
    postponed_ = Walk{.item = std::exchange(walk.targetItem, this), .position = walk.targetPosition};
    // What he carries is meant for the item, and he takes it up again with the walk that was put off.
    walk.pinnedItemForUse = nullptr;
  }
  return true;
}

// True when the item is on the other level: the Knife from the ground, or anything but the Knife
// and Cookbook from the table. An item whose stand place is the boy himself needs no climb.
bool item_1_05B_Table::NeedsClimb(Ref<AItem> item) const {
  if (item->actStandTransform == Boy()->object) return false;
  const bool liesOnTable = item->object->name == "Knife" || item->object->name == "Cookbook";
  return liesOnTable != IsIn(State::Table);
}

Sequence item_1_05B_Table::Ground_Enter() {
  // The first entry comes from RegisterItem, when he is on the ground already, so it plays no
  // climb.
  if (!std::exchange(first, false)) co_await Climb(State::Ground);
}

namespace {

// His light is out for as long as this lives: it would jump for the frame in which he and his puppet change places.
class LightOut {
 public:
  LightOut() { HeadLight()->vLight->SetEnabled(false); }
  LightOut(const LightOut&) = delete;
  LightOut& operator=(const LightOut&) = delete;
  ~LightOut() {
    const Ref<Glimkin> boy = Globals::glimkin;
    if (boy && boy->lightManager && boy->lightManager->vLight) boy->lightManager->vLight->SetEnabled(true);
  }
};

}  // namespace

Sequence item_1_05B_Table::Climb(State to) {
  co_await EndsWhenHeDies();
  const bool up = to == State::Table;
  // Declared outside the block so that it outlives the input lock: the light returns a frame after
  // the controls do, or when the sequence is destroyed earlier.
  std::optional<LightOut> lightOut;
  {
    const InputLock lock;
    if (up) {
      onTableLook_ = HeadLight()->Wear("Light60Points_GK_WalkOnTable");
    } else {
      onTableLook_.GiveBack();
    }
    tableCollider->SetEnabled(!up);
    groundCollider->SetEnabled(up);
    co_await BoyPlays(up ? "climb_up" : "climb_down");

    lightOut.emplace();
    StandOn(to);
    // The stored walk is restarted while input is still locked, so no new tap can get in before
    // it.
    co_await PostponeMoveSequenceCoroutine();
    if (Boy()->MoveSystem()->moving) co_await NextFrame();
    co_await EndOfFrame();
  }
  co_await NextFrame();
}

// "ClimbRoot" rides on his puppet, which the climb has carried to the other level.
void item_1_05B_Table::StandOn(State level) {
  const bool onTable = level == State::Table;
  // Read before he is moved, since the helper would move along with him.
  const Vec2 landing = scene->Helper("ClimbRoot")->Position();
  tableSurfaceObstacle->SetActive(!onTable);
  tableObstacleGround->SetEnabled(onTable);
  // This needs his position from before the climb. With him at y -3 and the landing at -1 the
  // offset is -2; after SetPosition it would come out as 0.
  AGlimkin::MoveWalk.scallingOffsetY = onTable ? Boy()->object->Position().y - landing.y : 0;
  Boy()->object->SetPosition(landing);
  BoyRests();
  Boy()->animations->skeletonAnimation->Advance(0);
}

Sequence item_1_05B_Table::PostponeMoveSequenceCoroutine() {
  co_await NextFrame();
  // The slot is emptied before StartMove, because a starting move can lead back into OnStartMove,
  // which writes postponed_ itself.
  if (const std::optional<Walk> walk = std::exchange(postponed_, std::nullopt))
    Boy()->MoveSystem()->StartMove(walk->position, walk->item);
}

/*
 * Runs the beetle's puzzle as three states: hidden with blinking eyes, walking, and stuck in the
 * gum where it can be taken. A tap on a lure calls StartBug, and from then on OnLogic moves the
 * beetle a little each frame while NextWaypoint picks each new leg, turning back at closed
 * obstacles. The walk ends either in StickInGum, which makes the beetle collectable, or in
 * ReturnToHole, which arms the lures again. Alongside this an endless coroutine shows the eyes,
 * timed by the counter it shares with the drawer scene. Once taken, the beetle can be used on the
 * spider.
 */
#include <charconv>

#include "chapters/ch1_bedroom_corridor/bedroom/drawer.h"
#include "chapters/ch1_bedroom_corridor/bedroom/scenes.h"
#include "chapters/ch1_bedroom_corridor/bedroom/spider.h"
#include "chapters/chapter.h"

namespace {

constexpr char kCandyThought[] = "source_1_01_dream_hints_candy";
// Helpers with longer names are not part of the path.
constexpr std::size_t kLongestWaypointName = 4;
constexpr float kSecondsPerUnit = 0.11f;
constexpr float kTurnSpeed = 7;
constexpr float kMostStray = 0.8f;

// Both go together: they are off for as long as the beetle is out, so a second tap cannot restart
// its walk.
void EnableLures(Ref<SubGameScene> drawer, bool on) {
  for (const char* lure : {"Candy", "Hole"}) drawer->Item(lure)->SetEnable(on);
}

}  // namespace

// Lured from its hole, it runs along the drawer's numbered helpers until something turns it back or the gum holds it.
class npc_1_01A_Beetle : public AItem, public ICollectable {
 public:
  enum class State { Blink, Walk, StopInGum };

  void AwakeItem() override {
    mesh = meshes["skel_1_01_A_bug"];
    eyes_ = meshes["skel_1_01_A_bug_blinking"];
    beetleOrginalPosition = object->Position();
    beetleOrginalRotation = object->LocalRotation();
  }

  void RegisterItem() override {
    Disable();
    Run(BlinkInHole());
    // The path keeps the order in which the helpers are visited here: the first is the start at
    // index 0, the last is the gum.
    for (const auto& [name, helper] : scene->globalHelpers) {
      if (name.size() <= kLongestWaypointName) pathObjects.push_back(helper);
    }
    // Needs the filled list, since it reads waypoints 0 and 1 and at() throws if they are missing.
    AimAtFirstWaypoint();
    onLogic.Add(this, &npc_1_01A_Beetle::OnLogic);
  }

  // Its walk is not stored, but what can be tapped is: unless it has been taken, it starts over.
  void OnDeserialized() override {
    if (IsItemVisible()) ReturnToHole();
    Disable();
  }

  // Relies on the first leg being set already, by RegisterItem or by the last ReturnToHole. The
  // heading of that leg is replaced by 0, so the beetle sets out facing straight down the screen.
  void StartBug() {
    walkProgress = 0;
    StopBubble(kCandyThought);
    state = State::Walk;
    angleTarget = angle = 0;
    mesh->SetActive(true);
    eyes_->SetActive(false);
    animations->Loop("walk");
    Show();
    object->SetPosition(Waypoint(0));
  }

  void OnTargetCollect() override { RunLocked(Take()); }

  bool OnUse(Ref<AItem> target) override {
    // The hint is dropped only if the target was the spider; otherwise the use counts as not
    // handled.
    if (!npc_1_01_Spider::Feed(target, &npc_1_01_Spider::ThrowBugBeetleSequenceCoroutine)) return false;
    ForgetHint("image_1_01_hint08_feed_spider");
    return true;
  }

 private:
  friend Description<npc_1_01A_Beetle>;

  void OnLogic() {
    if (state == State::Walk) {
      Walk();
    } else if (state == State::Blink) {
      // Undoes what the walk did to the object, so that the eyes and the thought appear at the
      // hole. In StopInGum neither branch runs and it stays where it stopped.
      object->SetPosition(beetleOrginalPosition);
      object->SetLocalRotation(beetleOrginalRotation);
    }
  }

  void Walk() {
    // Legs are run at an even speed whatever their length: 10 units take 10 * 0.11 = 1.1 seconds.
    const bool there = Globals::IncrementProgress(walkProgress, length * kSecondsPerUnit);
    object->SetPosition(glm::mix(startPosition, endPosition, walkProgress));
    // Closes part of the remaining gap each frame, so turns are soft: at 0.02 seconds a frame it
    // is 0.02 * 7 = 14 percent.
    angle += (angleTarget - angle) * Time::Delta() * kTurnSpeed;
    object->SetLocalRotation(angle);
    if (there) NextWaypoint();
  }

  // Here endIdx is still the waypoint just reached. Both ends are dealt with first, because
  // stepping on from them would leave the list.
  void NextWaypoint() {
    walkProgress = 0;
    if (direction > 0 && endIdx == GumIndex()) return StickInGum();
    if (direction < 0 && endIdx == 0) return ReturnToHole();

    // A closed obstacle only flips the direction, so the next leg leads to the neighbour it came
    // from. Between two closed obstacles it runs to and fro.
    if (IsWayBlocked(direction, pathObjects[static_cast<std::size_t>(endIdx)])) direction = -direction;
    endIdx += direction;
    const Vec2 stray{Random::Range(-kMostStray, kMostStray), Random::Range(-kMostStray, kMostStray)};
    // The new leg starts from the old end, stray included, so the beetle does not jump. The gum
    // gets no stray, so it stops exactly there.
    SetSegment(endPosition, Waypoint(endIdx) + (endIdx == GumIndex() ? Vec2() : stray));
  }

  // An obstacle lies between the waypoint of its number and the one of the next whole number.
  bool IsWayBlocked(int way, Ref<Object> waypoint) const {
    float number = 0;
    // A name that does not start with a number leaves 0, which no obstacle has, so the way counts
    // as clear.
    std::from_chars(waypoint->name.data(), waypoint->name.data() + waypoint->name.size(), number);
    // On the way back the obstacle is numbered one lower: from "3" it is 3 - 1 = 2, the matches,
    // just as on the way on from "2".
    if (way < 0) number -= 1;
    // Waypoints between whole numbers have nothing in front of them: "2.5" leaves 0.5 and is clear
    // both ways.
    if (number - std::trunc(number) >= 0.1f) return false;
    switch (static_cast<int>(number)) {
      case 2:
        return !scene->Item<DrawerObstacle>("Matches")->open;
      case 4:
        return !scene->Item<DrawerObstacle>("Scissors")->open;
      case 6:
        return !scene->Item<DrawerObstacle>("MeasureTape")->open;
      default:
        return false;
    }
  }

  // Enabling it is what lets it be tapped and taken. The lures stay off.
  void StickInGum() {
    state = State::StopInGum;
    animations->Loop("stuck");
    Enable();
    ForgetHint("image_1_01_hint07_way_for_bug");
  }

  void ReturnToHole() {
    state = State::Blink;
    animations->StopAnimations();
    mesh->SetActive(false);
    EnableLures(scene, true);
    AimAtFirstWaypoint();
  }

  void AimAtFirstWaypoint() {
    direction = 1;
    endIdx = 1;
    SetSegment(Waypoint(0), Waypoint(1));
  }

  // Unrotated means straight down: atan2 gives -90 there, and -90 + 90 = 0. A leg to the right
  // gives 0 + 90 = 90.
  void SetSegment(Vec2 from, Vec2 to) {
    startPosition = from;
    endPosition = to;
    length = glm::distance(from, to);
    // It is drawn running down the screen.
    angleTarget = glm::degrees(std::atan2(to.y - from.y, to.x - from.x)) + 90;
  }

  Vec2 Waypoint(int index) const { return pathObjects.at(static_cast<std::size_t>(index))->Position(); }
  int GumIndex() const { return static_cast<int>(pathObjects.size()) - 1; }

  Sequence BlinkInHole() {
    co_await Seconds(1);
    eyes_->SetActive(false);
    mesh->SetActive(false);
    for (;;) {
      // Sets how soon the eyes show after a walk: above 5 they peep at once, below it the scene's
      // clock has to get there first. With 12 as the top, the thought, which needs more than 15,
      // does not come straight away.
      if (state == State::Walk) scene_1_01A_Drawer::timeInScene = Random::Range(3.f, 12.f);
      if (state == State::Blink && scene_1_01A_Drawer::timeInScene > 5) co_await PeepOut();
      co_await NextFrame();
    }
  }

  Sequence PeepOut() {
    const Ref<AnimationsFramework> eyes = eyes_->Get<AnimationsFramework>();
    eyes_->SetActive(true);
    // The clock starts again from 0 here, so the candy thought stays rarer than the plain blink.
    if (scene_1_01A_Drawer::timeInScene > 15) {
      scene_1_01A_Drawer::timeInScene = 0;
      Think(object, kCandyThought, 3);
      eyes->Loop("blink");
      co_await Seconds(3);
    }
    co_await eyes->Play("blink");
    eyes_->SetActive(false);
    co_await RandomSeconds(4, 8);
  }

  Sequence Take() {
    HideAndDisable();
    AddToInventory();
    PlaySound("beetle_stick_off", object);
    co_await Seconds(1.25f);
    ReturnToMainRoom("drawer_reach_reverse");
    // With the beetle taken there is nothing left to open the drawer for; it is disabled before
    // the game is saved.
    MainRoom()->Item("Drawer")->Disable();
    Globals::SaveGame("CollectBeetle");
    co_await NextFrame();
  }

  Vec3 beetleOrginalPosition{};
  float beetleOrginalRotation = 0;
  Vec2 startPosition{}, endPosition{};
  float angleTarget = 0, angle = 0;
  // The waypoint that it is making for, and whether that is onwards (1) or back (-1).
  int endIdx = 1;
  int direction = 1;
  float length = 0;
  float walkProgress = 0;
  State state = State::Blink;
  Ref<Object> mesh, eyes_;
  std::vector<Ref<Object>> pathObjects;
};
DESCRIBE(npc_1_01A_Beetle, AItem) { FIELD(endIdx); }

// A tap on one of these brings the beetle out.
class BeetleLure : public AItem {
 public:
  void RegisterItem() override {
    onClick.Add(this, [this] {
      // The lures go off before the walk starts; ReturnToHole switches them on again.
      EnableLures(scene, false);
      scene->Npc<npc_1_01A_Beetle>()->StartBug();
    });
  }

 protected:
  BeetleLure() = default;
};
REGISTER(BeetleLure, AItem);

class item_1_01A_Candy : public BeetleLure {};
REGISTER(item_1_01A_Candy, BeetleLure);

class item_1_01A_Hole : public BeetleLure {};
REGISTER(item_1_01A_Hole, BeetleLure);

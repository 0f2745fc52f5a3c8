#include "chapters/ch5_attic_bunny/snotty_bunny/fear.h"

#include "chapters/ch5_attic_bunny/snotty_bunny/bunny.h"

namespace {

constexpr char kDogsCollider[] = "ColliderFear";
// The window's light holds the dog where it came down, before it has flown anywhere.
constexpr Vec3 kWindowsFirstPlace = {13.6f, -3.3f, -3};
// Just out of the light it turns and darts back the short way; farther off it flies back past where it left the light.
constexpr float kJustLeft = 1;
constexpr float kDartLength = 2;
constexpr float kDartSeconds = 0.5f;
constexpr float kBeyondLastPlace = 1.5f;
// Each light's helper lies in the light; after this many flights that end in the dark it is carried there.
constexpr int kFlightsBack = 3;
// A flight back that has not arrived by then is given up.
constexpr float kLongestFlight = 4;
// The carry into the light: its speed, and its shortest and longest time.
constexpr float kCarrySpeed = 5;
constexpr float kShortestCarry = 0.3f;
constexpr float kLongestCarry = 2;
// A dog left in the dark, the player's, panics again after this long.
constexpr float kStrandedSeconds = 1;

constexpr std::array<const char*, 4> kLitItems = {"Window", "Lamp", "SnotMoundRight", "WindowCenter"};

Ref<Glimkin> Dog() { return Globals::devirez; }

}  // namespace

void mono_5_02_DevirezFearObject::OnTriggerEnter(Ref<Collider2D> other) {
  if (other->object->name == kDogsCollider) trigger = true;
}

void mono_5_02_DevirezFearObject::OnTriggerExit(Ref<Collider2D> other) {
  if (other->object->name == kDogsCollider) trigger = false;
}

void mono_5_02_DevirezFearManager::OnStart() {
  const Ref<SubGameScene> room = MainRoom();
  lightObjects.clear();
  for (const char* name : kLitItems) {
    const Ref<Object> area = room->items[name]->Child("ColliderDevirezFear");
    lightObjects.push_back({.name = name,
                            .fearObject = area->Get<mono_5_02_DevirezFearObject>(),
                            .escapeToLightHelper = area->Child("EscapeToLightHelper")});
  }
  Dog()->onStartMove.Add(this, &mono_5_02_DevirezFearManager::OnStartMove);
  snottyBunny = room->Npc<npc_5_02_SnottyBunny>("SnottyBunny");
  lightObjects[kWindow].lastPositionInLight = kWindowsFirstPlace;
}

void mono_5_02_DevirezFearManager::OnDeserialized() {
  // Where the dog was in each light is not kept: after a restore only the window's first place is known.
  for (LightObject& light : lightObjects) light.lastPositionInLight = {};
  lightObjects[kWindow].lastPositionInLight = kWindowsFirstPlace;
}

void mono_5_02_DevirezFearManager::OnFrame() {
  if (snottyBunny->loveInProgress || !enabled) return;
  inLight = false;
  for (int index = 0; index < static_cast<int>(lightObjects.size()); ++index) {
    if (lightObjects[index].fearObject->isTriggered()) {
      inLight = true;
      inLightIndex = index;
      break;
    }
  }
  if (!inLight) {
    strandedFor_ = !fearInProgress && LeftToThePlayer() ? strandedFor_ + Time::Delta() : 0;
    if (inLightOld && !fearInProgress) {
      // Out of the mound's light it flees to the lamp's, which lights the mound as well.
      const int light = inLightIndex == kSnotMoundRight ? kLamp : inLightIndex;
      Globals::StartCoroutineWithCursorManagement(this, FearSequenceCoroutine(light));
    } else if (strandedFor_ > kStrandedSeconds) {
      // Left in the dark, where it could never set off again: it flees to the nearest light still lit.
      strandedFor_ = 0;
      if (const int light = NearestLitLight(); light >= 0) {
        Globals::StartCoroutineWithCursorManagement(this, FearSequenceCoroutine(light));
      }
    }
    inLightOld = false;
    return;
  }
  strandedFor_ = 0;
  inLightOld = true;
  if (fearInProgress) return;
  const Vec3 here = Dog()->object->Position();
  for (LightObject& light : lightObjects) {
    if (light.fearObject->isTriggered()) light.lastPositionInLight = here;
  }
}

// It stops and trembles, then darts back into the light. Should it still be in the dark at the end, it goes again,
// to the own helper of the nearest light still lit; and after that it is carried there.
Sequence mono_5_02_DevirezFearManager::FearSequenceCoroutine(int lightIndex) {
  const Ref<Glimkin> dog = Dog();
  fearInProgress = true;
  // Until the dog has been inside this light since the level was entered, its helper is the only place known in it.
  bool placeKnown = lightObjects[lightIndex].lastPositionInLight != Vec3{};
  for (int flight = 0; flight < kFlightsBack; ++flight) {
    if (flight > 0) {
      if (InSomeLight()) break;
      if (const int lit = NearestLitLight(); lit >= 0) lightIndex = lit;
    }
    const LightObject& light = lightObjects[lightIndex];
    const Vec2 escape = light.escapeToLightHelper->Position();
    dog->StopMove();
    dog->animations->Loop("fear_loop");
    const Vec2 lastPlace = placeKnown ? Vec2(light.lastPositionInLight) : escape;
    if (glm::distance(Vec2(dog->object->Position()), lastPlace) < kJustLeft) {
      dog->MoveSystem()->direction = escape.x < dog->object->Position().x ? 1 : -1;
      co_await Seconds(1);
      const Vec2 from = dog->object->Position();
      const Ref<MoveTo> move = dog->object->Get<MoveTo>();
      move->easeType = Ease::linear;
      move->StartMove(from - kDartLength * glm::normalize(from - escape), kDartSeconds);
      co_await Seconds(kDartSeconds);
    } else {
      co_await Seconds(1);
      const Vec2 from = dog->object->Position();
      const Vec2 target = lastPlace + kBeyondLastPlace * glm::normalize(lastPlace - from);
      dog->StartMoveSystem(target);
      co_await NextFrame();
      co_await NextFrame();
      // A way that the air's map does not let it finish is given up in time.
      for (float flying = 0; dog->MoveSystem()->moving && flying < kLongestFlight; flying += Time::Delta()) {
        co_await NextFrame();
      }
      if (dog->MoveSystem()->moving) dog->StopMove();
      dog->MoveSystem()->direction = target.x < dog->object->Position().x ? 1 : -1;
    }
    dog->animations->SetStartPose();
    dog->animations->Loop("fly_happy");
    co_await Seconds(0.5f);
    placeKnown = false;
  }
  // Still in the dark: it is carried to the helper of the nearest light, whatever stands in its way.
  if (const int lit = NearestLitLight(); lit >= 0 && !InSomeLight()) {
    const Vec2 from = dog->object->Position();
    const Vec2 helper = lightObjects[lit].escapeToLightHelper->Position();
    dog->StopMove();
    dog->MoveSystem()->direction = helper.x < from.x ? 1 : -1;
    const Ref<MoveTo> move = dog->object->Get<MoveTo>();
    move->easeType = Ease::linear;
    co_await move->Glide(helper, std::clamp(glm::distance(from, helper) / kCarrySpeed, kShortestCarry, kLongestCarry));
    co_await Seconds(kDartSeconds);
  }
  fearInProgress = false;
}

bool mono_5_02_DevirezFearManager::InSomeLight() const {
  return std::ranges::any_of(lightObjects, [](const LightObject& light) { return light.fearObject->isTriggered(); });
}

int mono_5_02_DevirezFearManager::NearestLitLight() const {
  const Vec2 dog = Dog()->object->Position();
  int nearest = -1;
  float nearestDistance = 0;
  for (int index = 0; index < static_cast<int>(lightObjects.size()); ++index) {
    const LightObject& light = lightObjects[index];
    if (!light.fearObject->IsEnabled()) continue;
    const float distance = glm::distance(dog, Vec2(light.escapeToLightHelper->Position()));
    if (nearest < 0 || distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool mono_5_02_DevirezFearManager::LeftToThePlayer() const {
  const Ref<Glimkin> dog = Dog();
  return dog->object->IsActive() && !dog->dead && dog->MoveSystem()->IsEnabled() && !InputLock::TapsHeld() &&
         !dog->IsWalking();
}

DESCRIBE(mono_5_02_DevirezFearObject, Component) {
  FIELD(lightIsEnabled);
  FIELD(trigger);
}
DESCRIBE(mono_5_02_DevirezFearManager, Component) {
  FIELD(inLightIndex);
  FIELD(inLight);
  FIELD(inLightOld);
  FIELD(snottyBunny);
  FIELD(fearInProgress);
  FIELD(enabled);
}

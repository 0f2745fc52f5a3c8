#pragma once

// All that a chapter's file usually needs: the framework, and the small words that its stage directions are written in.
//
//   class item_1_01_Broom : public AItem, public ICollectable {
//    public:
//     void OnTargetCollect() override { RunLocked(Take()); }
//     bool OnUse(Ref<AItem> target) override { return target.Is<npc_1_01_Spider>() && Poke(); }
//
//    private:
//     Sequence Take() {
//       co_await Boy()->animations->PlayFromStartPose("broom_take");
//       HideAndDisable();
//       AddToInventory();
//       ForgetHint("image_1_01_hint_broom");
//       Globals::SaveGame("CollectBroom");
//     }
//   };
//   REGISTER(item_1_01_Broom, AItem);

#include "core/animation/animation_follower.h"
#include "core/animation/animations_framework.h"
#include "core/camera/camera_following.h"
#include "core/camera/camera_movement.h"
#include "core/camera/camera_thrilling.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_lock.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/inventory/inventory_manager.h"
#include "core/items/item.h"
#include "core/items/move_to.h"
#include "core/items/placement.h"
#include "core/player/glimkin.h"
#include "core/player/move_walk.h"
#include "core/player/path_agent.h"
#include "core/player/up_there.h"
#include "core/scenes/drawer_close_up.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/fade_object.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/restore_cover.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/assets/drawing.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/navigation/navigation_map.h"
#include "engine/physics/pick_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/tween/path.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "presentation/audio/sound_system.h"
#include "presentation/hints/bubble_manager.h"
#include "presentation/hints/dream_hint_manager.h"
#include "presentation/lights/light_manager.h"
#include "save/level_serializer.h"

// The protagonist, in whichever body he has now.
inline Ref<Glimkin> Boy() { return Globals::glimkin; }
inline Ref<LightManager> HeadLight() { return Boy()->lightManager; }

// These act on the body that he shows: his own, or the head or the fish that stands in for it.
// He plays an animation from his start pose, and takes that pose again.
Sequence BoyActs(std::string animation);
// The pieces of that: he plays one from the pose that he is in and keeps its last, loops one, takes his start pose.
inline Wait BoyPlays(std::string_view animation, PlayOptions options = {}) {
  return Boy()->ShownAnimations()->Play(animation, options);
}
inline void BoyLoops(std::string_view animation) { Boy()->ShownAnimations()->Loop(animation); }
inline void BoyRests() { Boy()->ShownAnimations()->SetStartPose(); }
// `OnBoyEvent("remove_dental", this, &item_0_01_Teeth::PutTeethInAquarium)`, or a lambda in place of the method.
template <class Owner, class Handler>
void OnBoyEvent(std::string_view event, Owner* owner, Handler handler) {
  Boy()->ShownAnimations()->AddEventCallback(event, owner, std::move(handler));
}
// The same, in place of what `owner` heard of that event before, for a handler set again at each touch.
template <class Owner, class Handler>
void SetBoyEvent(std::string_view event, Owner* owner, Handler handler) {
  Boy()->ShownAnimations()->SetEventCallback(event, owner, std::move(handler));
}

// The light that helps out while he leans into something. Not every body has one.
void FadeFakeLightIn(float seconds);
void FadeFakeLightOut(float seconds);
// From now on the light swells to one size at the sleeper's event "inhale", and shrinks to the other at "exhale".
void LetLightBreathe(Ref<LightManager> light, Ref<AnimationsFramework> sleeper, float inhaled, float exhaled);

// Subrooms. The look-ups throw when the level has no such thing.

template <class T = SubGameScene>
Ref<T> MainRoom() {
  return GameSceneManager::mainScene->object->Get<T>();
}
template <class T = SubGameScene>
Ref<T> Subroom(std::string_view name) {
  return GameSceneManager::GetSceneWithName(name)->object->Get<T>();
}
template <class T>
Ref<T> Subroom() {
  const auto found = std::ranges::find_if(GameSceneManager::scenes, &Ref<SubGameScene>::Is<T>);
  if (found == GameSceneManager::scenes.end()) throw std::out_of_range("no subroom is a " + TypeOf<T>().name);
  return found->template As<T>();
}

inline void EnterSubroom(std::string_view name) { GameSceneManager::StartSceneWithName(name); }
// He plays `reverseAnimation`, if there is one, as the room fades in.
inline void ReturnToMainRoom(const std::string& reverseAnimation = "") {
  GameSceneManager::StartScene(GameSceneManager::mainScene, reverseAnimation);
}
inline void ExitToLevel(std::string level) { GameSceneManager::StartExitToLevel(std::move(level)); }
// The same, with picture and sound fading over that time.
void FadeOutToLevel(std::string level, float seconds);

// The base of a main subroom that starts as most do: covered and silent until its first fade-in has looked for a
// checkpoint. After a restore the cover stays until what the restore started has settled (RunRestoring).
class CoveredMainScene : public SubGameScene {
 public:
  void OnStart() override;
  void BeginToFadeIn() override;

 protected:
  CoveredMainScene() = default;
};
// For an OnDeserialized step: a sequence that brings its object back into line, such as an animation played to its
// end at speed. The restore's cover waits until it has ended.
template <class Host>
SequenceHandle RunRestoring(Host* host, Sequence sequence) {
  return RestoreCover::WaitFor(host->Run(std::move(sequence)));
}

// A close-up's way back, `use: WayBack`. The level names `reverseAnimation`, what he plays on his return; a class of
// its own is needed only for more than that.
class ReturnItem : public AItem {
 public:
  std::string reverseAnimation;

  void RegisterItem() override { onClick.Add(this, &ReturnItem::OnExit); }
  virtual void OnExit() { ReturnToMainRoom(reverseAnimation); }
};

// The input lock is `const InputLock lock;`, or RunLocked where it coincides with one sequence. A lock that one
// sequence takes and another gives back is a member `std::optional<InputLock>`.
inline bool IsInputLocked() { return !CursorManager::ShowCursor(); }

// Manual sounds. Without `at` one sounds where the listener is.

inline void PlaySound(std::string_view name, Ref<Object> at = nullptr, SoundSystem::ManualOptions options = {}) {
  Globals::soundSystem->PlayManual(name, at, options);
}
inline void StopSound(std::string_view name) { Globals::soundSystem->StopManual(name); }
inline bool IsSoundPlaying(std::string_view name) { return Globals::soundSystem->IsPlayingManual(name); }

// Hints and bubbles. A bubble stays for `seconds`, or by default until it is stopped.

inline Ref<DreamHintManager> Hints() { return Boy()->dreamHints; }
inline void ForgetHint(std::string_view picture) { Hints()->ForgetDream(picture); }
inline void Think(Ref<Object> who, const std::string& picture, float seconds = BubbleManager::kUntilStopped) {
  Globals::bubblesManager->StartBubble(picture, who, BubbleType::Thought, seconds);
}
inline void Say(Ref<Object> who, const std::string& picture, float seconds = BubbleManager::kUntilStopped) {
  Globals::bubblesManager->StartBubble(picture, who, BubbleType::Speach, seconds);
}
inline void StopBubble(std::string_view picture) { Globals::bubblesManager->StopBubble(picture); }

// The wrapper of an object that is no item, such as a figure in a cut-scene.
inline Ref<AnimationsFramework> AnimationsOf(std::string_view name) {
  return World::Get(name)->Get<AnimationsFramework>();
}

// Shakes the current subroom's camera.
inline void Shake(float amplitude, float seconds) {
  GameSceneManager::actualSubScene->cameraThrilling->StartThrill(amplitude, seconds);
}

inline Ref<PathObstacle> ObstacleNamed(std::string_view name) { return World::Get(name)->Get<PathObstacle>(); }

// In the picture plane.
inline float Distance(Ref<Object> a, Ref<Object> b) { return Globals::Vector3DistanceXY(a->Position(), b->Position()); }
inline Wait RandomSeconds(float least, float most) { return Seconds(Random::Range(least, most)); }
// Moves an object to a point of the world, keeping its depth.
Sequence Glide(Ref<Object> moved, Vec2 to, float seconds, Ease ease = Ease::linear);
// For something to happen later while the caller goes on: `Run(After(2, [this] { Hide(); }));`
Sequence After(float seconds, std::function<void()> action);

// A swarm whose members are the children of its "Mesh", each with a record of its own that a checkpoint may have
// brought back: binds the records in order to those objects and their animation wrappers. Records beyond the drawn
// members are dropped, with a warning that names the swarm.
template <class Member>
void BindToMeshes(std::vector<Member>& members, const NameMap<Ref<Object>>& meshes, std::string_view swarm) {
  std::size_t bound = 0;
  for (const auto& [name, mesh] : meshes) {
    if (bound == members.size()) break;
    members[bound].gameObject = mesh;
    members[bound].animations = mesh->Get<AnimationsFramework>();
    ++bound;
  }
  if (bound != members.size()) Log::Warning("{}: {} are stored and {} drawn", swarm, members.size(), bound);
  members.resize(bound);
}

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/name_map.h"
#include "engine/tween/ease.h"
#include "engine/world/object.h"

class AItem;
class CameraFollowingX;
class CameraFollowingY;
class CameraMovement;
class CameraThrilling;
class LightManager;
class MainMenu_Button;

struct CameraMove {
  Ease ease = Ease::easeOutSine;
  // Moves although an earlier move has not been returned, and keeps that one's way back.
  bool forceMove = false;
  // Holds the target within the margins that following keeps to.
  bool narrowing = true;
  // The camera goes on following him, and does not count as moved.
  bool keepFollowing = false;
  // Without narrowing: the target is a point of the world all the same, not an offset.
  bool toWorldPoint = false;
};

// The controller of a subroom: a room that he walks in, or a close-up. A switch calls BeginToFadeOut and
// FadeOutCompleted on the one that is left, then BeginToFadeIn and FadeInCompleted on the next. An override of those
// calls the base where it wants the framework's work done.
class SubGameScene : public Component {
 public:
  // Half the height of the view at 16:9 and wider.
  static constexpr float kCameraSize = 7.68f;
  static constexpr float kCameraZ = -10;
  static constexpr float kWideScreen = 16.f / 9;
  // The child that a subroom needs when one of its items is the way back.
  static constexpr char kBackButton[] = "ButtonReturnTouch";

  // The next fade-in calls OnRestarted.
  static inline bool restarted = false;
  // What he plays during the next fade-in, if anything.
  static inline std::string glimkinReverseAnim;

  // A narrow screen shows more above and below, so that it shows the whole width.
  bool changeCameraForScreenProportions = false;
  // In the world. With z 0 it is the subroom's own place.
  Vec3 cameraPosition{};
  // He walks here.
  bool movingScene = true;
  float firstTimeFadeInTime = 1;
  float fadeInTime = 1;
  float fadeOutTime = 1;
  Color fadeDestinationColor2 = kBlack;
  bool dreamHintMoveCamera = false;
  bool manualPlayMusic = false;
  bool stopMusicAtExit = false;
  bool changeVolumeFadeIn = true;
  bool changeVolumeFadeInFirstTime = false;
  bool changeVolumeFadeOut = true;
  bool alwaysShowDonTouch = false;

  // The children of "Items", "NPCs" and "GlobalHelpers".
  NameMap<Ref<Object>> items, npcs, globalHelpers;
  // Until its first fade-in has ended.
  bool firstTime = true;
  // A checkpoint was restored for this fade-in, so the items hear nothing of it.
  bool isLoadingGame = false;

  // On the same object; each may be missing.
  Ref<CameraThrilling> cameraThrilling;
  Ref<CameraFollowingX> cameraFollowingX;
  Ref<CameraFollowingY> cameraFollowingY;
  Ref<CameraMovement> cameraMovement;
  Ref<MainMenu_Button> backButtonFromSubScene;

  bool cameraMoved = false;
  Vec3 returnCameraPosition{};

  // These throw when the subroom has no such thing. Without a name they give the first of that class.
  template <class T = AItem>
  Ref<T> Item(std::string_view name) const {
    return items[name]->template Get<T>();
  }
  template <class T>
  Ref<T> Item() const {
    return FirstOf<T>(items);
  }
  template <class T = AItem>
  Ref<T> Npc(std::string_view name) const {
    return npcs[name]->template Get<T>();
  }
  template <class T>
  Ref<T> Npc() const {
    return FirstOf<T>(npcs);
  }
  Ref<Object> Helper(std::string_view name) const { return globalHelpers[name]; }

  bool IsCurrent() const;
  // Run, with input locked meanwhile.
  SequenceHandle RunLocked(Sequence sequence, std::source_location where = std::source_location::current());
  // For the main subroom's BeginToFadeIn: on the first entry, restores the level's checkpoint. Tells whether one is
  // being loaded; if not, it also lifts FadeManager::blockFadeManager, which after a restore lifts itself once the
  // restore has settled (RestoreCover).
  bool LoadCheckpointOnFirstEntry();
  // Its first fade-in, without a checkpoint: the level starts from its beginning.
  bool IsNewGame() const { return firstTime && !isLoadingGame; }
  // For the main subroom's BeginToFadeIn: the first time that it is asked, enters the subroom `intro` in this one's
  // place at once, and tells that it did; the caller then does nothing more, and fades in when the intro comes back.
  bool PresentIntroOnce(std::string_view intro);
  // Loads the level again, which then restores its newest checkpoint.
  static void Restart();

  virtual void AwakeScene() {}
  virtual void OnRestarted();
  virtual void BeginToFadeIn();
  virtual void FadeInCompleted();
  // When the level is left, `nextScene` is this subroom itself.
  virtual void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim);
  virtual void FadeOutCompleted(Ref<SubGameScene> nextScene);
  // Every frame while it is the current subroom.
  virtual void Logic() {}
  // For the main subroom. A new game: at the end of the first BeginToFadeIn that restored nothing.
  virtual void StartNewGame() {}
  // A checkpoint has been put back, and what its restore started has settled. A cover has lifted.
  virtual void OnRestored() {}

  // What the framework asks of the current subroom.

  // His death is shown here, not in the main subroom.
  virtual bool KeepsGameOverHere() const { return false; }
  // At his death the head light swells and flickers, where it would open at once.
  virtual bool SwellsLightAtGameOver() const { return false; }
  // He can be attacked whatever he is doing.
  virtual bool ExposesGlimkinToAttack() const { return false; }
  virtual bool UsesSecondHintSet() const { return false; }
  // A subroom in which he cannot dream starts the switch to one in which he can, and says so.
  virtual bool LeaveForDream() { return false; }
  virtual bool ClosesInventoryOnRightHalf() const { return false; }
  virtual bool HidesEffortCursorWhileLocked() const { return false; }
  // What the effort cursor stands over here, as it does over him elsewhere: for a subroom where he is not.
  virtual Ref<Object> EffortCursorOver() const { return nullptr; }
  virtual bool KeepsDontTouchWhileDead() const { return false; }
  // A tap on an item walks him to it, as in the main subroom; in other walking subrooms it does not.
  virtual bool WalksToItems() const { return false; }

  // Camera and listener

  // Refused while an earlier move has not been returned.
  void MoveCamera(Vec3 target, float time, CameraMove how = {});
  void ReturnMoveCamera(float time, Ease ease = Ease::easeOutSine);
  bool IsCameraMoved() const {
    return (cameraMoved || moveCameraInProgress) && !exceptioonalCameraMoveAndCanMovingGKAtTheSametimeFor5_02;
  }
  // The camera size at which a screen of that width to height shows the whole 16:9 width.
  static float CalculateOrthographicSize(float ratio) { return kWideScreen / ratio * kCameraSize; }
  // What this subroom asks for on this screen.
  float CameraSize() const;

  void SetAudioListener();
  void StartAudioListenerFollowingCamera();
  void StopAudioListenerFollowingCamera() { audioListenerFollowCameraInProgress = false; }

  void HighlightAll();

  // A subclass has AwakeScene and Logic for these two. The start step of "Subroom_Main" enters it; an override that
  // wants that calls the base.
  void OnCreate() final;
  void OnFrame() final;
  void OnStart() override;

 protected:
  SubGameScene() = default;

  // The player is about to look at something else.
  static void HaltGlimkin();
  // Of the main camera and those below it; the inventory bar moves to the new top edge.
  static void SetCameraSize(float size);

 private:
  friend class GameSceneManager;

  template <class T>
  Ref<T> FirstOf(const NameMap<Ref<Object>>& objects) const {
    for (const auto& [name, candidate] : objects) {
      if (const Ref<T> match = candidate ? candidate->template Find<T>() : nullptr) return match;
    }
    ThrowNoneOf(typeid(T));
  }
  [[noreturn]] void ThrowNoneOf(const std::type_info& type) const;

  void FindParts();
  std::vector<Ref<AItem>> ItemsAndNpcs() const;
  Ref<MainMenu_Button> BackButton() const;
  void FitToScreen();
  void PlaceBackButton();
  void PlaceHeadLight(LightManager& light) const;
  void StartSounds() const;
  void SetFollowing(bool follow) const;
  Sequence FollowCameraWithListener();
  Sequence ResumeFollowingAfter(float seconds);

  bool audioListenerFollowCameraInProgress = false;
  SequenceSlot listenerFollowing_;
  std::optional<float> fittedAspect_;
  std::optional<Vec3> backButtonOnWideScreen_;
  bool moveCameraInProgress = false;
  bool introPresented = false;
  bool exceptioonalCameraMoveAndCanMovingGKAtTheSametimeFor5_02 = false;
};

/*
 * Runs one subroom: finds its parts, updates it each frame while it is current, and takes it
 * through its fades. A visit goes from BeginToFadeIn to FadeInCompleted, and later from
 * BeginToFadeOut to FadeOutCompleted; FadeManager triggers both Completed methods by message when
 * a fade ends. FadeOutCompleted passes the next subroom to GameSceneManager, which enters it or
 * leaves the level. The flags firstTime, isLoadingGame and restarted carry over between these
 * steps and shape the next fade-in.
 */
#include "core/scenes/sub_game_scene.h"

#include "core/animation/animations_framework.h"
#include "core/camera/camera_following.h"
#include "core/camera/camera_movement.h"
#include "core/camera/camera_thrilling.h"
#include "core/input/cursor_manager.h"
#include "core/input/input_manager.h"
#include "core/input/user_interface_manager.h"
#include "core/items/item.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_manager.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/scenes/restore_cover.h"
#include "core/state/globals.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "engine/world/time.h"
#include "presentation/audio/sound_system.h"
#include "presentation/lights/light_manager.h"
#include "presentation/menus/main_menu_button.h"
#include "presentation/menus/menu_scene.h"
#include "presentation/menus/stripes_script.h"

namespace {

constexpr Vec2 kOffScreen{-1000, -1000};

// The subroom left stores the animation's name in BeginToFadeOut. The field is static, so the
// subroom entered finds it and plays it here under the input lock.
Sequence PlayReverseAnimation() {
  co_await Seconds(FadeManager::fadeOutTime * 0.3f);
  const Ref<AnimationsFramework> boy = Globals::glimkin->ShownAnimations();
  co_await boy->PlayFromStartPose(SubGameScene::glimkinReverseAnim);
  boy->SetStartPose();
}

}  // namespace

void SubGameScene::OnCreate() {
  // Only a level beyond the offset is recorded: with an offset of 3, position 3 is not saved and
  // position 4 is.
  if (Levels::Position() > Globals::GetLevelOffset()) Globals::SaveCurrentLevelName();
  FindParts();
  glimkinReverseAnim.clear();
  AwakeScene();
}

// Can run twice, from GameSceneManager and from OnCreate; each run replaces what the one before
// found.
void SubGameScene::FindParts() {
  cameraThrilling = object->Find<CameraThrilling>();
  cameraFollowingX = object->Find<CameraFollowingX>();
  cameraFollowingY = object->Find<CameraFollowingY>();
  cameraMovement = object->Find<CameraMovement>();
  items = Globals::GetChildrenFrom(object->FindChild("Items"));
  npcs = Globals::GetChildrenFrom(object->FindChild("NPCs"));
  globalHelpers = Globals::GetChildrenFrom(object->FindChild("GlobalHelpers"));
}

void SubGameScene::OnStart() {
  // The main subroom starts by itself, unless another one has already become current.
  if (GameSceneManager::mainScene == this && !GameSceneManager::actualSubScene) GameSceneManager::StartScene(this);
}

void SubGameScene::OnFrame() {
  if (!IsCurrent()) return;
  // A fittedAspect_ of 0 counts as not fitted yet and asks for nothing. A window reshaped behind
  // the menu is fitted once the menu is gone, as the two aspects still differ then.
  const bool windowReshaped = fittedAspect_ && fittedAspect_ != Screen::Aspect();
  if (windowReshaped && !MenuScene::isVisible) FitToScreen();
  if (cameraFollowingX) cameraFollowingX->UpdateCameraFollowing();
  if (cameraFollowingY) cameraFollowingY->UpdateCameraFollowing();
  if (cameraMovement) cameraMovement->UpdateMovement();
  if (InputManager::clickHighlightAll && CursorManager::ShowCursor() && !CursorManager::effortCursor) HighlightAll();
  Logic();
}

bool SubGameScene::IsCurrent() const { return GameSceneManager::actualSubScene == this; }

SequenceHandle SubGameScene::RunLocked(Sequence sequence, std::source_location where) {
  return Globals::StartCoroutineWithCursorManagement(this, std::move(sequence), where);
}

bool SubGameScene::LoadCheckpointOnFirstEntry() {
  // The order of the tests matters: LoadGame puts a checkpoint back, so it must not be reached on
  // a later visit or while a restore is under way.
  if (firstTime && !isLoadingGame && Globals::LoadGame()) {
    isLoadingGame = true;
    RestoreCover::HoldUntilSettled(this);
  }
  // Without a restore RestoreCover does not lift the cover, so it is lifted here.
  if (!isLoadingGame) FadeManager::blockFadeManager = false;
  return isLoadingGame;
}

bool SubGameScene::PresentIntroOnce(std::string_view intro) {
  // The first call finds false and goes on; later calls return here and leave the subroom to its
  // usual course.
  if (std::exchange(introPresented, true)) return false;
  // Ends a running fade first, so that its message does not arrive in the middle of the intro.
  FadeManager::ResetManager();
  // With no subroom to fade out, the intro starts at once.
  GameSceneManager::actualSubScene = nullptr;
  GameSceneManager::StartSceneWithName(intro);
  return true;
}

void SubGameScene::Restart() {
  // The next BeginToFadeIn answers this flag with a single OnRestarted and clears it.
  restarted = true;
  Globals::LoadLevel(Levels::Name());
}

void SubGameScene::OnRestarted() { glimkinReverseAnim.clear(); }

void SubGameScene::BeginToFadeIn() {
  // With a mouse the position starts off screen, so that nothing counts as pointed at yet. A pad
  // starts in the middle, at (960, 540) on a screen of 1920 by 1080.
  InputManager::mousePosition2D = UserInterfaceManager::playerUsingPad ? Screen::Size() / 2.f : kOffScreen;
  if (const Ref<MainMenu_Button> button = BackButton()) button->Hide();
  FitToScreen();

  const Ref<LightManager> headLight = Globals::glimkin ? Globals::glimkin->lightManager : nullptr;
  if (restarted) {
    OnRestarted();
    restarted = false;
  }
  if (headLight) PlaceHeadLight(*headLight);

  // A z of 0 means that no camera position was given. A subroom at (20, 5, 0) then gets (20, 5,
  // kCameraZ).
  if (cameraPosition.z == 0) cameraPosition = Globals::Vector3WithZ(object->Position(), kCameraZ);
  SetAudioListener();
  if (cameraMovement) cameraMovement->ResetFollowing();
  InitManagers::cameraMain->object->SetPosition(cameraPosition);
  // Comes before the reverse animation and the sounds, because they read the fade times that this
  // call takes from the subroom.
  FadeManager::FadeIn(object, "FadeInCompleted", this);

  // After a restore the items keep the state put back, which their start hooks could overwrite.
  if (!isLoadingGame) {
    for (const Ref<AItem>& item : ItemsAndNpcs()) item->onSceneStart();
  }
  if (!glimkinReverseAnim.empty()) RunLocked(PlayReverseAnimation());
  StartSounds();
  UserInterfaceManager::ingameInputEnabled = true;
  if (IsNewGame() && this == GameSceneManager::mainScene) StartNewGame();
}

// With a "LightHelper" among the global helpers the head light follows that and takes the default
// material; otherwise it gets no subroom look and follows his head. It needs Globals::glimkin,
// which the caller has checked by getting the light from him.
void SubGameScene::PlaceHeadLight(LightManager& light) const {
  const Ref<Object>* helper = globalHelpers.Find("LightHelper");
  light.SetSubroomLook(helper ? Material::Load("Light60Points_Default") : nullptr);
  light.SetHelperToFollow(helper ? *helper : Globals::glimkin->GetHeadHelper());
}

void SubGameScene::StartSounds() const {
  SoundSystem& sounds = *Globals::soundSystem;
  sounds.PlayEnviroments(FadeManager::fadeInTime);
  if (!manualPlayMusic) {
    sounds.TakeMusicOf(object->name);
    sounds.ChangeMusicVolume(object->name, FadeManager::fadeInTime);
    sounds.PlayMusic();
  }
  // With a fade-in of 2 seconds the volume climbs for 2 seconds, or else it is 1 at once.
  // firstTime still holds on a first visit, as only FadeInCompleted clears it.
  const bool gradually = changeVolumeFadeIn || (changeVolumeFadeInFirstTime && firstTime);
  sounds.ChangeAudioListenerVolume(gradually ? FadeManager::fadeInTime : 0, 1);
}

void SubGameScene::FadeInCompleted() {
  if (const Ref<MainMenu_Button> button = BackButton()) button->Show();
  // Ends the lock that BeginToFadeOut opened in the subroom left.
  InputLock::CloseForAFade();
  Globals::SetBlockSave(false);
  firstTime = false;
  // Skips the hooks after a restore, as BeginToFadeIn did, and clears the flag so that the next
  // visit runs them.
  if (std::exchange(isLoadingGame, false)) return;
  for (const Ref<AItem>& item : ItemsAndNpcs()) item->onSceneStartAfterFade();
}

void SubGameScene::BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) {
  if (const Ref<MainMenu_Button> button = BackButton()) button->Hide();
  InputLock::OpenForAFade();
  glimkinReverseAnim = gkReverseAnim;
  FadeManager::FadeOut(object, "FadeOutCompleted", nextScene, this);
  // Has to follow FadeOut, which makes fadeOutTime this subroom's own.
  if (changeVolumeFadeOut) Globals::soundSystem->ChangeAudioListenerVolume(FadeManager::fadeOutTime, 0);
}

void SubGameScene::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  // The flag serves one fade-out; later ones leave the music playing.
  if (std::exchange(GameSceneManager::stopMusicOnFadeOut, false)) Globals::soundSystem->StopMusic();
  // StartScene refuses the shown subroom, so a fade-out to itself means leaving the level.
  // LeaveLevel waits for this volume of 0.
  if (nextScene->IsCurrent() && changeVolumeFadeOut) Globals::soundSystem->ChangeAudioListenerVolume(0, 0);
  StripesScript::ResizeAllStripes();
  GameSceneManager::OnSceneFadedOut(nextScene);
}

void SubGameScene::HaltGlimkin() {
  const Ref<Glimkin> boy = Globals::glimkin;
  // Nothing is stopped when there is no protagonist, when his analog movement is off, or when the
  // level lets him keep going.
  const bool halts = !InitManagers::LevelSays(&InitManagers::keepsHimGoing);
  if (boy && boy->MoveSystem()->updateAnalogEnabled && halts) boy->StopMove();
}

void SubGameScene::HighlightAll() {
  HaltGlimkin();
  for (const Ref<AItem>& item : ItemsAndNpcs()) {
    if (item->IsItemEnabled()) item->FlashHighlight();
  }
}

// Items come first, then NPCs; empty entries and objects without an AItem are left out. The list
// is a fresh copy, so hooks called from a loop over it can change the maps.
std::vector<Ref<AItem>> SubGameScene::ItemsAndNpcs() const {
  std::vector<Ref<AItem>> all;
  for (const auto* objects : {&items, &npcs}) {
    for (const auto& [name, member] : *objects) {
      if (const Ref<AItem> item = member ? member->Find<AItem>() : nullptr) all.push_back(item);
    }
  }
  return all;
}

// Empty when the subroom has no such object or the object has no button, so callers test it.
Ref<MainMenu_Button> SubGameScene::BackButton() const {
  const Ref<Object> button = object->FindChild(kBackButton);
  return button ? button->Find<MainMenu_Button>() : nullptr;
}

void SubGameScene::ThrowNoneOf(const std::type_info& type) const {
  throw std::out_of_range(object->name + " holds no " + Type::OfClass(type).name);
}

DESCRIBE(SubGameScene, Component) {
  type.DoNotSerializePublic();
  FIELD(changeCameraForScreenProportions);
  FIELD(cameraPosition);
  FIELD(movingScene);
  FIELD(firstTimeFadeInTime);
  FIELD(fadeInTime);
  FIELD(fadeOutTime);
  FIELD(fadeDestinationColor2);
  FIELD(dreamHintMoveCamera);
  FIELD(manualPlayMusic);
  FIELD(stopMusicAtExit);
  FIELD(changeVolumeFadeIn);
  FIELD(changeVolumeFadeInFirstTime);
  FIELD(changeVolumeFadeOut);
  FIELD(alwaysShowDonTouch);
  // FadeManager is given these two names as text, so a renamed method needs the same change in
  // BeginToFadeIn or BeginToFadeOut.
  MESSAGE(FadeInCompleted);
  MESSAGE(FadeOutCompleted);
}

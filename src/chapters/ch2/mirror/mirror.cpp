/*
 * Runs the view into the mirror: it works out the water pressure from the pipes, and plays the two
 * reflections in the glass. Logic turns the state of the hatch, valve and elbow into
 * waterProgress, which drives the gauge and which the tap checks before it calls WaterSplash. Each
 * fade-in copies the monster's skin and presence from the room into the glass. If its approach
 * ends before the tap has worked, OnExitScream throws him out of the view.
 */
#include "chapters/ch2/mirror/mirror.h"

#include "chapters/ch2/toilet_room/deverur.h"

namespace {

// Each right part lets this much more through.
constexpr float kWaterStep = 0.34f;
// The room fades in before this, or it never sees the splash.
constexpr float kResetDelay = 2;

}  // namespace

REGISTER(scene_2_04A_Mirror, SubGameScene);

void scene_2_04A_Mirror::AwakeScene() {
  // Both values are static and outlive the scene object, so a new scene has to clear them itself.
  water = false;
  waterProgress = 0;
}

void scene_2_04A_Mirror::OnStart() {
  SubGameScene::OnStart();
  pipe = Item<item_2_04A_Pipe>("Pipe");
  cutout = Item<item_2_04A_Cutout>("Cutout");
  valve = Item<item_2_04A_Valve>("Valve");
}

void scene_2_04A_Mirror::Logic() {
  // With the hatch open the sum is 0.34, then 0.68 with one more part right and 1.02 with both.
  // Only the last passes the test for more than 1.
  waterProgress = kWaterStep;
  if (valve->IsIn(item_2_04A_Valve::State::Open)) waterProgress += kWaterStep;
  if (pipe->state == 3) waterProgress += kWaterStep;
  // Comes after the additions, so a shut hatch overrides whatever the other parts gave.
  if (cutout->IsIn(item_2_04A_Cutout::State::Close)) waterProgress = 0;
  if (waterProgress > 1) ForgetHint("image_2_04_hint7_fix_pipes");
  mono_2_04A_Meter::SetProgress(waterProgress);
}

void scene_2_04A_Mirror::BeginToFadeIn() {
  const Ref<item_2_04A_Mirror> mirror = Item<item_2_04A_Mirror>("Mirror");
  const Ref<npc_2_04_Deverur> deverur = Deverur();
  const std::string& skin = deverur->animations->skeletonAnimation->Skin();
  if (!skin.empty()) mirror->animationsDeverur->SetSkin(skin);
  // Must come before StartDeveruraInTheMirror, which asks this renderer whether the monster is
  // there.
  mirror->rendererDeverur->SetEnabled(deverur->showed);
  mirror->StartDeveruraInTheMirror();
  SubGameScene::BeginToFadeIn();
}

void scene_2_04A_Mirror::BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) {
  // Stops the approach, so that it does not run on to its exit_mirror event while the view is
  // already closing.
  Item<item_2_04A_Mirror>("Mirror")->animationsDeverur->StopAnimations();
  SubGameScene::BeginToFadeOut(nextScene, gkReverseAnim);
}

void scene_2_04A_Mirror::FadeOutCompleted(Ref<SubGameScene> nextScene) {
  SubGameScene::FadeOutCompleted(nextScene);
  StopSound("Deverur_approach_mirror");
}

void scene_2_04A_Mirror::WaterSplash() {
  // The flag stays up until ResetPipes, so a second splash within the delay does nothing.
  if (water) return;
  water = true;
  RunLocked(ResetSequenceCoroutine());
  ForgetHint("image_2_04_hint8_use_tap");
}

Sequence scene_2_04A_Mirror::ResetSequenceCoroutine() {
  ReturnToMainRoom();
  co_await Seconds(kResetDelay);
  ResetPipes();
}

void scene_2_04A_Mirror::ResetPipes() {
  water = false;
  waterProgress = 0;
  cutout->Reset();
  valve->Reset();
  pipe->Reset();
}

// The glass

REGISTER(item_2_04A_Mirror, AItem);

void item_2_04A_Mirror::AwakeItem() {
  animationsGlimkin = meshes["skel_2_04_A_glimkin"]->Get<AnimationsFramework>();
  animationsDeverur = meshes["skel_2_04_A_deverur"]->Get<AnimationsFramework>();
  rendererDeverur = meshes["skel_2_04_A_deverur"]->Find<Renderer>();
}

void item_2_04A_Mirror::RegisterItem() {
  animationsGlimkin->LookForSkeletonAnimation();
  animationsDeverur->LookForSkeletonAnimation();
  animationsDeverur->AddEventCallback(
      "exit_mirror", this, [this] { scene->Item<item_2_04A_ReturnFromMirror>("ReturnFromMirror")->OnExitScream(); });
  // Both loops run for good and take turns: each one waits while IsDeverurShown gives the other
  // its cue.
  Run(IdleSequenceCoroutine());
  Run(ScaredSequenceCoroutine());
}

bool item_2_04A_Mirror::IsDeverurShown() const { return rendererDeverur->IsEnabled(); }

Sequence item_2_04A_Mirror::IdleSequenceCoroutine() {
  for (;; co_await NextFrame()) {
    // In this loop continue still passes through the NextFrame in the loop header, so waiting does
    // not hang the game.
    if (IsDeverurShown()) continue;
    co_await animationsGlimkin->Play("idle");
    if (Random::Index(100) < 30) animationsGlimkin->Once("blink", 1);
  }
}

Sequence item_2_04A_Mirror::ScaredSequenceCoroutine() {
  for (;; co_await NextFrame()) {
    if (!IsDeverurShown()) continue;
    animationsGlimkin->Once("scared_movement_only");
    co_await animationsGlimkin->Play("scared_permanent_loop");
  }
}

void item_2_04A_Mirror::StartDeveruraInTheMirror() {
  animationsGlimkin->StopAnimations();
  animationsGlimkin->SetStartPose();
  if (!IsDeverurShown()) return;
  animationsDeverur->Once("animation");
  PlaySound("Deverur_approach_mirror");
}

// The way back

REGISTER(item_2_04A_ReturnFromMirror, ReturnItem);

void item_2_04A_ReturnFromMirror::RegisterItem() {
  ReturnItem::RegisterItem();
  tap = scene->Item<item_2_04A_Tap>("Tap");
}

void item_2_04A_ReturnFromMirror::OnExitScream() {
  if (tap->tapUsedPropertly) return;
  RunLocked(Deverur()->ScreamSequenceCoroutine(false, "shake", 1.2f));
  const float fadeOutTime = scene->fadeOutTime;
  // The short fade holds just for the OnExit call; later exits get the usual time back. The scream
  // waits 1.2 s, longer than this 0.2 s fade-out.
  scene->fadeOutTime = 0.2f;
  OnExit();
  scene->fadeOutTime = fadeOutTime;
}

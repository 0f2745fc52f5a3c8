#include "chapters/ch3_sewers/sewers_labyrinth/sewers_labyrinth.h"

#include "chapters/ch3_sewers/larva.h"
#include "core/camera/camera_thrilling.h"
#include "presentation/lights/light_manager.h"

namespace {

constexpr char kShock[] = "Prefabs/3_01_SewersLabyrinth/skel_3_01_shock";
constexpr int kShockHelpers = 8;
constexpr float kShockScatter = 0.2f;
constexpr float kShockPause = 0.09f;
// The shocks go on for this many times the eelpout's shaking loop.
constexpr float kShockLoops = 6;
constexpr float kEyesFade = 0.5f;

Ref<AnimationsFramework> Eelpout() { return MainRoom()->Npc("Eelpout")->animations; }

// What is left of the eelpout's present animation.
Wait EelpoutPlays(std::string_view animation, bool loop = false) {
  if (loop) {
    Eelpout()->Loop(animation);
  } else {
    Eelpout()->Once(animation);
  }
  return Seconds(Eelpout()->DurationToAnimationEnd());
}

}  // namespace

void scene_3_01_Main::OnStart() {
  // Every load of the level starts the larvae afresh.
  SubGameScene::restarted = true;
  // He lies dead until the eelpout has shocked him, or the checkpoint has put him back.
  Boy()->dead = true;
  Npc("Eelpout")->Hide();
  // The fish is a body of his for later: he is only his head until he crawls into it.
  if (const Ref<Object> fish = Boy()->object->FindChild("Mesh/skel_3_01_glimkin_fish2")) fish->SetActive(false);
  // Enters the subroom, with the fade held until it has begun.
  CoveredMainScene::OnStart();
}

void scene_3_01_Main::BeginToFadeIn() {
  startInProgress = true;
  const bool firstEntry = firstTime;
  CoveredMainScene::BeginToFadeIn();
  SetEyesLit(false, 0);
  if (firstEntry && IsNewGame()) {
    Globals::SetCameraRed();
    Boy()->ShownAnimations()->Once("death");
  } else {
    startInProgress = false;
  }
}

void scene_3_01_Main::FadeInCompleted() {
  if (isLoadingGame) {
    Globals::SetCameraGreen();
    Boy()->dead = false;
  } else if (firstTime) {
    RunLocked(StartSequenceCoroutine());
  }
  CoveredMainScene::FadeInCompleted();
}

void scene_3_01_Main::OnRestarted() {
  CoveredMainScene::OnRestarted();
  item_3_01_Larva::Reset();
}

void scene_3_01_Main::SetEyesLit(bool lit, float seconds) {
  const Ref<Object> eelpout = Npc("Eelpout")->object;
  for (const char* eye : {"Eye1Light", "Eye2Light"}) {
    const Ref<LightManager> light = eelpout->Child(eye)->Get<LightManager>();
    if (lit) {
      light->StartFadeIn(seconds);
    } else {
      light->StartFadeOut(seconds);
    }
  }
}

// He lies dead on the floor of the tunnel. The eelpout comes out of the dark, is smitten with him, and shocks him
// back to life from its jaw, and then takes fright at what it has done and slips away.
Sequence scene_3_01_Main::StartSequenceCoroutine() {
  const Ref<AItem> eelpout = Npc("Eelpout");
  co_await Seconds(6);

  eelpout->Show();
  SetEyesLit(true, kEyesFade);
  Eelpout()->Loop("fin_loop", 1);
  co_await EelpoutPlays("comes");
  co_await EelpoutPlays("love_begin");
  co_await EelpoutPlays("love_loop", true);
  co_await Seconds(Eelpout()->DurationToAnimationEnd());
  co_await EelpoutPlays("electrocute_start");

  BoyRests();
  BoyLoops("electrocute_loop");
  Eelpout()->Loop("electrocute_loop");
  float shockTime = kShockLoops * Eelpout()->DurationToAnimationEnd();
  while (shockTime > 0) {
    // Taken once a pass, though a pass lasts longer than a frame.
    shockTime -= Time::Delta();
    // The angle is drawn in degrees and taken as radians.
    const float rotation = glm::degrees(Random::Range(0, 360));
    const int helper = 1 + Random::Index(kShockHelpers);
    Vec3 at = Helper("ShockHelper" + std::to_string(helper))->Position();
    at.x += Random::Range(-kShockScatter, kShockScatter);
    at.y += Random::Range(-kShockScatter, kShockScatter);
    World::Instantiate(kShock, {.position = at, .rotation = rotation});
    co_await Seconds(kShockPause);
    if (Random::Index(2) == 1) {
      Globals::SetCameraRed();
    } else {
      Globals::SetCameraGreen();
    }
    co_await NextFrame();
  }

  Globals::SetCameraGreen();
  BoyRests();
  Boy()->ShownAnimations()->Once("idle");
  Boy()->dead = false;
  co_await EelpoutPlays("electrocute_reverse");
  co_await EelpoutPlays("love_loop", true);

  Shake(0.03f, 1);
  co_await Seconds(1);
  Eelpout()->Once("suprised");
  Shake(0.05f, 1);
  co_await Seconds(1);
  Shake(0.08f, 1);
  co_await Seconds(2.5f);

  SetEyesLit(false, kEyesFade);
  co_await Seconds(Eelpout()->DurationToAnimationEnd());
  eelpout->HideAndDisable();
  Boy()->ShownAnimations()->Once("idle");
  startInProgress = false;
  Globals::SaveGame("AfterStart");
}

REGISTER(scene_3_01_Main, SubGameScene);
REGISTER(npc_3_01_Eelpout, AItem);

void mono_3_01_Shock::OnStart() {
  time = Random::Range(0.1f, 0.3f);
  PlaySound("shock_spark", object);
}

void mono_3_01_Shock::OnFrame() {
  time -= Time::Delta();
  if (time < 0) {
    object->Destroy();
    return;
  }
  if (const Ref<Renderer> renderer = object->Get<Renderer>()) renderer->SetEnabled(true);
}
REGISTER(mono_3_01_Shock, Component);

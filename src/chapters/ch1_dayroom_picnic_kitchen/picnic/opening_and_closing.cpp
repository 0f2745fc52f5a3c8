/*
 * Plays the scenes that frame the picnic. The intro shows the boy with his dandelion and returns
 * to the main room; the bubble scene shows the sky and leaves for the next level after ten
 * seconds. Both start their timers as their fade-in begins.
 */
#include "chapters/chapter.h"

// The boy, close up, blowing a dandelion clock.
class item_1_04FB_GlimkinHead : public AItem {
 public:
  void StartIntroAnimation() { RunLocked(StartIntroCoroutine()); }

 private:
  Sequence StartIntroCoroutine() {
    animations->LoopFromStartPose("cape_mix");
    co_await Seconds(4);
    meshes["skel_1_04F_B_dandelion"]->Get<AnimationsFramework>()->Once("happy_time");
    // On track 1, so that cape_mix keeps looping beneath it; its own loop follows on the same
    // track.
    co_await animations->Play("happy_time", {.track = 1});
    animations->Loop("happy_time_loop", 1);
  }
};
REGISTER(item_1_04FB_GlimkinHead, AItem);

class scene_1_04F_Intro : public SubGameScene {
 public:
  float introTime = 4;

  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    Item<item_1_04FB_GlimkinHead>()->StartIntroAnimation();
    RunLocked(After(introTime, [] { ReturnToMainRoom(); }));
  }
};
DESCRIBE(scene_1_04F_Intro, SubGameScene) { FIELD(introTime); }

// The sky that the dog has flown off into.
class scene_1_04F_Bubble : public SubGameScene {
 public:
  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    // The meadow's seeds come along.
    const Ref<Object> seeds = World::Get("DandelionsFly");
    seeds->SetLocalPosition(seeds->LocalPosition() + Vec3(200, -3, 0));
    RunLocked(After(10, [] { ExitToLevel("1_05B_HeadlessChicken"); }));
  }

  // Set again on each call, so that other camera movement does not last.
  void Logic() override { Camera::Main()->object->SetPosition(cameraPosition); }
};
REGISTER(scene_1_04F_Bubble, SubGameScene);

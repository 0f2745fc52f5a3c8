#include "chapters/chapter.h"

// The way into the glasshouse is only watched: his head, glowing inside the fish, swims up the drain towards the pale
// opening at its end, while weed sweeps past, specks stream into the distance, and once a face drifts by.

namespace {

constexpr char kNextLevel[] = "4_03F_WateringStrawberries";
// The background's pass that is the face and not weed.
constexpr int kHeadPass = 3;

}  // namespace

// He swims on the spot; the drain and what is in it move past him.
class item_4_00C_Glimkin : public AItem {
 public:
  Sequence IntroSequenceCoroutine() {
    animations->Loop("swim");
    co_await NextFrame();
  }
};
REGISTER(item_4_00C_Glimkin, AItem);

// The drain's walls flow by in a loop, and over them, on track 1, weed sweeps past now and then; the third pass is
// the face.
class item_4_00C_Background : public AItem {
 public:
  float minTimeRandomValue = 0.5f;
  float maxTimeRandomValue = 1.5f;
  int weedCounter = 0;

  Sequence IntroSequenceCoroutine() {
    weedCounter = 0;
    animations->SetStartPose();
    animations->Loop("loop");
    co_await NextFrame();
    for (;;) {
      ++weedCounter;
      const char* pass = weedCounter == kHeadPass ? "head_mix" : Random::Index(2) == 1 ? "weed2_mix" : "weed_mix";
      animations->Once(pass, 1);
      co_await Seconds(animations->DurationToAnimationEnd(1) + Random::Range(minTimeRandomValue, maxTimeRandomValue));
    }
  }
};
REGISTER(item_4_00C_Background, AItem);

class intro_4_00C_GlasshouseIntro : public SubGameScene {
 public:
  // From the start of the fade-in, which waits for the sounds, to the exit.
  float introLength = 4;

  void OnStart() override { GameSceneManager::StartSceneWithName("Subroom_Main", ""); }

  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    Globals::StartCoroutineWithCursorManagement(this, PlayIntroSequenceCoroutine());
  }

  void Logic() override {}

  void LoadNextScene() { GameSceneManager::StartExitToLevel(kNextLevel); }

 private:
  Sequence PlayIntroSequenceCoroutine() {
    const Ref<item_4_00C_Glimkin> glimkin = Item<item_4_00C_Glimkin>("GlimkinActor");
    const Ref<item_4_00C_Background> background = Item<item_4_00C_Background>("BackgroundActor");
    glimkin->Run(glimkin->IntroSequenceCoroutine());
    background->Run(background->IntroSequenceCoroutine());
    co_await Seconds(introLength);
    LoadNextScene();
    co_await NextFrame();
  }
};
REGISTER(intro_4_00C_GlasshouseIntro, SubGameScene);

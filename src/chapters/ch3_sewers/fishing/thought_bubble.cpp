#include "chapters/ch3_sewers/fishing/radish.h"
#include "presentation/effects/cloud.h"

// What the old man dreams as his boat goes down: clouds drift and radishes fly in a summer sky. It is only watched,
// and after a while the memory gives way to the sewer.
class scene_3_03F_Bubble : public SubGameScene {
 public:
  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    const Ref<Object> clouds = object->Child("Background/chmurki");
    for (const char* cloud : {"chmurka1", "chmurka2", "chmurka3", "chmurka4", "radish_key", "radish_key2"})
      clouds->Child(cloud)->Get<Cloud>()->SetEnabled(true);
    for (const char* radish : {"Radish1", "Radish2", "Radish3"})
      Item<item_3_03F_Radish_A>(radish)->ChangeState(item_3_03F_Radish_A::State::FlyingInPlace);
  }

  void FadeInCompleted() override {
    SubGameScene::FadeInCompleted();
    RunLocked(NextLevelCoroutine());
  }

  // The camera stays on the bubble.
  void Logic() override { Camera::Main()->object->SetPosition(cameraPosition); }

 private:
  Sequence NextLevelCoroutine() {
    co_await Seconds(kDreamTime);
    ExitToLevel("3_01_SewersLabyrinth");
  }

  static constexpr float kDreamTime = 10;
};
REGISTER(scene_3_03F_Bubble, SubGameScene);

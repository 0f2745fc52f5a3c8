#include "chapters/chapter.h"

// Its light flickers now and then.
class mono_1_05B_Gloworm : public Component {
 public:
  void OnCreate() override { lightManager = object->Child("Light")->Get<LightManager>(); }

  void OnFrame() override {
    time -= Time::Delta();
    if (time >= 0) return;
    time = Random::Range(10, 25);
    lightManager->StartShock(0.6f, 1, Random::Range(0.25f, 0.5f));
  }

 private:
  Ref<LightManager> lightManager;
  float time = 5;
};
REGISTER(mono_1_05B_Gloworm, Component);

// It belongs in the close-ups, which all lie to the right of the kitchen.
class mono_1_05B_SpiderWeb : public Component {
 public:
  void OnFrame() override {
    if (object->Position().x < kLeftmost) object->Destroy();
  }

 private:
  static constexpr float kLeftmost = 52.5f;
};
REGISTER(mono_1_05B_SpiderWeb, Component);

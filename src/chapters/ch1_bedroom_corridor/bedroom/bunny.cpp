#include "chapters/chapter.h"
#include "engine/audio/sound_source.h"

// A toy to hug, for as long as he is in the room. Its "red_screen" event is the only way out of the level.
class npc_1_01_Bunny : public AItem {
 public:
  void RegisterItem() override {
    OnBoyEvent("bunny_hide", this, &AItem::HideAndDisable);
    OnBoyEvent("bunny_show", this, &AItem::ShowAndEnable);
    animations->AddEventCallback("red_screen", this, &npc_1_01_Bunny::RedScreenEvent);
    lightManager->StartFadeOut(0);
    onTarget.Add(this, [this] { RunLocked(BoyActs("bunny_hug")); });
  }

  void RedScreenEvent() { RunLocked(RedScreenSequenceCoroutine()); }

 private:
  Sequence RedScreenSequenceCoroutine() {
    co_await Seconds(0.65f);
    if (SoundSystem::music) SoundSystem::music->volume = 0;
    Globals::SetCameraRed();
    lightManager->StartFadeIn(0);
    co_await ShakeLight();

    scene->fadeOutTime = 4;
    FadeManager::FadeOut();
    co_await Seconds(1);
    scene->changeVolumeFadeOut = true;
    ExitToLevel("1_02_Corridor2");
  }

  // Each jerk counts as one frame however long it is held, so this lasts about 18 seconds.
  Sequence ShakeLight() {
    const Ref<Object> light = lightManager->object;
    const Vec2 middle = light->Position();
    for (float counter = 6.5f; counter > 0;) {
      counter -= Time::Delta();
      light->SetPosition(Vec3(middle + 0.66f * glm::sin(counter * Vec2(5.2f, 6.4f)), 0));
      co_await RandomSeconds(0, 0.075f);
    }
  }
};
REGISTER(npc_1_01_Bunny, AItem);

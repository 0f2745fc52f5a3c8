/*
 * Holds two optional things in the bedroom that do not depend on each other, each played as a
 * sequence with input locked. The wardrobe lets him look in once and then disables itself. The
 * eyeball stays hidden until an event in the spider's animation shows it, and taking it earns an
 * achievement.
 */
#include "chapters/chapter.h"

// He looks into it once, and never again.
class item_1_01_Wardrobe : public AItem {
 public:
  void RegisterItem() override { onTarget.Add(this, Locked(&item_1_01_Wardrobe::LookClosetSequenceCoroutine)); }

 private:
  Sequence LookClosetSequenceCoroutine() {
    const Ref<Object> door = meshes["image_1_01_wardrobe_door"];
    const Vec3 doorPlace = door->Position();
    door->SetZ(-5);  // so that he gets behind it
    HeadLight()->StartFadeOut(0.3f, Ease::easeInSine, 1.35f);
    co_await BoyPlays("look_closet", {.endEarly = 0.5f});
    HeadLight()->StartFadeIn(0.3f, Ease::easeOutSine);
    co_await Seconds(0.7f);
    co_await BoyActs("better_not");
    // Undoes the shift in depth, but only after he has stepped out and finished his gesture.
    door->SetPosition(doorPlace);
    Disable();
    co_await NextFrame();
  }
};
REGISTER(item_1_01_Wardrobe, AItem);

// What is left of the spider.
class item_1_01_EyeBall : public AItem {
 public:
  void RegisterItem() override {
    scene->Npc("Spider")->animations->AddEventCallback("eyeball_hide", this, &AItem::ShowAndEnable);
    OnBoyEvent("hide_eyeball", this, &AItem::HideAndDisable);
    // Hidden from the start; the spider's event above brings it out.
    HideAndDisable();
    onTarget.Add(this, Locked(&item_1_01_EyeBall::TakeEyeBallSequenceCoroutine));
  }

 private:
  Sequence TakeEyeBallSequenceCoroutine() {
    co_await BoyPlays("eyeball_take");
    Globals::SetAchievement("ACHIEVEMENT_9_TOVAN_R");
  }
};
REGISTER(item_1_01_EyeBall, AItem);

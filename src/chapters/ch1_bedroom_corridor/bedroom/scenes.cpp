/*
 * Drives the main room's opening and footstep sounds, and keeps the clock of the drawer scene.
 * That clock runs while the drawer's Logic is called and restarts on entry, and the beetle times
 * its peeping by it.
 */
#include "chapters/ch1_bedroom_corridor/bedroom/scenes.h"

#include "chapters/chapter.h"

namespace {

constexpr Vec2 kOpeningPan{15, 0};
constexpr Vec2 kCarpetHalfAxes{5, 3};

}  // namespace

class scene_1_01_Main : public CoveredMainScene {
 public:
  void StartNewGame() override { RunLocked(StartFirstSequenceCoroutine()); }

  void Logic() override {
    // Looked up on the first frame that needs it and kept from then on.
    if (!centerOfTheCarpet) centerOfTheCarpet = Helper("CenterOfTheCarpet");
    // Scaling by the half axes turns the oval carpet into a unit circle. Being 4 aside and 1.5 up
    // gives 0.8 and 0.5, so 0.64 + 0.25 = 0.89, still on the carpet.
    const Vec2 offCenter = Vec2(Boy()->object->Position() - centerOfTheCarpet->Position()) / kCarpetHalfAxes;
    Boy()->MoveSystem()->SetMoveSound(glm::dot(offCenter, offCenter) <= 1 ? "walk_carpet" : "walk_floor");
  }

 private:
  Sequence StartFirstSequenceCoroutine() {
    constexpr char kWhereAreYou[] = "image_1_01_thought_bubble_where_are_youl";
    // The camera first jumps aside in no time, then glides back by the same amount over 5 seconds
    // while the waits below run.
    RunLocked(
        cameraMovement->MoveToSequenceCoroutine(-kOpeningPan, Ease::linear, 0, {.startAudioListenerFollowing = true}));
    RunLocked(cameraMovement->MoveToSequenceCoroutine(kOpeningPan, Ease::easeOutSine, 5,
                                                      {.stopAudioListenerFollowing = true}));
    co_await Seconds(4);
    BoyRests();
    Think(Boy()->object, kWhereAreYou, 4);
    co_await Seconds(3);
    StopBubble(kWhereAreYou);
    co_await NextFrame();
  }

  Ref<Object> centerOfTheCarpet;
};
REGISTER(scene_1_01_Main, CoveredMainScene);

void scene_1_01A_Drawer::Logic() { timeInScene += Time::Delta(); }

void scene_1_01A_Drawer::BeginToFadeIn() {
  // The base goes first; the clock then starts at 0 on each entry.
  DrawerCloseUp::BeginToFadeIn();
  timeInScene = 0;
}

REGISTER(scene_1_01A_Drawer, DrawerCloseUp);
REGISTER(scene_1_01B_UnderBed, SubGameScene);

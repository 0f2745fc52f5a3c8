/*
 * Sets up the pond and plays its opening. Starting or entering the scene puts the dog into its
 * flying loops, with a checkpoint loaded in between on the first entry; a new game runs the locked
 * opening, which leads the camera over three helpers, sends the worm on its first crawl and ends
 * in a checkpoint. The signboard leads to the near view, and the water lights run by themselves on
 * a half-second beat.
 */
#include "chapters/ch3_sewers/fishing/pond.h"

#include "chapters/ch3_sewers/fishing/earthworm.h"

namespace {

constexpr char kSplash[] = "Mesh/skel_3_03F_water_spash";
constexpr int kIdleTrack = 5;
constexpr int kWingsTrack = 6;

void HideDogSplash() {
  // The splash is a child of the dog that may be missing, and only its renderer is switched off.
  if (const Ref<Object> splash = Boy()->object->FindChild(kSplash)) splash->Get<Renderer>()->SetEnabled(false);
}

void Hover() {
  Boy()->animations->Loop("idle_movement", kIdleTrack);
  Boy()->animations->Loop("wings_fly", kWingsTrack);
}

}  // namespace

void FlyHappily() {
  Boy()->animations->Loop("wings_fly", kWingsTrack);
  Boy()->animations->Loop("fly_happy");
}

void scene_3_03F_Main::AwakeScene() {}

void scene_3_03F_Main::OnStart() {
  HideDogSplash();
  Hover();
  // The grandfather dreams the hints, from his boat.
  Boy()->dreamHints->SetBodyToGameObject(Npc<AItem>("Grandpa")->object, nullptr, {.track = 1});
  SubGameScene::OnStart();
}

void scene_3_03F_Main::BeginToFadeIn() {
  // Loading a checkpoint comes after OnStart, so the dog's splash and loops are set once more.
  if (LoadCheckpointOnFirstEntry()) {
    HideDogSplash();
    Hover();
  }
  SubGameScene::BeginToFadeIn();
  // Every entry, the return from the signboard too, puts the dog back to flying happily.
  FlyHappily();
}

void scene_3_03F_Main::StartNewGame() { RunLocked(StartSequenceCoroutine()); }

Sequence scene_3_03F_Main::StartSequenceCoroutine() {
  const Ref<npc_3_03F_Earthworm> worm = Npc<npc_3_03F_Earthworm>("Earthworm");
  worm->animations->SetStartPose();
  worm->animations->Once("move_0");
  worm->animations->StopAnimations();
  MoveCamera(Helper("StartCameraHelper1")->Position(), 0,
             {.ease = Ease::linear, .narrowing = false, .toWorldPoint = true});
  co_await Seconds(2.5f);

  worm->animations->Once("idle_look_around");
  co_await Seconds(0.8f * worm->animations->DurationToAnimationEnd());

  MoveCamera(Helper("StartCameraHelper2")->Position(), 6.4f,
             {.ease = Ease::easeInOutSine, .forceMove = true, .narrowing = false, .toWorldPoint = true});
  // This wait and the 6.2 s after the worm's start add up to the camera move's 6.4 s, so the next
  // move begins as this one ends. Change them together.
  co_await Seconds(0.2f);

  // Enters Walk directly, without the worm's target handler, so barkAsked stays false and the bark
  // hint is kept.
  worm->ChangeState(npc_3_03F_Earthworm::State::Walk);
  co_await Seconds(6.2f);

  MoveCamera(Helper("StartCameraHelper3")->Position(), 12,
             {.ease = Ease::easeInOutSine, .forceMove = true, .narrowing = false, .toWorldPoint = true});
  co_await Seconds(12);

  ReturnMoveCamera(6, Ease::easeInOutSine);
  co_await Seconds(6);

  // Following starts only after the 6 s return is over, so it does not pull against the scripted
  // move.
  cameraFollowingX->EnableFollowing();
  cameraFollowingY->EnableFollowing();
  Think(Item("Boat")->object, "image_3_03F_thought_worm", 2.5f);
  // Saved at the end, when the worm has made its first crawl; a restore then shows it at that
  // stage.
  Globals::SaveGame("AfterStartScene");
  co_await NextFrame();
}

REGISTER(scene_3_03F_Main, SubGameScene);
REGISTER(scene_3_03F_A_Signboard, SubGameScene);

// The signboard of pictograms by the pond: the dog barks at it, and looks at it near.
class item_3_03F_Signboard : public AItem {
 public:
  void RegisterItem() override { onTarget.Add(this, Locked(&item_3_03F_Signboard::TargetSequenceCoroutine)); }

 private:
  Sequence TargetSequenceCoroutine() {
    Boy()->animations->Loop("wings_fly", kWingsTrack);
    co_await Boy()->animations->Play("bark");
    Boy()->animations->SetStartPose();
    // Done before the subroom opens, so the bark pose is not left on the dog.
    FlyHappily();
    EnterSubroom("Subroom_A_Signboard");
  }
};
REGISTER(item_3_03F_Signboard, AItem);

// The sun glinting on the pond: now and then one of a row of lights flashes.
class mono_3_03F_WaterLight : public Component {
 public:
  // First and last x of the row, from its object.
  Vec2 xRange{-5, 5};
  // The number of lights; it must be the number made.
  int count = kLights;

  void OnCreate() override {
    for (int i = 0; i < kLights; ++i) {
      // Each light starts a step of width / count after the one before, with up to 0.2 of scatter.
      // From -5 to 5 with six lights the step is 1.67, so the last stands near 3.33, one step
      // short of the right end.
      const float x = xRange.x + static_cast<float>(i) * (xRange.y - xRange.x) / static_cast<float>(count) +
                      Random::Range(-0.2f, 0.2f);
      const Vec3 at = object->Position() + Vec3{x, 0, 0};
      const Ref<Object> light = World::Instantiate("Prefabs/3_03F_Fishing/skel_3_03F_water_light");
      light->name = fmt::format("Light{}", i);
      light->SetParent(object);
      light->SetPosition(at);
      light->SetLocalScale({0.94f, 0.94f, 1});
      light->Get<Renderer>()->SetEnabled(false);
      list.push_back(light->Get<AnimationsFramework>());
      timeline.push_back(0);
    }
  }

  void OnFrame() override {
    time += Time::Delta();
    for (float& wait : timeline) wait -= Time::Delta();
    if (time <= 0.5f) return;
    // Subtracting keeps the surplus, so the beat does not drift with the frame rate.
    time -= 0.5f;
    const int pick = Random::Index(count);
    // A light still flashing is passed over and this beat stays dark. The size test covers a count
    // set higher than the lights made.
    if (pick >= static_cast<int>(list.size()) || timeline[pick] >= 0) return;
    list[pick]->object->Get<Renderer>()->SetEnabled(true);
    list[pick]->Once(fmt::format("flash{}", 1 + Random::Index(2)));
    timeline[pick] = list[pick]->DurationToAnimationEnd();
  }

 private:
  static constexpr int kLights = 6;

  std::vector<Ref<AnimationsFramework>> list;
  // Seconds until each light may flash again.
  std::vector<float> timeline;
  // Seconds gathered towards the next pick.
  float time = 0;
};

DESCRIBE(mono_3_03F_WaterLight, Component) {
  FIELD(xRange);
  FIELD(count);
}

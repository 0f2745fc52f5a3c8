/*
 * Runs the view under the bed and the broom that gets the centipede out of it. The light and the
 * arm follow the pointer each frame, both within limits. His bare hand falls short and hints at
 * the broom. Using the broom, from either room, plays the arm's animation, whose events hide and
 * collect the centipede. The broom is then gone, and the bed can no longer be entered.
 */
#include "chapters/ch1_bedroom_corridor/bedroom/scenes.h"
#include "chapters/ch1_bedroom_corridor/bedroom/spider.h"
#include "chapters/chapter.h"
#include "core/input/cursor_follower.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace {

constexpr char kGetUp[] = "bed_look_reverse";
constexpr char kBroomThought[] = "image_1_01_thought_bubble_broom";
constexpr float kBroomThoughtSeconds = 3;

Ref<SubGameScene> UnderBed() { return Subroom<scene_1_01B_UnderBed>(); }
// His arm, as it is seen under the bed.
Ref<AnimationsFramework> Arm() { return World::Get("skel_1_01_B_glimkin")->Get<AnimationsFramework>(); }

}  // namespace

// Under the bed his light only goes sideways, and not as far as the pointer does.
class mono_1_01_B_LightMoving : public CursorFollower {
  float LightScale() const override { return 1.6f; }

  void Follow(Ref<SubGameScene> scene) override {
    // Without an earlier scene there is no offset to work out yet.
    if (!lastScene) return;
    Vec3& pointer = InputManager::mousePosition3D;
    if (lastScene == scene) {
      // Goes 0.6 of the way from camera to pointer, at a fixed height: with the camera at 10 and
      // the pointer at 20 it stands at 4 + 12 = 16.
      object->SetPosition(
          Vec3(glm::mix(Camera::Main()->object->Position().x, pointer.x, 0.6f), object->Position().y, 0));
    } else {
      const float middle = scene->object->Position().x;
      // On a change of scene the shared pointer position moves along by the distance between the
      // two scenes, as it is a reference. From a scene at 0 to one at 50, a pointer at 3 becomes
      // 53.
      pointer.x += middle - lastScene->object->Position().x;
      object->SetPosition(Vec3(middle, pointer.y, 0));
    }
  }
};
REGISTER(mono_1_01_B_LightMoving, CursorFollower);

// Turns his arm towards the pointer.
class mono_1_01_B_RotatinHand : public Component {
 public:
  void OnStart() override {
    scene = UnderBed();
    animations = Arm();
  }

  void OnFrame() override {
    if (!scene->IsCurrent()) {
      // Makes the next entry start with the quick frames again.
      first = 0;
      return;
    }
    const float aside = InputManager::mousePosition3D.x - scene->object->Position().x;
    // A pointer 6 to the right gives 6 / -30 = -0.2 radians, about -11 degrees. The limit of 0.5
    // is reached 15 units out. While the broom is used the arm turns back to straight.
    const float rotateTarget = animations->IsPlaying("broom_use") ? 0 : aside / -30;
    rotate = std::clamp(rotate + (rotateTarget - rotate) * Time::Delta() * 4, -kMostTurn, kMostTurn);
    // In the first five frames the arm is put straight at its target, so it does not swing over
    // from where it was left.
    if (first < kFramesAtOnce) {
      rotate = rotateTarget;
      ++first;
    }
    animations->object->SetLocalRotation(glm::degrees(rotate));
  }

 private:
  static constexpr float kMostTurn = 0.5f;
  static constexpr int kFramesAtOnce = 5;

  Ref<SubGameScene> scene;
  Ref<AnimationsFramework> animations;
  float rotate = 0;  // in radians
  int first = 0;     // frames since the view was entered
};
REGISTER(mono_1_01_B_RotatinHand, Component);

class item_1_01_UnderBed : public AItem {
 public:
  void RegisterItem() override { onTarget.Add(this, Locked(&item_1_01_UnderBed::ExitSequenceCoroutine)); }

  // Leads into the view under the bed. It is public because the broom runs it too.
  Sequence ExitSequenceCoroutine() {
    co_await BoyPlays("bed_look", {.endEarly = 0.3f});
    EnterSubroom("Subroom_UnderBed");
    ForgetHint("image_1_01_hint03_look_bed");
    co_await NextFrame();
  }
};
REGISTER(item_1_01_UnderBed, AItem);

class item_1_01B_RetunFromUnderBed : public ReturnItem {};
REGISTER(item_1_01B_RetunFromUnderBed, ReturnItem);

// The centipede: too far in for his hand, but not for the broom.
class item_1_01B_Scolopendra : public AItem, public ICollectable {
 public:
  void RegisterItem() override {
    // Both come from the arm's animation, so picture and inventory change in step with it.
    Arm()->AddEventCallback("centipede_on_animation", this, &AItem::HideAndDisable);
    Arm()->AddEventCallback("centipede_take", this, &AItem::AddToInventory);
  }

  void OnTargetCollect() override { RunLocked(ReachInVain()); }

  bool OnUse(Ref<AItem> target) override {
    return npc_1_01_Spider::Feed(target, &npc_1_01_Spider::ThrowBugScolopendraSequenceCoroutine);
  }

 private:
  // Where the hand falls short, he thinks of what would reach.
  static Sequence ReachInVain() {
    co_await Arm()->Play("reach");
    Think(Arm()->object, kBroomThought, kBroomThoughtSeconds);
    co_await NextFrame();
  }
};
REGISTER(item_1_01B_Scolopendra, AItem);

class item_1_01_Broom : public AItem, public ICollectable {
 public:
  void RegisterItem() override {
    OnBoyEvent("spider_hiss", this, [this] { scene->Npc("Spider")->animations->Once("hiss_big"); });
    OnBoyEvent("hide_broom", this, &AItem::HideAndDisable);
    OnBoyEvent("add_inventory_broom", this, &AItem::AddToInventory);
  }

  void OnTargetCollect() override { RunLocked(Take()); }

  bool OnUse(Ref<AItem> target) override {
    // The bed counts as well, so the broom works from the main room without looking under it
    // first.
    if (target.Is<item_1_01B_Scolopendra>() || target.Is<item_1_01_UnderBed>()) {
      RunLocked(UseOnScolopendraSequenceCoroutine());
    } else if (target.Is<npc_1_01_Spider>()) {
      RunLocked(UseOnSpiderSequenceCoroutine());
    } else {
      return false;
    }
    return true;
  }

 private:
  static Sequence Take() {
    co_await BoyActs("broom_take");
    ForgetHint("image_1_01_hint02_take_broom");
    // Comes after the whole animation, so its events have already put the broom away.
    Globals::SaveGame("CollectBroom");
    co_await NextFrame();
  }

  Sequence UseOnScolopendraSequenceCoroutine() {
    const Ref<item_1_01_UnderBed> bed = scene->Item<item_1_01_UnderBed>();
    ForgetHint("image_1_01_hint04_use_broom");
    // From the main room he has to get under the bed first. That sequence is not awaited; the
    // fixed 2.5 seconds give it time to finish.
    if (!UnderBed()->IsCurrent()) {
      Run(bed->ExitSequenceCoroutine());
      co_await Seconds(2.5f);
    }

    // The broom serves once for the centipede; on the spider he keeps it.
    RemoveFromInventory();
    Arm()->Once("broom_use");
    co_await Seconds(1.5f);
    UnderBed()->items["Scolopendra"]->Child("ShadowCollider")->Get<PolygonCollider2D>()->SetEnabled(false);
    co_await Arm()->ToEnd();
    co_await Seconds(1.25f);

    ReturnToMainRoom(kGetUp);
    // Nothing is left under there, so the bed is closed off before the save.
    bed->Disable();
    co_await Seconds(0.5f);
    Globals::SaveGame("CollectScolopendra");
    co_await NextFrame();
  }

  // Has no effect on the spider's state: he pokes at it and then thinks better of it.
  static Sequence UseOnSpiderSequenceCoroutine() {
    co_await BoyActs("broom_use");
    Boy()->BetterNot();
  }
};
REGISTER(item_1_01_Broom, AItem);

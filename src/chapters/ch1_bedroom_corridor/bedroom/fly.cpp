/*
 * Lets the player electrocute the fly: the boy holds the cables, which lights the lamp, while the
 * fly circles past it. The cables and the fly share the flag underCurrent. The cables set it once
 * he has a firm hold, and the fly checks it each frame together with its distance to the lamp. If
 * both fit, the fly dies, falls and clears the flag, which makes him let go. After that the fly
 * can be picked up and used on the spider.
 */
#include "chapters/ch1_bedroom_corridor/bedroom/spider.h"
#include "chapters/chapter.h"
#include "engine/render/renderer.h"

namespace {

// The lamp's.
constexpr int kShockTrack = 1;
// Separate from the shock, so that the shaking can stop while the shock plays on.
constexpr int kShakeTrack = 2;

constexpr float kDeadlyDistance = 0.7f;
constexpr float kDropToFloor = 8;

}  // namespace

class item_1_01_Lamp : public AItem {
 public:
  void RegisterItem() override { lightManager->Hide(); }
};
REGISTER(item_1_01_Lamp, AItem);

// While he holds them, the current runs through him to the lamp.
class item_1_01_Cables : public AItem {
 public:
  // Clearing it makes him let go.
  bool underCurrent = false;

  void AwakeItem() override { electricRenderer = meshes["skel_1_01_electric_cable"]->Get<Renderer>(); }

  void RegisterItem() override {
    lightManager->StartShock(0.8f, 1.2f);
    EndSpark();
    onTarget.Add(this, [this] { Run(ElectricShowSequenceCoroutine()); });
    onLogic.Add(this, &item_1_01_Cables::OnLogic);
  }

 private:
  void OnLogic() {
    // The countdown to the next spark stands still while he holds the cables.
    if (underCurrent) return;
    time -= Time::Delta();
    if (time >= 0) return;
    time = Random::Range(3.f, 12.f);
    // The timer keeps going for disabled cables, but they give no spark.
    if (IsItemEnabled()) Run(Spark());
  }

  Sequence Spark() {
    PlaySound("electric_spark", object);
    lightManager->Show();
    electricRenderer->SetEnabled(true);
    co_await RandomSeconds(0.2f, 0.6f);
    EndSpark();
    StopSound("electric_spark");
  }

  void EndSpark() const {
    // Not simply false: if he grabs the cables during a spark, the end of that spark must not
    // switch off the current that is now drawn.
    electricRenderer->SetEnabled(underCurrent);
    lightManager->Hide();
  }

  // Input is free while he hangs on, since any press ends that.
  Sequence ElectricShowSequenceCoroutine() {
    co_await RunLocked(Grab());
    // Lives until the coroutine ends, so he cannot walk off while letting go either.
    const InputLock hanging({.taps = false, .walks = true});
    // Two things end it: a press, or the dead fly clearing the flag.
    co_await Until([this] { return !underCurrent || InputManager::clickDown; });
    // Needed after a press, so that the fly can no longer die and the sparks resume.
    underCurrent = false;
    co_await RunLocked(LetGo());
  }

  Sequence Grab() {
    const Ref<AItem> lamp = scene->Item("Lamp");
    co_await BoyPlays("electrocute_touch");
    Boy()->animations->LoopFromStartPose("electrocute_loop");
    HeadLight()->StartShock(0.8f, 1.2f);
    lamp->animations->Loop("shock", kShockTrack);
    lamp->lightManager->Show();
    lamp->lightManager->StartShock(0, 1);
    electricRenderer->SetEnabled(true);
    // Comes last, when he has hold of the cables and the lamp is lit, because from here on the fly
    // can be killed.
    underCurrent = true;
  }

  Sequence LetGo() {
    const Ref<AItem> lamp = scene->Item("Lamp");
    HeadLight()->StopShock();
    lamp->lightManager->Hide();
    electricRenderer->SetEnabled(false);
    lamp->animations->Once("shock_turnoff", kShockTrack);
    co_await BoyActs("electrocute_cooldown");
    co_await NextFrame();
  }

  Ref<Renderer> electricRenderer;
  // Until the next spark.
  float time = 10;
};
DESCRIBE(item_1_01_Cables, AItem) { FIELD(underCurrent); }

// Circles the lamp out of his reach, until the lamp is lit as it passes.
class npc_1_01_Fly : public AItem, public ICollectable {
 public:
  float flyTime = 20;
  bool dead = false;

  void RegisterItem() override {
    glimHelper = scene->Helper("LampHelper");
    OnBoyEvent("hide_fly", this, &AItem::HideAndDisable);
    OnBoyEvent("add_inventory_fly", this, [this] {
      AddToInventory();
      Globals::SaveGame("CollectFly");
    });
    OnComplete();
    onLogic.Add(this, &npc_1_01_Fly::OnLogic);
    onClick.Add(this, &npc_1_01_Fly::OnClick);
    onSceneStart.Add(this, [this] {
      if (scene->firstTime) animations->Loop("fly");
    });
  }

  // Asking for a place to stand also has an effect here: if the fly is alive and an item is in
  // use, the boy refuses it. A living fly offers no place to stand.
  Ref<Object> GetStandHelper() override {
    if (dead) return GetStandHelperLow();
    if (CursorManager::pinnedItem) Run(CannotUseItOnFly());
    return nullptr;
  }

  void OnDeserialized() override {
    Tween::Stop(object);  // the lap that it began when it was registered
    if (dead) {
      animations->StopAnimations();
      animations->Loop("burned");
    }
    OnComplete();
  }

  // Starts the next lap.
  void OnComplete() {
    // The tween reports its end by the name "OnComplete", which calls this again and so keeps the
    // fly circling. The name has to match the MESSAGE entry below.
    if (!dead) Tween::MoveAlong(object, Path::Named("FlyPath"), {.seconds = flyTime, .message = "OnComplete"});
  }

  void OnTargetCollect() override {
    // The hiding and collecting are left to the boy's events registered above.
    if (dead) RunLocked(BoyActs("fly_take"));
  }

  bool OnUse(Ref<AItem> target) override {
    return npc_1_01_Spider::Feed(target, &npc_1_01_Spider::ThrowBugFlySequenceCoroutine);
  }

 private:
  void OnLogic() {
    const float x = object->Position().x;
    const Vec2 size = glm::abs(object->LocalScale());
    // Mirrors the fly by its direction of flight. Going from x = 2 to 3, 2 > 3 is false and the
    // width turns negative; going back it is positive. The size is taken without its sign, or the
    // flips would build on each other.
    object->SetLocalScale(Vec2(std::exchange(oldX, x) > x ? size.x : -size.x, size.y));
    if (!dead && Cables()->underCurrent && Distance(object, glimHelper) < kDeadlyDistance)
      RunLocked(DieAndFallSequenceCoroutine());
  }

  void OnClick() {
    if (!dead && !CursorManager::pinnedItem) RunLocked(ReachInVain());
  }

  Sequence ReachInVain() {
    Boy()->FaceTowards(object);
    Boy()->StopMove();
    co_await BoyActs("fly_reach");
    co_await NextFrame();
  }

  Sequence CannotUseItOnFly() {
    Boy()->BetterNot(this);
    co_await Boy()->animations->ToEnd();
    // The item is let go only after the refusal has played out.
    CursorManager::SetPinnedItem(nullptr);
  }

  Sequence DieAndFallSequenceCoroutine() {
    const Ref<AItem> lamp = scene->Item("Lamp");
    const Vec2 underBulb = lamp->helpers["ElectroHelper"]->Position();
    // Set before the first wait, or OnLogic would start this again on the next frame.
    dead = true;
    // The lap would otherwise go on moving the body and start another.
    Tween::Stop(object);
    object->SetPosition(underBulb);
    lamp->animations->LoopFromStartPose("shock", kShockTrack);
    lamp->animations->Loop("shake", kShakeTrack);
    animations->Loop("electrocute");
    co_await Seconds(0.9f);

    lamp->animations->StopAnimations(kShakeTrack);
    lamp->animations->Loop("idle");
    animations->LoopFromStartPose("burned_fall");
    co_await Glide(object, underBulb - Vec2(0, kDropToFloor), 0.8f, Ease::easeInSine);
    animations->Loop("burned");
    co_await Seconds(1);

    // Ends the wait in ElectricShowSequenceCoroutine, so that he lets go. Disabling the cables
    // then also ends their sparks.
    Cables()->underCurrent = false;
    Cables()->Disable();
    ForgetHint("image_1_01_hint05_zap_fly");
    co_await NextFrame();
  }

  Ref<item_1_01_Cables> Cables() const { return scene->Item<item_1_01_Cables>("Cables"); }

  Ref<Object> glimHelper;
  float oldX = 0;
};
DESCRIBE(npc_1_01_Fly, AItem) {
  FIELD(flyTime);
  STORED(dead);
  MESSAGE(OnComplete);
}

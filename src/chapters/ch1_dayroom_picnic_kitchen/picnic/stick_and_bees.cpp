/*
 * Takes the stick from the molehill to the bees, and the bees to the bird. Using it on the hollow
 * starts the boy's action; his event plays use_stick on the upper hollow's puppet, whose
 * poke_stick event sets off Swarm. Later the bee nest's flappy_comeback event ends the bird's
 * waiting.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/bird.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/hollows.h"

// Stuck fast in a molehill. Pushed through the tree, it reaches the bees.
class item_1_04F_Stick : public AItem, public ICollectable {
 public:
  void RegisterItem() override {
    OnBoyEvent("roll", this, &item_1_04F_Stick::EventOnRoll);
    OnBoyEvent("add_inventory_stick", this, &AItem::AddToInventory);
    OnBoyEvent("hide_stick", this, &AItem::HideAndDisable);
    OnBoyEvent("show_stick", this, &AItem::ShowAndEnable);
    OnBoyEvent("start_upper_hollow_stick", this, [] { UpperHollow()->animations->Once("use_stick"); });
  }

  Ref<Object> GetStandHelper() override { return scene->Helper("StickStandHelper"); }

  void OnTargetCollect() override {
    RunLocked(Boy()->StartEffortSequenceCoroutine({.anim = "effort_stick_take",
                                                   .stages = 2,
                                                   .Successful = Successful,
                                                   .Failure = Failure,
                                                   .timeLimitPositive = true}));
  }

  bool OnUse(Ref<AItem> target) override {
    if (!target.Is<item_1_04F_Hollow>()) return false;
    RunLocked(BoyActs("stick_use"));
    ForgetHint("image_1_04F_hint05_use_stick");
    return true;
  }

 private:
  // The stick itself enters the inventory through the add_inventory_stick event, not here.
  static void Successful() {
    BoyRests();
    ForgetHint("image_1_04F_hint03_take_stick");
  }
  // The hint is kept, since the stick is still to be taken.
  static void Failure() { BoyRests(); }

  void EventOnRoll() { Boy()->object->Get<MoveTo>()->StartMove(World::Get("RollingTargetHelper")->Position(), 0.9f); }
};
REGISTER(item_1_04F_Stick, AItem);

class item_1_04F_BeeNest : public AItem {
 public:
  void RegisterItem() override {
    UpperHollow()->animations->AddEventCallback("poke_stick", this, &item_1_04F_BeeNest::EventOnStickTouch);
    animations->AddEventCallback("flappy_comeback", this, [] { Bird()->StopWaitingForBee(); });
  }

 private:
  void EventOnStickTouch() { Run(Swarm()); }

  Sequence Swarm() {
    animations->Once("poke");
    {
      // The braces end the lock after half a second, before the bird is checked.
      const InputLock lock;
      co_await Seconds(0.5f);
    }
    co_await Seconds(0.1f);
    const Ref<AnimationsFramework> bird = Bird()->animations;
    // Checked 0.6 seconds after the poke, so the bird's place at that moment counts; away from the
    // nest it is not frightened.
    if (bird->IsPlaying("on_nest") || bird->IsPlaying("on_nest_wait")) Bird()->StartFearedByBees();
  }
};
REGISTER(item_1_04F_BeeNest, AItem);

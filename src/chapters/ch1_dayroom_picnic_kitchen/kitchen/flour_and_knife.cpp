/*
 * Lets the boy take the flour and the knife, and use the knife on the chicken or the bag. Taking
 * either plays a clip on him, and events tied to the boy hide the object and put it in the
 * inventory; the sequence that waits for the clip then forgets the hint and saves.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/chicken.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/fridge.h"
#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/table.h"

class item_1_05B_Flour : public CakeIngredient {
 public:
  item_1_05B_Flour() : CakeIngredient(Kind::Flour) {}

  void RegisterItem() override {
    OnBoyEvent("flour_remove", this, &AItem::HideAndDisable);
    OnBoyEvent("add_inventory_flour", this, &AItem::AddToInventory);
  }

  void OnTargetCollect() override { RunLocked(OnTargetSequenceCoroutine()); }

 private:
  static Sequence OnTargetSequenceCoroutine() {
    co_await BoyPlays("flour_take");
    ForgetHint("image_1_05B_hint01_take_flour");
    SaveUnlessDoomed("FlourTaken");
  }
};
REGISTER(item_1_05B_Flour, CakeIngredient);

class item_1_05B_Knife : public AItem, public ICollectable {
 public:
  void RegisterItem() override {
    OnBoyEvent("hide_knife", this, &AItem::HideAndDisable);
    OnBoyEvent("add_inventory_knife", this, &AItem::AddToInventory);
  }

  void OnTargetCollect() override { RunLocked(OnTargetSequenceCoroutine()); }

  bool OnUse(Ref<AItem> targetItem) override {
    if (targetItem.Is<npc_1_05B_Chicken>()) {
      RunLocked(TryToKillChickenSequenceCoroutine());
      return true;
    }
    // Any target that is neither the chicken nor the bag leaves this null, so nothing runs and the
    // result is false.
    const Ref<item_1_05B_C_Bag> bag = targetItem.As<item_1_05B_C_Bag>();
    if (bag) RunLocked(bag->UseKnifeSequenceCoroutine(this));
    return static_cast<bool>(bag);
  }

 private:
  Sequence OnTargetSequenceCoroutine() {
    co_await EndsWhenHeDies();
    // Run on its own, so the half second passes during the knife_take clip and not before it.
    Run(After(0.5f, [this] { object->Child("ShadowCollider")->SetActive(false); }));
    co_await BoyPlays("knife_take");
    BoyRests();
    ForgetHint("image_1_05B_hint02_take_knife");
    SaveHimOnGround();
  }

  // That is where a restored table expects him.
  static void SaveHimOnGround() {
    // He is moved just for the save and put straight back, with no wait in between, so he stays on
    // the table for the player.
    const Vec3 onTable = Boy()->object->Position();
    Boy()->object->SetPosition(KitchenTable()->groundStandHelpers.at(1)->Position());
    Globals::SaveGame("knifeTaken");
    Boy()->object->SetPosition(onTable);
  }

  // The attack leaves the knife in the inventory; it is the bag that uses it up.
  static Sequence TryToKillChickenSequenceCoroutine() {
    co_await EndsWhenHeDies();
    Boy()->StopMove();
    co_await BoyPlays("knife_attack");
    BoyRests();
  }
};
REGISTER(item_1_05B_Knife, AItem);

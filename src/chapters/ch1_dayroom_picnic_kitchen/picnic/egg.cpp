/*
 * Lets the boy pick up the egg and push it through the tree; if it rolls into the nest, it stays
 * there, the bird is told and the game is saved.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/bird.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/hollows.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/nest.h"

class item_1_04F_Egg : public RollingItem {
 public:
  bool takenFromStand = false;

  item_1_04F_Egg() : RollingItem("egg") {}

  Ref<Object> GetStandHelper() override { return helpers[takenFromStand ? "StandHelper_Grass" : "StandHelper"]; }

  void OnTargetCollect() override {
    // Saving stays blocked until RollingItem handles add_inventory_egg and the egg is in the
    // inventory.
    Globals::SetBlockSave(true);
    if (std::exchange(takenFromStand, true)) {
      RunLocked(BoyActs("egg_take_on_grass"));
    } else {
      RunLocked(BoyActs("egg_take"));
      ForgetHint("image_1_04F_hint04_take_egg");
    }
  }

  bool OnUse(Ref<AItem> target) override {
    if (!target.Is<item_1_04F_Hollow>()) return false;
    RunLocked(PushIntoHollow());
    ForgetHint("image_1_04F_hint06_use_egg");
    return true;
  }

 private:
  Sequence ComeToRestInNest() override {
    Nest()->OnEggInNest();
    Bird()->NoticeEgg();
    scene->Item("Stick")->RemoveFromInventory();
    // Saved last, so that the checkpoint holds the filled nest and an inventory without the stick.
    Globals::SaveGameWithBlocker(this, "EggInNest");
    co_await Seconds(3);
  }
};
DESCRIBE(item_1_04F_Egg, RollingItem) { STORED(takenFromStand); }

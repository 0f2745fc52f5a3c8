/*
 * Carries the basket from the meadow into the well and keeps the rope looking the same in both
 * places. The rope belongs to the view down the shaft, and the meadow's well reads its state
 * through Rope() to choose a picture. A basket used on the meadow's well travels as the
 * startWithBasket flag, which the view's next fade-in spends. One used on the rope inside the view
 * is hung at once.
 */
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/well.h"

#include "chapters/ch1_dayroom_picnic_kitchen/picnic/floating_ball.h"
#include "chapters/ch1_dayroom_picnic_kitchen/picnic/rope.h"

namespace {

using RopeState = item_1_04FA_Rope::RopeState;

Ref<item_1_04FA_Rope> Rope() { return Subroom<scene_1_04F_Well>()->Item<item_1_04FA_Rope>(); }

Wait LeanOverWell() { return BoyPlays("reach", {.endEarly = 0.3f}); }
void LookDownWell() { GameSceneManager::StartSceneWithName("Subroom_Well", "reach_reverse"); }

}  // namespace

void scene_1_04F_Well::BeginToFadeIn() {
  SubGameScene::BeginToFadeIn();
  // Reading the flag also clears it, so one use of the basket hangs it once. startWithBall is not
  // cleared here and holds for later visits too.
  Rope()->StartScene(std::exchange(startWithBasket, false));
  Item<item_1_04FA_Ball>()->StartScene(startWithBall);
  ForgetHint("image_1_04F_hint09_look_well");
}

DESCRIBE(scene_1_04F_Well, SubGameScene) {
  STORED(startWithBasket);
  STORED(startWithBall);
}

class item_1_04FA_WellReturn : public ReturnItem {};
REGISTER(item_1_04FA_WellReturn, ReturnItem);

// The well as it stands in the meadow.
class item_1_04F_Well : public AItem {
 public:
  void RegisterItem() override {
    onTarget.Add(this, Locked(&item_1_04F_Well::ExitSequenceCoroutine));
    onSceneStart.Add(this, &item_1_04F_Well::ShowRope);
  }
  void OnDeserialized() override { ShowRope(); }

 private:
  Sequence ExitSequenceCoroutine() {
    co_await LeanOverWell();
    LookDownWell();
  }

  void ShowRope() {
    const RopeState& state = Rope()->CurrentState();
    SetVisible(state == RopeState::Short, "studnia_lina_gora");
    SetVisible(state == RopeState::ShortWithBasket, "studnia_lina_koszyk");
    // Compared by value: Extended and the states numbered after it share one picture, so the order
    // of the enum matters here.
    SetVisible(state.value >= RopeState::Extended.value, "studnia_lina_dol");
  }
};
REGISTER(item_1_04F_Well, AItem);

class item_1_04F_Basket : public AItem, public ICollectable {
 public:
  void RegisterItem() override {
    OnBoyEvent("hide_basket", this, [this] { Hide("koszyk"); });
    OnBoyEvent("hide_basket_shadow", this, [this] { Hide("shadow"); });
    OnBoyEvent("add_inventory_basket", this, &item_1_04F_Basket::EventOnAddInventory);
  }

  void OnTargetCollect() override {
    // Blocked until EventOnAddInventory lifts it, so that no save falls between the start of the
    // animation and the basket's arrival in the inventory.
    Globals::SetBlockSave(true);
    RunLocked(CollectSequenceCoroutine());
  }

  bool OnUse(Ref<AItem> target) override {
    if (target.Is<item_1_04F_Well>()) {
      RunLocked(UseOnWellSequenceCoroutine());
    } else if (target.Is<item_1_04FA_Rope>()) {
      RemoveFromInventory();
      // No fade-in follows inside the view to read the flag, so the rope is told directly.
      Rope()->StartScene(/*withBasket=*/true);
    } else {
      return false;
    }
    ForgetHint("image_1_04F_hint10_use_basket");
    return true;
  }

 private:
  Sequence CollectSequenceCoroutine() {
    World::Get("basket_obstacle")->Get<PathObstacle>()->SetEnabled(false);
    co_await BoyPlays("basket_take");
    ForgetHint("image_1_04F_hint08_take_basket");
  }

  void EventOnAddInventory() {
    InventoryManager::AddNewInventoryItem(inventoryItemData);
    HideAndDisable();
    Globals::SetBlockSave(false);
  }

  Sequence UseOnWellSequenceCoroutine() {
    co_await LeanOverWell();
    RemoveFromInventory();
    // Set before LookDownWell, because the fade-in that it leads to reads the flag.
    Subroom<scene_1_04F_Well>()->startWithBasket = true;
    LookDownWell();
  }
};
REGISTER(item_1_04F_Basket, AItem);

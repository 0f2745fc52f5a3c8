/*
 * Brings Grandfather's teeth into the aquarium and ends his quest. Using the teeth on the aquarium
 * only remembers it and starts the boy's throw; the event "remove_dental" then hands over to the
 * aquarium, which plays the fall and calls back FinishTeethQuest().
 */
#include "chapters/prologue/dayroom/dayroom.h"

class item_0_01_Aquarium : public AItem {
 public:
  bool withTeeth = false;

  void RegisterItem() override {
    onTarget.Add(this, [this] { RunLocked(BoyActs("better_not")); });
    onLogic.Add(this, &item_0_01_Aquarium::OnLogic);
    onSceneStart.Add(this, &item_0_01_Aquarium::Idle);
  }

  // The stage is worked out again from the stored withTeeth on loading, so that the two agree.
  void OnDeserialized() override { Dayroom()->grandpaStage.IsFinished = withTeeth; }

  void PutTeethIn() { RunLocked(PutTeethInSequenceCoroutine()); }

 private:
  void OnLogic() {
    if (!withTeeth) animations->SetTimeScale(Random::Value());
  }

  void Idle() {
    animations->LoopFromStartPose(withTeeth ? "dental_idle_loop" : "idle_fish");
    animations->Loop("idle_seaweed", 1);
  }

  Sequence PutTeethInSequenceCoroutine();
};
DESCRIBE(item_0_01_Aquarium, AItem) { STORED(withTeeth); }

// Never seen in the room: Grandfather hands them over.
class item_0_01_Teeth : public AItem, public ICollectable {
 public:
  void RegisterItem() override { OnBoyEvent("remove_dental", this, &item_0_01_Teeth::PutTeethInAquarium); }

  void OnTargetCollect() override { AddToInventory(); }

  bool OnUse(Ref<AItem> target) override {
    if (!target.Is<item_0_01_Aquarium>()) return false;
    aquarium = target.As<item_0_01_Aquarium>();
    RunLocked(ThrowTeethCoroutine());
    return true;
  }

  void FinishTeethQuest() {
    Dayroom()->grandpaStage.IsFinished = true;
    InventoryManager::RemoveInventoryItem(inventoryItemData, InventoryManager::Removal::Immediately);
    ForgetHint("image_0_01_hint04_sink_dental");
    Globals::SaveGame("FinishedTeethQuest");
  }

 private:
  Sequence ThrowTeethCoroutine() {
    co_await BoyActs("dental_throw");
    co_await Seconds(0.1f);
    co_await BoyActs("laugh");
  }

  void PutTeethInAquarium() {
    // Emptied as it is read, so a further event without a new use does nothing.
    if (aquarium) std::exchange(aquarium, nullptr)->PutTeethIn();
  }

  Ref<item_0_01_Aquarium> aquarium;
};
REGISTER(item_0_01_Teeth, AItem);

Sequence item_0_01_Aquarium::PutTeethInSequenceCoroutine() {
  // Set first: Idle() picks its loop by it, and OnLogic() would otherwise put a random time scale
  // over the 0.5, at which a fall of 1 second takes 2.
  withTeeth = true;
  animations->SetTimeScale(0.5f);
  co_await animations->PlayFromStartPose("dental_fall_in");
  Idle();
  Disable();
  scene->Item<item_0_01_Teeth>()->FinishTeethQuest();
}

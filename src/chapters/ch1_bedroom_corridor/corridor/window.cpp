/*
 * Lets the boy look out of the corridor window, sends a ghost to the glass after a long look, and
 * handles the shard that he takes and uses on the knight. The window and the ghost run on their
 * own loops and timers. The shard changes hands through animation events, so its sequences depend
 * on those events being raised.
 */
#include "chapters/ch1_bedroom_corridor/corridor/collectables.h"
#include "chapters/ch1_bedroom_corridor/corridor/knight.h"

class scene_1_02_A_Window : public SubGameScene {};
REGISTER(scene_1_02_A_Window, SubGameScene);

class item_1_02_Window_A : public AItem {
 public:
  void RegisterItem() override {
    onTarget.Add(this, Locked(&item_1_02_Window_A::LookOut));
    Run(BlowLeaves());
  }

 private:
  Sequence LookOut() {
    co_await BoyPlays("window_look");
    EnterSubroom("Subroom_A_Window");
  }

  Sequence BlowLeaves() {
    while (true) {
      co_await RandomSeconds(14, 16);
      // Track 1 keeps the leaves apart from whatever track 0 is playing.
      co_await animations->Play("leaves", {.track = 1});
    }
  }
};
REGISTER(item_1_02_Window_A, AItem);

class item_1_02_A_ReturnFromWindow : public ReturnItem {};
REGISTER(item_1_02_A_ReturnFromWindow, ReturnItem);

// Comes to the glass for whoever looks out for too long.
class item_1_02_A_DeverurGhost : public AItem {
 public:
  void RegisterItem() override {
    // A new start of the scene draws a new delay, so time from an earlier look does not count.
    onSceneStart.Add(this, &item_1_02_A_DeverurGhost::WindUp);
    onLogic.Add(this, &item_1_02_A_DeverurGhost::OnLogic);
    WindUp();
    Hide();
  }

 private:
  void WindUp() { time = Random::Range(15.f, 20.f); }

  void OnLogic() {
    if (!scene->IsCurrent()) return;
    time -= Time::Delta();
    // With a delay of 17 seconds he comes on the first frame past 17. The visibility test keeps a
    // second Haunt from starting over one that is still playing.
    if (time >= 0 || IsItemVisible()) return;
    WindUp();
    Run(Haunt());
  }

  Sequence Haunt() {
    Show();
    co_await animations->PlayFromStartPose("animation");
    Hide();
    Globals::SetAchievement("ACHIEVEMENT_12_SHE_IS_COMING");
  }

  float time = 0;
};
REGISTER(item_1_02_A_DeverurGhost, AItem);

void item_1_02_A_Shard::RegisterItem() {
  animations->AddEventCallback("shard_add_inventory", this, &item_1_02_A_Shard::AddShredToInventory);
  animations->AddEventCallback("shard_add", this, &item_1_02_A_Shard::HideShardEvent);
  OnBoyEvent("shard_remove_inventory", this, &AItem::RemoveFromInventory);
}

Sequence item_1_02_A_Shard::Take() {
  co_await animations->Play("shard_take");
  // The flag is set by the event "shard_add_inventory". Waiting for it makes sure that the save
  // below already has the shard in the inventory.
  co_await Until([this] { return shredInInventory; });
  ForgetHint("image_1_02_hint06_take_shard");
  Globals::SaveGame("TakeShred");
}

void item_1_02_A_Shard::AddShredToInventory() {
  AddToInventory();
  shredInInventory = true;
}

void item_1_02_A_Shard::HideShardEvent() {
  Hide("shard");
  Disable();
}

bool item_1_02_A_Shard::OnUse(Ref<AItem> target) {
  const auto knight = target.As<item_1_02_HeadlessKnight>();
  // Any other target is refused before the hint is touched, so the hint stays until he tries the
  // knight.
  if (!knight) return false;
  ForgetHint("image_1_02_hint07_use_shard");
  return knight->UseOnMe(this);
}

REGISTER(item_1_02_A_Shard, AItem);

#include "chapters/ch3_sewers/earthworm/blobfish_mine.h"
#include "chapters/ch3_sewers/earthworm/earthworm_level.h"
#include "chapters/ch3_sewers/earthworm/eelpout.h"

// The shy snail that crawls on the ledge, which the eelpout roasts for the blobfish, and its empty shell.

namespace {

constexpr float kShyDistance = 4;
constexpr float kWalkTimePerUnit = 1.5f;

bool HeLives() { return !Boy()->dead && !InLarvaDeath(); }

// He takes something in his mouth. The take can be cut short between its two events, by a shock or a push: then it is
// taken all the same, unless he dies meanwhile. A checkpoint is written only of what he carries alive.
Sequence Take(Ref<AItem> item, const char* animation, const char* checkpoint) {
  co_await BoyPlays(animation);
  // A larva's bite that cut it short is left to end in his death.
  if (!HeLives()) co_return;
  BoyRests();
  if (!item->IsCarried()) {
    item->HideAndDisable();
    item->AddToInventory();
  }
  if (checkpoint) Globals::SaveGame(checkpoint);
}

}  // namespace

class item_3_04B_Mullusk : public AItem, public ICollectable {
 public:
  bool idle = true;

  void AwakeItem() override { moveTo = object->Get<MoveTo>(); }

  void RegisterItem() override {
    walkHelperPosition1 = scene->Helper("MulluskWalkHelperRight")->Position();
    walkHelperPosition2 = scene->Helper("MulluskWalkHelperLeft")->Position();
    OnBoyEvent("shell_show", this, [this] { HideAndDisable(); });
    OnBoyEvent("add_inventory_snail", this, [this] { AddToInventory(); });
    Run(LoopIdleSequenceCoroutine());
    onLogic.Add(this, &item_3_04B_Mullusk::OnLogic);
  }

  void OnTargetCollect() override { RunLocked(TargetCollectSequenceCoroutine()); }

  bool OnUse(Ref<AItem> target) override {
    if (const Ref<npc_3_04B_Blobfish> blobfish = target.As<npc_3_04B_Blobfish>()) {
      blobfish->UseMulluskOnMe();
      return true;
    }
    if (const Ref<npc_3_04B_Eelpout> eelpout = target.As<npc_3_04B_Eelpout>()) {
      eelpout->UseMulluskCanGiveShell();
      return true;
    }
    return false;
  }

  Ref<Object> GetStandHelper() override {
    const bool left = object->Position().x < scene->Helper("MulluskTakeOrientationHelper")->Position().x;
    const bool mirrored = meshes["skel_3_04B_snail"]->LocalScale().x < 0;
    return helpers[left == mirrored ? "StandHelperLeft" : "StandHelperRight"];
  }

 private:
  Sequence TargetCollectSequenceCoroutine() {
    co_await Take(this, "snail_take", nullptr);
    ForgetHint("image_3_04B_hint01_take_snail");
    if (IsCarried() && HeLives()) Globals::SaveGame("TakeSnail");
  }

  // It idles and fidgets, and now and then crawls to the other end of the ledge.
  Sequence LoopIdleSequenceCoroutine() {
    const float walkTime = Globals::Vector3DistanceXY(walkHelperPosition1, walkHelperPosition2) * kWalkTimePerUnit;
    animations->Loop("idle");
    bool first = true;
    float budget = Random::Range(5, 15);
    while (true) {
      const float gap = Random::Range(3, 5);
      budget -= gap;
      co_await Seconds(gap);
      if (idle) {
        constexpr const char* kFidgets[] = {"idle_blink", "idle_hide_eyes", "idle_look_around"};
        animations->Once(kFidgets[Random::Index(3)], 1);
      }
      co_await Seconds(std::max(0.f, animations->DurationToAnimationEnd()));
      if (budget > 0) continue;

      if (idle) {
        const Ref<Object> mesh = meshes["skel_3_04B_snail"];
        if (!first) mesh->SetLocalScale(Vec2(-mesh->LocalScale().x, mesh->LocalScale().y));
        moveTo->StartMove(walkHelperPosition2, walkTime);
        animations->Loop("walk");
        co_await Seconds(walkTime);
        animations->Loop("idle");
        std::swap(walkHelperPosition1, walkHelperPosition2);
      }
      first = false;
      budget = Random::Range(5, 15);
    }
  }

  void OnLogic() {
    inRange = Distance(Boy()->object, object) < kShyDistance;
    if (idle && inRange && !inRangeOld) {
      Run(HiddenStartSequenceCoroutine());
    } else if (!idle && !inRange && inRangeOld) {
      Run(HiddenReverseSequenceCoroutine());
    }
    inRangeOld = inRange;
  }

  Sequence HiddenStartSequenceCoroutine() {
    idle = false;
    moveTo->Pause();
    animations->SetStartPose();
    co_await animations->Play("hidden_start");
    animations->Loop("hidden_loop");
  }

  Sequence HiddenReverseSequenceCoroutine() {
    co_await Seconds(2);
    co_await animations->Play("hidden_reverse");
    animations->Loop("idle");
    moveTo->Resume();
    idle = true;
  }

  Ref<MoveTo> moveTo;
  Vec3 walkHelperPosition1{}, walkHelperPosition2{};
  bool inRange = false, inRangeOld = false;
};
REGISTER(item_3_04B_Mullusk, AItem);

class item_3_04B_RoastedMullusk : public AItem, public ICollectable {
 public:
  void RegisterItem() override {
    OnBoyEvent("snail_roasted_show", this, [this] { HideAndDisable(); });
    OnBoyEvent("add_inventory_snail_roasted", this, [this] { AddToInventory(); });
    HideAndDisable();
  }

  void OnTargetCollect() override { RunLocked(Take(this, "snail_roasted_take", nullptr)); }

  // Only the blobfish will have it.
  bool OnUse(Ref<AItem> target) override {
    const Ref<npc_3_04B_Blobfish> blobfish = target.As<npc_3_04B_Blobfish>();
    if (!blobfish) return false;
    blobfish->UseRoastedMulluskOnMe();
    RemoveFromInventory();
    ForgetHint("image_3_04B_hint03_give_snail");
    return true;
  }
};
REGISTER(item_3_04B_RoastedMullusk, AItem);

class item_3_04B_Shell : public AItem {
 public:
  void RegisterItem() override { HideAndDisable(); }
};
REGISTER(item_3_04B_Shell, AItem);

// The cookbook, the cupboard, and the ways back from all four close-ups.

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/table.h"

class item_1_05B_Cookbook : public AItem {
 public:
  void RegisterItem() override {
    onTarget.Add(this, [] { EnterSubroom("Subroom_A_Cookbook"); });
  }
};
REGISTER(item_1_05B_Cookbook, AItem);

// He comes back to the table with the light that he has on it, which is still worn.
class scene_1_05B_A_Cookbook : public SubGameScene {};
REGISTER(scene_1_05B_A_Cookbook, SubGameScene);

// A picture in the book that does not like to be touched.
class item_1_05B_A_Hamburger : public AItem {
 public:
  void RegisterItem() override { onClick.Add(this, Locked(&item_1_05B_A_Hamburger::OnClickSequenceCoroutine)); }

 private:
  Sequence OnClickSequenceCoroutine() {
    co_await animations->Play("touch");
    animations->Once("still");
    Disable();
  }
};
REGISTER(item_1_05B_A_Hamburger, AItem);

class item_1_05B_Shelf : public AItem {
 public:
  void RegisterItem() override {
    onTarget.Add(this, [] { EnterSubroom("Subroom_B_Shelf"); });
  }
};
REGISTER(item_1_05B_Shelf, AItem);

class scene_1_05B_B_Shelf : public SubGameScene {
 public:
  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    PlaySound("Open_kitchen_cuppboard");
  }

  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override {
    SubGameScene::BeginToFadeOut(nextScene, gkReverseAnim);
    PlaySound("Close_kitchen_cuppboard");
  }
};
REGISTER(scene_1_05B_B_Shelf, SubGameScene);

class item_1_05B_A_ReturnFromCookbook : public ReturnItem {};
REGISTER(item_1_05B_A_ReturnFromCookbook, ReturnItem);

class item_1_05B_B_ReturnFromShelf : public ReturnItem {};
REGISTER(item_1_05B_B_ReturnFromShelf, ReturnItem);

class item_1_05B_C_ReturnFromFridge : public ReturnItem {};
REGISTER(item_1_05B_C_ReturnFromFridge, ReturnItem);

class item_1_05B_D_ReturnFromOven : public ReturnItem {};
REGISTER(item_1_05B_D_ReturnFromOven, ReturnItem);

#include <array>

#include "chapters/ch5_finale_epilogue/epilogue/grandpa.h"
#include "chapters/chapter.h"
#include "engine/platform/preferences.h"
#include "engine/world/levels.h"
#include "presentation/menus/menu_scene.h"

namespace {

// The page that the diary shows, kept for the way back from a level played again out of it: 1 or 2, and 0 once he
// has closed it.
constexpr char kOpenPageKey[] = "Scene6_01ShouldStartInsideDrawer";
// While it is 1, the end of any level leads back to the epilogue; see GameSceneManager::StartExitToLevel.
constexpr char kRepeatLevelKey[] = "RepeatLevel";

constexpr std::array<const char*, 7> kFirstPage{"0_01_Dayroom1", "1_01_GlimRoom1", "1_02_Corridor2",
                                                "1_03_Dayroom2", "1_04F_Picnic",   "1_05B_HeadlessChicken",
                                                "2_04_Deverur"};
constexpr std::array<const char*, 7> kSecondPage{
    "3_03F_Fishing",    "3_01_Sewers",      "3_04B_Earthworm",       "4_03F_WateringStrawberries",
    "4_04B_Skullberry", "5_02_SnottyBunny", "5_05B_PossessedGrandpa"};

}  // namespace

// The drawer of the chest by the table, in which the diary lies.
class item_6_01_Drawer : public AItem {
 public:
  void RegisterItem() override { onTarget.Add(this, Locked(&item_6_01_Drawer::LookInside)); }

 private:
  Sequence LookInside() {
    co_await BoyPlays("drawer_reach");
    EnterSubroom("Subroom_Drawer");
    co_await NextFrame();
  }
};
REGISTER(item_6_01_Drawer, AItem);

// The dog-eared corner of a page, which turns it. It twitches once each time the pointer comes onto it.
class item_6_01B_DiaryPage : public AItem {
 public:
  void RegisterItem() override {
    onSceneStart.Add(this, &item_6_01B_DiaryPage::Rest);
    onOver.Add(this, &item_6_01B_DiaryPage::OnOver);
    onLogic.Add(this, &item_6_01B_DiaryPage::OnLogic);
    onClick.Add(this, &item_6_01B_DiaryPage::TurnThePage);
  }

  // A hidden corner stops moving, so it takes up its idle again as its page comes up.
  void Rest() { animations->Loop("corner_left_idle"); }

 private:
  void OnOver() {
    if (!overInProgress && itemOverOld != CursorManager::itemOver) Run(Twitch());
  }
  void TurnThePage();
  void OnLogic() {
    if (itemOverOld != CursorManager::itemOver) itemOverOld = nullptr;
  }
  Sequence Twitch() {
    overInProgress = true;
    itemOverOld = CursorManager::itemOver;
    co_await animations->Play("corner_left_twitch");
    animations->Loop("corner_left_idle");
    overInProgress = false;
  }

  bool overInProgress = false;
  Ref<AItem> itemOverOld;
};
REGISTER(item_6_01B_DiaryPage, AItem);

// The diary, seen from above in its drawer: shut while the grandfather chokes, and open on one of its two pages of
// pictures once he is saved.
class scene_6_01_B_Drawer : public DrawerCloseUp {
 public:
  enum class Page { Closed = 0, First = 1, Second = 2 };

  Page page = Page::First;

  void AwakeScene() override {
    const Ref<Object> meshes = object->Child("Background")->Child("Mesh");
    kniga = meshes->Child("kniga");
    knigaClosed = meshes->Child("kniga_zamknieta");
  }

  void OnStart() override {
    DrawerCloseUp::OnStart();
    grandpa = MainRoom()->Npc<npc_6_01_Grandpa>("Grandpa");
  }

  // With `assignPage` it is the page to come back to.
  void ChangePageTo(Page shown, bool assignPage) {
    if (assignPage) {
      page = shown;
      Preferences::SetInt(kOpenPageKey, shown == Page::First ? 1 : 2);
    }
    const bool open = shown != Page::Closed;
    knigaClosed->SetActive(!open);
    kniga->SetActive(open);
    ShowCorner(Item<item_6_01B_DiaryPage>("DiaryPage1"), shown == Page::First);
    ShowCorner(Item<item_6_01B_DiaryPage>("DiaryPage2"), shown == Page::Second);
    for (const char* picture : kFirstPage) ShowOnly(Item(picture), shown == Page::First);
    for (const char* picture : kSecondPage) ShowOnly(Item(picture), shown == Page::Second);
  }

  void ChangePageToOpposite() {
    PlaySound("page_turn");
    ChangePageTo(page == Page::First ? Page::Second : Page::First, true);
  }

  void BeginToFadeIn() override {
    DrawerCloseUp::BeginToFadeIn();
    // The diary's drawer is a heavy one, and is heard twice over.
    PlaySound("drawer_open");
    if (grandpa->standHappy) {
      ChangePageTo(Preferences::GetInt(kOpenPageKey, 0) < 2 ? Page::First : Page::Second, true);
    } else {
      ChangePageTo(Page::Closed, false);
    }
  }

  void BeginToFadeOut(Ref<SubGameScene> nextScene, const std::string& gkReverseAnim) override {
    DrawerCloseUp::BeginToFadeOut(nextScene, gkReverseAnim);
    if (!nextScene.Is<MenuScene>()) PlaySound("drawer_close");
  }

 private:
  static void ShowCorner(Ref<item_6_01B_DiaryPage> corner, bool shown) {
    const bool wasShown = corner->IsItemVisible();
    ShowOnly(corner, shown);
    if (shown && !wasShown) corner->Rest();
  }
  static void ShowOnly(Ref<AItem> item, bool shown) {
    if (shown) {
      item->ShowAndEnable();
    } else {
      item->HideAndDisable();
    }
  }

  Ref<Object> kniga, knigaClosed;
  Ref<npc_6_01_Grandpa> grandpa;
};
REGISTER(scene_6_01_B_Drawer, DrawerCloseUp);

void item_6_01B_DiaryPage::TurnThePage() { scene.As<scene_6_01_B_Drawer>()->ChangePageToOpposite(); }

// A picture of an earlier level, which plays it again from its beginning. That level's end comes back here.
class item_6_01B_Illustration : public AItem {
 public:
  std::string goToScene;

  void AwakeItem() override {
    if (!Levels::IsBuilt(goToScene)) Log::Error("item_6_01B_Illustration Error: '{}' plays no level", goToScene);
  }
  void RegisterItem() override { onClick.Add(this, &item_6_01B_Illustration::PlayAgain); }

 private:
  void PlayAgain() {
    Globals::DeleteSaveGamesFromLevel(goToScene);
    // Not redirected itself; all that follows it is.
    Preferences::SetInt(kRepeatLevelKey, 0);
    ExitToLevel(goToScene);
    Preferences::SetInt(kRepeatLevelKey, 1);
  }
};
DESCRIBE(item_6_01B_Illustration, AItem) { FIELD(goToScene); }

// He shuts the diary and stands again before the chest.
class item_6_01_B_ReturnFromDrawer : public ReturnItem {
 public:
  void OnExit() override {
    Preferences::SetInt(kOpenPageKey, 0);
    const Ref<Object> stand = MainRoom()->Item("Drawer")->helpers["StandHelper"];
    Boy()->object->SetPosition(stand->Position());
    Boy()->Face(stand->LocalScale().x < 0 ? Glimkin::kLeft : Glimkin::kRight);
    ReturnItem::OnExit();
  }
};
REGISTER(item_6_01_B_ReturnFromDrawer, ReturnItem);

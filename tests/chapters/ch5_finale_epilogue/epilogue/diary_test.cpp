#include <array>
#include <utility>

#include "chapters/ch5_finale_epilogue/epilogue/grandpa.h"
#include "engine/world/levels.h"
#include "presentation/audio/sound_system.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "6_01_Epilog";
constexpr char kOpenPage[] = "Scene6_01ShouldStartInsideDrawer";

// The pictures of each page, by their names in the drawer, with the level that each plays.
constexpr std::array<std::pair<const char*, const char*>, 7> kFirstPage{{
    {"0_01_Dayroom1", "0_00C_PrologueIntro"},
    {"1_01_GlimRoom1", "1_01_GlimRoom2"},
    {"1_02_Corridor2", "1_02_Corridor2"},
    {"1_03_Dayroom2", "1_03_Dayroom2"},
    {"1_04F_Picnic", "1_04F_Picnic"},
    {"1_05B_HeadlessChicken", "1_05B_HeadlessChicken"},
    {"2_04_Deverur", "2_04_DeverurPuzzle"},
}};
constexpr std::array<std::pair<const char*, const char*>, 7> kSecondPage{{
    {"3_03F_Fishing", "3_03F_Fishing"},
    {"3_01_Sewers", "3_01_SewersLabyrinth"},
    {"3_04B_Earthworm", "3_04B_Earthworm"},
    {"4_03F_WateringStrawberries", "4_03F_WateringStrawberries"},
    {"4_04B_Skullberry", "4_04B_Skullberry"},
    {"5_02_SnottyBunny", "5_02_SnottyBunny"},
    {"5_05B_PossessedGrandpa", "5_05B_PossessedGrandpa"},
}};

class DiaryTest : public PlayerTest {
 protected:
  static Ref<SubGameScene> Drawer() { return Subroom("Subroom_Drawer"); }
  static Ref<AItem> InDrawer(std::string_view name) { return Drawer()->Item(name); }
  static bool Shown(std::string_view name) {
    return InDrawer(name)->IsItemVisible() && InDrawer(name)->IsItemEnabled();
  }
  static bool Hidden(std::string_view name) {
    return !InDrawer(name)->IsItemVisible() && !InDrawer(name)->IsItemEnabled();
  }
  static bool BookOpen() {
    const Ref<Object> meshes = Drawer()->object->Child("Background")->Child("Mesh");
    EXPECT_NE(meshes->Child("kniga")->IsActive(), meshes->Child("kniga_zamknieta")->IsActive());
    return meshes->Child("kniga")->IsActive();
  }
  static std::string GoesTo(std::string_view picture) {
    AItem& item = *InDrawer(picture);
    return item.GetType().FindMember("goToScene")->Get(Instance::Of(item)).As<std::string>();
  }
  // The level as the epilogue's start leaves it, then straight into the drawer, with the rescue done or not.
  static void OpenTheDrawer(bool rescued) {
    LoadLevel(kLevel);
    RunSeconds(1);
    MainRoom()->Npc<npc_6_01_Grandpa>("Grandpa")->standHappy = rescued;
    CursorManager::ResetCursorReferenceCount();
    EnterSubroom("Subroom_Drawer");
    ASSERT_TRUE(RunUntil([] { return Drawer()->IsCurrent() && !FadeManager::FadeInProgress(); }, 10));
    RunSeconds(1);
  }
  static void ExpectPage(int page) {
    EXPECT_EQ(BookOpen(), page != 0);
    EXPECT_EQ(Shown("DiaryPage1"), page == 1);
    EXPECT_EQ(Shown("DiaryPage2"), page == 2);
    for (const auto& [picture, level] : kFirstPage) EXPECT_EQ(Shown(picture), page == 1) << picture;
    for (const auto& [picture, level] : kSecondPage) EXPECT_EQ(Shown(picture), page == 2) << picture;
    if (page == 0) {
      for (const char* corner : {"DiaryPage1", "DiaryPage2"}) EXPECT_TRUE(Hidden(corner));
    }
  }
  static Vec2 CornerPoint(std::string_view corner) { return Vec2(InDrawer(corner)->GetGeometryCenterPosition()); }
};

TEST_F(DiaryTest, EachPicturePlaysItsOwnLevel) {
  LoadLevel(kLevel);
  RunFrames(2);
  for (const auto& page : {kFirstPage, kSecondPage}) {
    for (const auto& [picture, level] : page) {
      EXPECT_EQ(GoesTo(picture), level);
      EXPECT_TRUE(Levels::IsBuilt(level)) << level;
    }
  }
}

// While the grandfather chokes the book lies shut: nothing on it can be tapped, and the page kept for a return from a
// replay is left as it was.
TEST_F(DiaryTest, WhileHeChokesTheBookIsShutAndKeepsItsPage) {
  Preferences::SetInt(kOpenPage, 2);
  OpenTheDrawer(false);
  ExpectPage(0);
  EXPECT_EQ(Preferences::GetInt(kOpenPage), 2);
}

// Once he is saved it opens on the page that was last shown, and a corner turns it and keeps the new page; the corner
// that comes up with it stirs as the first did.
TEST_F(DiaryTest, OnceHeIsSavedItOpensOnTheKeptPageAndTurns) {
  const struct {
    int kept, shown;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}};
  for (const auto& [kept, shown] : cases) {
    SCOPED_TRACE(kept);
    Preferences::SetInt(kOpenPage, kept);
    OpenTheDrawer(true);
    ExpectPage(shown);
    EXPECT_EQ(Preferences::GetInt(kOpenPage), shown);

    Tap(CornerPoint(shown == 1 ? "DiaryPage1" : "DiaryPage2"));
    const int turned = shown == 1 ? 2 : 1;
    ExpectPage(turned);
    EXPECT_TRUE(InDrawer(turned == 1 ? "DiaryPage1" : "DiaryPage2")->animations->IsPlaying("corner_left_idle"));
    EXPECT_EQ(Preferences::GetInt(kOpenPage), turned);
    EXPECT_TRUE(IsSoundPlaying("page_turn"));
  }
}

// The corner lifts once as a finger comes onto it, not again while it rests there, and again when it comes back.
TEST_F(DiaryTest, TheCornerTwitchesOnceEachTimeAFingerComesOntoIt) {
  OpenTheDrawer(true);
  const Ref<AnimationsFramework> corner = InDrawer("DiaryPage1")->animations;
  EXPECT_TRUE(corner->IsPlaying("corner_left_idle"));
  const auto pointAt = [](Vec2 point) { Input::Feed::MouseMoved(Camera::Main()->WorldToScreen(point)); };
  const Vec2 away = Vec2(Drawer()->object->Position()) + Vec2(0, -6.5f);

  pointAt(away);
  Input::Feed::Button(MouseButton::Left, true);
  RunFrames(2);
  pointAt(CornerPoint("DiaryPage1"));
  RunFrames(3);
  EXPECT_TRUE(corner->IsPlaying("corner_left_twitch"));
  RunSeconds(1);
  EXPECT_TRUE(corner->IsPlaying("corner_left_idle"));
  RunSeconds(2);
  EXPECT_TRUE(corner->IsPlaying("corner_left_idle"));

  pointAt(away);
  RunFrames(3);
  pointAt(CornerPoint("DiaryPage1"));
  RunFrames(3);
  EXPECT_TRUE(corner->IsPlaying("corner_left_twitch"));
  pointAt(away);
  RunFrames(3);
  Input::Feed::Button(MouseButton::Left, false);
  RunFrames(3);
  ExpectPage(1);
}

// A picture wipes its level's checkpoints and leaves for it, although earlier replays redirect every other exit; all
// that comes after is redirected again.
TEST_F(DiaryTest, APicturePlaysItsLevelFromTheBeginning) {
  Preferences::SetInt(kOpenPage, 2);
  OpenTheDrawer(true);
  Preferences::SetInt("RepeatLevel", 1);
  LevelSerializer::SavedGames()["3_01_sewerslabyrinth"].push_back({.Level = "3_01_sewerslabyrinth", .Name = "Old"});

  Tap(Vec2(InDrawer("3_01_Sewers")->object->Position()));
  EXPECT_TRUE(LevelSerializer::SavedGames()["3_01_sewerslabyrinth"].empty());
  EXPECT_EQ(Preferences::GetInt("RepeatLevel"), 1);
  ASSERT_TRUE(RunUntil([] { return Levels::Is("3_01_SewersLabyrinth"); }, 20));
}

// Once one picture has been tapped the diary is deaf, so that a second tap wipes nothing of another level.
TEST_F(DiaryTest, ASecondPictureTappedAsTheFirstLeavesDoesNothing) {
  OpenTheDrawer(true);
  LevelSerializer::SavedGames()["1_04f_picnic"].push_back({.Level = "1_04f_picnic", .Name = "Kept"});
  Tap(Vec2(InDrawer("1_03_Dayroom2")->object->Position()));
  Tap(Vec2(InDrawer("1_04F_Picnic")->object->Position()));
  EXPECT_EQ(LevelSerializer::SavedGames()["1_04f_picnic"].size(), 1);
  ASSERT_TRUE(RunUntil([] { return Levels::Is("1_03_Dayroom2"); }, 20));
}

// The way back puts him at the chest, facing it as he reaches back out of the drawer, and forgets the page.
TEST_F(DiaryTest, TheWayBackLeavesHimAtTheChestAndForgetsThePage) {
  OpenTheDrawer(true);
  Drawer()->Item<ReturnItem>("Return")->OnExit();
  EXPECT_EQ(Preferences::GetInt(kOpenPage), 0);
  const Ref<Object> stand = MainRoom()->Item("Drawer")->helpers["StandHelper"];
  EXPECT_THAT(Place(), IsNear(Vec2(stand->Position()), 0.01f));
  RunFrames(2);
  EXPECT_EQ(Boy()->object->LocalScale().x < 0, stand->LocalScale().x < 0);
  ASSERT_TRUE(RunUntil([] { return MainRoom()->IsCurrent(); }, 5));
  EXPECT_TRUE(RunUntil([] { return Boy()->animations->IsPlaying("drawer_reach_reverse"); }, 2));
}

}  // namespace

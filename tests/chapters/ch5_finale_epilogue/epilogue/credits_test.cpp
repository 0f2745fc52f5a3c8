#include <algorithm>

#include "core/animation/animations_framework.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/world/scheduler.h"
#include "support/player_test.h"

namespace {

constexpr char kLevel[] = "6_01_Epilog";

class CreditsTest : public PlayerTest {
 protected:
  // Past the kiss, at the table, where the television leads to the credits.
  static void EnterCredits() {
    LoadLevel(kLevel);
    ASSERT_TRUE(RunUntil([] { return Preferences::GetInt("Scene6_01ForceRestart", 1) == 0; }, 40));
    GameSceneManager::StartSceneWithName("Subroom_Credits");
    ASSERT_TRUE(RunUntil([] { return Page() == "01_elvio"; }, 5));
    ASSERT_TRUE(PagesRunning());
  }
  // From the plug to the garden's first frame, which is when its clock starts.
  static void PullThePlugAndEnterTheGarden() {
    Plug()->onClick();
    ASSERT_TRUE(RunUntil([] { return Current() == "Subroom_C_Love"; }, 10));
  }
  // Runs until that many seconds after `from`.
  static void RunUntilSecond(double from, double second) {
    RunSeconds(static_cast<float>(from + second - Time::Now()));
  }

  static std::string Current() {
    const Ref<SubGameScene> scene = GameSceneManager::actualSubScene;
    return scene ? scene->object->name : "";
  }
  static Ref<AItem> CreditsItem() { return Subroom("Subroom_Credits")->Item("Credits"); }
  static Ref<AItem> Plug() { return Subroom("Subroom_Credits")->Item("TurnTVOff"); }
  static std::string Page() { return std::string(CreditsItem()->animations->Playing()); }
  static bool PagesRunning() {
    return std::ranges::any_of(Scheduler::DescribeRunning(), [](const std::string& run) {
      return run.find("item_6_01_A_Credits") != std::string::npos;
    });
  }
  static Ref<AnimationsFramework> Flower() { return AnimationsOf("skel_6_01_C_love"); }
  static bool FlowerShown() { return Flower()->object->Get<Renderer>()->IsEnabled(); }
};

// Five cards of four seconds each, one after another; the last one, the thanks, stays for as long as he looks.
TEST_F(CreditsTest, ThePagesFollowEachOtherAndTheThanksStay) {
  EnterCredits();
  const double start = Time::Now();
  const std::vector<std::string> pages = {"01_elvio", "02_dravin", "03_kolmet", "04_ferund", "05_thanks"};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    RunUntilSecond(start, 4.0 * static_cast<double>(page) + 3.9);
    EXPECT_EQ(Page(), pages[page]);
  }
  RunSeconds(30);
  EXPECT_EQ(Page(), "05_thanks");
  EXPECT_TRUE(CreditsItem()->animations->DurationToAnimationEnd() < 0) << "it loops";
}

// Pulled at once: the credits go with the plug on the first page, the black holds for two seconds after the fade-out,
// and only then does the garden come in.
TEST_F(CreditsTest, ThePlugEndsTheCreditsAndTwoSecondsOfBlackLeadToTheGarden) {
  EnterCredits();
  ASSERT_TRUE(RunUntil([] { return FadeManager::direction == 0; }, 3));
  Plug()->onClick();
  EXPECT_TRUE(Plug()->animations->IsPlaying("pull_out_plug"));
  EXPECT_FALSE(CreditsItem()->IsItemVisible());
  EXPECT_TRUE(IsInputLocked());

  // The fade-out has ended when the camera goes out where nothing is drawn.
  const auto out_of_sight = [] { return glm::distance(Vec2(Camera::Main()->object->Position()), {0, 1300}) < 0.01f; };
  ASSERT_TRUE(RunUntil(out_of_sight, 5));
  EXPECT_TRUE(FadeManager::FadeInProgress());
  EXPECT_FALSE(PagesRunning()) << "the pages stop with the fade";
  RunSeconds(1.9f);
  EXPECT_EQ(Current(), "Subroom_Credits");
  EXPECT_TRUE(FadeManager::FadeInProgress());
  ASSERT_TRUE(RunUntil([] { return Current() == "Subroom_C_Love"; }, 0.2f));
}

// The garden: the ambiences stop, its own music starts from its beginning, the camera drifts along the helpers, the
// flower comes up at 40 s, and at 55 s the level leaves for the title, which nothing can hurry. The title it is even
// after a drawing of the diary has sent him back into a level, which sends every other exit back here.
TEST_F(CreditsTest, TheGardenDriftsForFiftyFiveSecondsAndLeavesForTheTitle) {
  EnterCredits();
  Preferences::SetInt("RepeatLevel", 1);
  PullThePlugAndEnterTheGarden();
  const double start = Time::Now();
  RunFrames(2);
  EXPECT_FALSE(Globals::soundSystem->IsEnviromentsPlaying());
  ASSERT_TRUE(SoundSystem::music);
  EXPECT_EQ(SoundSystem::music->Clip()->name, "epilogue_love_theme");
  EXPECT_TRUE(SoundSystem::music->IsPlaying());
  EXPECT_LT(SoundSystem::music->Playhead(), 0.2);
  EXPECT_FALSE(FlowerShown());
  EXPECT_TRUE(IsInputLocked());

  const Ref<SubGameScene> garden = Subroom("Subroom_C_Love");
  const auto at = [&](std::string_view helper) {
    return Vec2(garden->object->Position()) + Vec2(garden->Helper(helper)->LocalPosition());
  };
  const auto camera = [] { return Vec2(Camera::Main()->object->Position()); };
  EXPECT_THAT(camera(), IsNear(Vec2(garden->object->Position()), 0.05f));
  for (const auto& [second, helper] : {std::pair{15.5, "CameraMoveHelper1"}, {32.0, "CameraMoveHelper2"}}) {
    RunUntilSecond(start, second);
    EXPECT_THAT(camera(), IsNear(at(helper), 0.05f)) << helper;
  }
  RunUntilSecond(start, 39.8);
  EXPECT_FALSE(FlowerShown());
  RunUntilSecond(start, 40.2);
  EXPECT_TRUE(FlowerShown());
  EXPECT_TRUE(Flower()->IsPlaying("appear"));
  RunUntilSecond(start, 44.6);
  EXPECT_THAT(camera(), IsNear(at("CameraMoveHelper3"), 0.05f));
  RunUntilSecond(start, 54.8);
  EXPECT_TRUE(GameSceneManager::exitLevel.empty());
  RunUntilSecond(start, 55.2);
  EXPECT_EQ(GameSceneManager::exitLevel, "titlescreen");
}

}  // namespace

/*
 * Checks through a broken disk that an achievement whose write failed is kept and stored by a
 * later report.
 */
#include "engine/platform/game_service.h"

#include "support/disk_faults.h"

using testing::ElementsAre, testing::SizeIs;
using GameServiceTest = WorldTest;

TEST_F(GameServiceTest, AnAchievementThatCouldNotBeWrittenGoesWithTheNextWrite) {
  std::vector<bool> answers;
  const auto report = [&](const char* achievement) {
    GameService::ReportProgress(achievement, 100, [&](bool succeeded) { answers.push_back(succeeded); });
  };
  GameService::Authenticate();
  report("first");
  {
    // Both reports fail to write and log an error, yet the repeated "first" answers true because
    // it was stored before.
    const BrokenDisk broken;
    report("second");
    report("first");
    EXPECT_THAT(TakeErrors(), SizeIs(2));
  }
  EXPECT_THAT(GameService::Achievements(), ElementsAre("first"));
  report("third");
  EXPECT_THAT(GameService::Achievements(), ElementsAre("first", "second", "third"));
  EXPECT_THAT(answers, ElementsAre(true, false, true, true));
}

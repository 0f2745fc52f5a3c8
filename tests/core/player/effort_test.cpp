/*
 * Plays the struggle in which he pulls at something, by taps or by pad, and records its course as
 * text. Begin adds the name of each animation that starts and the action called at the end to one
 * string, the story, which is compared as a whole. The table rows vary the terms and the number of
 * presses. A story that ends in a space has not reached its action yet, and the checks on cursor,
 * input lock and effort flag rest on that.
 */
#include "support/player_test.h"

namespace {

struct Case {
  const char* name;
  bool byPad;
  Effort terms;
  // Taps, or presses of the action button when byPad is set, made half a second after the start.
  int presses;
  // The animations after "pull_", then the action.
  const char* story;
};

class EffortTest : public PlayerTest {
 protected:
  // Fills in what the cases share, so a row gives only the terms that differ. The listener is
  // added before the sequence starts, or "start_0" would be missing from the story. It cuts the
  // five characters of "pull_" and adds a space, while the actions add none.
  SequenceHandle Begin(Effort terms) {
    terms.anim = "pull";
    terms.stages = 2;
    terms.Successful = [this] { story += "won"; };
    terms.Failure = [this] { story += "lost"; };
    Boy()->animations->skeletonAnimation->onStart.Add([this](int) { story += Playing().substr(5) + " "; });
    return MainRoom()->RunLocked(Boy()->StartEffortSequenceCoroutine(terms));
  }

  std::string story;
};

class EffortCaseTest : public EffortTest, public testing::WithParamInterface<Case> {};

// Read a row's presses together with its clickStrength: three taps of 0.25 add 0.75, enough for
// the first stage but not for the win, while twelve of 0.2 carry him to the end. A negative
// strength works against him with each tap.
const Case kCases[] = {
    {"TheLevelPassesAStage", false, {.clickMin = 20, .clickStrength = 0.25f}, 3, "start_0 loop_0 start_1 loop_1 "},
    {"PressingOnWins", false, {.clickMin = 20, .clickStrength = 0.2f}, 12, "start_0 loop_0 start_1 loop_1 start_2 won"},
    {"ALevelBelowTheStageFallsBack",
     false,
     {.clickMin = 8, .clickStrength = 0.01f},
     4,
     "start_0 loop_0 start_1 loop_1 reverse_1 loop_0 "},
    {"UnlessThatIsForgiven",
     false,
     {.clickMin = 8, .timeLimitPositive = true, .clickStrength = 0.01f},
     4,
     "start_0 loop_0 start_1 loop_1 start_2 won"},
    {"DrainingPressesLose",
     false,
     {.clickMin = 20, .timeLimitPositive = true, .clickStrength = -0.1f},
     2,
     "start_0 loop_0 reverse_0 lost"},
    {"TheTimeLimitCarriesHimThrough", false, {.timeLimit = 2}, 0, "start_0 loop_0 start_1 loop_1 start_2 won"},
    {"WithoutALimitItEndsInFailure",
     false,
     {.clickMin = 4, .timeLimit = Effort::kNoTimeLimit},
     2,
     "start_0 loop_0 start_1 start_0 lost"},
    {"ThePadWins", true, {.clickMin = 4}, 10, "start_0 loop_0 start_1 loop_1 start_2 won"},
    {"ThePadNeedsAllPressesInTime", true, {.clickMin = 4}, 3, "start_0 loop_0 reverse_0 lost"},
    // Where the presses drain the struggle, a pad resists by pressing and gives in by waiting.
    {"APadThatPressesResists",
     true,
     {.clickMin = 4, .timeLimitPositive = true, .clickStrength = -0.05f},
     10,
     "start_0 loop_0 reverse_0 lost"},
    {"APadThatWaitsGivesIn",
     true,
     {.clickMin = 4, .timeLimitPositive = true, .clickStrength = -0.05f},
     0,
     "start_0 loop_0 start_1 loop_1 "},
};

}  // namespace

TEST_P(EffortCaseTest, TakesItsCourse) {
  Enter("test_gym");
  // The pad is taken before the struggle begins, so that it runs under the pad's terms from its
  // start.
  if (GetParam().byPad) TakePad();
  Begin(GetParam().terms);
  RunSeconds(0.5f);
  EXPECT_TRUE(CursorManager::effortCursor);
  for (int i = 0; i < GetParam().presses; ++i) GetParam().byPad ? PressAction() : Tap({5, 4});
  RunSeconds(4);

  EXPECT_EQ(story, GetParam().story);
  // "start_0 loop_0 start_1 loop_1 " is still going on, so effort, cursor and lock must all be on;
  // after "won" or "lost" all three must be off.
  const bool goesOn = story.ends_with(' ');
  EXPECT_EQ(Boy()->effort, goesOn);
  EXPECT_EQ(CursorManager::effortCursor, goesOn);
  EXPECT_EQ(IsInputLocked(), goesOn);
}
// The rows' names become test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, EffortCaseTest, testing::ValuesIn(kCases), [](const auto& row) { return row.param.name; });

TEST_F(EffortTest, AStoppedStruggleCallsNeitherActionAndGivesTheInputBack) {
  Enter("test_gym");
  const SequenceHandle struggle = Begin({.timeLimit = 2});
  RunSeconds(1);
  Boy()->StopEffortCoroutine(struggle);
  // Left alone, the time limit of 2 seconds would have carried him through by now. The unchanged
  // story shows that nothing ran on after the stop.
  RunSeconds(4);
  EXPECT_EQ(story, "start_0 loop_0 ");
  EXPECT_FALSE(Boy()->effort || CursorManager::effortCursor || IsInputLocked());
}

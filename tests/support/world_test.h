#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/world/world.h"

// An empty world with the baked data and the fixtures mounted. A logged error that the test does not take fails it.
class WorldTest : public testing::Test {
 protected:
  WorldTest();
  ~WorldTest() override;

  static void RunFrames(int count);
  static void RunSeconds(float seconds);
  // Makes and wakes the objects of level data written in the test; errors call the file "test.yaml".
  static void Build(const std::string& yaml);
  // Loads a level of the game or of tests/fixtures/levels; its start steps run in the next frame.
  static void LoadLevel(const std::string& name);
  // Forgets the preferences and checkpoints in memory, as a new run would have.
  static void ReadSavesAgain();

  std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

  // Everything logged, errors included.
  std::vector<std::string> logged;

 private:
  std::vector<std::string> errors_;
};

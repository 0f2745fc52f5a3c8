#include "engine/assets/resources.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/data_node.h"
#include "engine/platform/application.h"
#include "engine/render/material.h"
#include "support/world_test.h"

using ResourcesTest = WorldTest;

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace

// Each level's own files are parsed anew once another level has been set, so that they do not add up over the game;
// what they stand for is the same whenever it is asked for, and what lies outside the levels is parsed once.
TEST_F(ResourcesTest, ALevelsOwnFilesAreForgottenWhenAnotherLevelIsSet) {
  const std::string folder = Application::DataFolder() + "/two_levels";
  Write(folder + "/levels/upstairs/notes.yaml", "says: up");
  Write(folder + "/levels/downstairs/notes.yaml", "says: down");
  Write(folder + "/levels/upstairs/materials/tint.yaml", "color: '#ff0000'");
  Write(folder + "/levels/downstairs/materials/tint.yaml", "color: '#0000ff'");
  Write(folder + "/shared_notes.yaml", "says: both");
  Resources::Mount(folder);

  Resources::SetLevel("upstairs");
  const DataNode* shared = &Resources::Yaml("shared_notes.yaml");
  EXPECT_EQ(Resources::Yaml("notes.yaml")["says"].Text(), "up");
  EXPECT_EQ(Material::Load("tint")->color, Color(1, 0, 0, 1));

  Resources::SetLevel("downstairs");
  EXPECT_EQ(Resources::Yaml("notes.yaml")["says"].Text(), "down");
  EXPECT_EQ(Material::Load("tint")->color, Color(0, 0, 1, 1));
  EXPECT_EQ(Resources::Yaml("levels/upstairs/notes.yaml")["says"].Text(), "up");

  Resources::SetLevel("upstairs");
  EXPECT_EQ(Resources::Yaml("notes.yaml")["says"].Text(), "up");
  EXPECT_EQ(Material::Load("tint")->color, Color(1, 0, 0, 1));
  EXPECT_EQ(&Resources::Yaml("shared_notes.yaml"), shared);
  Resources::SetLevel("");
}

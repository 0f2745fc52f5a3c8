/*
 * Writes two broken files into a folder, mounts it, and checks that the error from reading each
 * one names the file and calls it damaged.
 */
#include "engine/assets/drawing.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/platform/application.h"
#include "support/world_test.h"

using testing::AllOf, testing::HasSubstr, testing::ThrowsMessage;

using DrawingTest = WorldTest;

TEST_F(DrawingTest, ADamagedBakedFileIsNamed) {
  const std::string folder = Application::DataFolder() + "/baked";
  std::filesystem::create_directories(folder);
  // The length is given, 4 bytes and then 13 characters, because a string made from the bare
  // literal would end at its first null byte.
  std::ofstream(folder + "/torn.drawing") << std::string("\x40\0\0\0drawings/torn", 17);
  std::ofstream(folder + "/torn_page.bin") << "not pixels";
  Resources::Mount(folder);

  EXPECT_THAT([] { Drawing::Load("torn"); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("torn.drawing"), HasSubstr("damaged"))));
  const TexturePage page{.file = "torn_page.bin", .width = 2, .height = 2};
  EXPECT_THAT([&] { page.ReadPixels(); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("torn_page.bin"), HasSubstr("damaged"))));
}

#include <gmock/gmock.h>

#include "chapters/chapter.h"
#include "support/world_test.h"

namespace {

using SwarmTest = WorldTest;

struct Member {
  Ref<Object> gameObject;
  Ref<AnimationsFramework> animations;
  int kept = 0;
};

// The records are bound in order, each keeping what it held; records beyond the drawn members are dropped with a
// warning, and fewer records than members bind only as many.
TEST_F(SwarmTest, RecordsAreBoundInOrderToTheMembersThatAreDrawn) {
  Build(R"(
Swarm:
  /Mesh/First: {AnimationsFramework: {}}
  /Mesh/Second: {AnimationsFramework: {}}
)");
  const Ref<Object> mesh = World::Get("Swarm")->Child("Mesh");
  NameMap<Ref<Object>> meshes;
  for (const Ref<Object>& child : mesh->Children()) meshes.Set(child->name, child);

  std::vector<Member> restored{{.kept = 1}, {.kept = 2}, {.kept = 3}};
  BindToMeshes(restored, meshes, "Swarm");
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0].gameObject->name, "First");
  EXPECT_EQ(restored[1].gameObject->name, "Second");
  EXPECT_EQ(restored[1].kept, 2);
  EXPECT_EQ(restored[0].animations, mesh->Child("First")->Get<AnimationsFramework>());
  EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("Swarm: 3 are stored and 2 drawn")));

  std::vector<Member> one{{.kept = 7}};
  BindToMeshes(one, meshes, "Swarm");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].gameObject->name, "First");
}

}  // namespace

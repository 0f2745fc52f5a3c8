#include "core/scenes/sub_game_scene.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"

// A subroom that leads to another level where it would fade in.
class CommonNextScene : public SubGameScene {
 public:
  std::string nextScene;

  void BeginToFadeIn() override { Levels::Load(nextScene); }
};
DESCRIBE(CommonNextScene, SubGameScene) { FIELD(nextScene); }

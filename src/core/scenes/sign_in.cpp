/*
 * Signs the player in to the game service, either on the way to level 1 or as a step in the level
 * that holds the component.
 */
#include "core/state/globals.h"
#include "engine/platform/game_service.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"

// The sign-in level of the editions that have one.
class AndroidFirstScene : public Component {
 public:
  void OnCreate() override { GameService::Authenticate(); }
  // The outcome of the sign-in is not looked at, so the game goes on either way.
  void OnFrame() override { Levels::Load(1); }
};
REGISTER(AndroidFirstScene, Component);

class iOSIntegrationScript : public Component {
 public:
  void OnStart() override { Globals::LoginToGameService(); }
};
REGISTER(iOSIntegrationScript, Component);

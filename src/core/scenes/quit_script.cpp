/*
 * Asks the application to quit in the frame in which the Escape key goes down.
 */
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/world/describe.h"

class QuitScript : public Component {
 public:
  void OnFrame() override {
    if (Input::KeyWentDown("Escape")) Application::quitRequested = true;
  }
};
REGISTER(QuitScript, Component);

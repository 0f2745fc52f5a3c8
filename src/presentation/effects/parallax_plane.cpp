#include "core/scenes/init_managers.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/world/describe.h"

// A layer of landscape that moves with the camera by a share of its way.
class LandspacePlane : public Component {
 public:
  // For each axis: 0 is fixed in the world and 1 on the screen. The x factor is divided by about 1.8 at 16:9, and by
  // more on narrower screens.
  Vec3 offset{};

  void OnStart() override {
    cameraStart = CameraPosition();
    planeStart = object->Position();
    const float prop = 16.f / 9 / Screen::Aspect();
    offset.x /= prop * 1.777f;
  }

  void OnFrame() override { object->SetPosition(planeStart + (CameraPosition() - cameraStart) * offset); }

 private:
  static Vec3 CameraPosition() { return InitManagers::cameraMain->object->Position(); }

  Vec3 cameraStart{}, planeStart{};
};
DESCRIBE(LandspacePlane, Component) { FIELD(offset); }

#include "presentation/menus/stripes_script.h"

#include "core/scenes/init_managers.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/world/describe.h"

namespace {

constexpr float kWidestPicture = 1.77f;

// A narrower screen gets none: a close-up widens the view after this, and would bring them into the picture.
void Resize(Ref<Object> stripe, float direction) {
  if (!stripe) return;
  const float size = InitManagers::cameraMain->orthographicSize;
  const float width = std::max(Screen::Aspect() - kWidestPicture, 0.f) * size;
  stripe->SetLocalScale(Vec3(width, 2 * size, 1));
  stripe->SetLocalPosition({direction * (Screen::Aspect() * size - width / 2), 0, 1});
}

}  // namespace

void StripesScript::ResizeAllStripes() {
  Resize(stripeLeft, -1);
  Resize(stripeRight, +1);
}

void StripesScript::OnStart() {
  stripeLeft = object->Child("StripeLeft");
  stripeRight = object->Child("StripeRight");
  ResizeAllStripes();
}

REGISTER(StripesScript, Component);

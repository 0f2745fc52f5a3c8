#include "presentation/menus/main_menu_slider.h"

#include "core/input/input_manager.h"
#include "engine/assets/drawing.h"
#include "engine/physics/pick_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"

void MainMenu_SliderStub::SetCurrentValue(float value) {
  const auto [minX, maxX] = GetTravel();
  object->SetX(Lerp(minX, maxX, (value - minValue) / (maxValue - minValue)));
}

float MainMenu_SliderStub::ShownValue() const {
  const auto [minX, maxX] = GetTravel();
  return Lerp(minValue, maxValue, (object->Position().x - minX) / (maxX - minX));
}

void MainMenu_SliderStub::OnPointerDrag() {
  InputManager::CatchUpWithPointer();
  const auto [minX, maxX] = GetTravel();
  object->SetX(std::clamp(InputManager::mousePosition3D.x, minX, maxX));
  currentValue = ShownValue();
  onStubDragged(currentValue);
}

// By the knob's size at rest, so that a place stands for the same value while it is held and grown.
MainMenu_SliderStub::Travel MainMenu_SliderStub::GetTravel() const {
  const Rect track = Rect::Around(sliderArea->object->Get<BoxCollider>()->WorldOutline());
  const float halfWidth = object->Get<SpriteRenderer>()->sprite->bounds.Size().x / 2;
  return {track.min.x + halfWidth, track.max.x - halfWidth};
}

REGISTER(MainMenu_SliderArea, Component);

DESCRIBE(MainMenu_SliderStub, MainMenu_Button) {
  FIELD(sliderArea);
  FIELD(minValue);
  FIELD(maxValue);
  type.Shown("value", &MainMenu_SliderStub::ShownValue);
}

// For trying a slider out: it is as large as the slider says.
class MainMenu_Test : public Component {
 public:
  Ref<MainMenu_SliderStub> slider;

  void OnStart() override {
    slider->onStubDragged.Add(this, [this](float value) { object->SetLocalScale(Vec3(value)); });
  }
};

DESCRIBE(MainMenu_Test, Component) { FIELD(slider); }

/*
 * Each frame turns the distance from the protagonist's head to the parent object into a nearness
 * of at most 1, which sets both the glow's alpha and the parent's rotation.
 */
#include "core/player/glimkin.h"
#include "core/state/globals.h"
#include "engine/render/lights.h"
#include "engine/world/describe.h"

// A glow that wakes, and tilts its parent, as the protagonist's head comes near.
class snottyLight : public Component {
 public:
  void OnCreate() override { light_ = object->Get<LightSprite>(); }
  void OnStart() override { light_->color.a = 0; }

  void OnFrame() override {
    if (!Globals::glimkin) return;
    const Ref<Object> holder = object->Parent();
    const float distance =
        Globals::Vector3DistanceXY(Globals::glimkin->GetHeadHelper()->Position(), holder->Position());
    // At distance 1.5 this is 0.5, so alpha is 0.35 and the tilt 10. From 3 on the light is off
    // and the parent keeps its last tilt.
    const float nearness = 1 - distance / kReach;
    light_->SetEnabled(nearness > 0);
    if (nearness <= 0) return;
    light_->color.a = kFullStrength * nearness;
    holder->SetRotation(kFullTilt * nearness);
  }

 private:
  static constexpr float kReach = 3;
  static constexpr float kFullStrength = 0.7f;
  static constexpr float kFullTilt = 20;

  Ref<LightSprite> light_;
};
REGISTER(snottyLight, Component);

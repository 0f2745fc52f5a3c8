#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/lights.h"
#include "engine/tween/ease.h"

class LightManager;

// A look of a light (the material of its light sprite), worn over the light's own until it is given back, which the
// holder's end does too. Of the looks worn at once the light shows the newest one that is still worn.
//
//   const LightLook seated = HeadLight()->Wear("Light60Points_GK_Sit0_01");
class [[nodiscard]] LightLook {
 public:
  LightLook() = default;
  LightLook(LightLook&& other) noexcept { *this = std::move(other); }
  // Gives back the look that this held, once the new one is worn.
  LightLook& operator=(LightLook&& other) noexcept;
  ~LightLook() { GiveBack(); }

  // Does nothing when it is given back already, or its light is gone.
  void GiveBack();
  bool IsWorn() const;

 private:
  friend class LightManager;
  LightLook(Ref<LightManager> light, int id) : light_(std::move(light)), id_(id) {}

  Ref<LightManager> light_;
  int id_ = 0;
};

// One light of the game. It drives the light sprite of its object and the volumetric light "LightVoxlit" with its
// "ShadowVoxlit", and combines a fade, a change of size, a pulse of fear and a flicker of shock. Starting an effect
// again restarts it from the present values.
class LightManager : public Component {
 public:
  // As the time of a fear.
  static constexpr float kEndless = -1;
  // How many units around it a light of size 1 is seen.
  static constexpr float kReachPerSize = 1.2f;

  // Its material is the look of the whole light.
  Ref<LightSprite> lightSprite;
  // What the light follows: its own object, or a helper.
  Ref<Object> myTransform;
  Ref<VolumetricLight> vLight;
  Ref<VolumetricShadow> vShadow;

  // The object's local scale at creation.
  Vec3 scale{1};
  Vec3 scale2{1};
  // The present brightness; level data may give the first.
  float valueFade = 1;
  // Whether the light and its shadow are put in place each frame.
  bool enabledVoxlit = true;
  // How far below the protagonist's head his shadows start in walking subrooms.
  float off = 1.5f;

  void Show() { Switch(true); }
  void Hide() { Switch(false); }
  // The light that it was made with, which nothing would move any more, is switched off.
  void SetVLight(Ref<VolumetricLight> light, Ref<VolumetricShadow> shadow);
  void SetHelperToFollow(Ref<Object> helper);

  // Looks: the one that the light was made with, those worn over it, and over all of them a subroom's own.
  LightLook Wear(std::string_view material);
  // None gives the subroom's word back to the looks that are worn.
  void SetSubroomLook(std::shared_ptr<const Material> material);
  std::shared_ptr<const Material> ShownLook() const;

  void SetSize(float size) { SetSize(size, size); }
  void SetSize(float x, float y) { scale = {x, y, 1}; }
  void SetSize2(float size) { scale2 = {size, size, 1}; }
  // Keeps the signs of the present size.
  void StartScale(float size, float time) { StartScale(size * Sign(scale.x), size * Sign(scale.y), time); }
  void StartScale(float x, float y, float time);

  // The ease is linear or one of the sines. A light faded to 0 is switched off, unless it is the head light.
  void StartFade(float value, float time, Ease ease = Ease::linear, float delay = 0);
  void StartFadeIn(float time, Ease ease = Ease::linear, float delay = 0) { StartFade(1, time, ease, delay); }
  void StartFadeOut(float time, Ease ease = Ease::linear, float delay = 0) { StartFade(0, time, ease, delay); }

  // `min` and `max` are factors of the size; shock and fear share them. A shock of time 0 is endless.
  void StartShock(float min, float max, float time = 0);
  void StopShock() { shock_ = {}; }
  // `countSine` half-waves over the time, or in each second of an endless fear.
  void StartFear(float min, float max, float time, int countSine);
  void StopFear() { fear_ = {}; }

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  struct Fade {
    float from, to, time, delay;
    Ease ease;
    float progress = 0;
  };
  struct Resize {
    Vec2 from, to;
    float time;
    float progress = 0;
  };
  struct Shock {
    bool running = false;
    float time = 0, progress = 0, term = 0;
  };
  struct Fear {
    enum class Phase { None, RampIn, Pulse, RampOut };
    Phase phase = Phase::None;
    float time = 0;
    int countSine = 0;
    float from = 0, progress = 0, term = 0;
  };

  friend class LightLook;
  struct WornLook {
    int id;
    std::shared_ptr<const Material> material;
  };

  void GiveBack(int id);
  void ShowLook() { lightSprite->material = ShownLook(); }
  void Switch(bool on);
  void UpdateFear();
  void UpdateFade();
  void UpdateShock();
  void UpdateScale();
  void ApplyBrightness();
  void PlaceHeadLight();

  Ref<VolumetricLight> ownLight_;
  std::shared_ptr<const Material> ownLook_, subroomLook_;
  std::vector<WornLook> wornLooks_;
  int lastLookId_ = 0;
  std::optional<Fade> fade_;
  std::optional<Resize> resize_;
  Shock shock_;
  Fear fear_;
  float valueMin = 0, valueMax = 0;

  float startRed_ = 1;
  float valueOriginalFade = 1;
  float fadedRed_ = 1;
  float shadowFadeRadius = 1;
  Vec2 startOrigin{};
  float startScale = 1;
  bool originEnabled = true;
  bool glimkinLightIOS = false;
};

/*
 * Drives one light through two renderers: a light sprite, which carries the material, and a
 * volumetric light with an optional shadow, which take their radius, colour and material from
 * here. Each frame the fear, fade, shock and resize effects advance first, and their results are
 * then multiplied into one radius. The late frame puts the head light's volumetric parts where the
 * followed object is. The look is chosen apart from this: a subroom's material comes first, then
 * the newest worn one, then the light's own.
 */
#include "presentation/lights/light_manager.h"

#include "core/player/glimkin.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/init_managers.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"

namespace {

constexpr float kRadiusPerSize = 2.4f;
constexpr float kShadowShareOfRadius = 0.5f;
constexpr float kFearRampTime = 0.3f;
constexpr float kHeadLightZ = -9.6f;
constexpr float kHeadShadowZ = -0.2f;

bool IsProtagonist(Ref<Object> object) { return object && object->Find<Glimkin>(); }

// With another ease UpdateFade logs a warning and leaves the brightness as it is, while the fade
// still runs out its time.
bool CanFadeWith(Ease ease) {
  return ease == Ease::linear || ease == Ease::easeInSine || ease == Ease::easeOutSine || ease == Ease::easeInOutSine;
}

// The T of a child, which is freed of any scale of its own.
template <class T>
Ref<T> TakePart(Ref<Object> owner, std::string_view name) {
  const Ref<Object> child = owner->FindChild(name);
  if (!child) return nullptr;
  child->SetLocalScale(Vec3(1));
  return child->Find<T>();
}

}  // namespace

DESCRIBE(LightManager, Component) {
  FIELD(valueFade);
  FIELD(enabledVoxlit);
  FIELD(off);
  type.Shown("size", [](const LightManager& light) { return light.scale.x; });
  type.Shown("look", [](const LightManager& light) {
    const std::shared_ptr<const Material> look = light.lightSprite ? light.lightSprite->material : nullptr;
    return look ? look->path : std::string();
  });
}

// The old look has to go before light_ and id_ are overwritten, as they are the only handle to it.
// Emptying the source keeps its destructor from giving back the look that has just moved here.
LightLook& LightLook::operator=(LightLook&& other) noexcept {
  if (this == &other) return *this;
  GiveBack();
  light_ = std::exchange(other.light_, nullptr);
  id_ = std::exchange(other.id_, 0);
  return *this;
}

void LightLook::GiveBack() {
  if (const Ref<LightManager> light = std::exchange(light_, nullptr)) light->GiveBack(id_);
}

bool LightLook::IsWorn() const {
  return light_ && std::ranges::any_of(light_->wornLooks_, [this](const auto& worn) { return worn.id == id_; });
}

// Ids count up from 1, so the 0 of an empty LightLook matches no worn look. They also let looks
// end in any order: with 1, 2 and 3 worn, giving back 2 still shows 3, and giving back 3 then
// shows 1.
LightLook LightManager::Wear(std::string_view material) {
  wornLooks_.push_back({++lastLookId_, Material::Load(material)});
  ShowLook();
  return {this, lastLookId_};
}

void LightManager::GiveBack(int id) {
  std::erase_if(wornLooks_, [id](const WornLook& worn) { return worn.id == id; });
  ShowLook();
}

void LightManager::SetSubroomLook(std::shared_ptr<const Material> material) {
  subroomLook_ = std::move(material);
  ShowLook();
}

std::shared_ptr<const Material> LightManager::ShownLook() const {
  if (subroomLook_) return subroomLook_;
  return wornLooks_.empty() ? ownLook_ : wornLooks_.back().material;
}

void LightManager::OnCreate() {
  lightSprite = object->Get<LightSprite>();
  ownLook_ = lightSprite->material;
  startRed_ = lightSprite->color.r;
  startOrigin = lightSprite->lightOrigin;
  myTransform = object;
  scale = object->LocalScale();
  startScale = scale.x;
  // From here on `scale` holds the size and reaches the light through the radius, so the object
  // itself must no longer be scaled.
  object->SetLocalScale(Vec3(1));
  // His own creation step has moved it to his head by now.
  const Ref<Glimkin> body = object->FindAbove<Glimkin>();
  glimkinLightIOS = body && body->lightManager == this;

  // Looked up before the early return below, because SetVLight can switch off the light's own part
  // only if ownLight_ is known.
  ownLight_ = TakePart<VolumetricLight>(object, "LightVoxlit");
  // A body can be handed another's light before it is first active.
  if (vLight) return SetVLight(vLight, vShadow);
  vLight = ownLight_;
  if (!vLight) return;
  vLight->radius = std::abs(scale.x);
  valueOriginalFade = vLight->color.r;
  vShadow = TakePart<VolumetricShadow>(vLight->object, "ShadowVoxlit");
  // The head light's volumetric part gets world positions from PlaceHeadLight, so it is taken out
  // of the hierarchy.
  if (glimkinLightIOS) vLight->object->SetParent(nullptr);
  if (glimkinLightIOS && vShadow) vShadow->radius = vLight->radius * kShadowShareOfRadius;
  if (valueFade != 1) ApplyBrightness();
}

void LightManager::OnFrame() {
  UpdateFear();
  UpdateFade();
  UpdateShock();
  UpdateScale();
  if (vLight) {
    // The two terms are offsets from 1 and rest at 0. At size 1 and scale2 1, a fear of 0.2 and a
    // shock of -0.1 give 1.1 * 2.4 = 2.64.
    vLight->radius = scale.x * scale2.x * (fear_.term + 1 + shock_.term) * kRadiusPerSize;
    vLight->material = lightSprite->material;
  }

  if (!myTransform) return;
  if (glimkinLightIOS && Globals::glimkin) {
    myTransform->SetLocalScale(Vec3(Sign(Globals::glimkin->object->LocalScale().x), 1, 1));
  }
  const float followedScale = myTransform->LocalScale().x;
  // Dividing by the followed scale turns the origin round when the followed object is mirrored: an
  // origin of 0.5 with a start scale of 2 becomes 1 at scale 1 and -1 at scale -1. A scale of 0
  // keeps the last origin.
  if (originEnabled && followedScale != 0) lightSprite->lightOrigin = startOrigin * startScale / followedScale;
}

void LightManager::OnLateFrame() {
  // PlaceHeadLight reads the current subroom without a check of its own, so this test has to come
  // first.
  if (!enabledVoxlit || !GameSceneManager::actualSubScene || !vLight) return;
  vLight->object->SetLocalScale(Vec3(1));
  if (glimkinLightIOS && myTransform) PlaceHeadLight();
}

void LightManager::PlaceHeadLight() {
  Vec2 place = myTransform->Position();
  vLight->object->SetPosition(Vec3(place, kHeadLightZ));
  vLight->object->SetRotation(0);
  if (!vShadow) return;

  if (GameSceneManager::actualSubScene->movingScene && Globals::glimkin) {
    // Only the height changes; x stays that of the followed object. With the head at 5 and `off`
    // at 1.5 the shadow starts at 3.5.
    place.y = Globals::glimkin->GetHeadHelper()->Position().y - off;
  }
  vShadow->object->SetPosition(Vec3(place, kHeadShadowZ));
  vShadow->object->SetLocalScale(Vec3(1));
  vShadow->radius = vLight->radius * kShadowShareOfRadius * shadowFadeRadius;
}

void LightManager::Switch(bool on) {
  if (vLight) vLight->SetEnabled(on);
  if (vShadow) vShadow->SetEnabled(on);
}

// Handing back the light's own part does not switch it on again; that takes a call of Show.
void LightManager::SetVLight(Ref<VolumetricLight> light, Ref<VolumetricShadow> shadow) {
  vLight = light;
  vShadow = shadow;
  if (ownLight_ && ownLight_ != light) ownLight_->SetEnabled(false);
}

void LightManager::SetHelperToFollow(Ref<Object> helper) {
  myTransform = helper;
  // A close-up's pointer carries the head light off, and in the next room the listener hangs on it.
  if (glimkinLightIOS) object->SetLocalPosition({});
  if (vLight) vLight->object->SetPosition(helper->Position());
  if (vShadow) vShadow->object->SetPosition(helper->Position());
  // The sprite keeps its light origin only for a helper two levels below the protagonist. For
  // another helper it is zeroed, and OnFrame then leaves it alone.
  originEnabled = helper->Parent() && IsProtagonist(helper->Parent()->Parent());
  if (!originEnabled) lightSprite->lightOrigin = {};
}

void LightManager::StartFade(float value, float time, Ease ease, float delay) {
  fade_ = Fade{.from = valueFade, .to = value, .time = time, .delay = delay, .ease = ease};
  // A time of 0 shows the new brightness at once, but the fade stays pending, so switching the
  // light on or off is still left to UpdateFade.
  if (time != 0) return;
  valueFade = value;
  lightSprite->color = {value, value, value, lightSprite->color.a};
  ApplyBrightness();
}

void LightManager::UpdateFade() {
  if (!fade_) return;
  fade_->delay -= Time::Delta();
  if (fade_->delay >= 0) return;

  // A light that an earlier fade switched off must be on again before its brightness can rise.
  if (fade_->progress == 0) Show();
  const bool isOver = Globals::IncrementProgress(fade_->progress, fade_->time);
  if (CanFadeWith(fade_->ease)) {
    // The sines miss their ends by a hair, and a light that is not quite out would stay switched on.
    valueFade = isOver ? fade_->to : Eased(fade_->ease, fade_->from, fade_->to, fade_->progress);
  } else {
    Log::Warning("UpdateFade: wrong ease type");
  }
  ApplyBrightness();

  if (!isOver) return;
  fade_.reset();
  if (fadedRed_ == 0 && object->name != "GlimkinLight") Hide();
}

void LightManager::ApplyBrightness() {
  if (!vLight) return;
  // Brightness scales the red that the light was made with, and all three channels get the result.
  // From 0.8, a fade to 0.5 gives 0.4; with a sprite red of 0.8 the shadow's radius then halves as
  // well. A sprite red of 0 would divide by zero, so the shadow keeps its last factor.
  fadedRed_ = valueFade * valueOriginalFade;
  vLight->color = {fadedRed_, fadedRed_, fadedRed_, 0};
  const bool keepsShadow = InitManagers::LevelSays(&InitManagers::fadesKeepShadows);
  if (vShadow && startRed_ > 0 && !keepsShadow) shadowFadeRadius = fadedRed_ / startRed_;
}

void LightManager::StartScale(float x, float y, float time) {
  resize_ = Resize{.from = scale, .to = {x, y}, .time = time};
}

void LightManager::UpdateScale() {
  if (!resize_) return;
  const bool isOver = Globals::IncrementProgress(resize_->progress, resize_->time);
  // This overwrites `scale` each frame, so a SetSize made during a resize does not last.
  scale = {Eased(Ease::easeInSine, resize_->from, resize_->to, resize_->progress), 1};
  if (isOver) resize_.reset();
}

void LightManager::StartShock(float min, float max, float time) {
  shock_ = {.running = true, .time = time, .term = shock_.term};
  valueMin = min;
  valueMax = max;
}

void LightManager::UpdateShock() {
  if (!shock_.running) return;
  // Drawn anew each frame: factors of 0.9 and 1.2 give a term between -0.1 and 0.2. StopShock
  // clears the term, so the size is back at once.
  shock_.term = Random::Range(valueMin - 1, valueMax - 1);
  if (shock_.time > 0 && Globals::IncrementProgress(shock_.progress, shock_.time)) StopShock();
}

void LightManager::StartFear(float min, float max, float time, int countSine) {
  fear_ = {.phase = Fear::Phase::RampIn, .time = time, .countSine = countSine, .from = fear_.term, .term = fear_.term};
  valueMin = min;
  valueMax = max;
}

void LightManager::UpdateFear() {
  // Factors of 1 and 1.4 give a swing of 0.2 around a middle of 0.2, so the term moves between 0
  // and 0.4. The phases below are separate tests in order, so a frame that ends one also takes the
  // first step of the next.
  const float swing = (valueMax - valueMin) / 2;
  const float middle = swing + valueMin - 1;
  const auto enter = [this](Fear::Phase phase) {
    fear_.phase = phase;
    fear_.progress = 0;
  };

  if (fear_.phase == Fear::Phase::RampIn) {
    const bool isOver = Globals::IncrementProgress(fear_.progress, kFearRampTime);
    fear_.term = Eased(Ease::easeOutSine, fear_.from, middle, fear_.progress);
    if (isOver) enter(Fear::Phase::Pulse);
  }
  if (fear_.phase == Fear::Phase::Pulse) {
    const bool isEndless = fear_.time == kEndless;
    if (isEndless) fear_.progress += Time::Delta();
    const bool isOver = !isEndless && Globals::IncrementProgress(fear_.progress, fear_.time);
    // With a whole countSine the sine is back at 0 when progress reaches 1, so the pulse ends at
    // the middle, just where the ramp out begins.
    fear_.term = middle + swing * std::sin(fear_.progress * static_cast<float>(fear_.countSine) * kPi);
    if (isOver) enter(Fear::Phase::RampOut);
  }
  if (fear_.phase == Fear::Phase::RampOut) {
    const bool isOver = Globals::IncrementProgress(fear_.progress, kFearRampTime);
    fear_.term = Eased(Ease::easeInSine, middle, 0.f, fear_.progress);
    if (isOver) StopFear();
  }
}
